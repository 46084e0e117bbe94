#pragma once

#include "core/Error.h"

namespace kobri::report
{

/// @brief An error of the report engine: a definition that names a missing field or item, an output that fails.
class ReportError : public Error
{
public:
    using Error::Error;
};

} // namespace kobri::report

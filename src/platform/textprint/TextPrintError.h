#pragma once

#include "core/Error.h"

namespace kobri::textprint
{

/// An error of the text print kit: a job used before it is opened, an output that cannot be written.
class TextPrintError : public kobri::Error
{
public:
    using kobri::Error::Error;
};

} // namespace kobri::textprint

#pragma once

#include "core/Error.h"

namespace kobri::db {

/**
 * @brief An error of the database layer. The message is the driver's text unchanged, worded as the
 * Oracle server words it ("ORA-00942: table or view does not exist"), so that the error dialog can
 * look up its readable text.
 */
class DbError : public Error {
public:
    using Error::Error;
};

} // namespace kobri::db

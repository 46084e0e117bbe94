#pragma once

#include "db/DbError.h"

namespace kobri::db::dialect
{

/// Refuses a construct outside the dialect's subset, naming it.
[[noreturn]] inline void unsupported(const QString& what)
{
    throw DbError(QStringLiteral("Oracle dialect: %1 is not supported").arg(what));
}

} // namespace kobri::db::dialect

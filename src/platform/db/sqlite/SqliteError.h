#pragma once

#include <QString>

namespace kobri::db {

/// SQLite's message worded as the Oracle server words the same fault (ORA-00904, ORA-00942, ...), so that the
/// library's readable texts find it; the server functions' own "ORA-" texts and anything else pass unchanged.
QString sqliteErrorAsOracle(const QString& sqliteMessage);

} // namespace kobri::db

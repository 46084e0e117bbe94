#pragma once

#include <QString>

struct sqlite3;

namespace kobri::hostdb
{

/**
 * @brief Registers the host database's server functions and procedures on one connection, each under its
 * flattened name (KOBRI.PKG_KOBRI.SET_EMPRESA is KOBRI__PKG_KOBRI__SET_EMPRESA). Procedures are functions
 * returning NULL. Their per-connection state starts with @p user as the session user and is freed with
 * the connection. Errors are raised worded as Oracle words them ("ORA-20001: ...").
 */
void installServerFunctions(sqlite3* db, const QString& user);

} // namespace kobri::hostdb

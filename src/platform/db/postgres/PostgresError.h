#pragma once

#include <QString>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace kobri::db {

/// The server's error (of @p result, else the connection's last) with the Oracle code the library's readable texts
/// know for the common cases put before it; the server functions' own "ORA-" texts pass unchanged.
QString postgresErrorAsOracle(const PGresult* result, PGconn* connection);

} // namespace kobri::db

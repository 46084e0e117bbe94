#pragma once

#include "db/Connection.h"

namespace kobri::db {

/**
 * @brief Runs the library's statements through any other Qt Sql driver, ODBC to the Oracle server in production: the
 * text goes to the server unchanged, with its parameters bound by position.
 */
class OdbcConnection : public Connection {
public:
    explicit OdbcConnection(QSqlDatabase db) : m_db(std::move(db)) {}

    bool isEmbedded() const override { return false; }
    using Connection::run;
    /// The driver gives no control back while the server works: the pulse runs between the rows it fetches.
    /// @throws DbError with the server's own message
    ResultSet run(const ParsedSql& sql, const std::vector<ParamValue>& values, const Pulse& pulse) override;

private:
    QSqlDatabase m_db;
};

} // namespace kobri::db

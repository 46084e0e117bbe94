#pragma once

#include "db/dialect/SqlEmitter.h"

namespace kobri::db::dialect
{

/**
 * @brief Writes the statement tree for the embedded SQLite database: host tables as SCHEMA__TABLE, server functions
 * as SCHEMA__[PACKAGE__]NAME, and the functions SqlFunctions registers for Oracle's dates, decimal arithmetic
 * and "||".
 */
class SqliteEmitter : public SqlEmitter
{
protected:
    QString schemaTable(const QString& schema, const QString& name) const override;
    QString param(const Expr& e) const override;
    QString sysdate() const override;
    QString product(const QString& left, const QString& right) const override;
    QString quotient(const QString& left, const QString& right) const override;
    QString concat(const std::vector<QString>& operands) const override;
    QString sameValue(const QString& value, const QString& search) const override;
    QString greatestOrLeast(const QString& name, const std::vector<QString>& args) const override;
    QString serverCall(const Expr& e, const QString& arguments) const override;
    QString dayRange(const Expr& e) const override;
};

/**
 * Rewrites one statement written for Oracle into the statements that do the same on the embedded database. Its
 * parameters stay the numbered placeholders "?N"; an anonymous "BEGIN ... END;" block becomes one statement per inner
 * statement. @throws DbError naming the construct when the text is outside the supported subset or cannot be written
 * exactly for the engine.
 */
QStringList translateForSqlite(const QString& oracleSql);

} // namespace kobri::db::dialect

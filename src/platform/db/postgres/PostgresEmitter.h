#pragma once

#include "db/dialect/SqlEmitter.h"

namespace kobri::db::dialect
{

/**
 * @brief Writes the statement tree for the host database on a PostgreSQL server with the orafce extension, whose
 * "oracle" schema leads the session's search path (Oracle's substr, instr, trunc and to_date).
 *
 * Host tables stay SCHEMA.TABLE; a package's functions live in a schema named after the package; parameters are
 * $1, $2, ... without gaps; result columns of the outermost query keep Oracle's upper-case names; date arithmetic goes
 * through the server's ORA_PLUS and ORA_MINUS. A TO_CHAR or TO_DATE mask must be a literal; TO_CHAR names months and
 * days in Portuguese as the embedded engine does (the server would name them in its own language), TO_DATE reads no
 * names; anything else raises DbError.
 */
class PostgresEmitter : public SqlEmitter
{
public:
    /// Per $k of the statement written, the number N of the "?N" it stands for.
    const std::vector<int>& parameters() const { return m_parameters; }

protected:
    QString schemaTable(const QString& schema, const QString& name) const override;
    QString subqueryAlias() const override;
    QString crossJoin() const override;
    QString outputName(const QString& alias, bool outermost) const override;
    QString param(const Expr& e) const override;
    QString sysdate() const override;
    QString product(const QString& left, const QString& right) const override;
    QString quotient(const QString& left, const QString& right) const override;
    QString concat(const std::vector<QString>& operands) const override;
    QString sameValue(const QString& value, const QString& search) const override;
    QString builtin(const QString& name, const std::vector<QString>& args) const override;
    QString greatestOrLeast(const QString& name, const std::vector<QString>& args) const override;
    QString serverCall(const Expr& e, const QString& arguments) const override;
    QString dayRange(const Expr& e) const override;

private:
    mutable int m_subqueries = 0;          ///< FROM subqueries named so far in the statement
    mutable std::vector<int> m_parameters; ///< see parameters()
};

/// One statement for the PostgreSQL server: its parameters are numbered $1, $2, ... without gaps.
struct ServerStatement {
    QString text;
    std::vector<int> parameters; ///< per $k, the number N of the Oracle text's "?N"
};

/**
 * Rewrites one statement written for Oracle into the statements that do the same on the server, each with the
 * parameters it takes; an anonymous "BEGIN ... END;" block becomes one statement per inner statement.
 * @throws DbError naming the construct when the text is outside the supported subset or cannot be written exactly for
 * the engine.
 */
std::vector<ServerStatement> translateForServer(const QString& oracleSql);

} // namespace kobri::db::dialect

#pragma once

#include "db/dialect/QueryParser.h"
#include "db/dialect/SqlTree.h"
#include "db/dialect/TokenList.h"

namespace kobri::db::dialect
{

/**
 * @brief Reads one Oracle statement into the statements of the tree that do the same: queries and DML one for one,
 * an anonymous "BEGIN ... END;" block into one statement per inner statement (a procedure call becomes a
 * ProcedureCall), and "SET ROLE r IDENTIFIED BY p" into the call of the host's role check KOBRI.SET_ROLE(r, p).
 */
class StatementParser
{
public:
    /// @throws DbError naming the construct when the text is outside the supported subset.
    static std::vector<Statement> parse(const QString& oracleSql);

private:
    explicit StatementParser(const QString& oracleSql);
    std::vector<Statement> run() const;
    Statement single(Span span) const;
    std::vector<Statement> block(Span span) const;
    Statement procedureCall(Span span) const;
    Statement setRole(Span span) const;

    QString m_sql; ///< the text the tokens view
    TokenList m_t;
    QueryParser m_queries;
};

} // namespace kobri::db::dialect

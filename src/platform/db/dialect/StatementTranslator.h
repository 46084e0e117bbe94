#pragma once

#include "db/dialect/QueryTranslator.h"
#include "db/dialect/TokenList.h"

#include <QStringList>

namespace kobri::db::dialect
{

/**
 * @brief Rewrites one Oracle statement into SQLite statements: queries and DML one for one, an
 * anonymous "BEGIN ... END;" block into one statement per inner statement (a procedure call becomes
 * "SELECT PROC(args)"), and "SET ROLE r IDENTIFIED BY p" into the call of the host's role check.
 */
class StatementTranslator
{
public:
    /// @throws DbError naming the construct when the text is outside the supported subset.
    static QStringList translate(const QString& oracleSql);

private:
    explicit StatementTranslator(const QString& oracleSql);
    QStringList run() const;
    QString single(Span span) const;
    QStringList block(Span span) const;
    QString procedureCall(Span span) const;
    QString setRole(Span span) const;

    QString m_sql; ///< the text the tokens view
    TokenList m_t;
    QueryTranslator m_queries;
};

} // namespace kobri::db::dialect

#pragma once

#include "db/dialect/ExpressionTranslator.h"
#include "db/dialect/OuterJoinPlanner.h"
#include "db/dialect/TokenList.h"

namespace kobri::db::dialect
{

/**
 * @brief Rewrites Oracle queries block by block: WITH lists, compound selects, the FROM list with its
 * host-schema tables, dual and "(+)" outer joins, rownum limits, Oracle's null ordering, and the
 * upper-case result column names. Also rewrites the table of a DELETE, UPDATE or INSERT.
 */
class QueryTranslator
{
public:
    explicit QueryTranslator(const TokenList& tokens);

    /// A query: WITH list, compound select or single select block.
    QString query(Span span) const;
    /// DELETE, UPDATE or INSERT starting at span.begin.
    QString dml(Span span) const;
    const ExpressionTranslator& expressions() const { return m_expr; }

private:
    struct Clauses {
        Span select, from, where, groupBy, having, orderBy;
    };
    struct Table {
        QString name;  ///< SQLite table name
        QString alias; ///< explicit alias, or the bare table name
        int next = 0;  ///< token index after the name
    };

    QString compound(Span span) const;
    QString selectBlock(Span span, bool inCompound) const;
    Clauses clauses(Span span) const;
    QString selectList(Span span) const;
    QString selectItem(Span item) const;
    OuterJoinPlanner::Item fromItem(Span item) const;
    Table table(int i) const;
    std::vector<Span> conjuncts(Span span) const;
    QString condition(Span conjunct) const;
    QString dayRange(Span conjunct) const;
    int rownumLimit(Span conjunct) const;
    void addOuterCondition(OuterJoinPlanner& planner, Span conjunct) const;
    void checkLimitAllowed(const Clauses& c, bool inCompound) const;
    QString deleteStatement(Span span) const;
    QString updateStatement(Span span) const;
    /// " WHERE condition" of a DELETE or UPDATE. @throws DbError when the condition is missing.
    QString whereClause(Span condition) const;
    QString insertStatement(Span span) const;

    const TokenList& m_t;
    ExpressionTranslator m_expr;
};

} // namespace kobri::db::dialect

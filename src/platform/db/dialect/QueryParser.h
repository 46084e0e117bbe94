#pragma once

#include "db/dialect/ExpressionParser.h"
#include "db/dialect/SqlTree.h"
#include "db/dialect/TokenList.h"

namespace kobri::db::dialect
{

/**
 * @brief Reads Oracle queries into the statement tree block by block: WITH lists, compound selects, the FROM list
 * with host-schema tables, dual and subqueries, "(+)" conditions, rownum limits, the clauses in Oracle's order.
 * Also reads DELETE, UPDATE and INSERT.
 */
class QueryParser
{
public:
    explicit QueryParser(const TokenList& tokens);

    /// A query: WITH list, compound select or single select block. @throws DbError
    std::unique_ptr<Query> query(Span span) const;
    /// DELETE, UPDATE or INSERT starting at span.begin. @throws DbError
    Statement dml(Span span) const;
    const ExpressionParser& expressions() const { return m_expr; }

private:
    struct Clauses {
        Span select, from, where, groupBy, having, orderBy;
    };

    void compound(Span span, Query& query) const;
    SelectBlock selectBlock(Span span, bool inCompound) const;
    Clauses clauses(Span span) const;
    void selectList(Span span, SelectBlock& block) const;
    SelectItem selectItem(Span item) const;
    TableRef fromItem(Span item) const;
    /// The table named at i; next is set to the index after its name.
    TableRef table(int i, int& next) const;
    std::vector<Span> conjuncts(Span span) const;
    ExprPtr condition(Span conjunct) const;
    int rownumLimit(Span conjunct) const;
    OuterCondition outerCondition(const SelectBlock& block, Span conjunct) const;
    void checkLimitAllowed(const Clauses& c, bool inCompound) const;
    Statement deleteStatement(Span span) const;
    Statement updateStatement(Span span) const;
    /// The condition of a DELETE or UPDATE. @throws DbError when it is missing.
    ExprPtr whereClause(Span condition) const;
    Statement insertStatement(Span span) const;

    const TokenList& m_t;
    ExpressionParser m_expr;
};

} // namespace kobri::db::dialect

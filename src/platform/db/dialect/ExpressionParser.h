#pragma once

#include "db/dialect/SqlTree.h"
#include "db/dialect/TokenList.h"

#include <functional>
#include <vector>

namespace kobri::db::dialect
{

/**
 * @brief Reads Oracle expressions into the statement tree: literals, columns, calls of built-in and server functions
 * (decode, nvl, window clauses with Oracle's null ordering), CASE, SYSDATE, DATE literals, and the precedence of
 * unary signs, "*" and "/" over "||" over "+" and "-". Comparisons and logic stay tokens of a Sequence.
 * Subqueries found inside an expression are handed to the query parser through a callback.
 */
class ExpressionParser
{
public:
    using SubqueryFn = std::function<std::unique_ptr<Query>(Span)>;

    ExpressionParser(const TokenList& tokens, SubqueryFn subquery);

    /// @param dropOuterMarks leave "(+)" marks out (the caller plans the outer join); otherwise they raise DbError.
    ExprPtr parse(Span span, bool dropOuterMarks = false) const;
    /// A comma-separated list of expressions.
    std::vector<ExprPtr> list(Span span) const;
    /// The items of an ORDER BY, each given Oracle's null placement unless it states its own.
    std::vector<OrderItem> orderItems(Span span) const;

    /// True for the schemas of the host database.
    static bool isHostSchema(const QString& word);
    /// Words that never name a column or an alias.
    static bool isReserved(const QString& word);

private:
    struct Piece {
        enum Role { Operand, Concat, MulDiv, AddSub, Other };
        ExprPtr node;
        Role role;
    };
    using Pieces = std::vector<Piece>;

    int primary(int i, Span span, bool dropOuterMarks, Pieces& out) const;
    int word(int i, Pieces& out) const;
    int serverFunction(int i, Pieces& out) const;
    int functionCall(int i, const QString& name, Pieces& out) const;
    std::vector<ExprPtr> arguments(int open) const;
    std::unique_ptr<Expr::Window> window(int open) const;
    static ExprPtr group(Pieces pieces);
    static Pieces terms(Pieces pieces);
    static Pieces concatenations(Pieces groups);
    static Pieces sums(Pieces groups);

    const TokenList& m_t;
    SubqueryFn m_subquery;
};

/// A node of the given kind and text, with the given children.
ExprPtr makeExpr(Expr::Kind kind, QString text, std::vector<ExprPtr> children = {});

} // namespace kobri::db::dialect

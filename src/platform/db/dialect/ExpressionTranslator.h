#pragma once

#include "db/dialect/TokenList.h"

#include <QString>
#include <functional>
#include <vector>

namespace kobri::db::dialect
{

/**
 * @brief Rewrites Oracle expressions for SQLite: server function names, decode, nvl, "||" with
 * Oracle's null-as-empty rule, real division, decimal sums and products, date arithmetic, SYSDATE, window
 * clauses with Oracle's null ordering.
 * Subqueries found inside an expression are handed to the query rewriter through a callback.
 */
class ExpressionTranslator
{
public:
    using SubqueryFn = std::function<QString(Span)>;

    ExpressionTranslator(const TokenList& tokens, SubqueryFn subquery);

    /// @param dropOuterMarks drop "(+)" marks (the caller has planned the outer join); otherwise they raise.
    QString translate(Span span, bool dropOuterMarks = false) const;
    /// A comma-separated list of expressions.
    QString list(Span span) const;
    /// The items of an ORDER BY, each given Oracle's null placement unless it states its own.
    QString orderItems(Span span) const;

    /// True for the schemas of the host database, whose objects are stored as SCHEMA__OBJECT.
    static bool isHostSchema(const QString& word);
    /// Words that never name a column or an alias.
    static bool isReserved(const QString& word);

private:
    struct Piece {
        enum Role { Operand, Concat, MulDiv, AddSub, Other };
        QString text;
        Role role;
    };

    int primary(int i, Span span, bool dropOuterMarks, std::vector<Piece>& out) const;
    int word(int i, std::vector<Piece>& out) const;
    int serverFunction(int i, std::vector<Piece>& out) const;
    int functionCall(int i, const QString& name, std::vector<Piece>& out) const;
    QString callText(const QString& name, const std::vector<QString>& args) const;
    QString decode(const std::vector<QString>& args) const;
    QString window(int open) const;
    static QString joinPieces(const std::vector<Piece>& pieces);
    static QString product(const QString& left, const QString& operation, const QString& right);
    static std::vector<Piece> terms(const std::vector<Piece>& pieces);
    static std::vector<Piece> concatenations(const std::vector<Piece>& groups);
    static std::vector<Piece> sums(const std::vector<Piece>& groups);

    const TokenList& m_t;
    SubqueryFn m_subquery;
};

} // namespace kobri::db::dialect

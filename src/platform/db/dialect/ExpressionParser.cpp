/*
 * Turns a span of SQL tokens into an Expr tree for a restricted dialect. primary() and word() read
 * one item at a time into a flat list of pieces, each tagged as operand, operator or other;
 * group() then folds that list in three passes, terms() for unary signs with * and /,
 * concatenations() for ||, and sums() for + and -. Whatever the passes cannot fold stays a
 * Sequence in written order for later stages. Parenthesised SELECT or WITH spans go to the
 * subquery callback, other parentheses become lists, and functions, windows and outer-join marks
 * outside the subset are refused with DbError.
 */
#include "db/dialect/ExpressionParser.h"

#include "db/DbError.h"
#include "db/dialect/DialectError.h"

#include <QSet>

namespace kobri::db::dialect
{

namespace
{

using Kind = SqlToken::Kind;

/// Built-in functions of the dialect besides decode, nvl, nvl2, greatest and least; each engine gives them Oracle's
/// meaning.
bool isKnownFunction(const QString& name)
{
    // The match is exact and case-sensitive against upper-case names, so a name that is not upper
    // case here is refused.
    static const QSet<QString> known = {
        u"COUNT"_qs,  u"SUM"_qs,    u"MAX"_qs,     u"MIN"_qs,     u"AVG"_qs,        u"ABS"_qs,     u"COALESCE"_qs,
        u"NULLIF"_qs, u"LENGTH"_qs, u"REPLACE"_qs, u"TRIM"_qs,    u"LTRIM"_qs,      u"RTRIM"_qs,   u"MOD"_qs,
        u"SIGN"_qs,   u"FLOOR"_qs,  u"CEIL"_qs,    u"POWER"_qs,   u"ROW_NUMBER"_qs, u"RANK"_qs,    u"DENSE_RANK"_qs,
        u"LAG"_qs,    u"LEAD"_qs,   u"ROUND"_qs,   u"TRUNC"_qs,   u"TO_CHAR"_qs,    u"TO_DATE"_qs, u"SUBSTR"_qs,
        u"INSTR"_qs,  u"UPPER"_qs,  u"LOWER"_qs,   u"INITCAP"_qs, u"CONCAT"_qs,
    };
    return known.contains(name);
}

/// Words that, followed by "(", are syntax rather than a function call.
bool isSyntaxBeforeParen(const QString& word)
{
    // Without this check "x IN (1, 2)" or "NOT (a = b)" would be read as calls to functions IN and
    // NOT and refused by checkArguments().
    static const QSet<QString> words = {u"IN"_qs,     u"EXISTS"_qs,  u"AND"_qs,  u"OR"_qs, u"NOT"_qs,
                                        u"WHEN"_qs,   u"THEN"_qs,    u"ELSE"_qs, u"AS"_qs, u"ON"_qs,
                                        u"VALUES"_qs, u"BETWEEN"_qs, u"LIKE"_qs, u"IS"_qs, u"SELECT"_qs};
    return words.contains(word);
}

/// @throws DbError for a function outside the dialect or called with the wrong number of arguments.
void checkArguments(const QString& name, size_t argc)
{
    // DECODE needs at least an expression, a search value and a result; fewer gets the
    // engine-style error, not unsupported().
    if (name == u"DECODE" && argc < 3)
        throw DbError(QStringLiteral("ORA-00938: not enough arguments for function DECODE"));
    // NVL and NVL2 pass only at their exact arities and GREATEST and LEAST from two arguments,
    // while names in the known set pass with any count; NVL(a), for one, is refused as "the
    // function NVL with 1 argument(s)".
    const bool known = name == u"DECODE" || (name == u"NVL" && argc == 2) || (name == u"NVL2" && argc == 3) ||
                       ((name == u"GREATEST" || name == u"LEAST") && argc >= 2) || isKnownFunction(name);
    if (!known)
        unsupported(u"the function "_qs + name + u" with "_qs + QString::number(argc) + u" argument(s)"_qs);
}

} // namespace

ExpressionParser::ExpressionParser(const TokenList& tokens, SubqueryFn subquery)
    : m_t(tokens), m_subquery(std::move(subquery))
{
}

// A word from this set followed by "." starts a server call in word() rather than a column
// reference.
bool ExpressionParser::isHostSchema(const QString& word)
{
    static const QSet<QString> schemas = {u"KOBRI"_qs,     u"KOBRI_FIN"_qs, u"KOBRI_FIS"_qs,
                                          u"KOBRI_FRO"_qs, u"KOBRI_MAT"_qs, u"KOBRI_NFE"_qs,
                                          u"KOBRI_PEC"_qs, u"KOBRI_RH"_qs,  u"KOBRI_VEN"_qs};
    return schemas.contains(word);
}

// word() tags these as Other, so they never count as operands when arithmetic is folded: in "a AND
// -b" the AND makes the minus a sign of b instead of a subtraction.
bool ExpressionParser::isReserved(const QString& word)
{
    static const QSet<QString> reserved = {
        u"SELECT"_qs,   u"FROM"_qs,   u"WHERE"_qs,     u"GROUP"_qs, u"BY"_qs,     u"HAVING"_qs,    u"ORDER"_qs,
        u"UNION"_qs,    u"ALL"_qs,    u"INTERSECT"_qs, u"MINUS"_qs, u"EXCEPT"_qs, u"AND"_qs,       u"OR"_qs,
        u"NOT"_qs,      u"NULL"_qs,   u"IS"_qs,        u"IN"_qs,    u"EXISTS"_qs, u"BETWEEN"_qs,   u"LIKE"_qs,
        u"CASE"_qs,     u"WHEN"_qs,   u"THEN"_qs,      u"ELSE"_qs,  u"END"_qs,    u"AS"_qs,        u"ON"_qs,
        u"JOIN"_qs,     u"LEFT"_qs,   u"RIGHT"_qs,     u"INNER"_qs, u"OUTER"_qs,  u"FULL"_qs,      u"CROSS"_qs,
        u"DISTINCT"_qs, u"ASC"_qs,    u"DESC"_qs,      u"NULLS"_qs, u"OVER"_qs,   u"PARTITION"_qs, u"WITH"_qs,
        u"CONNECT"_qs,  u"START"_qs,  u"PRIOR"_qs,     u"FOR"_qs,   u"ESCAPE"_qs, u"SET"_qs,       u"VALUES"_qs,
        u"INTO"_qs,     u"UNIQUE"_qs,
    };
    return reserved.contains(word);
}

ExprPtr makeExpr(Expr::Kind kind, QString text, std::vector<ExprPtr> children)
{
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->text = std::move(text);
    e->children = std::move(children);
    return e;
}

// dropOuterMarks lets a WHERE condition carry the (+) mark, which is skipped without leaving a
// piece; elsewhere primary() refuses it.
ExprPtr ExpressionParser::parse(Span span, bool dropOuterMarks) const
{
    Pieces pieces;
    int i = span.begin;
    // Each call consumes at least one token and returns the index after what it read, so the loop
    // always ends.
    while (i < span.end)
        i = primary(i, span, dropOuterMarks, pieces);
    return group(std::move(pieces));
}

std::vector<ExprPtr> ExpressionParser::list(Span span) const
{
    std::vector<ExprPtr> items;
    for (const Span& item : m_t.splitCommas(span))
        items.push_back(parse(item));
    return items;
}

// Each item is read from its end: an optional NULLS FIRST or LAST pair, then ASC or DESC, the rest
// being the expression.
std::vector<OrderItem> ExpressionParser::orderItems(Span span) const
{
    std::vector<OrderItem> items;
    for (Span item : m_t.splitCommas(span)) {
        QString nulls;
        // More than two tokens are required so at least one is left for the expression before
        // NULLS.
        if (item.end - item.begin > 2 && m_t.isWord(item.end - 2, u"NULLS")) {
            nulls = m_t[item.end - 1].text;
            item.end -= 2;
        }
        QString direction = u"ASC"_qs;
        if (m_t.isWord(item.end - 1, u"ASC") || m_t.isWord(item.end - 1, u"DESC"))
            direction = m_t[--item.end].text;
        // Without an explicit NULLS, "x" becomes ASC with nulls LAST and "x DESC" becomes DESC
        // with nulls FIRST.
        if (nulls.isEmpty())
            nulls = direction == u"DESC" ? u"FIRST"_qs : u"LAST"_qs;
        // Checked after both suffixes are taken off, so an item of just "DESC" fails here.
        if (item.empty())
            throw DbError(QStringLiteral("ORA-00936: missing expression in ORDER BY"));
        items.push_back({parse(item), direction, nulls});
    }
    return items;
}

// Symbols get a role here that tells the folding passes in group() which ones are arithmetic.
int ExpressionParser::primary(int i, Span span, bool dropOuterMarks, Pieces& out) const
{
    const SqlToken& tok = m_t[i];
    switch (tok.kind) {
    case Kind::Word:
        return word(i, out);
    case Kind::String:
        // An empty string literal is read as NULL.
        out.push_back(
            {tok.text == u"''" ? makeExpr(Expr::Kind::Null, u"NULL"_qs) : makeExpr(Expr::Kind::Token, tok.text),
             Piece::Operand});
        return i + 1;
    case Kind::Param:
        // The token's first character, the parameter's marker, is dropped, leaving its name.
        out.push_back({makeExpr(Expr::Kind::Param, tok.text.mid(1)), Piece::Operand});
        return i + 1;
    case Kind::Number:
    case Kind::Quoted:
        out.push_back({makeExpr(Expr::Kind::Token, tok.text), Piece::Operand});
        return i + 1;
    case Kind::OuterMark:
        if (!dropOuterMarks)
            unsupported(u"the outer-join mark (+) outside a WHERE condition of a query"_qs);
        return i + 1;
    case Kind::Symbol:
        break;
    }
    // A match at or past the span's end means the parenthesis does not close inside this span.
    if (tok.text == u"(") {
        const int close = m_t.closingParen(i);
        if (close >= span.end)
            throw DbError(QStringLiteral("ORA-00907: missing right parenthesis"));
        const Span inner{i + 1, close};
        ExprPtr node;
        // A parenthesis starting with SELECT or WITH is a subquery parsed by the callback over the
        // inner tokens; any other becomes a List, so "(a + b)" is a List of one item and "(1, 2)"
        // of two.
        if (m_t.isWord(i + 1, u"SELECT") || m_t.isWord(i + 1, u"WITH")) {
            node = makeExpr(Expr::Kind::Subquery, {});
            node->query = m_subquery(inner);
        } else {
            node = makeExpr(Expr::Kind::List, {}, list(inner));
        }
        out.push_back({std::move(node), Piece::Operand});
        return close + 1;
    }
    // Other symbols, such as comparisons, keep role Other so folding stops at them.
    Piece::Role role = Piece::Other;
    if (tok.text == u"||")
        role = Piece::Concat;
    else if (tok.text == u"*" || tok.text == u"/")
        role = Piece::MulDiv;
    else if (tok.text == u"+" || tok.text == u"-")
        role = Piece::AddSub;
    // "^=" is stored as "<>" so later stages meet one spelling of not-equal.
    out.push_back({makeExpr(Expr::Kind::Token, tok.text == u"^=" ? u"<>"_qs : tok.text), role});
    return i + 1;
}

int ExpressionParser::word(int i, Pieces& out) const
{
    const QString& w = m_t[i].text;
    // The whole body up to END is parsed as one expression under a Case node; WHEN, THEN and ELSE
    // are reserved, so they stay there as Other tokens, usually inside a Sequence.
    if (w == u"CASE") {
        const int end = m_t.caseEnd(i);
        std::vector<ExprPtr> body;
        body.push_back(parse({i + 1, end}));
        out.push_back({makeExpr(Expr::Kind::Case, {}, std::move(body)), Piece::Operand});
        return end + 1;
    }
    // A word before "." starts either a server call, for a host schema, or a qualified column,
    // whose name must be a word, a quoted name or "*"; "t.*" gives a Column "*" with qualifier
    // "t".
    if (m_t.isSymbol(i + 1, u".")) {
        if (isHostSchema(w))
            return serverFunction(i, out);
        const bool column = i + 2 < m_t.size() && (m_t[i + 2].kind == Kind::Word || m_t[i + 2].kind == Kind::Quoted ||
                                                   m_t.isSymbol(i + 2, u"*"));
        if (!column)
            throw DbError(QStringLiteral("ORA-01747: invalid column name after %1.").arg(w));
        ExprPtr node = makeExpr(Expr::Kind::Column, m_t[i + 2].text);
        node->qualifier = w;
        out.push_back({std::move(node), Piece::Operand});
        return i + 3;
    }
    // A word in isSyntaxBeforeParen() falls through and becomes a plain token, leaving the
    // parenthesis to the next primary() call.
    if (m_t.isSymbol(i + 1, u"(") && !isSyntaxBeforeParen(w))
        return functionCall(i, w, out);
    if (w == u"SYSDATE") {
        out.push_back({makeExpr(Expr::Kind::Sysdate, w), Piece::Operand});
        return i + 1;
    }
    // DATE followed by a string literal is a date literal; the node keeps the string token as
    // written, quotes included.
    if (w == u"DATE" && i + 1 < m_t.size() && m_t[i + 1].kind == Kind::String) {
        out.push_back({makeExpr(Expr::Kind::DateLiteral, m_t[i + 1].text), Piece::Operand});
        return i + 2;
    }
    // Every ROWNUM that reaches this parser is refused; the message names the conditions the
    // dialect supports.
    if (w == u"ROWNUM")
        unsupported(u"ROWNUM other than a \"rownum = 1\", \"rownum <= n\" or \"rownum < n\" condition"_qs);
    if (w == u"PRIOR" || w == u"LEVEL" || w == u"CONNECT")
        unsupported(u"hierarchical query ("_qs + w + u")"_qs);
    if (w == u"NULL") {
        out.push_back({makeExpr(Expr::Kind::Null, w), Piece::Operand});
        return i + 1;
    }
    // Any other word becomes a Token, an operand unless reserved.
    out.push_back({makeExpr(Expr::Kind::Token, w), isReserved(w) ? Piece::Other : Piece::Operand});
    return i + 1;
}

// Collects the schema and up to two more words joined by dots; a call needs at least the schema
// plus one name.
int ExpressionParser::serverFunction(int i, Pieces& out) const
{
    QStringList parts{m_t[i].text};
    int j = i;
    while (m_t.isSymbol(j + 1, u".") && j + 2 < m_t.size() && m_t[j + 2].kind == Kind::Word && parts.size() < 3) {
        parts << m_t[j + 2].text;
        j += 2;
    }
    if (parts.size() < 2)
        throw DbError(QStringLiteral("ORA-00904: invalid identifier after %1.").arg(parts.first()));
    ExprPtr node = makeExpr(Expr::Kind::ServerCall, parts.join(u'.'));
    node->path = parts;
    // parens lets later stages tell "S.F" from "S.F()": both have no arguments, but only the
    // second had parentheses.
    node->parens = m_t.isSymbol(j + 1, u"(");
    int next = j + 1;
    if (node->parens) {
        node->children = arguments(j + 1);
        next = m_t.closingParen(j + 1) + 1;
    }
    out.push_back({std::move(node), Piece::Operand});
    return next;
}

// Arguments are parsed first so their count can be checked; an analytic function's OVER (...) is
// read after the closing parenthesis.
int ExpressionParser::functionCall(int i, const QString& name, Pieces& out) const
{
    const int open = i + 1;
    ExprPtr node = makeExpr(Expr::Kind::Call, name, arguments(open));
    checkArguments(name, node->children.size());
    int next = m_t.closingParen(open) + 1;
    if (m_t.isWord(next, u"OVER")) {
        if (!m_t.isSymbol(next + 1, u"("))
            throw DbError(QStringLiteral("ORA-00906: missing left parenthesis after OVER"));
        node->window = window(next + 1);
        next = m_t.closingParen(next + 1) + 1;
    }
    out.push_back({std::move(node), Piece::Operand});
    return next;
}

// For "f()" the close is open + 1, which gives no arguments rather than one empty item.
std::vector<ExprPtr> ExpressionParser::arguments(int open) const
{
    const int close = m_t.closingParen(open);
    return close > open + 1 ? list({open + 1, close}) : std::vector<ExprPtr>{};
}

// Frames are refused outright; PARTITION BY is read up to ORDER's position, and ORDER BY up to the
// end of the window.
std::unique_ptr<Expr::Window> ExpressionParser::window(int open) const
{
    const Span inner{open + 1, m_t.closingParen(open)};
    if (m_t.findWord(inner, u"ROWS") < inner.end || m_t.findWord(inner, u"RANGE") < inner.end)
        unsupported(u"a window frame (ROWS/RANGE)"_qs);
    const int partition = m_t.findWord(inner, u"PARTITION");
    const int order = m_t.findWord(inner, u"ORDER");
    auto w = std::make_unique<Expr::Window>();
    if (partition < inner.end) {
        if (!m_t.isWord(partition + 1, u"BY"))
            throw DbError(QStringLiteral("ORA-00924: missing BY keyword"));
        w->partition = list({partition + 2, order});
    }
    if (order < inner.end) {
        if (!m_t.isWord(order + 1, u"BY"))
            throw DbError(QStringLiteral("ORA-00924: missing BY keyword"));
        w->order = orderItems({order + 2, inner.end});
    }
    return w;
}

// A single piece is returned as it stands, even a lone operator; otherwise the passes run in
// precedence order: terms, then ||, then + and -.
ExprPtr ExpressionParser::group(Pieces pieces)
{
    if (pieces.size() == 1)
        return std::move(pieces.front().node);
    std::vector<ExprPtr> parts;
    for (Piece& p : sums(concatenations(terms(std::move(pieces)))))
        parts.push_back(std::move(p.node));
    // What cannot be folded into one node, such as "a = b" (three parts), stays a Sequence.
    return parts.size() == 1 ? std::move(parts.front()) : makeExpr(Expr::Kind::Sequence, {}, std::move(parts));
}

ExpressionParser::Pieces ExpressionParser::terms(Pieces pieces)
{
    // Terms are operands joined by * and /, with their unary signs; they bind tighter than "||", + and -.
    Pieces groups;
    QStringList signs;       // unary signs waiting for their operand
    QString operation;       // "*" or "/" waiting for its right operand
    auto keepPending = [&] { // not a term after all: the tokens go on as written, for the engine to judge
        if (!operation.isEmpty())
            groups.push_back({makeExpr(Expr::Kind::Token, operation), Piece::Other});
        if (!signs.isEmpty())
            groups.push_back({makeExpr(Expr::Kind::Token, signs.join(u' ')), Piece::Other});
        operation.clear();
        signs.clear();
    };
    for (Piece& p : pieces) {
        // An operand is due at the start, after a non-operand, or while a sign or * and / wait for
        // their operand.
        const bool operandDue =
            !signs.isEmpty() || !operation.isEmpty() || groups.empty() || groups.back().role != Piece::Operand;
        // Here + and - are unary: "-a * b" gives (-a) * b, and in "a * -b" the minus becomes the
        // sign of b.
        if (operandDue && p.role == Piece::AddSub) {
            signs << p.node->text;
        } else if (operandDue && p.role == Piece::Operand) {
            ExprPtr factor = std::move(p.node);
            // Signs wrap from the nearest outwards, so "- + a" gives Sign("-", Sign("+", a)).
            for (auto sign = signs.crbegin(); sign != signs.crend(); ++sign) {
                std::vector<ExprPtr> operand;
                operand.push_back(std::move(factor));
                factor = makeExpr(Expr::Kind::Sign, *sign, std::move(operand));
            }
            if (operation.isEmpty()) {
                groups.push_back({std::move(factor), Piece::Operand});
            } else {
                std::vector<ExprPtr> operands;
                operands.push_back(std::move(groups.back().node));
                operands.push_back(std::move(factor));
                groups.back().node = makeExpr(Expr::Kind::Arithmetic, operation, std::move(operands));
            }
            signs.clear();
            operation.clear();
        } else if (!operandDue && p.role == Piece::MulDiv) {
            operation = p.node->text;
        } else {
            keepPending();
            // A * or / met where an operand is due, as at the very start, is demoted to Other so
            // no later pass treats it as arithmetic; a + or - met after an operand keeps AddSub
            // for sums().
            groups.push_back({std::move(p.node), p.role == Piece::MulDiv ? Piece::Other : p.role});
        }
    }
    // Signs or an operator still waiting at the end, as in "a *", are kept as plain tokens.
    keepPending();
    return groups;
}

ExpressionParser::Pieces ExpressionParser::concatenations(Pieces groups)
{
    Pieces out;
    for (size_t g = 0; g < groups.size(); ++g) {
        // A group not followed by || passes through unchanged.
        if (g + 1 >= groups.size() || groups[g + 1].role != Piece::Concat) {
            out.push_back(std::move(groups[g]));
            continue;
        }
        const size_t first = g;
        std::vector<ExprPtr> operands;
        // Walks operand, ||, operand and so on: "a || b || c" becomes one Concat with three
        // operands, while "a ||" throws for the missing operand.
        for (;; g += 2) {
            if (g >= groups.size() || groups[g].role != Piece::Operand)
                throw DbError(QStringLiteral("ORA-00936: missing expression around ||"));
            operands.push_back(std::move(groups[g].node));
            if (g + 1 >= groups.size() || groups[g + 1].role != Piece::Concat)
                break;
        }
        // "a + b || c" and "a || b - c" are refused here, while "(a || b) + c" passes, the
        // parenthesis being one operand; terms are already folded, so "a * b || c" also passes.
        const bool mixed = (first > 0 && groups[first - 1].role == Piece::AddSub) ||
                           (g + 1 < groups.size() && groups[g + 1].role == Piece::AddSub);
        if (mixed)
            unsupported(u"mixing || with + or - without parentheses"_qs);
        out.push_back({makeExpr(Expr::Kind::Concat, {}, std::move(operands)), Piece::Operand});
    }
    return out;
}

ExpressionParser::Pieces ExpressionParser::sums(Pieces groups)
{
    Pieces out;
    for (size_t g = 0; g < groups.size(); ++g) {
        Piece acc = std::move(groups[g]);
        // Folds left to right, so "a - b + c" becomes (a - b) + c; a + or - without an operand on
        // each side is passed on as it stands.
        while (acc.role == Piece::Operand && g + 2 < groups.size() && groups[g + 1].role == Piece::AddSub &&
               groups[g + 2].role == Piece::Operand) {
            std::vector<ExprPtr> operands;
            operands.push_back(std::move(acc.node));
            operands.push_back(std::move(groups[g + 2].node));
            acc.node = makeExpr(Expr::Kind::Arithmetic, groups[g + 1].node->text, std::move(operands));
            g += 2;
        }
        out.push_back(std::move(acc));
    }
    return out;
}

} // namespace kobri::db::dialect

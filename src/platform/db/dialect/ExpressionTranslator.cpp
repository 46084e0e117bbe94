/*
 * Turns a span of Oracle expression tokens into SQLite text. translate walks the span with
 * primary, which makes each token or bracketed group into a Piece tagged with its role; words go
 * through word, which handles CASE, dotted names, function calls, SYSDATE and DATE literals, and
 * calls go through callText for the DECODE, NVL, NVL2, GREATEST and LEAST rewrites. joinPieces
 * then regroups the pieces in three passes in precedence order: terms folds "*" and "/" with unary
 * signs, concatenations turns "||" chains into CONCAT, and sums turns "+" and "-" into ORA_PLUS
 * and ORA_MINUS. Subqueries go back to the query rewriter through m_subquery, and parenthesised
 * lists, CASE bodies, arguments and ORDER BY items recurse into translate.
 */
#include "db/dialect/ExpressionTranslator.h"

#include "db/DbError.h"

#include <QSet>
#include <algorithm>

namespace kobri::db::dialect
{

namespace
{

using Kind = SqlToken::Kind;

// Always throws, so callers need no return after it; the message names the construct the embedded
// database cannot run.
[[noreturn]] void unsupported(const QString& what)
{
    throw DbError(QStringLiteral("Oracle dialect: %1 is not supported on the embedded database").arg(what));
}

/// Functions that SQLite provides or installFunctions() registers with Oracle's meaning.
bool isKnownFunction(const QString& name)
{
    // callText passes a name found here through unchanged with its translated arguments, while any
    // other name without "__" raises unsupported. The match is exact, so a name must arrive
    // spelled as listed.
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
    // word() checks this before reading "name (" as a call, so "IN (1, 2)" stays the word IN
    // followed by a parenthesised list rather than a call of a function IN.
    static const QSet<QString> words = {u"IN"_qs,     u"EXISTS"_qs,  u"AND"_qs,  u"OR"_qs, u"NOT"_qs,
                                        u"WHEN"_qs,   u"THEN"_qs,    u"ELSE"_qs, u"AS"_qs, u"ON"_qs,
                                        u"VALUES"_qs, u"BETWEEN"_qs, u"LIKE"_qs, u"IS"_qs, u"SELECT"_qs};
    return words.contains(word);
}

} // namespace

// The token list is held by reference and must outlive the translator.
ExpressionTranslator::ExpressionTranslator(const TokenList& tokens, SubqueryFn subquery)
    : m_t(tokens), m_subquery(std::move(subquery))
{
}

bool ExpressionTranslator::isHostSchema(const QString& word)
{
    // Only these names followed by "." go to serverFunction; any other "name." is read as
    // table.column.
    static const QSet<QString> schemas = {u"KOBRI"_qs,     u"KOBRI_FIN"_qs, u"KOBRI_FIS"_qs,
                                          u"KOBRI_FRO"_qs, u"KOBRI_MAT"_qs, u"KOBRI_NFE"_qs,
                                          u"KOBRI_PEC"_qs, u"KOBRI_RH"_qs,  u"KOBRI_VEN"_qs};
    return schemas.contains(word);
}

bool ExpressionTranslator::isReserved(const QString& word)
{
    // word() tags these as Other rather than Operand, except NULL, so the regrouping passes never
    // take them as values.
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

// primary consumes at least one token per call and returns the index after what it read. An empty
// span yields no pieces, and joinPieces turns that into an empty string.
QString ExpressionTranslator::translate(Span span, bool dropOuterMarks) const
{
    std::vector<Piece> pieces;
    int i = span.begin;
    while (i < span.end)
        i = primary(i, span, dropOuterMarks, pieces);
    return joinPieces(pieces);
}

// Items are translated one by one, so operators are never regrouped across a comma.
QString ExpressionTranslator::list(Span span) const
{
    QStringList parts;
    for (const Span& item : m_t.splitCommas(span))
        parts << translate(item);
    return parts.join(u", ");
}

// Every item comes out with an explicit direction and NULLS clause: "a DESC" gives "a DESC NULLS
// FIRST", "b" gives "b ASC NULLS LAST" and "c NULLS FIRST" gives "c ASC NULLS FIRST".
QString ExpressionTranslator::orderItems(Span span) const
{
    QStringList items;
    for (Span item : m_t.splitCommas(span)) {
        QString nulls;
        // The NULLS clause is looked for only in the last two tokens, and only when at least one
        // token comes before it; the word after NULLS is copied as written.
        if (item.end - item.begin > 2 && m_t.isWord(item.end - 2, u"NULLS")) {
            nulls = m_t[item.end - 1].text;
            item.end -= 2;
        }
        QString direction = u"ASC"_qs;
        if (m_t.isWord(item.end - 1, u"ASC") || m_t.isWord(item.end - 1, u"DESC"))
            direction = m_t[--item.end].text;
        // Oracle sorts nulls as the largest value: last when ascending, first when descending.
        if (nulls.isEmpty())
            nulls = direction == u"DESC" ? u"FIRST"_qs : u"LAST"_qs;
        // An item made only of ASC, DESC or a NULLS clause is empty once they are stripped.
        if (item.empty())
            throw DbError(QStringLiteral("ORA-00936: missing expression in ORDER BY"));
        items << QStringLiteral("%1 %2 NULLS %3").arg(translate(item), direction, nulls);
    }
    return items.join(u", ");
}

int ExpressionTranslator::primary(int i, Span span, bool dropOuterMarks, std::vector<Piece>& out) const
{
    const SqlToken& tok = m_t[i];
    switch (tok.kind) {
    case Kind::Word:
        return word(i, out);
    case Kind::String:
        // Oracle treats the empty string as null, so '' becomes NULL.
        out.push_back({tok.text == u"''" ? u"NULL"_qs : tok.text, Piece::Operand});
        return i + 1;
    case Kind::Number:
    case Kind::Param:
    case Kind::Quoted:
        out.push_back({tok.text, Piece::Operand});
        return i + 1;
    case Kind::OuterMark:
        if (!dropOuterMarks)
            unsupported(u"the outer-join mark (+) outside a WHERE condition of a query"_qs);
        return i + 1;
    case Kind::Symbol:
        break;
    }
    // The matching ")" must lie inside the span; otherwise the parenthesis is reported as
    // unclosed.
    if (tok.text == u"(") {
        const int close = m_t.closingParen(i);
        if (close >= span.end)
            throw DbError(QStringLiteral("ORA-00907: missing right parenthesis"));
        // SELECT or WITH right after "(" marks a subquery, rewritten through the callback;
        // anything else is translated as a list. Either way the whole bracket becomes one Operand,
        // so the later passes never reach inside it.
        const bool query = m_t.isWord(i + 1, u"SELECT") || m_t.isWord(i + 1, u"WITH");
        const Span inner{i + 1, close};
        out.push_back({u"("_qs + (query ? m_subquery(inner) : list(inner)) + u")"_qs, Piece::Operand});
        return close + 1;
    }
    // Tagging the operator symbols here is what lets terms, concatenations and sums find them;
    // every other symbol, such as "=", stays Other, and "^=" is written as "<>".
    if (tok.text == u"||")
        out.push_back({tok.text, Piece::Concat});
    else if (tok.text == u"*" || tok.text == u"/")
        out.push_back({tok.text, Piece::MulDiv});
    else if (tok.text == u"+" || tok.text == u"-")
        out.push_back({tok.text, Piece::AddSub});
    else
        out.push_back({tok.text == u"^=" ? u"<>"_qs : tok.text, Piece::Other});
    return i + 1;
}

int ExpressionTranslator::word(int i, std::vector<Piece>& out) const
{
    const QString& w = m_t[i].text;
    if (w == u"CASE") {
        // caseEnd gives the index of the matching END; the body is translated as one expression,
        // in which WHEN, THEN and ELSE are Other pieces that separate the operands around them.
        const int end = m_t.caseEnd(i);
        out.push_back({u"CASE "_qs + translate({i + 1, end}) + u" END"_qs, Piece::Operand});
        return end + 1;
    }
    // A dotted name is either a server object, for a host schema, or exactly one
    // "qualifier.column" pair, where the second part may be a word, a quoted name or "*", as in
    // "t.*".
    if (m_t.isSymbol(i + 1, u".")) {
        if (isHostSchema(w))
            return serverFunction(i, out);
        const bool column = i + 2 < m_t.size() && (m_t[i + 2].kind == Kind::Word || m_t[i + 2].kind == Kind::Quoted ||
                                                   m_t.isSymbol(i + 2, u"*"));
        if (!column)
            throw DbError(QStringLiteral("ORA-01747: invalid column name after %1.").arg(w));
        out.push_back({w + u'.' + m_t[i + 2].text, Piece::Operand});
        return i + 3;
    }
    if (m_t.isSymbol(i + 1, u"(") && !isSyntaxBeforeParen(w))
        return functionCall(i, w, out);
    // The current local date and time, in SQLite's date text form.
    if (w == u"SYSDATE") {
        out.push_back({u"DATETIME('now', 'localtime')"_qs, Piece::Operand});
        return i + 1;
    }
    // DATE followed by a string literal becomes a TO_DATE call with a year-month-day mask; a DATE
    // without one is kept as a plain word below.
    if (w == u"DATE" && i + 1 < m_t.size() && m_t[i + 1].kind == Kind::String) {
        out.push_back({u"TO_DATE("_qs + m_t[i + 1].text + u", 'YYYY-MM-DD')"_qs, Piece::Operand});
        return i + 2;
    }
    if (w == u"ROWNUM")
        unsupported(u"ROWNUM other than a \"rownum = 1\", \"rownum <= n\" or \"rownum < n\" condition"_qs);
    if (w == u"PRIOR" || w == u"LEVEL" || w == u"CONNECT")
        unsupported(u"hierarchical query ("_qs + w + u")"_qs);
    // NULL is reserved but stays an Operand, so "x + NULL" and "NULL || x" regroup like any other
    // value.
    const bool keyword = isReserved(w) && w != u"NULL";
    out.push_back({w, keyword ? Piece::Other : Piece::Operand});
    return i + 1;
}

int ExpressionTranslator::serverFunction(int i, std::vector<Piece>& out) const
{
    // Collects the schema and at most two more dotted words, then joins them with "__": "S.PKG.F"
    // becomes "S__PKG__F". That "__" later exempts the name from the known-function check in
    // callText.
    QStringList parts{m_t[i].text};
    int j = i;
    while (m_t.isSymbol(j + 1, u".") && j + 2 < m_t.size() && m_t[j + 2].kind == Kind::Word && parts.size() < 3) {
        parts << m_t[j + 2].text;
        j += 2;
    }
    // A schema followed by "." and no word is not an object name.
    if (parts.size() < 2)
        throw DbError(QStringLiteral("ORA-00904: invalid identifier after %1.").arg(parts.first()));
    const QString name = parts.join(u"__");
    // j is the index of the last name token, so functionCall finds "(" right after it.
    if (m_t.isSymbol(j + 1, u"("))
        return functionCall(j, name, out);
    out.push_back({name + u"()"_qs, Piece::Operand}); // a procedure or function called without arguments
    return j + 1;
}

int ExpressionTranslator::functionCall(int i, const QString& name, std::vector<Piece>& out) const
{
    // close == open + 1 means "f()", which gets no arguments; otherwise each comma-separated
    // argument is translated on its own.
    const int open = i + 1;
    const int close = m_t.closingParen(open);
    std::vector<QString> args;
    if (close > open + 1)
        for (const Span& arg : m_t.splitCommas({open + 1, close}))
            args.push_back(translate(arg));
    QString text = callText(name, args);
    int next = close + 1;
    // An analytic call keeps its OVER clause, rewritten by window, and parsing resumes after the
    // clause's closing parenthesis.
    if (m_t.isWord(next, u"OVER")) {
        if (!m_t.isSymbol(next + 1, u"("))
            throw DbError(QStringLiteral("ORA-00906: missing left parenthesis after OVER"));
        text += u" OVER ("_qs + window(next + 1) + u")"_qs;
        next = m_t.closingParen(next + 1) + 1;
    }
    out.push_back({text, Piece::Operand});
    return next;
}

QString ExpressionTranslator::callText(const QString& name, const std::vector<QString>& args) const
{
    const auto argc = args.size();
    if (name == u"DECODE")
        return decode(args);
    // NVL and NVL2 with other argument counts fall through to the known-function check, which
    // rejects them.
    if (name == u"NVL" && argc == 2)
        return QStringLiteral("COALESCE(%1, %2)").arg(args[0], args[1]);
    if (name == u"NVL2" && argc == 3)
        return QStringLiteral("CASE WHEN %1 IS NOT NULL THEN %2 ELSE %3 END").arg(args[0], args[1], args[2]);
    // SQLite's MAX and MIN with two or more arguments are the scalar forms, so they compare their
    // arguments rather than aggregate rows.
    if ((name == u"GREATEST" || name == u"LEAST") && argc >= 2)
        return (name == u"GREATEST" ? u"MAX("_qs : u"MIN("_qs) + QStringList(args.begin(), args.end()).join(u", ") +
               u")"_qs;
    if (!name.contains(u"__") && !isKnownFunction(name))
        unsupported(u"the function "_qs + name + u" with "_qs + QString::number(argc) + u" argument(s)"_qs);
    return name + u'(' + QStringList(args.begin(), args.end()).join(u", ") + u')';
}

QString ExpressionTranslator::decode(const std::vector<QString>& args) const
{
    // DECODE(x, 1, 'a', 2, 'b', 'z') becomes "CASE WHEN x IS 1 THEN 'a' WHEN x IS 2 THEN 'b' ELSE
    // 'z' END". The loop stops when fewer than two arguments remain at k; one leftover is the
    // default. With three arguments k goes 1, 3 and no ELSE is written. The first argument's text
    // is repeated in each WHEN.
    if (args.size() < 3)
        throw DbError(QStringLiteral("ORA-00938: not enough arguments for function DECODE"));
    // IS compares like "=" but also matches null with null, as decode does.
    QString text = u"CASE"_qs;
    size_t k = 1;
    for (; k + 1 < args.size(); k += 2)
        text += QStringLiteral(" WHEN %1 IS %2 THEN %3").arg(args[0], args[k], args[k + 1]);
    if (k < args.size())
        text += u" ELSE "_qs + args[k];
    return text + u" END"_qs;
}

QString ExpressionTranslator::window(int open) const
{
    const Span inner{open + 1, m_t.closingParen(open)};
    // Any ROWS or RANGE word anywhere in the clause rejects it.
    if (m_t.findWord(inner, u"ROWS") < inner.end || m_t.findWord(inner, u"RANGE") < inner.end)
        unsupported(u"a window frame (ROWS/RANGE)"_qs);
    // findWord returns inner.end when a word is absent, so without ORDER the PARTITION BY list
    // runs to the end of the clause.
    const int partition = m_t.findWord(inner, u"PARTITION");
    const int order = m_t.findWord(inner, u"ORDER");
    QStringList parts;
    if (partition < inner.end) {
        if (!m_t.isWord(partition + 1, u"BY"))
            throw DbError(QStringLiteral("ORA-00924: missing BY keyword"));
        parts << u"PARTITION BY "_qs + list({partition + 2, order});
    }
    if (order < inner.end) {
        if (!m_t.isWord(order + 1, u"BY"))
            throw DbError(QStringLiteral("ORA-00924: missing BY keyword"));
        // Going through orderItems gives each window ordering the same explicit null placement as
        // a query's ORDER BY.
        parts << u"ORDER BY "_qs + orderItems({order + 2, inner.end});
    }
    return parts.join(u' ');
}

QString ExpressionTranslator::joinPieces(const std::vector<Piece>& pieces)
{
    // With regrouping, "- a * b + c" becomes: terms gives "ORA_TIMES(- a, b)", "+", "c";
    // concatenations leaves them; sums gives "ORA_PLUS(ORA_TIMES(- a, b), c)".
    if (pieces.size() == 1)
        return pieces.front().text;
    const bool plain = std::none_of(pieces.begin(), pieces.end(), [](const Piece& p) {
        return p.role == Piece::Concat || p.role == Piece::AddSub || p.role == Piece::MulDiv;
    });
    QStringList out;
    // Comparisons and logic such as "a = b AND c" also land here.
    if (plain) { // no arithmetic or concatenation to regroup: the parts join with blanks
        for (const Piece& p : pieces)
            out << p.text;
        return out.join(u' ');
    }
    for (const Piece& group : sums(concatenations(terms(pieces))))
        out << group.text;
    return out.join(u' ');
}

QString ExpressionTranslator::product(const QString& left, const QString& operation, const QString& right)
{
    // Multiplying the left side by 1.0 first makes SQLite divide in floating point; left-to-right
    // evaluation keeps "a * 1.0 / b" meaning (a * 1.0) / b.
    if (operation == u"/") // Oracle divides numbers exactly: 26 / 4 is 6.5
        return left + u" * 1.0 / "_qs + right;
    return u"ORA_TIMES("_qs + left + u", "_qs + right + u")"_qs; // and multiplies decimals exactly: 3 * 1.1 is 3.3
}

std::vector<ExpressionTranslator::Piece> ExpressionTranslator::terms(const std::vector<Piece>& pieces)
{
    // Terms are operands joined by * and /, with their unary signs; they bind tighter than "||", + and -.
    std::vector<Piece> groups;
    // An operand is due at the start, after any non-operand, or while a sign or an operator is
    // waiting; a "+" or "-" arriving then is a unary sign, any other time a binary one.
    QString signs;           // unary signs waiting for their operand
    QString operation;       // "*" or "/" waiting for its right operand
    // Used when the awaited operand does not come, for example when a keyword follows "*".
    auto keepPending = [&] { // not a term after all: the text goes on as written, for SQLite to judge
        for (QString* pending : {&operation, &signs}) {
            if (!pending->isEmpty())
                groups.push_back({pending->trimmed(), Piece::Other});
            pending->clear();
        }
    };
    for (const Piece& p : pieces) {
        const bool operandDue =
            !signs.isEmpty() || !operation.isEmpty() || groups.empty() || groups.back().role != Piece::Operand;
        if (operandDue && p.role == Piece::AddSub) {
            signs += p.text + u' ';
        } else if (operandDue && p.role == Piece::Operand) {
            const QString factor = signs + p.text;
            if (operation.isEmpty())
                groups.push_back({factor, Piece::Operand});
            else
                groups.back().text = product(groups.back().text, operation, factor);
            signs.clear();
            operation.clear();
        } else if (!operandDue && p.role == Piece::MulDiv) {
            operation = p.text;
        } else {
            keepPending();
            // "||", binary "+" and "-", keywords, and operands that follow an operand pass through
            // as they are; a "*" or "/" that arrives when an operand is due is demoted to Other so
            // no later pass treats it as arithmetic.
            groups.push_back({p.text, p.role == Piece::MulDiv ? Piece::Other : p.role});
        }
    }
    // Signs or an operator still waiting at the end of the span are kept as text.
    keepPending();
    return groups;
}

std::vector<ExpressionTranslator::Piece> ExpressionTranslator::concatenations(const std::vector<Piece>& groups)
{
    std::vector<Piece> out;
    for (size_t g = 0; g < groups.size(); ++g) {
        if (g + 1 >= groups.size() || groups[g + 1].role != Piece::Concat) {
            out.push_back(groups[g]);
            continue;
        }
        // A chain "x || y || z" is gathered into one CONCAT with all its operands; a link that is
        // not an Operand raises.
        const size_t first = g;
        QStringList operands;
        for (;; g += 2) {
            if (g >= groups.size() || groups[g].role != Piece::Operand)
                throw DbError(QStringLiteral("ORA-00936: missing expression around ||"));
            operands << groups[g].text;
            if (g + 1 >= groups.size() || groups[g + 1].role != Piece::Concat)
                break;
        }
        // Because concatenations runs before sums, an unparenthesised "+" or "-" right before or
        // after the chain raises instead of being grouped.
        const bool mixed = (first > 0 && groups[first - 1].role == Piece::AddSub) ||
                           (g + 1 < groups.size() && groups[g + 1].role == Piece::AddSub);
        if (mixed)
            unsupported(u"mixing || with + or - without parentheses"_qs);
        out.push_back({u"CONCAT("_qs + operands.join(u", ") + u")"_qs, Piece::Operand});
    }
    return out;
}

std::vector<ExpressionTranslator::Piece> ExpressionTranslator::sums(const std::vector<Piece>& groups)
{
    // Oracle adds days to dates and subtracts dates; ORA_PLUS and ORA_MINUS do that and plain arithmetic.
    std::vector<Piece> out;
    for (size_t g = 0; g < groups.size(); ++g) {
        Piece acc = groups[g];
        // Folds left to right, so "a - b + c" gives "ORA_PLUS(ORA_MINUS(a, b), c)"; only Operand,
        // sign, Operand triples fold, and anything else stays its own group.
        while (acc.role == Piece::Operand && g + 2 < groups.size() && groups[g + 1].role == Piece::AddSub &&
               groups[g + 2].role == Piece::Operand) {
            const QString function = groups[g + 1].text == u"+" ? u"ORA_PLUS("_qs : u"ORA_MINUS("_qs;
            acc.text = function + acc.text + u", "_qs + groups[g + 2].text + u")"_qs;
            g += 2;
        }
        out.push_back(acc);
    }
    return out;
}

} // namespace kobri::db::dialect

/*
 * Turns spans of Oracle SQL tokens into statement text for the embedded database, throwing DbError
 * with Oracle-style messages for malformed or unsupported input. A query passes through query,
 * which peels off a WITH list, then compound, which cuts the span at top-level set operators, then
 * selectBlock for each arm. selectBlock splits its clauses, hands FROM items to an
 * OuterJoinPlanner, and sorts WHERE conjuncts into rownum limits (emitted as LIMIT), "(+)"
 * outer-join conditions given to the planner, and plain conditions. Expressions go through m_expr,
 * which calls back into query for subqueries, and dml routes DELETE, UPDATE and INSERT to their
 * builders.
 */
#include "db/dialect/QueryTranslator.h"

#include "db/DbError.h"

#include <algorithm>

namespace kobri::db::dialect
{

namespace
{

using Kind = SqlToken::Kind;

// Never returns, so rownumLimit and dml can end on a call to it without a return statement.
[[noreturn]] void unsupported(const QString& what)
{
    throw DbError(QStringLiteral("Oracle dialect: %1 is not supported on the embedded database").arg(what));
}

bool isSetOperator(const SqlToken& t)
{
    // The length test rejects most words before any string compare: the four operators run from 5
    // letters (UNION, MINUS) to 9 (INTERSECT).
    if (t.kind != Kind::Word || t.text.size() < 5 || t.text.size() > 9)
        return false;
    return t.isWord(u"UNION") || t.isWord(u"INTERSECT") || t.isWord(u"MINUS") || t.isWord(u"EXCEPT");
}

bool isAggregate(const SqlToken& t)
{
    // Only these five names count; checkLimitAllowed uses it to spot a plain aggregate call in a
    // select list.
    return t.isWord(u"COUNT") || t.isWord(u"SUM") || t.isWord(u"MAX") || t.isWord(u"MIN") || t.isWord(u"AVG");
}

// Scans every token of the span, including those inside parentheses, unlike the skipGroup loops
// further down.
bool containsWord(const TokenList& t, Span span, QStringView word)
{
    for (int i = span.begin; i < span.end; ++i)
        if (t.isWord(i, word))
            return true;
    return false;
}

bool containsOuterMark(const TokenList& t, Span span)
{
    for (int i = span.begin; i < span.end; ++i)
        if (t[i].kind == Kind::OuterMark)
            return true;
    return false;
}

} // namespace

// The callback lets the expression translator hand any subquery it meets back to query, so nested
// selects get the same treatment as top-level ones.
QueryTranslator::QueryTranslator(const TokenList& tokens)
    : m_t(tokens), m_expr(tokens, [this](Span span) { return query(span); })
{
}

// Without WITH the whole span is a compound select. Otherwise each entry is a name, an optional
// column list, then AS ( query ), with entries separated by commas; "WITH a (x) AS (q1), b AS (q2)
// SELECT ..." keeps that layout, each body translated recursively.
QString QueryTranslator::query(Span span) const
{
    if (!m_t.isWord(span.begin, u"WITH"))
        return compound(span);
    QStringList ctes;
    int i = span.begin + 1;
    while (true) {
        if (i >= span.end || m_t[i].kind != Kind::Word)
            throw DbError(QStringLiteral("ORA-00904: missing subquery name after WITH"));
        QString head = m_t[i++].text;
        if (m_t.isSymbol(i, u"(")) {
            const int close = m_t.closingParen(i);
            head += u" ("_qs + m_expr.list({i + 1, close}) + u")"_qs;
            i = close + 1;
        }
        if (!m_t.isWord(i, u"AS") || !m_t.isSymbol(i + 1, u"("))
            throw DbError(QStringLiteral("ORA-00905: missing keyword AS ( after %1").arg(head));
        const int close = m_t.closingParen(i + 1);
        ctes << head + u" AS ("_qs + query({i + 2, close}) + u")"_qs;
        i = close + 1;
        // A body not followed by a comma ends the list, and the tokens from i on form the main
        // query.
        if (!m_t.isSymbol(i, u","))
            break;
        ++i;
    }
    return u"WITH "_qs + ctes.join(u", ") + u' ' + compound({i, span.end});
}

// Iterating with skipGroup jumps over parenthesised groups, so set operators inside subqueries are
// never split on. For "SELECT a FROM t MINUS SELECT a FROM u" the arms are tokens 0-3 and 5-8 with
// the operator EXCEPT, and both arms are translated with inCompound set.
QString QueryTranslator::compound(Span span) const
{
    std::vector<Span> arms;
    QStringList operators;
    int start = span.begin;
    for (int i = span.begin; i < span.end; i = m_t.skipGroup(i)) {
        if (!isSetOperator(m_t[i]))
            continue;
        arms.push_back({start, i});
        // MINUS is written as EXCEPT; the other operators keep their text, with ALL appended when
        // it follows.
        QString op = m_t[i].text == u"MINUS" ? u"EXCEPT"_qs : m_t[i].text;
        if (m_t.isWord(i + 1, u"ALL"))
            op += u" ALL"_qs;
        operators << op;
        // The next arm starts after the operator, or after ALL when present.
        start = m_t.isWord(i + 1, u"ALL") ? i + 2 : i + 1;
    }
    arms.push_back({start, span.end});
    // The first arm counts as compound only when at least one operator was found, so a lone select
    // may still take a rownum limit.
    QString text = selectBlock(arms[0], arms.size() > 1);
    for (size_t k = 1; k < arms.size(); ++k)
        text += u' ' + operators[qsizetype(k - 1)] + u' ' + selectBlock(arms[k], true);
    return text;
}

QString QueryTranslator::selectBlock(Span span, bool inCompound) const
{
    if (!m_t.isWord(span.begin, u"SELECT"))
        unsupported(u"a query block that does not start with SELECT"_qs);
    const Clauses c = clauses(span);
    std::vector<OuterJoinPlanner::Item> items;
    // Each comma-separated FROM item becomes a planner item carrying its alias and translated
    // text.
    if (!c.from.empty())
        for (const Span& item : m_t.splitCommas(c.from))
            items.push_back(fromItem(item));
    OuterJoinPlanner planner(std::move(items));
    QStringList where;
    int limit = -1;
    // A conjunct mentioning ROWNUM is taken as a limit before the (+) test, so it never reaches
    // the planner. Several limits keep the smallest: "rownum <= 10 and rownum < 5" gives 10 and 4,
    // hence LIMIT 4.
    for (const Span& conjunct : conjuncts(c.where)) {
        if (containsWord(m_t, conjunct, u"ROWNUM")) {
            const int n = rownumLimit(conjunct);
            limit = limit < 0 ? n : std::min(limit, n);
        } else if (containsOuterMark(m_t, conjunct)) {
            addOuterCondition(planner, conjunct);
        } else {
            where << condition(conjunct);
        }
    }
    // Clauses are emitted in SQL order; outer-join conditions are left to the planner's fromClause
    // rather than joined into WHERE.
    QString text = u"SELECT "_qs + selectList(c.select);
    if (!c.from.empty())
        text += u" FROM "_qs + planner.fromClause();
    if (!where.isEmpty())
        text += u" WHERE "_qs + where.join(u" AND ");
    if (!c.groupBy.empty())
        text += u" GROUP BY "_qs + m_expr.list(c.groupBy);
    if (!c.having.empty())
        text += u" HAVING "_qs + m_expr.translate(c.having);
    if (!c.orderBy.empty())
        text += u" ORDER BY "_qs + m_expr.orderItems(c.orderBy);
    // Only a block that had a rownum conjunct is checked, and its LIMIT goes last, after ORDER BY.
    if (limit >= 0) {
        checkLimitAllowed(c, inCompound);
        text += u" LIMIT "_qs + QString::number(limit);
    }
    return text;
}

// Each clause keyword found at the top level of the block becomes a mark holding where the keyword
// starts, where its body starts and which Clauses field it fills; each body runs up to the next
// mark.
QueryTranslator::Clauses QueryTranslator::clauses(Span span) const
{
    struct Mark {
        int at;
        int body;
        Span Clauses::*clause;
    };
    // In the order Oracle's grammar gives them.
    static constexpr Span Clauses::*order[] = {&Clauses::select,  &Clauses::from,   &Clauses::where,
                                               &Clauses::groupBy, &Clauses::having, &Clauses::orderBy};
    // The SELECT keyword itself opens the first mark, with its body starting right after it.
    std::vector<Mark> marks{{span.begin, span.begin + 1, &Clauses::select}};
    // skipGroup keeps the keywords of parenthesised subqueries from being taken as this block's
    // clauses.
    for (int i = span.begin + 1; i < span.end; i = m_t.skipGroup(i)) {
        const SqlToken& t = m_t[i];
        if (t.kind != Kind::Word || t.text.size() < 3 || t.text.size() > 7)
            continue; // not one of the clause words below
        // GROUP and ORDER count only when BY follows, and their bodies start after BY.
        const bool by = m_t.isWord(i + 1, u"BY");
        if (t.isWord(u"FROM"))
            marks.push_back({i, i + 1, &Clauses::from});
        else if (t.isWord(u"WHERE"))
            marks.push_back({i, i + 1, &Clauses::where});
        else if (t.isWord(u"GROUP") && by)
            marks.push_back({i, i + 2, &Clauses::groupBy});
        else if (t.isWord(u"HAVING"))
            marks.push_back({i, i + 1, &Clauses::having});
        else if (t.isWord(u"ORDER") && by)
            marks.push_back({i, i + 2, &Clauses::orderBy});
        else if (t.isWord(u"CONNECT") || t.isWord(u"START"))
            unsupported(u"hierarchical query (CONNECT BY)"_qs);
        else if (t.isWord(u"FOR"))
            unsupported(u"SELECT ... FOR UPDATE"_qs);
        else if (t.isWord(u"INTO"))
            unsupported(u"SELECT ... INTO"_qs);
    }
    Clauses c;
    // rank returns a pointer into order, so comparing two ranks compares their positions in the
    // grammar.
    const auto rank = [](Span Clauses::*clause) { return std::find(std::begin(order), std::end(order), clause); };
    for (size_t k = 0; k < marks.size(); ++k) {
        const int end = k + 1 < marks.size() ? marks[k + 1].at : span.end;
        // Ranks must strictly increase, so a repeated or misplaced clause fails; WHERE after ORDER
        // BY has rank 2 against 5 and raises ORA-00933.
        if (k > 0 && rank(marks[k].clause) <= rank(marks[k - 1].clause))
            throw DbError(QStringLiteral("ORA-00933: SQL command not properly ended (%1 repeated or out of place)")
                              .arg(m_t[marks[k].at].text));
        // An empty body, as in a span ending with FROM, raises ORA-00936 naming the token just
        // before the body.
        if (marks[k].body >= end)
            throw DbError(QStringLiteral("ORA-00936: missing expression after %1").arg(m_t[marks[k].body - 1].text));
        // Clauses with no mark keep their default Span.
        c.*(marks[k].clause) = {marks[k].body, end};
    }
    return c;
}

// UNIQUE is Oracle's synonym for DISTINCT and becomes DISTINCT; a leading ALL is dropped since it
// is the default.
QString QueryTranslator::selectList(Span span) const
{
    QString prefix;
    if (m_t.isWord(span.begin, u"DISTINCT") || m_t.isWord(span.begin, u"UNIQUE")) {
        prefix = u"DISTINCT "_qs;
        ++span.begin;
    } else if (m_t.isWord(span.begin, u"ALL")) {
        ++span.begin;
    }
    QStringList items;
    for (const Span& item : m_t.splitCommas(span))
        items << selectItem(item);
    return prefix + items.join(u", ");
}

// A trailing name is taken as an alias when it is quoted or an unreserved word, the item has at
// least two tokens, and the token before it ends an operand (not a symbol, or a closing
// parenthesis). So "a + b total" and "count(*) n" get aliases, while "a + b" does not, since b
// follows the symbol "+".
QString QueryTranslator::selectItem(Span item) const
{
    if (item.empty())
        throw DbError(QStringLiteral("ORA-00936: missing expression in the select list"));
    const int length = item.end - item.begin;
    if (length == 1 && m_t.isSymbol(item.begin, u"*"))
        return u"*"_qs;
    const int last = item.end - 1;
    const SqlToken& tail = m_t[last];
    const bool namedTail =
        tail.kind == Kind::Quoted || (tail.kind == Kind::Word && !ExpressionTranslator::isReserved(tail.text));
    QString alias;
    // For a one-token item last - 1 lies before the item, so the item's own token is used instead.
    const SqlToken& before = m_t[last - 1 < item.begin ? item.begin : last - 1];
    const bool afterOperand = before.kind != Kind::Symbol || before.text == u")";
    if (length >= 2 && namedTail && afterOperand) {
        alias = tail.text;
        // An AS before the alias is cut off with it: "sal AS pay" leaves the expression "sal".
        item.end = m_t.isWord(last - 1, u"AS") ? last - 1 : last;
    } else if (length == 3 && m_t.isSymbol(item.begin + 1, u".") && tail.kind != Kind::Symbol) {
        alias = tail.text; // a column keeps its own name as Oracle reports it
    }
    // Cutting off an alias can leave nothing, as for "AS b", where the word AS passes as the
    // operand before b.
    if (item.empty())
        throw DbError(QStringLiteral("ORA-00936: missing expression before alias %1").arg(alias));
    const QString expression = m_expr.translate(item);
    return alias.isEmpty() ? expression : expression + u" AS "_qs + alias;
}

// An item is a parenthesised subquery or a table, optionally followed by AS and an alias; a JOIN
// anywhere in it, or any token after the alias, is unsupported.
OuterJoinPlanner::Item QueryTranslator::fromItem(Span item) const
{
    if (item.empty())
        throw DbError(QStringLiteral("ORA-00903: invalid table name"));
    if (m_t.findWord(item, u"JOIN") < item.end)
        unsupported(u"ANSI JOIN syntax"_qs);
    QString text;
    QString alias;
    int next;
    if (m_t.isSymbol(item.begin, u"(")) {
        const int close = m_t.closingParen(item.begin);
        text = u"("_qs + query({item.begin + 1, close}) + u")"_qs;
        next = close + 1;
    } else {
        const Table t = table(item.begin);
        text = t.name;
        alias = t.alias;
        next = t.next;
    }
    if (m_t.isWord(next, u"AS"))
        ++next;
    if (next < item.end && (m_t[next].kind == Kind::Word || m_t[next].kind == Kind::Quoted))
        alias = m_t[next++].text;
    if (next < item.end)
        unsupported(u"this FROM item (only a table or a subquery with an optional alias)"_qs);
    // The alias is appended only when it differs from the text, so a bare "emp" stays "emp", a
    // host-schema "s.emp" becomes "s__emp emp", and dual becomes "(SELECT 'X' AS DUMMY) DUAL". An
    // unaliased subquery returns an empty alias.
    if (!alias.isEmpty() && alias != text)
        text += u' ' + alias;
    return {alias, text};
}

// Only schemas accepted by isHostSchema may qualify a table; "s.emp" maps to the table "s__emp"
// with the default alias "emp". DUAL is replaced by a one-row subquery with a DUMMY column. next
// is the index after the name: i + 3 with a schema, i + 1 without.
QueryTranslator::Table QueryTranslator::table(int i) const
{
    if (i >= m_t.size() || (m_t[i].kind != Kind::Word && m_t[i].kind != Kind::Quoted))
        throw DbError(QStringLiteral("ORA-00903: invalid table name"));
    const QString& first = m_t[i].text;
    if (m_t.isSymbol(i + 1, u".")) {
        if (!ExpressionTranslator::isHostSchema(first))
            unsupported(u"the schema "_qs + first);
        if (i + 2 >= m_t.size() || m_t[i + 2].kind != Kind::Word)
            throw DbError(QStringLiteral("ORA-00903: invalid table name after %1.").arg(first));
        const QString& object = m_t[i + 2].text;
        return {first + u"__"_qs + object, object, i + 3};
    }
    if (first == u"DUAL")
        return {u"(SELECT 'X' AS DUMMY)"_qs, first, i + 1};
    return {first, first, i + 1};
}

// An OR anywhere keeps the whole condition as a single conjunct. Otherwise it splits at top-level
// AND, skipping the AND that belongs to a BETWEEN: "a = 1 and b between 2 and 3 and c = 4" gives
// "a = 1", "b between 2 and 3" and "c = 4".
std::vector<Span> QueryTranslator::conjuncts(Span span) const
{
    if (span.empty())
        return {};
    if (m_t.findWord(span, u"OR") < span.end)
        return {span};
    std::vector<Span> parts;
    int start = span.begin;
    bool between = false; // the next AND belongs to a BETWEEN
    for (int i = span.begin; i < span.end; i = m_t.skipGroup(i)) {
        if (m_t.isWord(i, u"BETWEEN")) {
            between = true;
        } else if (m_t.isWord(i, u"AND")) {
            if (!between) {
                parts.push_back({start, i});
                start = i + 1;
            }
            between = false;
        }
    }
    parts.push_back({start, span.end});
    return parts;
}

// The trunc-between rewrite is tried first; any other conjunct is translated as it stands.
QString QueryTranslator::condition(Span conjunct) const
{
    const QString range = dayRange(conjunct);
    return range.isEmpty() ? m_expr.translate(conjunct) : range;
}

/**
 * "trunc(column) between ?a and ?b" as a range on the stored column, which an index on it can serve: the day of a
 * stored instant lies between a and b exactly when the instant lies from the first midnight at or after a up to
 * (not including) the midnight after b. Dates are stored as ISO texts, which sort as the instants they name.
 * When a bound is no date the range covers every value and the condition itself decides, as written.
 * @returns an empty text for any other condition.
 */
QString QueryTranslator::dayRange(Span conjunct) const
{
    const int size = conjunct.end - conjunct.begin;
    // close is the index of the parenthesis closing TRUNC: with 8 tokens, "trunc ( col ) between
    // ?a and ?b", it is begin + 3; with 10 the column is "t . col" and it is begin + 5.
    const int close = conjunct.end - 5;
    const bool shape = (size == 8 || size == 10) && m_t.isWord(conjunct.begin, u"TRUNC")
                       && m_t.isSymbol(conjunct.begin + 1, u"(") && m_t.isSymbol(close, u")")
                       && m_t.isWord(close + 1, u"BETWEEN") && m_t[close + 2].kind == Kind::Param
                       && m_t.isWord(close + 3, u"AND") && m_t[close + 4].kind == Kind::Param;
    if (!shape)
        return {};
    const Span column{conjunct.begin + 2, close};
    // Anything inside TRUNC other than a bare column or alias.column falls back to the plain
    // translation.
    const bool columnOnly = m_t[column.begin].kind == Kind::Word
                            && (size == 8 || (m_t.isSymbol(column.begin + 1, u".")
                                              && m_t[column.begin + 2].kind == Kind::Word));
    if (!columnOnly)
        return {};
    const QString stored = m_expr.translate(column);
    const QString& from = m_t[close + 2].text;
    const QString& to = m_t[close + 4].text;
    return QStringLiteral("(%1 >= ORA_DAY_FROM(%2) AND %1 < ORA_DAY_AFTER(%3) AND (ORA_ARE_DATES(%2, %3) OR %4))")
        .arg(stored, from, to, m_expr.translate(conjunct));
}

// Accepts exactly three tokens with ROWNUM on either side; with the number on the left the
// operator is mirrored, so "11 > rownum" reads as "rownum < 11". The result is the LIMIT row
// count: "rownum < 11" gives 10, "rownum <= 0" and "rownum < 0" give 0, "rownum = 1" gives 1,
// while > and >= are unsupported.
int QueryTranslator::rownumLimit(Span conjunct) const
{
    if (conjunct.end - conjunct.begin != 3)
        unsupported(u"ROWNUM other than a \"rownum = 1\", \"rownum <= n\" or \"rownum < n\" condition"_qs);
    const bool left = m_t.isWord(conjunct.begin, u"ROWNUM");
    const SqlToken& number = m_t[left ? conjunct.end - 1 : conjunct.begin];
    QString op = m_t[conjunct.begin + 1].text;
    if (!left)
        op = op == u"<=" ? u">="_qs : op == u">=" ? u"<="_qs : op == u"<" ? u">"_qs : op == u">" ? u"<"_qs : op;
    bool ok = false;
    const int n = number.text.toInt(&ok);
    // When the number comes first, the third token must be ROWNUM.
    if (number.kind != Kind::Number || !ok || (!left && !m_t.isWord(conjunct.end - 1, u"ROWNUM")))
        unsupported(u"ROWNUM compared with anything but a whole number"_qs);
    if (op == u"=")
        return n == 1 ? 1 : 0; // rownum = n for n > 1 never holds in Oracle
    if (op == u"<=")
        return std::max(n, 0);
    if (op == u"<")
        return std::max(n - 1, 0);
    unsupported(u"ROWNUM compared with "_qs + op);
}

// Every (+) in the conjunct must follow "alias . column", and all must name the same alias, the
// outer table. others collects each planner alias that qualifies a column, the outer one included:
// "e.dept = d.id(+)" gives outer d and others {e, d}. An OR anywhere raises ORA-01719, and an
// outer alias unknown to the planner raises ORA-00904.
void QueryTranslator::addOuterCondition(OuterJoinPlanner& planner, Span conjunct) const
{
    if (m_t.findWord(conjunct, u"OR") < conjunct.end)
        throw DbError(QStringLiteral("ORA-01719: outer join operator (+) not allowed in operand of OR or IN"));
    QString outer;
    QSet<QString> others;
    for (int i = conjunct.begin; i < conjunct.end; ++i) {
        if (m_t[i].kind == Kind::OuterMark) {
            // i - 3 is the alias and i - 2 the dot in "alias . column (+)".
            if (i - 3 < conjunct.begin || !m_t.isSymbol(i - 2, u"."))
                unsupported(u"the mark (+) on a column written without its table alias"_qs);
            const QString& alias = m_t[i - 3].text;
            if (!outer.isEmpty() && outer != alias)
                throw DbError(QStringLiteral("ORA-01468: a predicate may reference only one outer-joined table"));
            outer = alias;
        } else if (m_t.isSymbol(i + 1, u".") && planner.hasAlias(m_t[i].text)) {
            others.insert(m_t[i].text);
        }
    }
    if (!planner.hasAlias(outer))
        throw DbError(QStringLiteral("ORA-00904: %1: invalid identifier in an outer join").arg(outer));
    planner.addCondition(outer, m_expr.translate(conjunct, true), others);
}

// A rownum limit is refused inside a compound select, with GROUP BY, HAVING, DISTINCT or UNIQUE,
// or with a top-level aggregate call. An aggregate followed by OVER is analytic and allowed.
// c.select starts after the SELECT keyword, so its first token is where DISTINCT would stand.
void QueryTranslator::checkLimitAllowed(const Clauses& c, bool inCompound) const
{
    if (inCompound)
        unsupported(u"ROWNUM inside a compound select (UNION, MINUS, INTERSECT)"_qs);
    if (!c.groupBy.empty() || !c.having.empty() || m_t.isWord(c.select.begin, u"DISTINCT") ||
        m_t.isWord(c.select.begin, u"UNIQUE"))
        unsupported(u"ROWNUM together with GROUP BY, HAVING or DISTINCT"_qs);
    const int aggregate = m_t.findTopLevel(c.select, [&](int i) {
        return isAggregate(m_t[i]) && m_t.isSymbol(i + 1, u"(") && !m_t.isWord(m_t.closingParen(i + 1) + 1, u"OVER");
    });
    if (aggregate < c.select.end)
        unsupported(u"ROWNUM together with an aggregate"_qs);
}

// Picks the builder by the first token's text; any other verb is unsupported.
QString QueryTranslator::dml(Span span) const
{
    const QString& verb = m_t[span.begin].text;
    if (verb == u"DELETE")
        return deleteStatement(span);
    if (verb == u"UPDATE")
        return updateStatement(span);
    if (verb == u"INSERT")
        return insertStatement(span);
    unsupported(u"the statement "_qs + verb);
}

// FROM is optional, and a token after the table that is not WHERE is taken as its alias. The
// output always carries "AS alias", defaulting to the table name: "DELETE emp WHERE ..." becomes
// "DELETE FROM emp AS emp WHERE ...". Anything else after the alias is unsupported.
QString QueryTranslator::deleteStatement(Span span) const
{
    int i = span.begin + 1;
    if (m_t.isWord(i, u"FROM"))
        ++i; // Oracle lets FROM out; SQLite needs it
    const Table t = table(i);
    QString alias = t.alias;
    i = t.next;
    if (i < span.end && !m_t.isWord(i, u"WHERE"))
        alias = m_t[i++].text;
    QString text = u"DELETE FROM "_qs + t.name + u" AS "_qs + alias;
    if (m_t.isWord(i, u"WHERE"))
        text += whereClause({i + 1, span.end});
    else if (i < span.end)
        unsupported(u"this DELETE form"_qs);
    return text;
}

// Same alias rule as DELETE, with SET in place of WHERE. The assignments run from after SET to the
// WHERE that findWord finds, or to the end when there is none, and go through m_expr.list as one
// comma list.
QString QueryTranslator::updateStatement(Span span) const
{
    const Table t = table(span.begin + 1);
    int i = t.next;
    QString alias = t.alias;
    if (i < span.end && !m_t.isWord(i, u"SET"))
        alias = m_t[i++].text;
    if (!m_t.isWord(i, u"SET"))
        throw DbError(QStringLiteral("ORA-00971: missing SET keyword"));
    const int where = m_t.findWord({i + 1, span.end}, u"WHERE");
    QString text = u"UPDATE "_qs + t.name + u" AS "_qs + alias + u" SET "_qs + m_expr.list({i + 1, where});
    if (where < span.end)
        text += whereClause({where + 1, span.end});
    return text;
}

// The clause is returned with its leading space so callers can append it directly.
QString QueryTranslator::whereClause(Span condition) const
{
    if (condition.empty())
        throw DbError(QStringLiteral("ORA-00936: missing expression after WHERE"));
    return u" WHERE "_qs + m_expr.translate(condition);
}

// A parenthesis after the table is read as a column list unless it opens with SELECT. After that,
// VALUES and everything following it are translated as one expression; anything else goes to query
// as a source select, as in "INSERT INTO t (a) SELECT ...".
QString QueryTranslator::insertStatement(Span span) const
{
    if (!m_t.isWord(span.begin + 1, u"INTO"))
        throw DbError(QStringLiteral("ORA-00925: missing INTO keyword"));
    const Table t = table(span.begin + 2);
    int i = t.next;
    QString text = u"INSERT INTO "_qs + t.name;
    if (m_t.isSymbol(i, u"(") && !m_t.isWord(i + 1, u"SELECT")) {
        const int close = m_t.closingParen(i);
        text += u" ("_qs + m_expr.list({i + 1, close}) + u")"_qs;
        i = close + 1;
    }
    if (m_t.isWord(i, u"VALUES"))
        return text + u" VALUES "_qs + m_expr.translate({i + 1, span.end});
    return text + u' ' + query({i, span.end});
}

} // namespace kobri::db::dialect

/*
 * Recursive-descent parser from a token list to Query, SelectBlock and Statement trees, where
 * every reader takes a Span of token indices. query reads a WITH list and hands the rest to
 * compound, which splits the text at set operators into arms. selectBlock cuts each arm into
 * clauses by their keywords and sorts the WHERE conjuncts into ROWNUM limits, "(+)" outer-join
 * conditions and plain conditions. Expressions go to the ExpressionParser member, which calls back
 * into query for nested subqueries. dml sends DELETE, UPDATE and INSERT to their own readers,
 * which share table and whereClause.
 */
#include "db/dialect/QueryParser.h"

#include "db/dialect/DialectError.h"
#include "db/dialect/WindowOrder.h"

#include <algorithm>

namespace kobri::db::dialect
{

namespace
{

using Kind = SqlToken::Kind;

bool isSetOperator(const SqlToken& t)
{
    // A cheap length filter: UNION and MINUS have 5 letters, EXCEPT 6 and INTERSECT 9.
    if (t.kind != Kind::Word || t.text.size() < 5 || t.text.size() > 9)
        return false;
    return t.isWord(u"UNION") || t.isWord(u"INTERSECT") || t.isWord(u"MINUS") || t.isWord(u"EXCEPT");
}

bool isAggregate(const SqlToken& t)
{
    return t.isWord(u"COUNT") || t.isWord(u"SUM") || t.isWord(u"MAX") || t.isWord(u"MIN") || t.isWord(u"AVG");
}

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

bool hasAlias(const SelectBlock& block, const QString& alias)
{
    return std::any_of(block.from.begin(), block.from.end(), [&](const TableRef& t) { return t.alias == alias; });
}

} // namespace

// The callback lets the expression parser hand a subquery found inside an expression back to this
// parser.
QueryParser::QueryParser(const TokenList& tokens)
    : m_t(tokens), m_expr(tokens, [this](Span span) { return query(span); })
{
}

std::unique_ptr<Query> QueryParser::query(Span span) const
{
    auto q = std::make_unique<Query>();
    if (!m_t.isWord(span.begin, u"WITH")) {
        compound(span, *q);
        return q;
    }
    // Each WITH entry is a name, an optional list of single-word column names, then AS ( query ).
    // The entries are separated by commas, and the main query starts at the first entry that is
    // not followed by a comma.
    int i = span.begin + 1;
    while (true) {
        if (i >= span.end || m_t[i].kind != Kind::Word)
            throw DbError(QStringLiteral("ORA-00904: missing subquery name after WITH"));
        CommonTable cte;
        cte.name = m_t[i++].text;
        if (m_t.isSymbol(i, u"(")) {
            const int close = m_t.closingParen(i);
            for (const Span& column : m_t.splitCommas({i + 1, close})) {
                if (column.end - column.begin != 1 || m_t[column.begin].kind != Kind::Word)
                    throw DbError(QStringLiteral("ORA-00904: invalid column name in WITH %1").arg(cte.name));
                cte.columns << m_t[column.begin].text;
            }
            i = close + 1;
        }
        if (!m_t.isWord(i, u"AS") || !m_t.isSymbol(i + 1, u"("))
            throw DbError(QStringLiteral("ORA-00905: missing keyword AS ( after %1").arg(cte.name));
        const int close = m_t.closingParen(i + 1);
        // Each body is parsed by query itself, so it may carry its own WITH list.
        cte.query = query({i + 2, close});
        q->with.push_back(std::move(cte));
        i = close + 1;
        if (!m_t.isSymbol(i, u","))
            break;
        ++i;
    }
    compound({i, span.end}, *q);
    return q;
}

void QueryParser::compound(Span span, Query& query) const
{
    std::vector<Span> arms;
    int start = span.begin;
    for (int i = span.begin; i < span.end; i = m_t.skipGroup(i)) {
        if (!isSetOperator(m_t[i]))
            continue;
        arms.push_back({start, i});
        // MINUS is written as EXCEPT, and a following ALL joins the operator, so the next arm
        // starts after ALL. There is always one operator fewer than arms.
        QString op = m_t[i].text == u"MINUS" ? u"EXCEPT"_qs : m_t[i].text;
        if (m_t.isWord(i + 1, u"ALL"))
            op += u" ALL"_qs;
        query.operators << op;
        start = m_t.isWord(i + 1, u"ALL") ? i + 2 : i + 1;
    }
    arms.push_back({start, span.end});
    // inCompound is true only when there is more than one arm; checkLimitAllowed uses it to refuse
    // ROWNUM there.
    for (const Span& arm : arms)
        query.arms.push_back(selectBlock(arm, arms.size() > 1));
}

SelectBlock QueryParser::selectBlock(Span span, bool inCompound) const
{
    if (!m_t.isWord(span.begin, u"SELECT"))
        unsupported(u"a query block that does not start with SELECT"_qs);
    const Clauses c = clauses(span);
    SelectBlock block;
    // FROM is read before WHERE because outerCondition checks aliases against block.from.
    if (!c.from.empty())
        for (const Span& item : m_t.splitCommas(c.from))
            block.from.push_back(fromItem(item));
    for (const Span& conjunct : conjuncts(c.where)) {
        if (containsWord(m_t, conjunct, u"ROWNUM")) {
            const int n = rownumLimit(conjunct);
            // Several ROWNUM conditions keep the smallest limit. For example, "rownum <= 10 and
            // rownum < 5" gives 10 and then 4, so the limit is 4.
            block.limit = block.limit < 0 ? n : std::min(block.limit, n);
        } else if (containsOuterMark(m_t, conjunct)) {
            block.outerJoins.push_back(outerCondition(block, conjunct));
        } else {
            block.where.push_back(condition(conjunct));
        }
    }
    selectList(c.select, block);
    completeWindowOrders(block);
    if (!c.groupBy.empty())
        block.groupBy = m_expr.list(c.groupBy);
    if (!c.having.empty())
        block.having = m_expr.parse(c.having);
    if (!c.orderBy.empty())
        block.orderBy = m_expr.orderItems(c.orderBy);
    if (block.limit >= 0)
        checkLimitAllowed(c, inCompound);
    return block;
}

QueryParser::Clauses QueryParser::clauses(Span span) const
{
    struct Mark {
        int at;
        int body;
        Span Clauses::*clause;
    };
    // In the order Oracle's grammar gives them.
    static constexpr Span Clauses::*order[] = {&Clauses::select,  &Clauses::from,   &Clauses::where,
                                               &Clauses::groupBy, &Clauses::having, &Clauses::orderBy};
    // The SELECT mark is always first and its body starts after the keyword. Each later mark's
    // body runs to the next mark, and the last one runs to the end of the span.
    std::vector<Mark> marks{{span.begin, span.begin + 1, &Clauses::select}};
    for (int i = span.begin + 1; i < span.end; i = m_t.skipGroup(i)) {
        const SqlToken& t = m_t[i];
        // The size filter admits FOR (3 letters) through CONNECT (7).
        if (t.kind != Kind::Word || t.text.size() < 3 || t.text.size() > 7)
            continue; // not one of the clause words below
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
    const auto rank = [](Span Clauses::*clause) { return std::find(std::begin(order), std::end(order), clause); };
    for (size_t k = 0; k < marks.size(); ++k) {
        const int end = k + 1 < marks.size() ? marks[k + 1].at : span.end;
        // Ranks must strictly increase. "SELECT a FROM t ORDER BY a WHERE x" fails because WHERE
        // ranks before ORDER, and a second FROM fails because its rank is equal.
        if (k > 0 && rank(marks[k].clause) <= rank(marks[k - 1].clause))
            throw DbError(QStringLiteral("ORA-00933: SQL command not properly ended (%1 repeated or out of place)")
                              .arg(m_t[marks[k].at].text));
        // An empty clause body fails, and the message names the token before it. "SELECT FROM t"
        // names SELECT, and an empty GROUP BY names BY.
        if (marks[k].body >= end)
            throw DbError(QStringLiteral("ORA-00936: missing expression after %1").arg(m_t[marks[k].body - 1].text));
        c.*(marks[k].clause) = {marks[k].body, end};
    }
    return c;
}

void QueryParser::selectList(Span span, SelectBlock& block) const
{
    // UNIQUE is read as DISTINCT, and ALL is dropped. The change to span is local, so
    // Clauses.select still begins at the keyword.
    if (m_t.isWord(span.begin, u"DISTINCT") || m_t.isWord(span.begin, u"UNIQUE")) {
        block.distinct = true;
        ++span.begin;
    } else if (m_t.isWord(span.begin, u"ALL")) {
        ++span.begin;
    }
    for (const Span& item : m_t.splitCommas(span))
        block.items.push_back(selectItem(item));
}

SelectItem QueryParser::selectItem(Span item) const
{
    if (item.empty())
        throw DbError(QStringLiteral("ORA-00936: missing expression in the select list"));
    const int length = item.end - item.begin;
    // A bare * becomes an item with no expression and no alias.
    if (length == 1 && m_t.isSymbol(item.begin, u"*"))
        return {};
    SelectItem out;
    const int last = item.end - 1;
    const SqlToken& tail = m_t[last];
    // The last token is an alias when it is a quoted name or a non-reserved word that follows an
    // operand, meaning a non-symbol or ")". For example, "count(*) n" and "x AS y" take an alias,
    // but "a + b" does not.
    const bool namedTail =
        tail.kind == Kind::Quoted || (tail.kind == Kind::Word && !ExpressionParser::isReserved(tail.text));
    // The guard keeps a one-token item from reading the token before the item.
    const SqlToken& before = m_t[last - 1 < item.begin ? item.begin : last - 1];
    const bool afterOperand = before.kind != Kind::Symbol || before.text == u")";
    if (length >= 2 && namedTail && afterOperand) {
        out.alias = tail.text;
        out.explicitAlias = true;
        // When AS is present, the expression ends before it.
        item.end = m_t.isWord(last - 1, u"AS") ? last - 1 : last;
    } else if ((length == 3 && m_t.isSymbol(item.begin + 1, u".") && tail.kind != Kind::Symbol) ||
               (length == 1 && namedTail)) {
        out.alias = tail.text; // a column keeps its own name as Oracle reports it
    }
    // For example, "AS x" leaves no expression once the alias is taken.
    if (item.empty())
        throw DbError(QStringLiteral("ORA-00936: missing expression before alias %1").arg(out.alias));
    out.expr = m_expr.parse(item);
    return out;
}

TableRef QueryParser::fromItem(Span item) const
{
    if (item.empty())
        throw DbError(QStringLiteral("ORA-00903: invalid table name"));
    // JOIN anywhere in the item is refused, so only comma-separated lists with "(+)" conditions
    // are read.
    if (m_t.findWord(item, u"JOIN") < item.end)
        unsupported(u"ANSI JOIN syntax"_qs);
    TableRef ref;
    int next;
    if (m_t.isSymbol(item.begin, u"(")) {
        const int close = m_t.closingParen(item.begin);
        ref.subquery = query({item.begin + 1, close});
        next = close + 1;
    } else {
        ref = table(item.begin, next);
    }
    if (m_t.isWord(next, u"AS"))
        ++next;
    // The optional alias may be a word or a quoted name, and anything after it is refused.
    if (next < item.end && (m_t[next].kind == Kind::Word || m_t[next].kind == Kind::Quoted))
        ref.alias = m_t[next++].text;
    if (next < item.end)
        unsupported(u"this FROM item (only a table or a subquery with an optional alias)"_qs);
    return ref;
}

TableRef QueryParser::table(int i, int& next) const
{
    if (i >= m_t.size() || (m_t[i].kind != Kind::Word && m_t[i].kind != Kind::Quoted))
        throw DbError(QStringLiteral("ORA-00903: invalid table name"));
    TableRef ref;
    const QString& first = m_t[i].text;
    next = i + 1;
    // Only a host schema may qualify a table name, and the name after the dot must be a word.
    if (m_t.isSymbol(i + 1, u".")) {
        if (!ExpressionParser::isHostSchema(first))
            unsupported(u"the schema "_qs + first);
        if (i + 2 >= m_t.size() || m_t[i + 2].kind != Kind::Word)
            throw DbError(QStringLiteral("ORA-00903: invalid table name after %1.").arg(first));
        ref.schema = first;
        next = i + 3;
    }
    // next - 1 is the name token whether or not a schema came first. The alias defaults to that
    // name so conditions can name the table by it.
    ref.name = m_t[next - 1].text;
    ref.alias = ref.name;
    return ref;
}

std::vector<Span> QueryParser::conjuncts(Span span) const
{
    if (span.empty())
        return {};
    // A condition containing OR is kept whole as a single conjunct.
    if (m_t.findWord(span, u"OR") < span.end)
        return {span};
    std::vector<Span> parts;
    int start = span.begin;
    // The AND of a BETWEEN does not split. For example, "a BETWEEN 1 AND 2 AND b = 3" gives two
    // conjuncts.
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

/// A condition; "trunc(column) between ?a and ?b" becomes a DayRange, which an engine may serve from an index on the
/// column.
ExprPtr QueryParser::condition(Span conjunct) const
{
    const int size = conjunct.end - conjunct.begin;
    // close is where ")" must stand. In "TRUNC ( col ) BETWEEN ?a AND ?b" (8 tokens) it is index
    // 3, and in "TRUNC ( t . col ) ..." (10 tokens) it is index 5.
    const int close = conjunct.end - 5;
    const bool shape = (size == 8 || size == 10) && m_t.isWord(conjunct.begin, u"TRUNC") &&
                       m_t.isSymbol(conjunct.begin + 1, u"(") && m_t.isSymbol(close, u")") &&
                       m_t.isWord(close + 1, u"BETWEEN") && m_t[close + 2].kind == Kind::Param &&
                       m_t.isWord(close + 3, u"AND") && m_t[close + 4].kind == Kind::Param;
    const Span column{conjunct.begin + 2, close};
    const bool columnOnly =
        shape && m_t[column.begin].kind == Kind::Word &&
        (size == 8 || (m_t.isSymbol(column.begin + 1, u".") && m_t[column.begin + 2].kind == Kind::Word));
    if (!columnOnly)
        return m_expr.parse(conjunct);
    // The children are the column, the low and high parameters, and the whole condition.
    // PostgresEmitter::dayRange writes only the fourth child, the whole condition.
    std::vector<ExprPtr> parts;
    parts.push_back(m_expr.parse(column));
    parts.push_back(m_expr.parse({close + 2, close + 3}));
    parts.push_back(m_expr.parse({close + 4, close + 5}));
    parts.push_back(m_expr.parse(conjunct));
    return makeExpr(Expr::Kind::DayRange, {}, std::move(parts));
}

int QueryParser::rownumLimit(Span conjunct) const
{
    // Only three-token comparisons are read, with ROWNUM on either side of the operator.
    if (conjunct.end - conjunct.begin != 3)
        unsupported(u"ROWNUM other than a \"rownum = 1\", \"rownum <= n\" or \"rownum < n\" condition"_qs);
    const bool left = m_t.isWord(conjunct.begin, u"ROWNUM");
    const SqlToken& number = m_t[left ? conjunct.end - 1 : conjunct.begin];
    QString op = m_t[conjunct.begin + 1].text;
    if (!left)
        op = op == u"<=" ? u">="_qs : op == u">=" ? u"<="_qs : op == u"<" ? u">"_qs : op == u">" ? u"<"_qs : op;
    bool ok = false;
    const int n = number.text.toInt(&ok);
    // When ROWNUM is not on the left, it must be the last token; otherwise the comparison is
    // refused here.
    if (number.kind != Kind::Number || !ok || (!left && !m_t.isWord(conjunct.end - 1, u"ROWNUM")))
        unsupported(u"ROWNUM compared with anything but a whole number"_qs);
    // A limit of 0 returns no rows. Negative limits are clamped to 0, and any other operator is
    // refused.
    if (op == u"=")
        return n == 1 ? 1 : 0; // rownum = n for n > 1 never holds in Oracle
    if (op == u"<=")
        return std::max(n, 0);
    if (op == u"<")
        return std::max(n - 1, 0);
    unsupported(u"ROWNUM compared with "_qs + op);
}

OuterCondition QueryParser::outerCondition(const SelectBlock& block, Span conjunct) const
{
    if (m_t.findWord(conjunct, u"OR") < conjunct.end)
        throw DbError(QStringLiteral("ORA-01719: outer join operator (+) not allowed in operand of OR or IN"));
    OuterCondition out;
    for (int i = conjunct.begin; i < conjunct.end; ++i) {
        if (m_t[i].kind == Kind::OuterMark) {
            // A mark must follow alias.column: the alias is at i - 3 and the dot at i - 2.
            if (i - 3 < conjunct.begin || !m_t.isSymbol(i - 2, u"."))
                unsupported(u"the mark (+) on a column written without its table alias"_qs);
            const QString& alias = m_t[i - 3].text;
            if (!out.outerAlias.isEmpty() && out.outerAlias != alias)
                throw DbError(QStringLiteral("ORA-01468: a predicate may reference only one outer-joined table"));
            out.outerAlias = alias;
        } else if (m_t.isSymbol(i + 1, u".") && hasAlias(block, m_t[i].text)) {
            out.others.insert(m_t[i].text);
        }
    }
    if (!hasAlias(block, out.outerAlias))
        throw DbError(QStringLiteral("ORA-00904: %1: invalid identifier in an outer join").arg(out.outerAlias));
    // The outer alias is taken out of its own dependencies.
    out.others.remove(out.outerAlias);
    out.condition = m_expr.parse(conjunct, true);
    return out;
}

void QueryParser::checkLimitAllowed(const Clauses& c, bool inCompound) const
{
    if (inCompound)
        unsupported(u"ROWNUM inside a compound select (UNION, MINUS, INTERSECT)"_qs);
    // DISTINCT is checked on the raw select clause, since selectList only moved its own copy of
    // the span.
    if (!c.groupBy.empty() || !c.having.empty() || m_t.isWord(c.select.begin, u"DISTINCT") ||
        m_t.isWord(c.select.begin, u"UNIQUE"))
        unsupported(u"ROWNUM together with GROUP BY, HAVING or DISTINCT"_qs);
    // An aggregate at the top level of the select list is refused unless OVER follows its
    // parentheses, so window functions stay allowed. findTopLevel returns the clause end when
    // nothing matches.
    const int aggregate = m_t.findTopLevel(c.select, [&](int i) {
        return isAggregate(m_t[i]) && m_t.isSymbol(i + 1, u"(") && !m_t.isWord(m_t.closingParen(i + 1) + 1, u"OVER");
    });
    if (aggregate < c.select.end)
        unsupported(u"ROWNUM together with an aggregate"_qs);
}

Statement QueryParser::dml(Span span) const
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

Statement QueryParser::deleteStatement(Span span) const
{
    int i = span.begin + 1;
    if (m_t.isWord(i, u"FROM"))
        ++i;
    Statement s{Statement::Kind::Delete};
    // i is passed to table by value as the start and by reference as the next position.
    s.table = table(i, i);
    // Whatever single token follows the table, unless it is WHERE, is taken as its alias. Anything
    // else besides a WHERE clause is refused.
    if (i < span.end && !m_t.isWord(i, u"WHERE"))
        s.table.alias = m_t[i++].text;
    if (m_t.isWord(i, u"WHERE"))
        s.where = whereClause({i + 1, span.end});
    else if (i < span.end)
        unsupported(u"this DELETE form"_qs);
    return s;
}

Statement QueryParser::updateStatement(Span span) const
{
    Statement s{Statement::Kind::Update};
    int i;
    s.table = table(span.begin + 1, i);
    if (i < span.end && !m_t.isWord(i, u"SET"))
        s.table.alias = m_t[i++].text;
    if (!m_t.isWord(i, u"SET"))
        throw DbError(QStringLiteral("ORA-00971: missing SET keyword"));
    // Without WHERE, findWord gives the span end, so the assignments run to the end and no WHERE
    // is set.
    const int where = m_t.findWord({i + 1, span.end}, u"WHERE");
    s.assignments = m_expr.list({i + 1, where});
    if (where < span.end)
        s.where = whereClause({where + 1, span.end});
    return s;
}

ExprPtr QueryParser::whereClause(Span condition) const
{
    if (condition.empty())
        throw DbError(QStringLiteral("ORA-00936: missing expression after WHERE"));
    return m_expr.parse(condition);
}

Statement QueryParser::insertStatement(Span span) const
{
    if (!m_t.isWord(span.begin + 1, u"INTO"))
        throw DbError(QStringLiteral("ORA-00925: missing INTO keyword"));
    Statement s{Statement::Kind::Insert};
    int i;
    s.table = table(span.begin + 2, i);
    // A parenthesis that opens with SELECT is not read as a column list. The column names go to
    // assignments.
    if (m_t.isSymbol(i, u"(") && !m_t.isWord(i + 1, u"SELECT")) {
        const int close = m_t.closingParen(i);
        s.assignments = m_expr.list({i + 1, close});
        i = close + 1;
    }
    // After VALUES, the rest of the text is parsed as one expression. Anything else is read as a
    // query.
    if (m_t.isWord(i, u"VALUES"))
        s.values = m_expr.parse({i + 1, span.end});
    else
        s.query = query({i, span.end});
    return s;
}

} // namespace kobri::db::dialect

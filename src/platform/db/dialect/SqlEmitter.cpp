/*
 * Writes a statement tree as SQL text for one engine. statement() dispatches on the statement
 * kind; expr() recurses over expression nodes, and query(), selectBlock() and fromClause() build
 * the clauses in their written order. Each point where engines differ goes to a virtual hook. Only
 * the outermost query passes outermost=true, so only its select items get the engine's result
 * column names; ORDER BY then maps aliases to those names through a table built once per query.
 */
#include "db/dialect/SqlEmitter.h"

#include "db/dialect/DialectError.h"
#include "db/dialect/OuterJoinPlanner.h"

namespace kobri::db::dialect
{

QString SqlEmitter::statement(const Statement& s) const
{
    switch (s.kind) {
    case Statement::Kind::Query:
        // Only this top-level query counts as outermost; every nested query, CTE, FROM subquery
        // and INSERT source is emitted with false.
        return query(*s.query, true);
    case Statement::Kind::ProcedureCall:
        // A procedure call runs as a SELECT of the server call expression.
        return u"SELECT "_qs + expr(*s.call);
    case Statement::Kind::Delete:
    case Statement::Kind::Update:
    case Statement::Kind::Insert:
        break;
    }
    return dml(s);
}

QString SqlEmitter::expr(const Expr& e) const
{
    using Kind = Expr::Kind;
    switch (e.kind) {
    case Kind::Token:
        return e.text;
    case Kind::Null:
        return u"NULL"_qs;
    case Kind::Param:
        return param(e);
    case Kind::Column:
        return e.qualifier.isEmpty() ? e.text : e.qualifier + u'.' + e.text;
    case Kind::Sequence: {
        QStringList parts;
        for (const ExprPtr& child : e.children)
            parts << expr(*child);
        return parts.join(u' ');
    }
    case Kind::List:
        return u'(' + list(e.children) + u')';
    case Kind::Subquery:
        return u'(' + query(*e.query, false) + u')';
    case Kind::Case:
        // The single child is the Sequence holding the CASE body, so only the keywords around it
        // are added here.
        return u"CASE "_qs + expr(*e.children.front()) + u" END"_qs;
    case Kind::Call:
        return call(e);
    case Kind::ServerCall:
        return serverCall(e, list(e.children));
    case Kind::Sysdate:
        return sysdate();
    case Kind::DateLiteral:
        return u"TO_DATE("_qs + e.text + u", 'YYYY-MM-DD')"_qs;
    case Kind::Sign:
        return e.text + u' ' + expr(*e.children.front());
    case Kind::Arithmetic:
        return arithmetic(e);
    case Kind::Concat: {
        std::vector<QString> operands;
        for (const ExprPtr& child : e.children)
            operands.push_back(expr(*child));
        return concat(operands);
    }
    case Kind::DayRange:
        return dayRange(e);
    }
    return {};
}

QString SqlEmitter::list(const std::vector<ExprPtr>& items) const
{
    QStringList parts;
    for (const ExprPtr& item : items)
        parts << expr(*item);
    return parts.join(u", ");
}

QString SqlEmitter::orderItems(const std::vector<OrderItem>& items, const QHash<QString, QString>& outputNames) const
{
    QStringList parts;
    for (const OrderItem& item : items) {
        // Only a bare Token that equals a select alias is renamed. For example, ORDER BY SAL with
        // "x AS SAL" becomes whatever outputName gave SAL. Any other expression is emitted as
        // written.
        const bool named = item.expr->kind == Expr::Kind::Token && outputNames.contains(item.expr->text);
        const QString text = named ? outputNames.value(item.expr->text) : expr(*item.expr);
        // Every item carries its direction and an explicit NULLS clause, so Oracle's null
        // placement does not depend on the engine's default.
        parts << text + u' ' + item.direction + u" NULLS "_qs + item.nulls;
    }
    return parts.join(u", ");
}

QString SqlEmitter::outputName(const QString& alias, bool) const
{
    // The base emitter keeps aliases unchanged, so query() records no renames.
    return alias;
}

QString SqlEmitter::query(const Query& q, bool outermost) const
{
    QString text;
    if (!q.with.empty()) {
        QStringList ctes;
        for (const CommonTable& cte : q.with) {
            const QString columns = cte.columns.isEmpty() ? QString() : u" ("_qs + cte.columns.join(u", ") + u')';
            ctes << cte.name + columns + u" AS ("_qs + query(*cte.query, false) + u')';
        }
        text = u"WITH "_qs + ctes.join(u", ") + u' ';
    }
    // Built from the first arm only, since a compound select takes its result column names from
    // its first block.
    QHash<QString, QString> outputNames; // ORDER BY names a result column by the name its select item gives it
    for (const SelectItem& item : q.arms.front().items) {
        const QString name = item.alias.isEmpty() ? QString() : outputName(item.alias, outermost);
        // Only aliases that outputName changes are recorded; an empty alias maps to an empty name
        // and is skipped.
        if (name != item.alias)
            outputNames.insert(item.alias, name);
    }
    for (size_t k = 0; k < q.arms.size(); ++k) {
        // Operators sit between arms, so arm k follows operator k-1. For arms A, B, C with UNION
        // and EXCEPT this gives "A UNION B EXCEPT C".
        if (k > 0)
            text += u' ' + q.operators[qsizetype(k - 1)] + u' ';
        text += selectBlock(q.arms[k], outermost, outputNames);
    }
    return text;
}

QString SqlEmitter::selectBlock(const SelectBlock& b, bool outermost, const QHash<QString, QString>& outputNames) const
{
    QStringList items;
    for (const SelectItem& item : b.items)
        items << selectItem(item, outermost);
    QString text = (b.distinct ? u"SELECT DISTINCT "_qs : u"SELECT "_qs) + items.join(u", ");
    if (!b.from.empty())
        text += u" FROM "_qs + fromClause(b);
    if (!b.where.empty()) {
        QStringList conditions;
        for (const ExprPtr& condition : b.where)
            conditions << expr(*condition);
        // The stored WHERE conjuncts exclude "(+)" and ROWNUM conditions, which appear in the FROM
        // clause and LIMIT instead.
        text += u" WHERE "_qs + conditions.join(u" AND ");
    }
    if (!b.groupBy.empty())
        text += u" GROUP BY "_qs + list(b.groupBy);
    if (b.having)
        text += u" HAVING "_qs + expr(*b.having);
    if (!b.orderBy.empty())
        text += u" ORDER BY "_qs + orderItems(b.orderBy, outputNames);
    // A limit of -1 means no ROWNUM condition; 0 is still written, as "LIMIT 0".
    if (b.limit >= 0)
        text += u" LIMIT "_qs + QString::number(b.limit);
    return text;
}

QString SqlEmitter::selectItem(const SelectItem& item, bool outermost) const
{
    // A select item with no expression stands for "*".
    if (!item.expr)
        return u"*"_qs;
    const QString text = expr(*item.expr);
    return item.alias.isEmpty() ? text : text + u" AS "_qs + outputName(item.alias, outermost);
}

QString SqlEmitter::fromItem(const TableRef& t) const
{
    const QString text = t.subquery ? QString(u'(' + query(*t.subquery, false) + u')') : tableName(t);
    // A subquery without an alias gets the engine's subqueryAlias(); an empty result leaves it
    // unnamed.
    const QString alias = t.alias.isEmpty() ? subqueryAlias() : t.alias;
    // The alias is dropped when it is empty or equals the text. A table EMP, whose default alias
    // is EMP, is written as just "EMP".
    return alias.isEmpty() || alias == text ? text : text + u' ' + alias;
}

QString SqlEmitter::fromClause(const SelectBlock& b) const
{
    std::vector<OuterJoinPlanner::Item> items;
    for (const TableRef& t : b.from)
        items.push_back({t.alias, fromItem(t)});
    OuterJoinPlanner planner(std::move(items));
    for (const OuterCondition& outer : b.outerJoins)
        planner.addCondition(outer.outerAlias, expr(*outer.condition), outer.others);
    // Without outer joins the items are joined by commas; with them the engine's crossJoin()
    // separates items that are not LEFT JOINed.
    return planner.fromClause(b.outerJoins.empty() ? u", "_qs : crossJoin());
}

QString SqlEmitter::tableName(const TableRef& t) const
{
    if (!t.schema.isEmpty())
        return schemaTable(t.schema, t.name);
    // DUAL becomes a one-row subquery with the column DUMMY, since the engine has no such table.
    return t.name == u"DUAL" ? u"(SELECT 'X' AS DUMMY)"_qs : t.name;
}

QString SqlEmitter::arithmetic(const Expr& e) const
{
    const QString left = expr(*e.children[0]);
    const QString right = expr(*e.children[1]);
    if (e.text == u"*")
        return product(left, right);
    if (e.text == u"/")
        return quotient(left, right);
    // Oracle adds days to dates and subtracts dates; the engines' ORA_PLUS and ORA_MINUS do that and plain arithmetic.
    return (e.text == u"+" ? u"ORA_PLUS("_qs : u"ORA_MINUS("_qs) + left + u", "_qs + right + u')';
}

QString SqlEmitter::call(const Expr& e) const
{
    std::vector<QString> args;
    for (const ExprPtr& arg : e.children)
        args.push_back(expr(*arg));
    const QString& name = e.text;
    // Arguments are emitted before the name is checked, so each special form below gets them
    // already as text.
    if (name == u"DECODE")
        return decode(args);
    if (name == u"NVL")
        return QStringLiteral("COALESCE(%1, %2)").arg(args[0], args[1]);
    if (name == u"NVL2")
        return QStringLiteral("CASE WHEN %1 IS NOT NULL THEN %2 ELSE %3 END").arg(args[0], args[1], args[2]);
    if (name == u"GREATEST" || name == u"LEAST")
        return greatestOrLeast(name, args);
    if (name == u"CONCAT")
        return concat(args);
    QString text = builtin(name, args);
    // OVER is appended only on the builtin path; the special forms above return before it.
    if (e.window)
        text += u" OVER ("_qs + window(*e.window) + u')';
    return text;
}

QString SqlEmitter::builtin(const QString& name, const std::vector<QString>& args) const
{
    return name + u'(' + QStringList(args.begin(), args.end()).join(u", ") + u')';
}

QString SqlEmitter::decode(const std::vector<QString>& args) const
{
    QString text = u"CASE"_qs;
    size_t k = 1;
    // Arguments after the first come in search/result pairs, and a leftover odd one is the
    // default. For [x, 1, 'a', 2, 'b', 'c'] the loop runs for k=1 and k=3, stops at k=5 (6 < 6
    // fails), and args[5] becomes ELSE 'c'. With five arguments no ELSE is written.
    for (; k + 1 < args.size(); k += 2)
        text += u" WHEN "_qs + sameValue(args[0], args[k]) + u" THEN "_qs + args[k + 1];
    if (k < args.size())
        text += u" ELSE "_qs + args[k];
    return text + u" END"_qs;
}

QString SqlEmitter::window(const Expr::Window& w) const
{
    QStringList parts;
    if (!w.partition.empty())
        parts << u"PARTITION BY "_qs + list(w.partition);
    if (!w.order.empty())
        parts << u"ORDER BY "_qs + orderItems(w.order);
    return parts.join(u' ');
}

QString SqlEmitter::dml(const Statement& s) const
{
    const QString table = tableName(s.table);
    const auto where = [&] { return s.where ? u" WHERE "_qs + expr(*s.where) : QString(); };
    if (s.kind == Statement::Kind::Delete)
        return u"DELETE FROM "_qs + table + u" AS "_qs + s.table.alias + where();
    if (s.kind == Statement::Kind::Update) {
        const QString assignments = list(s.assignments); // written before the condition, as in the text
        return u"UPDATE "_qs + table + u" AS "_qs + s.table.alias + u" SET "_qs + assignments + where();
    }
    QString text = u"INSERT INTO "_qs + table;
    // For INSERT the assignments hold the column list, which is optional.
    if (!s.assignments.empty())
        text += u" ("_qs + list(s.assignments) + u')';
    if (s.values)
        return text + u" VALUES "_qs + expr(*s.values);
    // Without VALUES, the rows come from the statement's query, emitted as a nested query.
    return text + u' ' + query(*s.query, false);
}

} // namespace kobri::db::dialect

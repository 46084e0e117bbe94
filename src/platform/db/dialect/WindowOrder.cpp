/*
 * Gives ROW_NUMBER, LAG and LEAD windows a tie-breaking order. completeWindowOrders first collects
 * the select list's plain column items, skipping "*". It then walks every item's expression tree
 * and appends each collected column to a qualifying window's ORDER BY.
 */
#include "db/dialect/WindowOrder.h"

#include "db/dialect/ExpressionParser.h"

namespace kobri::db::dialect {

namespace {

bool sameColumn(const Expr& a, const Expr& b)
{
    // Only two column expressions match, with qualifier and name both compared case-insensitively,
    // so "T.A" and "A" count as different.
    return a.kind == Expr::Kind::Column && b.kind == Expr::Kind::Column &&
           a.qualifier.compare(b.qualifier, Qt::CaseInsensitive) == 0 &&
           a.text.compare(b.text, Qt::CaseInsensitive) == 0;
}

bool mentions(const Expr::Window& window, const Expr& column)
{
    for (const ExprPtr& e : window.partition)
        if (sameColumn(*e, column))
            return true;
    for (const OrderItem& item : window.order)
        if (sameColumn(*item.expr, column))
            return true;
    return false;
}

void complete(Expr& e, const std::vector<const Expr*>& columns)
{
    // Children are completed first, so calls nested inside other expressions are reached too; null
    // children are skipped.
    for (const ExprPtr& child : e.children)
        if (child)
            complete(*child, columns);
    const bool tellsTiesApart = e.text == u"ROW_NUMBER" || e.text == u"LAG" || e.text == u"LEAD";
    if (e.kind != Expr::Kind::Call || !e.window || !tellsTiesApart)
        return;
    for (const Expr* column : columns) {
        // An appended column is itself in the order, so a column selected twice is added only
        // once.
        if (mentions(*e.window, *column))
            continue;
        ExprPtr copy = makeExpr(Expr::Kind::Column, column->text);
        copy->qualifier = column->qualifier;
        // For example, "t.a, t.b, ROW_NUMBER() OVER (PARTITION BY t.a ORDER BY x)" gets "ORDER BY
        // x, t.b ASC NULLS LAST".
        e.window->order.push_back({std::move(copy), u"ASC"_qs, u"LAST"_qs});
    }
}

} // namespace

void completeWindowOrders(SelectBlock& block)
{
    std::vector<const Expr*> columns;
    for (const SelectItem& item : block.items)
        if (item.expr && item.expr->kind == Expr::Kind::Column && item.expr->text != u"*")
            columns.push_back(item.expr.get());
    for (const SelectItem& item : block.items)
        if (item.expr)
            complete(*item.expr, columns);
}

} // namespace kobri::db::dialect

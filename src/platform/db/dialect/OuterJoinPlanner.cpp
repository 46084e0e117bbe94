/*
 * Holds the FROM items of one query block and, for each outer-joined alias, the "(+)" conditions
 * on it and the other aliases those conditions name. fromClause places the items in repeated
 * passes over the list. Plain items keep their order and are joined by the separator, while an
 * outer-joined item becomes a LEFT JOIN once every alias it depends on has been placed.
 */
#include "db/dialect/OuterJoinPlanner.h"

#include "db/DbError.h"

namespace kobri::db::dialect
{

bool OuterJoinPlanner::hasAlias(const QString& alias) const
{
    return std::any_of(m_items.begin(), m_items.end(), [&](const Item& item) { return item.alias == alias; });
}

void OuterJoinPlanner::addCondition(const QString& outerAlias, const QString& condition, const QSet<QString>& others)
{
    // operator[] creates the entry on the first condition. From then on, having an entry is what
    // makes an alias outer-joined.
    Outer& outer = m_outer[outerAlias];
    outer.conditions << condition;
    outer.dependencies.unite(others);
    // A condition that names its own table must not make that table wait for itself.
    outer.dependencies.remove(outerAlias);
}

QString OuterJoinPlanner::fromClause(const QString& separator) const
{
    QString from;
    QSet<QString> placed;
    std::vector<bool> done(m_items.size(), false);
    size_t remaining = m_items.size();
    while (remaining > 0) {
        bool progress = false;
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (done[i])
                continue;
            const Item& item = m_items[i];
            const auto outer = m_outer.constFind(item.alias);
            if (outer == m_outer.cend()) {
                from += (from.isEmpty() ? QString() : separator) + item.text;
            } else if (!placed.isEmpty() && placed.contains(outer->dependencies)) {
                from += u" LEFT JOIN "_qs + item.text + u" ON "_qs + outer->conditions.join(u" AND ");
            } else {
                continue;
            }
            placed.insert(item.alias);
            done[i] = true;
            --remaining;
            progress = true;
        }
        // A pass that places nothing means the remaining outer-joined items wait on each other, or
        // that nothing can stand left of them.
        if (!progress)
            throw DbError(QStringLiteral("ORA-01416: two tables cannot be outer-joined to each other"));
    }
    return from;
}

} // namespace kobri::db::dialect

#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace kobri::db::dialect
{

/**
 * @brief Turns the FROM list of one Oracle query block and its "(+)" conditions into a FROM
 * clause with LEFT JOINs. Each outer-joined table takes the conditions that mark it as its ON clause and
 * joins once every table those conditions name is in place; the other tables keep their order.
 */
class OuterJoinPlanner
{
public:
    struct Item {
        QString alias; ///< how conditions name the table (its alias, or its bare name)
        QString text;  ///< the rewritten FROM item
    };

    explicit OuterJoinPlanner(std::vector<Item> items) : m_items(std::move(items)) {}

    bool hasAlias(const QString& alias) const;
    /// Adds a condition whose "(+)" marks fall on outerAlias and which names the tables in others.
    void addCondition(const QString& outerAlias, const QString& condition, const QSet<QString>& others);
    /**
     * The FROM clause text (without the FROM keyword). @param separator joins the items that are not outer-joined.
     * @throws DbError on a circular outer join.
     */
    QString fromClause(const QString& separator) const;

private:
    struct Outer {
        QStringList conditions;
        QSet<QString> dependencies;
    };

    std::vector<Item> m_items;
    QHash<QString, Outer> m_outer;
};

} // namespace kobri::db::dialect

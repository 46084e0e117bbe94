#pragma once

#include "db/dialect/SqlTree.h"

#include <QHash>

namespace kobri::db::dialect
{

/**
 * @brief Writes the statement tree as the text of one engine. The walk, the clauses and the outer-join planning are
 * shared; what each engine writes its own way (table names, parameters, dates, products, "||", decode, server
 * calls, result column names) is a hook of its subclass.
 */
class SqlEmitter
{
public:
    virtual ~SqlEmitter() = default;

    /// @throws DbError when the tree holds what the engine cannot do exactly.
    QString statement(const Statement& s) const;

protected:
    QString expr(const Expr& e) const;
    QString list(const std::vector<ExprPtr>& items) const;
    QString orderItems(const std::vector<OrderItem>& items, const QHash<QString, QString>& outputNames = {}) const;

    /// The text of a table of a host schema.
    virtual QString schemaTable(const QString& schema, const QString& name) const = 0;
    /// The name of a FROM subquery written without one (empty where the engine needs none).
    virtual QString subqueryAlias() const { return {}; }
    /// Between the items of a FROM list that also holds LEFT JOINs.
    virtual QString crossJoin() const { return u", "_qs; }
    /// The result column name of a select item of the outermost query; the alias elsewhere.
    virtual QString outputName(const QString& alias, bool outermost) const;
    virtual QString param(const Expr& e) const = 0;
    virtual QString sysdate() const = 0;
    /// Oracle's product of two numbers: exact for decimals.
    virtual QString product(const QString& left, const QString& right) const = 0;
    /// Oracle's quotient of two numbers: exact, never a whole-number division.
    virtual QString quotient(const QString& left, const QString& right) const = 0;
    /// Oracle's "||" and CONCAT: null taken as empty text, an empty result as null.
    virtual QString concat(const std::vector<QString>& operands) const = 0;
    /// The decode test of value against a search value, where null matches null.
    virtual QString sameValue(const QString& value, const QString& search) const = 0;
    /// A call of a built-in function other than decode, nvl, nvl2, greatest, least and concat.
    virtual QString builtin(const QString& name, const std::vector<QString>& args) const;
    virtual QString greatestOrLeast(const QString& name, const std::vector<QString>& args) const = 0;
    virtual QString serverCall(const Expr& e, const QString& arguments) const = 0;
    virtual QString dayRange(const Expr& e) const = 0;

private:
    QString query(const Query& q, bool outermost) const;
    QString selectBlock(const SelectBlock& b, bool outermost, const QHash<QString, QString>& outputNames) const;
    QString selectItem(const SelectItem& item, bool outermost) const;
    QString fromItem(const TableRef& t) const;
    QString fromClause(const SelectBlock& b) const;
    QString arithmetic(const Expr& e) const;
    QString call(const Expr& e) const;
    QString decode(const std::vector<QString>& args) const;
    QString window(const Expr::Window& w) const;
    QString dml(const Statement& s) const;
    QString tableName(const TableRef& t) const;
};

} // namespace kobri::db::dialect

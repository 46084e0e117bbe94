#include "db/sqlite/SqliteEmitter.h"

#include "db/dialect/StatementParser.h"

namespace kobri::db::dialect
{

QString SqliteEmitter::schemaTable(const QString& schema, const QString& name) const
{
    return schema + u"__"_qs + name;
}

QString SqliteEmitter::param(const Expr& e) const
{
    return u'?' + e.text;
}

QString SqliteEmitter::sysdate() const
{
    return u"DATETIME('now', 'localtime')"_qs;
}

QString SqliteEmitter::product(const QString& left, const QString& right) const
{
    return u"ORA_TIMES("_qs + left + u", "_qs + right + u')'; // decimals multiplied exactly: 3 * 1.1 is 3.3
}

QString SqliteEmitter::quotient(const QString& left, const QString& right) const
{
    return left + u" * 1.0 / "_qs + right; // 26 / 4 is 6.5
}

QString SqliteEmitter::concat(const std::vector<QString>& operands) const
{
    return u"CONCAT("_qs + QStringList(operands.begin(), operands.end()).join(u", ") + u')';
}

QString SqliteEmitter::sameValue(const QString& value, const QString& search) const
{
    return value + u" IS "_qs + search; // IS compares like "=" but also matches null with null
}

QString SqliteEmitter::greatestOrLeast(const QString& name, const std::vector<QString>& args) const
{
    // SQLite's MAX and MIN of several values give null when one is null, as GREATEST and LEAST do.
    return (name == u"GREATEST" ? u"MAX("_qs : u"MIN("_qs) + QStringList(args.begin(), args.end()).join(u", ") + u')';
}

QString SqliteEmitter::serverCall(const Expr& e, const QString& arguments) const
{
    return e.path.join(u"__") + u'(' + arguments + u')';
}

/**
 * "trunc(column) between ?a and ?b" as a range on the stored column, which an index on it can serve: the day of a
 * stored instant lies between a and b exactly when the instant lies from the first midnight at or after a up to
 * (not including) the midnight after b. Dates are stored as ISO texts, which sort as the instants they name.
 * When a bound is no date the range covers every value and the condition itself decides, as written.
 */
QString SqliteEmitter::dayRange(const Expr& e) const
{
    return QStringLiteral("(%1 >= ORA_DAY_FROM(%2) AND %1 < ORA_DAY_AFTER(%3) AND (ORA_ARE_DATES(%2, %3) OR %4))")
        .arg(expr(*e.children[0]), expr(*e.children[1]), expr(*e.children[2]), expr(*e.children[3]));
}

QStringList translateForSqlite(const QString& oracleSql)
{
    QStringList statements;
    for (const Statement& s : StatementParser::parse(oracleSql))
        statements << SqliteEmitter().statement(s);
    return statements;
}

} // namespace kobri::db::dialect

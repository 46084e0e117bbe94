#include "db/dialect/PostgresEmitter.h"

#include "db/dialect/DialectError.h"

#include <QRegularExpression>
#include <algorithm>

namespace kobri::db::dialect {

namespace {

const QRegularExpression& dayOrMonthNames()
{
    static const QRegularExpression names(u"MON|DAY|DY"_qs, QRegularExpression::CaseInsensitiveOption);
    return names;
}

/// The date mask as the server reads it. @throws DbError for what the server cannot read as Oracle does.
QString dateMask(const QString& name, const QString& mask)
{
    if (!mask.startsWith(u'\''))
        unsupported(name + u" with a mask that is not a literal text on the server"_qs);
    // RR and RRRR read two-digit years into the nearest century, as the server's YY and YYYY do.
    return QString(mask)
        .replace(u"RRRR"_qs, u"YYYY"_qs, Qt::CaseInsensitive)
        .replace(u"RR"_qs, u"YY"_qs, Qt::CaseInsensitive);
}

/**
 * TO_CHAR of a date: month and day names in the session's language, Brazilian Portuguese, come from the dialect's
 * own TO_CHAR_NOMES. Oracle's FM holds for the rest of the mask and the server's for one element, which the names'
 * pieces would tell apart: such a mask is refused.
 */
QString toChar(const QString& value, const QString& mask)
{
    const QString serverMask = dateMask(u"TO_CHAR"_qs, mask);
    if (!mask.contains(dayOrMonthNames()))
        return u"TO_CHAR("_qs + value + u", "_qs + serverMask + u')';
    if (mask.contains(u"FM"_qs, Qt::CaseInsensitive))
        unsupported(u"TO_CHAR with FM and month or day names on the server"_qs);
    return u"KOBRI_DIALECT.TO_CHAR_NOMES("_qs + value + u", "_qs + serverMask + u')';
}

} // namespace

QString PostgresEmitter::schemaTable(const QString& schema, const QString& name) const
{
    return schema + u'.' + name;
}

QString PostgresEmitter::subqueryAlias() const
{
    return u"SUBCONSULTA_"_qs + QString::number(++m_subqueries); // the server wants every FROM subquery named
}

QString PostgresEmitter::crossJoin() const
{
    // A LEFT JOIN binds tighter than a comma: its ON clause could not see the tables listed before it.
    return u" CROSS JOIN "_qs;
}

QString PostgresEmitter::outputName(const QString& alias, bool outermost) const
{
    // The server folds unquoted names to lower case; Oracle reports them in upper case.
    return outermost && !alias.startsWith(u'"') ? u'"' + alias + u'"' : alias;
}

QString PostgresEmitter::param(const Expr& e) const
{
    // Numbered densely: the server must know the type of every $k up to the last, so none may be left out.
    const int number = e.text.toInt();
    auto found = std::find(m_parameters.begin(), m_parameters.end(), number);
    if (found == m_parameters.end())
        found = m_parameters.insert(m_parameters.end(), number);
    return u'$' + QString::number(found - m_parameters.begin() + 1);
}

QString PostgresEmitter::sysdate() const
{
    return u"DATE_TRUNC('second', LOCALTIMESTAMP)"_qs;
}

QString PostgresEmitter::product(const QString& left, const QString& right) const
{
    return left + u" * "_qs + right; // numeric values multiply exactly
}

QString PostgresEmitter::quotient(const QString& left, const QString& right) const
{
    return u"CAST("_qs + left + u" AS NUMERIC) / "_qs + right; // 26 / 4 is 6.5
}

QString PostgresEmitter::concat(const std::vector<QString>& operands) const
{
    // CONCAT takes null as empty text; Oracle takes the empty result for null.
    return u"NULLIF(CONCAT("_qs + QStringList(operands.begin(), operands.end()).join(u", ") + u"), '')"_qs;
}

QString PostgresEmitter::sameValue(const QString& value, const QString& search) const
{
    return value + u" IS NOT DISTINCT FROM "_qs + search;
}

QString PostgresEmitter::builtin(const QString& name, const std::vector<QString>& args) const
{
    if ((name == u"TO_CHAR" || name == u"TO_DATE") && args.size() > 2)
        unsupported(name + u" with NLS parameters on the server"_qs);
    if (name == u"TO_CHAR" && args.size() == 2)
        return toChar(args[0], args[1]);
    if (name == u"TO_DATE" && args.size() == 2 && args[1].contains(dayOrMonthNames()))
        unsupported(u"TO_DATE with month or day names on the server"_qs);
    if (name == u"TO_DATE" && args.size() == 2)
        return name + u'(' + args[0] + u", "_qs + dateMask(name, args[1]) + u')';
    return SqlEmitter::builtin(name, args);
}

QString PostgresEmitter::greatestOrLeast(const QString& name, const std::vector<QString>& args) const
{
    // The server's GREATEST and LEAST skip nulls; Oracle's give null when any value is null.
    QStringList nullTests;
    for (const QString& arg : args)
        nullTests << arg + u" IS NULL"_qs;
    return u"CASE WHEN "_qs + nullTests.join(u" OR ") + u" THEN NULL ELSE "_qs + name + u'(' +
           QStringList(args.begin(), args.end()).join(u", ") + u") END"_qs;
}

QString PostgresEmitter::serverCall(const Expr& e, const QString& arguments) const
{
    // SCHEMA.FUNCTION stays; SCHEMA.PACKAGE.FUNCTION is a function of the package's own schema.
    return e.path.mid(e.path.size() - 2).join(u'.') + u'(' + arguments + u')';
}

QString PostgresEmitter::dayRange(const Expr& e) const
{
    return expr(*e.children[3]);
}

} // namespace kobri::db::dialect

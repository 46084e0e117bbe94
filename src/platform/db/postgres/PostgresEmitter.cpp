#include "db/postgres/PostgresEmitter.h"

#include "db/dialect/DialectError.h"
#include "db/dialect/OracleDate.h"
#include "db/dialect/StatementParser.h"

#include <QRegularExpression>
#include <algorithm>

namespace kobri::db::dialect {

namespace {

const QRegularExpression& nameElements()
{
    static const QRegularExpression names(u"MONTH|MON|DAY|DY"_qs, QRegularExpression::CaseInsensitiveOption);
    return names;
}

/// The date mask as the server reads it. @throws DbError for what the server cannot read as Oracle does.
QString dateMask(const QString& name, const QString& mask)
{
    if (!mask.startsWith(u'\''))
        unsupported(name + u" with a mask that is not a literal text on the server"_qs);
    if (mask.contains(nameElements()))
        unsupported(name + u" with month or day names on the server"_qs);
    // RR and RRRR read two-digit years into the nearest century, as the server's YY and YYYY do.
    return QString(mask)
        .replace(u"RRRR"_qs, u"YYYY"_qs, Qt::CaseInsensitive)
        .replace(u"RR"_qs, u"YY"_qs, Qt::CaseInsensitive);
}

QString literal(const QString& text)
{
    return u'\'' + QString(text).replace(u"'"_qs, u"''"_qs) + u'\'';
}

/**
 * The names of one MONTH, MON, DAY or DY element as written in the mask, in the embedded engine's Portuguese and
 * case, padded unless in fill mode, picked by the month (1 to 12) or the day of the week (Sunday 0) of @p value.
 */
QString namesOf(const QString& value, const QString& written, bool fill)
{
    const bool month = written.startsWith(u"M"_qs, Qt::CaseInsensitive);
    const QString mask = (fill ? u"FM"_qs : QString()) + written;
    QStringList names;
    for (int i = 0; i < (month ? 12 : 7); ++i) {
        // 1 January 2023 was a Sunday.
        const OracleDate::Parts date{2023, month ? i + 1 : 1, month ? 1 : i + 1};
        names << literal(OracleDate::format(date, mask));
    }
    const QString index = month ? u"EXTRACT(MONTH FROM "_qs + value + u")::INTEGER"_qs
                                : u"EXTRACT(DOW FROM "_qs + value + u")::INTEGER + 1"_qs;
    return u"(ARRAY["_qs + names.join(u", ") + u"])["_qs + index + u']';
}

/**
 * TO_CHAR with month or day names: the server names them in its own language, so the names come from the mask's
 * elements and the rest of the mask from the server's TO_CHAR, joined in the mask's order.
 */
QString toCharWithNames(const QString& value, const QString& mask)
{
    const QString text = mask.mid(1, mask.size() - 2).replace(u"''"_qs, u"'"_qs);
    static const QRegularExpression parts(u"\"[^\"]*\"|FM|"_qs + nameElements().pattern(),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList pieces;
    QString rest;
    bool fill = false; // Oracle's FM switches fill mode for the elements after it
    qsizetype done = 0;
    const auto addRest = [&] {
        if (!rest.isEmpty())
            pieces << u"TO_CHAR("_qs + value + u", "_qs + dateMask(u"TO_CHAR"_qs, literal(rest)) + u')';
        rest.clear();
    };
    for (const QRegularExpressionMatch& m : parts.globalMatch(text)) {
        const QString element = m.captured();
        if (element.compare(u"FM"_qs, Qt::CaseInsensitive) == 0)
            fill = !fill;
        if (element.startsWith(u'"') || element.compare(u"FM"_qs, Qt::CaseInsensitive) == 0) {
            rest += text.mid(done, m.capturedEnd() - done);
        } else {
            rest += text.mid(done, m.capturedStart() - done);
            addRest();
            pieces << namesOf(value, element, fill);
        }
        done = m.capturedEnd();
    }
    rest += text.mid(done);
    addRest();
    return u"("_qs + pieces.join(u" || "_qs) + u')';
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
    if (name == u"TO_CHAR" && args.size() == 2 && args[1].startsWith(u'\'') && args[1].contains(nameElements()))
        return toCharWithNames(args[0], args[1]);
    if ((name == u"TO_CHAR" || name == u"TO_DATE") && args.size() == 2)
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

/// "trunc(column) between ?a and ?b" as a range on the stored column; the runtime's ORA_IN_DAYS tells where the range
/// alone decides (dates) and where the condition as written does (numbers).
QString PostgresEmitter::dayRange(const Expr& e) const
{
    // In the order written, so that the parameters are numbered as they come.
    const QString column = expr(*e.children[0]);
    const QString from = expr(*e.children[1]);
    const QString to = expr(*e.children[2]);
    return u"(ORA_IN_DAYS(%1, %2, %3) AND %1 >= ORA_DAY_FROM(%2) AND %1 < ORA_DAY_AFTER(%3))"_qs.arg(column, from, to);
}

std::vector<ServerStatement> translateForServer(const QString& oracleSql)
{
    std::vector<ServerStatement> statements;
    for (const Statement& s : StatementParser::parse(oracleSql)) {
        const PostgresEmitter emitter;
        QString text = emitter.statement(s);
        statements.push_back({std::move(text), emitter.parameters()});
    }
    return statements;
}

} // namespace kobri::db::dialect

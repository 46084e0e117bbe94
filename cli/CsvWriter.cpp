/*
 * Writes a query as CSV: a header row of column names, then one line per record. Each cell is
 * turned to text by its field type and is quoted only when it holds a comma, a quote or a line
 * break.
 */
#include "CsvWriter.h"

#include "db/DateTime.h"

#include <charconv>

using kobri::db::FieldType;

QString plainNumber(double value)
{
    // Both zeros give "0", so -0 never prints as "-0".
    if (value == 0) // also -0
        return QStringLiteral("0");
    // The shortest fixed notation of any double, the largest or the tiniest, fits well within 400
    // characters.
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    return QString::fromLatin1(text, end - text);
}

namespace {

QString quoted(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString escaped = text;
    // Inner quotes are doubled, so a"b becomes "a""b".
    escaped.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

QString cellText(const kobri::db::Field& field)
{
    if (field.isNull())
        return {};
    switch (field.type()) {
    case FieldType::DateTime:
        return kobri::db::oleToIso(field.asDateTime(), true);
    case FieldType::Float:
    case FieldType::Integer:
        // A numeric field that holds text falls through and is written as quoted text.
        if (!field.holdsText())
            return plainNumber(field.asFloat());
        break;
    default:
        break;
    }
    return quoted(field.asString());
}

} // namespace

void writeCsv(const kobri::db::Query& q, QTextStream& out)
{
    QStringList header;
    for (const auto& column : q.columns())
        header << quoted(column.name);
    out << header.join(u',') << u'\n';
    for (int row = 0; row < q.recordCount(); ++row) {
        for (int c = 0; c < q.fieldCount(); ++c) {
            if (c > 0)
                out << u',';
            out << cellText(q.fieldAt(row, c));
        }
        out << u'\n';
    }
}

/*
 * Loads rows into the server's tables with COPY ... FROM STDIN. sink gives a CopyRows per table
 * and column list, and CopyRows writes each row into that list's buffer as one tab-separated line
 * in COPY's text format. A buffer is sent by send once it reaches sendSize and by finish for
 * whatever is left; send runs the COPY, streams the buffer, ends it and drains every result before
 * returning.
 */
#include "ServerRows.h"

#include "SeedValues.h"
#include "ServerSchema.h"
#include "db/DbError.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <libpq-fe.h>

namespace kobri::hostdb
{

namespace
{

/// Rows gathered past this size go to the server before more are taken.
constexpr qsizetype sendSize = 8 * 1024 * 1024;

/// A text value as COPY's text format reads it: the backslash, the tab and the line ends escaped.
void appendEscaped(QByteArray& out, const QByteArray& text)
{
    // Each byte is checked on its own; bytes of multibyte UTF-8 never equal these four and pass
    // through, while a tab inside a value becomes the two characters backslash and t.
    static const std::pair<char, const char*> escapes[] = {{'\\', "\\\\"}, {'\t', "\\t"}, {'\n', "\\n"}, {'\r', "\\r"}};
    for (const char c : text) {
        const auto* escape =
            std::find_if(std::begin(escapes), std::end(escapes), [c](const auto& e) { return e.first == c; });
        if (escape == std::end(escapes))
            out += c;
        else
            out += escape->second;
    }
}

void appendValue(QByteArray& out, const QVariant& value)
{
    // A null QVariant is written as \N whatever its type.
    switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::UnknownType:
        out += "\\N";
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        // A boolean goes in as 1 or 0.
        out += QByteArray::number(value.toLongLong());
        break;
    case QMetaType::Double:
        // The shortest form that reads back to the same double, so 0.1 is written as 0.1 and not
        // with binary digits.
        out += QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest).toLatin1();
        break;
    case QMetaType::QDate:
        out += SeedValues::day(value.toDate()).toLatin1();
        break;
    case QMetaType::QDateTime:
        out += SeedValues::timestamp(value.toDateTime()).toLatin1();
        break;
    default:
        // Every other type is written as its escaped UTF-8 text.
        appendEscaped(out, value.toString().toUtf8());
    }
}

class CopyRows : public RowSink
{
public:
    CopyRows(ServerRows& target, ServerRows::Table& table) : m_target(target), m_table(table) {}

    void insert(const QVariantList& values) override
    {
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i > 0)
                m_table.rows += '\t';
            appendValue(m_table.rows, values[i]);
        }
        m_table.rows += '\n';
        // The size is checked only after the newline, so a sent buffer always ends on a whole row.
        if (m_table.rows.size() >= sendSize)
            m_target.send(m_table);
    }

private:
    ServerRows& m_target;
    ServerRows::Table& m_table;
};

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

[[noreturn]] void fail(PGconn* connection, const PGresult* result)
{
    // A result's own message is preferred; without a result the connection's last error is used.
    throw db::DbError(QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(connection)).trimmed());
}

} // namespace

std::unique_ptr<RowSink> ServerRows::sink(const QString& table, const QStringList& columns)
{
    const QByteArray copy = QStringLiteral("COPY %1 (%2) FROM STDIN")
                                .arg(ServerSchema::tableName(table), columns.join(QStringLiteral(", ")))
                                .toUtf8();
    // Sinks with the same table and columns share one buffer, because they are matched by their
    // whole COPY text.
    auto same = std::find_if(m_tables.begin(), m_tables.end(), [&](const auto& t) { return t->copy == copy; });
    if (same == m_tables.end())
        same = m_tables.insert(m_tables.end(), std::make_unique<Table>(Table{copy, {}}));
    return std::make_unique<CopyRows>(*this, **same);
}

void ServerRows::send(Table& table)
{
    // An empty buffer issues no COPY at all.
    if (table.rows.isEmpty())
        return;
    const Result started(PQexec(m_connection, table.copy.constData()), &PQclear);
    if (!started || PQresultStatus(started.get()) != PGRES_COPY_IN)
        fail(m_connection, started.get());
    if (PQputCopyData(m_connection, table.rows.constData(), int(table.rows.size())) != 1 ||
        PQputCopyEnd(m_connection, nullptr) != 1)
        fail(m_connection, nullptr);
    // The buffer is cleared before the server's answer is read, so rows the server rejects are
    // dropped, not sent again.
    table.rows.clear();
    bool failed = false;
    QString message;
    // Every pending result is read and cleared, even after a failure, so the connection is ready
    // for the next command; only the first error's text is kept.
    while (PGresult* result = PQgetResult(m_connection)) {
        if (PQresultStatus(result) != PGRES_COMMAND_OK && !failed) {
            failed = true;
            message = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
        }
        PQclear(result);
    }
    if (failed)
        throw db::DbError(message);
}

void ServerRows::finish()
{
    // Tables are sent in the order their first sink was made.
    for (const auto& table : m_tables)
        send(*table);
}

} // namespace kobri::hostdb

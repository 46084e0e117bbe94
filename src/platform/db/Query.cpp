/*
 * Keeps a statement as lines plus a parameter table rebuilt lazily from the parsed text, runs it
 * through StatementWatch on the connection of the Database found by name, and holds the fetched
 * ResultSet as a dataset with a current row and bof/eof flags. A change to the statement closes
 * the dataset and marks the parse stale; the next call that needs parameters reparses and carries
 * values over by upper-case name. An opening emits opened, then moves to the first row, then calls
 * afterOpen.
 */
#include "db/Query.h"

#include "db/Connection.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/ParamParser.h"
#include "db/StatementWatch.h"

namespace kobri::db {

Query::Query(QObject* parent) : QObject(parent), m_databaseName(QStringLiteral("Data_Base")) {}

Query::~Query()
{
    // Unregisters only while the name still resolves to the very Database this query registered
    // with; otherwise no call is made.
    if (m_registeredWith && Database::find(m_databaseName) == m_registeredWith)
        m_registeredWith->unregisterDataset(this);
}

void Query::setDatabaseName(const QString& name)
{
    // m_registeredWith is left as it is; run() registers anew when the resolved Database differs.
    close();
    m_databaseName = name;
}

Database& Query::database() const
{
    return Database::byName(m_databaseName);
}

// --- statement ---------------------------------------------------------------------------------

void Query::setSql(const QStringList& lines)
{
    m_lines = lines;
    statementChanged();
}

void Query::setSqlText(const QString& text)
{
    setSql(QStringList{text});
}

void Query::addLine(const QString& line)
{
    m_lines.append(line);
    statementChanged();
}

QString Query::sqlText() const
{
    return m_lines.join(QLatin1Char('\n'));
}

void Query::statementChanged()
{
    close();
    m_parsedValid = false;
}

const ParsedSql& Query::parsed() const
{
    // The table is rebuilt in the order of m_parsed.names, so m_params[i] belongs to names[i],
    // which run() relies on; names that left the statement lose their values and new ones start as
    // a default ParamValue.
    if (!m_parsedValid) {
        m_parsed = parseParams(sqlText());
        std::vector<std::pair<QString, ParamValue>> params;
        for (const QString& name : m_parsed.names) {
            const QString upper = name.toUpper();
            ParamValue value;
            for (const auto& [oldName, oldValue] : m_params) {
                if (oldName == upper)
                    value = oldValue;
            }
            params.emplace_back(upper, value);
        }
        m_params = std::move(params);
        m_parsedValid = true;
    }
    return m_parsed;
}

// --- parameters --------------------------------------------------------------------------------

QStringList Query::paramNames() const
{
    return parsed().names;
}

ParamValue& Query::param(const QString& name)
{
    parsed();
    const QString upper = name.toUpper();
    for (auto& [paramName, value] : m_params) {
        if (paramName == upper)
            return value;
    }
    // A name that is not in the current statement is an error, never created.
    throw DbError(QStringLiteral("Parameter '%1' not found").arg(name));
}

void Query::setFloat(const QString& name, double value)
{
    param(name) = {ParamType::Float, value};
}

void Query::setInteger(const QString& name, qint64 value)
{
    param(name) = {ParamType::Integer, qlonglong(value)};
}

void Query::setText(const QString& name, const QString& value)
{
    param(name) = {ParamType::Text, value};
}

void Query::setDateTime(const QString& name, double oleDate)
{
    param(name) = {ParamType::DateTime, oleDate};
}

void Query::setNull(const QString& name)
{
    ParamValue& p = param(name);
    p.value = QVariant();
    // A null keeps a type already set; an untyped parameter becomes Text so run() accepts it.
    if (p.type == ParamType::Unknown)
        p.type = ParamType::Text;
}

ParamValue Query::paramValue(const QString& name) const
{
    return const_cast<Query*>(this)->param(name);
}

std::vector<std::pair<QString, ParamValue>> Query::paramValues() const
{
    parsed();
    return m_params;
}

void Query::setParamValues(const std::vector<std::pair<QString, ParamValue>>& values)
{
    parsed();
    for (auto& [name, value] : m_params) {
        for (const auto& [savedName, savedValue] : values) {
            // Saved names absent from the statement are ignored; when several saved entries match,
            // the last wins.
            if (savedName.compare(name, Qt::CaseInsensitive) == 0)
                value = savedValue;
        }
    }
}

// --- running -----------------------------------------------------------------------------------

ResultSet Query::run()
{
    const ParsedSql& sql = parsed();
    std::vector<ParamValue> values;
    values.reserve(m_params.size());
    // Every parameter needs a type before the database is touched; values follow the order of
    // names, so a numbered "?N" binds values[N-1].
    for (size_t i = 0; i < m_params.size(); ++i) {
        if (m_params[i].second.type == ParamType::Unknown)
            throw DbError(QStringLiteral("No value for parameter '%1'").arg(sql.names[qsizetype(i)]));
        values.push_back(m_params[i].second);
    }
    Database& db = database();
    // Registers once per Database object, not on every run.
    if (m_registeredWith != &db) {
        db.registerDataset(this);
        m_registeredWith = &db;
    }
    ResultSet result = StatementWatch::run(db.connection(), sql, values);
    result.squeeze();
    return result;
}

void Query::open()
{
    if (m_active)
        return;
    adopt(run());
}

void Query::refresh()
{
    ResultSet result;
    // The old result stays active while run() works: a cancellation rethrows with it untouched,
    // any other error closes before rethrowing, and success closes (emitting closed) before
    // adopting.
    try {
        result = run();
    } catch (const StatementCancelled&) {
        throw;
    } catch (...) {
        close();
        throw;
    }
    close();
    adopt(std::move(result));
}

void Query::refreshAs(const std::function<void(Query&)>& change, FailureLeaves failure)
{
    // The copy runs under the same database name, so its run() registers it there and its
    // destructor unregisters it on return.
    Query next;
    next.setDatabaseName(m_databaseName);
    next.setSql(m_lines);
    next.setParamValues(paramValues());
    if (change)
        change(next);
    ResultSet result;
    try {
        result = next.run();
    } catch (const StatementCancelled&) {
        throw;
    } catch (...) {
        // takeStatementOf() closes this query through setSql(), which leaves the failed statement
        // closed; with EarlierResult nothing here changes.
        if (failure == FailureLeaves::NewStatementClosed)
            takeStatementOf(next);
        throw;
    }
    takeStatementOf(next);
    adopt(std::move(result));
}

void Query::takeStatementOf(const Query& other)
{
    // setSql() closes and marks the parse stale; setParamValues() then reparses the new lines
    // before copying values.
    setSql(other.m_lines);
    setParamValues(other.paramValues());
}

void Query::adopt(ResultSet result)
{
    m_result = std::move(result);
    m_active = true;
    // Resetting to -1 makes first() emit currentRowChanged(0) even when row 0 was current before.
    m_row = -1;
    emit opened();
    first();
    if (afterOpen)
        afterOpen(*this);
}

void Query::close()
{
    if (!m_active)
        return;
    // Returns early when inactive, so closed is emitted once per opening; the row resets without
    // currentRowChanged.
    m_active = false;
    m_result = {};
    m_row = -1;
    m_eof = m_bof = true;
    emit closed();
}

qint64 Query::execSql()
{
    // The result itself is dropped; the dataset is neither opened nor closed.
    m_rowsAffected = run().rowsAffected;
    return m_rowsAffected;
}

// --- dataset -----------------------------------------------------------------------------------

int Query::fieldIndex(const QString& name) const
{
    const std::vector<ColumnInfo>& all = columns();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

Field Query::fieldAt(int row, int column) const
{
    // Rows outside the result map to -1, e.g. the current row of an empty dataset.
    return Field(m_result, row >= 0 && row < recordCount() ? row : -1, column);
}

Field Query::fieldByName(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("Field '%1' not found").arg(name));
    return fieldAt(m_row, index);
}

Field Query::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("Field index %1 out of range").arg(index));
    return fieldAt(m_row, index);
}

void Query::setCurrent(int row)
{
    if (row == m_row)
        return;
    m_row = row;
    emit currentRowChanged(row);
}

void Query::setRecNo(int row)
{
    if (recordCount() == 0)
        return;
    // Rows out of range are clamped: with 5 records setRecNo(9) lands on 4, and both flags clear.
    setCurrent(std::clamp(row, 0, recordCount() - 1));
    m_bof = m_eof = false;
}

void Query::first()
{
    setCurrent(recordCount() > 0 ? 0 : -1);
    m_bof = true;
    m_eof = recordCount() == 0;
}

void Query::last()
{
    // On an empty dataset the row becomes -1 and both flags are true.
    setCurrent(recordCount() - 1);
    m_eof = true;
    m_bof = recordCount() == 0;
}

void Query::next()
{
    if (m_row + 1 < recordCount()) {
        setCurrent(m_row + 1);
        m_bof = false;
    } else {
        // At the last row the position stays and only eof is set.
        m_eof = true;
    }
}

bool Query::locate(const QString& fieldName, const QVariant& value, bool caseInsensitive)
{
    const int column = fieldIndex(fieldName);
    if (column < 0)
        throw DbError(QStringLiteral("Field '%1' not found").arg(fieldName));
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int row = 0; row < recordCount(); ++row) {
        const QVariant v = cell(row, column);
        // When either side is a string both are compared as text and must agree on nullness;
        // otherwise QVariant equality, or equal doubles for two non-null values, so qlonglong 5
        // matches 5.0.
        const bool equal = v.typeId() == QMetaType::QString || value.typeId() == QMetaType::QString
                               ? v.toString().compare(value.toString(), cs) == 0 && v.isNull() == value.isNull()
                               : v == value || (!v.isNull() && !value.isNull() && v.toDouble() == value.toDouble());
        if (equal) {
            setRecNo(row);
            return true;
        }
    }
    return false;
}

void Query::gotoBookmark(Bookmark b)
{
    // A closed query has no valid bookmark, so this throws.
    if (!bookmarkValid(b))
        throw DbError(QStringLiteral("Record not found"));
    setRecNo(b);
}

void Query::setDisplayFormat(const QString& fieldName, const QString& format)
{
    // Formats survive close() and statement changes.
    m_displayFormats.insert(fieldName.toUpper(), format);
}

QString Query::displayFormat(const QString& fieldName) const
{
    return m_displayFormats.value(fieldName.toUpper());
}

void Query::setCell(int row, int column, const QVariant& value)
{
    // The ResultSet keeps the value as an override cell, or marks it null.
    m_result.setValue(row, column, value);
    emit rowChanged(row);
}

void Query::setFieldValue(const QString& fieldName, const QVariant& value)
{
    const int column = fieldIndex(fieldName);
    if (column < 0)
        throw DbError(QStringLiteral("Field '%1' not found").arg(fieldName));
    if (m_row < 0)
        throw DbError(QStringLiteral("Dataset is empty"));
    setCell(m_row, column, value);
}

} // namespace kobri::db

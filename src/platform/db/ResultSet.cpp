/*
 * Stores a fetched result column by column: a NumberArray per column holds numbers or indexes into
 * a texts store, beside per-row kinds and a map of overriding QVariants. An untyped column takes
 * its type from its first non-null cell; later cells that type cannot hold become overrides, while
 * the numbers array still gets one slot per row. Appends treat m_rowCount as the index of the row
 * being filled.
 */
#include "db/ResultSet.h"

#include "db/DateTime.h"

namespace kobri::db {

void ResultSet::setColumns(std::vector<ColumnInfo> columns)
{
    m_columns = std::move(columns);
    // Earlier rows go with the old cells.
    m_cells = std::vector<ColumnCells>(m_columns.size());
    m_rowCount = 0;
}

BlockArray<CellKind>& ResultSet::kindsOf(int column)
{
    BlockArray<CellKind>& kinds = m_cells[size_t(column)].kinds;
    // Pads with Native up to m_rowCount, so the array then covers every row before the one being
    // appended.
    while (kinds.size() < size_t(m_rowCount))
        kinds.push_back(CellKind::Native);
    return kinds;
}

void ResultSet::pushKind(int column, CellKind kind)
{
    BlockArray<CellKind>& kinds = m_cells[size_t(column)].kinds;
    // An empty array means every row so far is Native. Example: rows 0 to 2 Native leave it empty;
    // a Null in row 3 pads three Natives and pushes Null, size 4.
    if (!kinds.empty()) // then it has a kind for every row before this one
        kinds.push_back(kind);
    else if (kind != CellKind::Native)
        kindsOf(column).push_back(kind);
}

void ResultSet::pushOverride(int column, QVariant value)
{
    ColumnCells& cells = m_cells[size_t(column)];
    cells.overrides.emplace(m_rowCount, std::move(value));
    // A placeholder 0 keeps the numbers array at one slot per row.
    cells.values.pushInteger(0);
    pushKind(column, CellKind::Override);
}

void ResultSet::appendNull(int column)
{
    m_cells[size_t(column)].values.pushInteger(0);
    pushKind(column, CellKind::Null);
}

void ResultSet::appendInteger(int column, qint64 value)
{
    FieldType& type = m_columns[size_t(column)].type;
    if (type == FieldType::Text)
        return pushOverride(column, double(value));
    // An untyped column becomes Float, not Integer; a Text column keeps the integer as a double
    // override.
    if (type == FieldType::Unknown)
        type = FieldType::Float;
    m_cells[size_t(column)].values.pushInteger(value);
    pushKind(column, CellKind::Native);
}

void ResultSet::appendFloat(int column, double value)
{
    FieldType& type = m_columns[size_t(column)].type;
    if (type == FieldType::Text)
        return pushOverride(column, value);
    // Earlier integer cells then read back through real() as doubles.
    if (type == FieldType::Unknown || type == FieldType::Integer)
        type = FieldType::Float;
    m_cells[size_t(column)].values.pushFloat(value);
    pushKind(column, CellKind::Native);
}

void ResultSet::appendText(int column, const char* utf8, int length)
{
    FieldType& type = m_columns[size_t(column)].type;
    ColumnCells& cells = m_cells[size_t(column)];
    double ole = 0;
    // DateTime and untyped columns first try an ISO date; on success the number isoToOle gives is
    // stored and the column becomes DateTime.
    if ((type == FieldType::DateTime || type == FieldType::Unknown) && isoToOle(utf8, length, ole)) {
        type = FieldType::DateTime;
        cells.values.pushFloat(ole);
        return pushKind(column, CellKind::Native);
    }
    if (type == FieldType::Unknown)
        type = FieldType::Text;
    // A text in a numeric or date column, including a date text that failed to parse, becomes a
    // QString override.
    if (type != FieldType::Text)
        return pushOverride(column, QString::fromUtf8(utf8, length));
    // The numbers array holds the index that texts.add() returned.
    cells.values.pushInteger(cells.texts.add(utf8, length));
    pushKind(column, CellKind::Native);
}

void ResultSet::squeeze()
{
    for (ColumnCells& cells : m_cells)
        cells.texts.squeeze();
}

void ResultSet::appendVariant(int column, const QVariant& value)
{
    if (value.isNull())
        return appendNull(column);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return appendInteger(column, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return appendFloat(column, value.toDouble());
    // Any other type goes in as its toString() text.
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        appendText(column, utf8.constData(), int(utf8.size()));
    }
    }
}

QVariant ResultSet::value(int row, int column) const
{
    const ColumnCells& cells = m_cells[size_t(column)];
    switch (kind(row, column)) {
    case CellKind::Null:
        return {};
    case CellKind::Override:
        return cells.overrides.at(row);
    case CellKind::Native:
        break;
    }
    switch (m_columns[size_t(column)].type) {
    case FieldType::Integer:
        return qlonglong(cells.values.integer(size_t(row)));
    case FieldType::Text:
        return QString::fromUtf8(utf8(row, column));
    // Float, DateTime and Unknown columns read as doubles, so a DateTime cell comes back as its
    // stored number.
    default:
        return cells.values.real(size_t(row));
    }
}

double ResultSet::number(int row, int column) const
{
    if (kind(row, column) != CellKind::Native || m_columns[size_t(column)].type == FieldType::Text)
        return value(row, column).toDouble();
    return m_cells[size_t(column)].values.real(size_t(row));
}

QString ResultSet::text(int row, int column) const
{
    if (kind(row, column) == CellKind::Native && m_columns[size_t(column)].type == FieldType::Text)
        return QString::fromUtf8(utf8(row, column));
    return value(row, column).toString();
}

bool ResultSet::holdsText(int row, int column) const
{
    switch (kind(row, column)) {
    case CellKind::Null:
        return false;
    case CellKind::Override:
        return m_cells[size_t(column)].overrides.at(row).typeId() == QMetaType::QString;
    case CellKind::Native:
        break;
    }
    return m_columns[size_t(column)].type == FieldType::Text;
}

QByteArrayView ResultSet::utf8(int row, int column) const
{
    if (kind(row, column) != CellKind::Native || m_columns[size_t(column)].type != FieldType::Text)
        return {};
    const ColumnCells& cells = m_cells[size_t(column)];
    return cells.texts.at(cells.values.integer(size_t(row)));
}

void ResultSet::setValue(int row, int column, const QVariant& value)
{
    std::unordered_map<int, QVariant>& overrides = m_cells[size_t(column)].overrides;
    // Every edit becomes an override, even one the column type could hold natively; a null drops
    // the override and leaves the numbers slot as it was. The row must be below m_rowCount, as
    // kindsOf() pads only that far.
    if (value.isNull()) {
        overrides.erase(row);
        kindsOf(column)[size_t(row)] = CellKind::Null;
        return;
    }
    overrides.insert_or_assign(row, value);
    kindsOf(column)[size_t(row)] = CellKind::Override;
}

} // namespace kobri::db

#include "db/ResultSet.h"

#include "db/DateTime.h"

namespace kobri::db {

void ResultSet::setColumns(std::vector<ColumnInfo> columns)
{
    m_columns = std::move(columns);
    m_cells = std::vector<ColumnCells>(m_columns.size());
    m_rowCount = 0;
}

void ResultSet::push(int column, CellKind kind, Slot slot)
{
    ColumnCells& cells = m_cells[size_t(column)];
    cells.values.push_back(slot);
    cells.kinds.push_back(kind);
}

void ResultSet::pushOverride(int column, QVariant value)
{
    m_cells[size_t(column)].overrides.emplace(m_rowCount, std::move(value));
    push(column, CellKind::Override);
}

void ResultSet::becomeFloat(int column)
{
    ColumnInfo& info = m_columns[size_t(column)];
    if (info.type == FieldType::Integer) {
        BlockArray<Slot>& values = m_cells[size_t(column)].values;
        for (size_t row = 0; row < values.size(); ++row)
            values[row].real = double(values[row].integer);
    }
    info.type = FieldType::Float;
}

void ResultSet::appendNull(int column)
{
    push(column, CellKind::Null);
}

void ResultSet::appendInteger(int column, qint64 value)
{
    switch (m_columns[size_t(column)].type) {
    case FieldType::Integer:
        push(column, CellKind::Native, Slot{.integer = value});
        return;
    case FieldType::Unknown:
        becomeFloat(column);
        break;
    case FieldType::Text:
        pushOverride(column, double(value));
        return;
    default:
        break;
    }
    push(column, CellKind::Native, Slot{.real = double(value)});
}

void ResultSet::appendFloat(int column, double value)
{
    const FieldType type = m_columns[size_t(column)].type;
    if (type == FieldType::Text)
        return pushOverride(column, value);
    if (type == FieldType::Unknown || type == FieldType::Integer)
        becomeFloat(column);
    push(column, CellKind::Native, Slot{.real = value});
}

void ResultSet::appendText(int column, const char* utf8, int length)
{
    FieldType& type = m_columns[size_t(column)].type;
    double ole = 0;
    if ((type == FieldType::DateTime || type == FieldType::Unknown) && isoToOle(utf8, length, ole)) {
        type = FieldType::DateTime;
        return push(column, CellKind::Native, Slot{.real = ole});
    }
    if (type == FieldType::Unknown)
        type = FieldType::Text;
    if (type != FieldType::Text)
        return pushOverride(column, QString::fromUtf8(utf8, length));
    QByteArray& texts = m_cells[size_t(column)].texts;
    Slot slot;
    slot.text = {quint32(texts.size()), quint32(length)};
    texts.append(utf8, length);
    push(column, CellKind::Native, slot);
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
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        appendText(column, utf8.constData(), int(utf8.size()));
    }
    }
}

QVariant ResultSet::value(int row, int column) const
{
    const ColumnCells& cells = m_cells[size_t(column)];
    switch (cells.kinds[size_t(row)]) {
    case CellKind::Null:
        return {};
    case CellKind::Override:
        return cells.overrides.at(row);
    case CellKind::Native:
        break;
    }
    const Slot& slot = cells.values[size_t(row)];
    switch (m_columns[size_t(column)].type) {
    case FieldType::Integer:
        return qlonglong(slot.integer);
    case FieldType::Text:
        return QString::fromUtf8(cells.texts.constData() + slot.text.offset, slot.text.length);
    default:
        return slot.real;
    }
}

double ResultSet::number(int row, int column) const
{
    if (kind(row, column) != CellKind::Native)
        return value(row, column).toDouble();
    const Slot& slot = m_cells[size_t(column)].values[size_t(row)];
    switch (m_columns[size_t(column)].type) {
    case FieldType::Integer:
        return double(slot.integer);
    case FieldType::Text:
        return value(row, column).toDouble();
    default:
        return slot.real;
    }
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
    const Slot& slot = cells.values[size_t(row)];
    return QByteArrayView(cells.texts.constData() + slot.text.offset, slot.text.length);
}

void ResultSet::setValue(int row, int column, const QVariant& value)
{
    ColumnCells& cells = m_cells[size_t(column)];
    if (value.isNull()) {
        cells.overrides.erase(row);
        cells.kinds[size_t(row)] = CellKind::Null;
        return;
    }
    cells.overrides.insert_or_assign(row, value);
    cells.kinds[size_t(row)] = CellKind::Override;
}

} // namespace kobri::db

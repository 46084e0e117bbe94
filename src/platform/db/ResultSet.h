#pragma once

#include "db/BlockArray.h"
#include "db/Field.h"
#include "db/NumberArray.h"
#include "db/TextPool.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <unordered_map>
#include <vector>

namespace kobri::db {

/// How one cell of a result is held: nothing, in its column's native storage, or as a variant of its own.
enum class CellKind : quint8 { Null, Native, Override };

/**
 * @brief A fetched result held by column in native types: integers, doubles (numbers, and dates as OLE day
 * counts), each in 4 bytes while it is a whole number within 32 bits, texts as UTF-8 in one pool per column (a
 * repeated text kept once), and a mark per cell for nulls in the columns that have any.
 *
 * A column's type settles from its declared type, else from its first value: an integer makes a column of
 * unknown type a float column, a date text (ISO) a date column, any other text a text column; a float in an
 * integer column makes it a float column. A cell whose value does not fit its column (a text in a number
 * column, a number in a text column) and every client-side edit are held as overrides, read through the
 * same calls. Reads follow QVariant's conversions, so a cell reads as it did when results were variants.
 */
class ResultSet {
public:
    const std::vector<ColumnInfo>& columns() const { return m_columns; }
    std::vector<ColumnInfo>& columns() { return m_columns; }
    /// Starts an empty result with these columns (types may still be Unknown).
    void setColumns(std::vector<ColumnInfo> columns);
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return m_rowCount; }
    qint64 rowsAffected = 0;

    // --- building, one row at a time: one append per column, then endRow() ---------------------
    void appendNull(int column);
    void appendInteger(int column, qint64 value);
    void appendFloat(int column, double value);
    void appendText(int column, const char* utf8, int length);
    /// A value from a driver that hands out variants (dates already as OLE day counts).
    void appendVariant(int column, const QVariant& value);
    void endRow() { ++m_rowCount; }
    /// Gives back what only building needed, once the last row is in.
    void squeeze();

    // --- reading -------------------------------------------------------------------------------
    CellKind kind(int row, int column) const
    {
        const BlockArray<CellKind>& kinds = m_cells[size_t(column)].kinds;
        return kinds.empty() ? CellKind::Native : kinds[size_t(row)];
    }
    bool isNull(int row, int column) const { return kind(row, column) == CellKind::Null; }
    /// The cell as a variant: null, qint64, double (numbers and dates) or QString; overrides as set.
    QVariant value(int row, int column) const;
    /// The cell as a number (QVariant::toDouble's rules; null reads as 0).
    double number(int row, int column) const;
    /// The cell as text (QVariant::toString's rules; null reads as empty).
    QString text(int row, int column) const;
    /// True when the cell holds a text, natively or as an override.
    bool holdsText(int row, int column) const;
    /// The UTF-8 bytes of a text held natively in a text column (empty for any other cell).
    QByteArrayView utf8(int row, int column) const;

    /// Replaces one cell (a client-side edit); a null variant makes it null.
    void setValue(int row, int column, const QVariant& value);

private:
    struct ColumnCells {
        NumberArray values; ///< one per row, meaningful where the kind is Native: the number, or the text's place
        BlockArray<CellKind> kinds; ///< one per row, or none while every cell is Native
        TextPool texts;
        std::unordered_map<int, QVariant> overrides; ///< by row
    };

    /// Notes the kind of the cell being appended (its value already pushed when Native).
    void pushKind(int column, CellKind kind);
    void pushOverride(int column, QVariant value);
    /// The column's kinds, one per row from now on.
    BlockArray<CellKind>& kindsOf(int column);

    std::vector<ColumnInfo> m_columns;
    std::vector<ColumnCells> m_cells;
    int m_rowCount = 0;
};

} // namespace kobri::db

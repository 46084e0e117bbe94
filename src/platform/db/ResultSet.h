#pragma once

#include "db/Field.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kobri::db {

/// A growing array kept in blocks of a fixed size, so that growing never moves (nor holds twice) what it stores.
template <class T> class BlockArray {
public:
    void push_back(const T& value)
    {
        if (m_size % blockSize == 0)
            m_blocks.push_back(std::make_unique<T[]>(blockSize));
        m_blocks.back()[m_size % blockSize] = value;
        ++m_size;
    }
    size_t size() const { return m_size; }
    T& operator[](size_t i) { return m_blocks[i / blockSize][i % blockSize]; }
    const T& operator[](size_t i) const { return m_blocks[i / blockSize][i % blockSize]; }

private:
    static constexpr size_t blockSize = 4096;
    std::vector<std::unique_ptr<T[]>> m_blocks;
    size_t m_size = 0;
};

/// How one cell of a result is held: nothing, in its column's native storage, or as a variant of its own.
enum class CellKind : quint8 { Null, Native, Override };

/**
 * @brief A fetched result held by column in native types: 64-bit integers, doubles (numbers, and dates as
 * OLE day counts), texts as UTF-8 in one buffer per column, and a mark per cell for nulls.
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

    // --- reading -------------------------------------------------------------------------------
    CellKind kind(int row, int column) const { return m_cells[size_t(column)].kinds[size_t(row)]; }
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
    union Slot {
        qint64 integer;
        double real;
        struct {
            quint32 offset;
            quint32 length;
        } text;
    };
    struct ColumnCells {
        BlockArray<Slot> values; ///< one per row; meaningful where the kind is Native
        BlockArray<CellKind> kinds;
        QByteArray texts;
        std::unordered_map<int, QVariant> overrides; ///< by row
    };

    void push(int column, CellKind kind, Slot slot = {});
    void pushOverride(int column, QVariant value);
    void becomeFloat(int column);

    std::vector<ColumnInfo> m_columns;
    std::vector<ColumnCells> m_cells;
    int m_rowCount = 0;
};

} // namespace kobri::db

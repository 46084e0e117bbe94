#pragma once

#include "db/Field.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace kobri::db
{
class ResultSet;
}

namespace kobri::grid
{

class GridModel;

/**
 * @brief The distinct values of one grid column over the open dataset, each with the text the column shows
 * for it. Values are read from the result's native storage (numbers and dates by value, texts by their bytes),
 * one hash look-up per row, so that a filter over hundreds of thousands of rows formats, parses and compares
 * each distinct value once.
 */
class ColumnValues
{
public:
    /// Reads the model's open dataset; a closed dataset or a column without field has no rows.
    /// @param rows one flag per dataset row: the rows to read (the others count as absent); empty: every row.
    ColumnValues(const GridModel& model, int column, const std::vector<bool>& rows = {});

    db::FieldType type() const { return m_type; }
    int rowCount() const { return int(m_valueOfRow.size()); }
    /// The value of a row not read.
    static constexpr int absent = -2;
    /// The distinct value of a dataset row, -1 for a null cell, absent for a row not read.
    int valueOf(int row) const { return m_valueOfRow[size_t(row)]; }
    int count() const { return int(m_shown.size()); }
    /// A value of a number or date column (dates as OLE day counts).
    double number(int value) const { return m_numbers[size_t(value)]; }
    /// A value of a text column as held.
    const QString& text(int value) const { return m_texts[size_t(value)]; }
    /// The text the column shows for a value (null: empty).
    const QString& shown(int value) const;
    /// True when the row shows nothing (a null, or a value shown as an empty text).
    bool isBlank(int row) const;

    /// The distinct texts shown in the rows read, blanks left out, in the column's sort order (ascending).
    QStringList shownTexts() const;
    /// True when some row read shows nothing.
    bool hasBlanks() const;

private:
    bool holdsTexts() const { return m_type == db::FieldType::Text || m_type == db::FieldType::Unknown; }
    /// Gives each row that is read and not null the distinct value that read(row) returns.
    template <class Read>
    void readRows(const db::ResultSet& result, int field, const std::vector<bool>& rows, Read read);
    std::function<int(int row)> numberReader(const db::ResultSet& result, int field);
    std::function<int(int row)> textReader(const db::ResultSet& result, int field);

    const GridModel& m_model;
    int m_column;
    db::FieldType m_type = db::FieldType::Unknown;
    std::vector<int> m_valueOfRow;
    std::vector<double> m_numbers;
    std::vector<QString> m_texts;
    mutable std::vector<std::optional<QString>> m_shown;
};

} // namespace kobri::grid

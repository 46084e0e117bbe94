#pragma once

#include <QString>
#include <QVariant>

namespace kobri::db {

/// Column types of a dataset. Dates hold OLE day counts (double) in the cells.
enum class FieldType { Unknown, Integer, Float, Text, DateTime };

struct ColumnInfo {
    QString name; ///< as the server returns it (upper case for unquoted aliases)
    FieldType type = FieldType::Unknown;
};

/// Type of a bound parameter value.
enum class ParamType { Unknown, Float, Integer, Text, DateTime };

/// A parameter value: a null QVariant is SQL NULL. DateTime values are OLE day counts.
struct ParamValue {
    ParamType type = ParamType::Unknown;
    QVariant value;
};

class ResultSet;

/**
 * @brief Read access to one cell of a fetched result: typed conversions with the null rules of the database
 * layer (null reads as empty text or 0). Row -1 is a cell outside the result, which reads as null.
 */
class Field {
public:
    Field(const ResultSet& result, int row, int column) : m_result(&result), m_row(row), m_column(column) {}

    const QString& name() const { return info().name; }
    FieldType type() const { return info().type; }
    bool isNull() const;
    /// True when the cell holds a text (also in a column of another type).
    bool holdsText() const;
    /// The cell as the dataset holds it: null, qint64, double (numbers and dates) or QString.
    QVariant value() const;
    /// Dates as "dd/mm/yyyy" (with " hh:nn:ss" when they carry a time), numbers in plain notation.
    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    double asDateTime() const;
    /// The value as a variant: Null, qint64, double, QString, or QDateTime for dates.
    QVariant asVariant() const;

private:
    const ColumnInfo& info() const;

    const ResultSet* m_result;
    int m_row;
    int m_column;
};

} // namespace kobri::db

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

/**
 * @brief Read access to one cell: typed conversions with the null rules of the database layer
 * (null reads as empty text or 0).
 */
class Field {
public:
    Field(const ColumnInfo& info, const QVariant& value) : m_info(&info), m_value(&value) {}

    const QString& name() const { return m_info->name; }
    FieldType type() const { return m_info->type; }
    bool isNull() const { return m_value->isNull(); }
    const QVariant& value() const { return *m_value; }
    /// Dates as "dd/mm/yyyy" (with " hh:nn:ss" when they carry a time), numbers in plain notation.
    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    double asDateTime() const;
    /// The value as a variant: Null, qint64, double, QString, or QDateTime for dates.
    QVariant asVariant() const;

private:
    const ColumnInfo* m_info;
    const QVariant* m_value;
};

} // namespace kobri::db

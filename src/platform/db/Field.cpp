#include "db/Field.h"

#include "db/DateTime.h"

#include <cmath>

namespace kobri::db {

QString Field::asString() const
{
    if (isNull())
        return {};
    switch (type()) {
    case FieldType::DateTime:
        return formatDateTime(m_value->toDouble());
    case FieldType::Float:
        return QString::number(m_value->toDouble(), 'g', 15);
    default:
        return m_value->toString();
    }
}

qint64 Field::asInteger() const
{
    if (isNull())
        return 0;
    if (m_value->typeId() == QMetaType::QString)
        return m_value->toString().trimmed().toLongLong();
    if (m_value->typeId() == QMetaType::Double)
        return std::llround(m_value->toDouble());
    return m_value->toLongLong();
}

double Field::asFloat() const
{
    return isNull() ? 0.0 : m_value->toDouble();
}

double Field::asDateTime() const
{
    if (isNull())
        return 0.0;
    if (m_value->typeId() == QMetaType::QString) {
        double ole = 0;
        return isoToOle(m_value->toString(), ole) ? ole : 0.0;
    }
    return m_value->toDouble();
}

QVariant Field::asVariant() const
{
    if (isNull())
        return {};
    if (type() == FieldType::DateTime)
        return fromOleDate(m_value->toDouble());
    return *m_value;
}

} // namespace kobri::db

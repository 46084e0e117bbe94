#include "db/NumberArray.h"

#include <limits>

namespace kobri::db {

namespace {

constexpr qint32 narrowMax = std::numeric_limits<qint32>::max();

/// The value as hundredths within 32 bits that read back as the same double (not -0). @returns false when none.
bool asHundredths(double value, qint32& hundredths)
{
    const double scaled = value * 100;
    if (!(scaled > -2147483648.0 && scaled < 2147483647.0) || (value == 0 && std::signbit(value)))
        return false;
    hundredths = qint32(scaled + (scaled < 0 ? -0.5 : 0.5));
    return hundredths / 100.0 == value;
}

} // namespace

void NumberArray::pushOther(qint64 value)
{
    if (m_hundredths) // a float column: the integer is read as a double
        return pushOther(double(value));
    widen(Form::Integers);
    m_wide.push_back(Wide{.integer = value});
}

void NumberArray::pushOther(double value)
{
    qint32 hundredths = 0;
    if (m_form == Form::Narrow && asHundredths(value, hundredths) && holdHundredths())
        return m_narrow.push_back(hundredths);
    widen(Form::Floats);
    m_wide.push_back(Wide{.real = value});
}

bool NumberArray::holdHundredths()
{
    if (m_hundredths)
        return true;
    for (size_t i = 0; i < m_narrow.size(); ++i) {
        if (std::abs(qint64(m_narrow[i])) > narrowMax / 100)
            return false;
    }
    for (size_t i = 0; i < m_narrow.size(); ++i)
        m_narrow[i] *= 100;
    m_hundredths = true;
    return true;
}

void NumberArray::widen(Form form)
{
    if (m_form == Form::Integers) { // to floats, in place
        for (size_t i = 0; i < m_wide.size(); ++i)
            m_wide[i].real = double(m_wide[i].integer);
    } else {
        BlockArray<Wide> wide;
        for (size_t i = 0; i < m_narrow.size(); ++i)
            wide.push_back(form == Form::Floats ? Wide{.real = real(i)} : Wide{.integer = m_narrow[i]});
        m_wide = std::move(wide);
        m_narrow = {};
    }
    m_form = form;
}

} // namespace kobri::db

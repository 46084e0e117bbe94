#pragma once

#include "db/BlockArray.h"

#include <QtGlobal>
#include <cmath>

namespace kobri::db {

/**
 * @brief The numbers of one column, 4 bytes each while every number is a whole one, or one in hundredths (amounts,
 * percentages), within 32 bits; else 8: 64-bit integers, or doubles once a float that does not fit has come.
 *
 * Integers and floats may be pushed in any mix: real() reads each as the double it is (or converts to), integer()
 * reads back the integers of an array that never took a float exactly. The array changes form at most three times.
 */
class NumberArray {
public:
    void pushInteger(qint64 value)
    {
        if (m_form == Form::Narrow && !m_hundredths && value == qint32(value))
            m_narrow.push_back(qint32(value));
        else if (m_form == Form::Integers)
            m_wide.push_back(Wide{.integer = value});
        else if (m_form == Form::Floats)
            m_wide.push_back(Wide{.real = double(value)});
        else
            pushOther(value);
    }
    void pushFloat(double value)
    {
        if (m_form == Form::Floats)
            m_wide.push_back(Wide{.real = value});
        else if (m_form == Form::Narrow && !m_hundredths && fitsNarrow(value))
            m_narrow.push_back(qint32(value));
        else
            pushOther(value);
    }

    qint64 integer(size_t i) const { return m_form == Form::Narrow ? m_narrow[i] : m_wide[i].integer; }
    double real(size_t i) const
    {
        switch (m_form) {
        case Form::Narrow:
            return m_hundredths ? m_narrow[i] / 100.0 : m_narrow[i];
        case Form::Integers:
            return double(m_wide[i].integer);
        case Form::Floats:
            break;
        }
        return m_wide[i].real;
    }

private:
    enum class Form : quint8 { Narrow, Integers, Floats };
    union Wide {
        qint64 integer;
        double real;
    };

    /// A whole number within 32 bits that reads back as the same double (not -0, which would read as 0).
    static bool fitsNarrow(double value)
    {
        return value >= -2147483648.0 && value <= 2147483647.0 && value == double(qint32(value)) &&
               !std::signbit(value);
    }
    /// The pushes that change the array's form, or that go to narrow hundredths.
    void pushOther(qint64 value);
    void pushOther(double value);
    /// Turns narrow whole numbers into hundredths. @returns false, changing nothing, when one would not fit.
    bool holdHundredths();
    void widen(Form form);

    Form m_form = Form::Narrow;
    bool m_hundredths = false;   ///< narrow values are hundredths
    BlockArray<qint32> m_narrow; ///< while the form is Narrow
    BlockArray<Wide> m_wide;     ///< once it is not
};

} // namespace kobri::db

#include "db/NumberArray.h"

namespace kobri::db {

void NumberArray::widenFor(qint64 value)
{
    widen(Form::Integers);
    m_wide.push_back(Wide{.integer = value});
}

void NumberArray::widenFor(double value)
{
    widen(Form::Floats);
    m_wide.push_back(Wide{.real = value});
}

void NumberArray::widen(Form form)
{
    if (m_form == Form::Integers) { // to floats, in place
        for (size_t i = 0; i < m_wide.size(); ++i)
            m_wide[i].real = double(m_wide[i].integer);
    } else {
        BlockArray<Wide> wide;
        for (size_t i = 0; i < m_narrow.size(); ++i)
            wide.push_back(form == Form::Floats ? Wide{.real = double(m_narrow[i])} : Wide{.integer = m_narrow[i]});
        m_wide = std::move(wide);
        m_narrow = {};
    }
    m_form = form;
}

} // namespace kobri::db

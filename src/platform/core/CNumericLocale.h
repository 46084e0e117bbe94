#pragma once

#include <locale.h>

namespace kobri {

/**
 * @brief While alive, the C library on this thread writes and reads numbers with a point before the decimals,
 * whatever the user's locale says.
 *
 * Qt puts the process in the user's locale, and in pt_BR the C library's printf writes 1234,56. Libraries that
 * format numbers for a file format with it (libxlsxwriter's XML) need the point. Only the calling thread changes,
 * so the host's other threads keep their locale; make and drop it on the same thread.
 */
class CNumericLocale {
public:
    CNumericLocale();
    ~CNumericLocale();
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t m_numbers = nullptr;
    locale_t m_previous = nullptr;
};

} // namespace kobri

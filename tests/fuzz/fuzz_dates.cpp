// The date parsers: ISO text as the embedded database stores it (both readers agree and never give a year before
// 1), the short date format typed by users, and TO_DATE with a mask (first line) over a text (second line).
#include "FuzzInput.h"
#include "db/DateTime.h"
#include "db/DbError.h"
#include "db/dialect/OracleDate.h"

#include <cstdlib>

using kobri::db::dialect::OracleDate;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzzText(data, size);
    double fromText = 0;
    double fromBytes = 0;
    const bool isDate = kobri::db::isoToOle(text, fromText);
    if (isDate != kobri::db::isoToOle(reinterpret_cast<const char*>(data), qsizetype(size), fromBytes) && text.size() == qsizetype(size))
        std::abort();
    if (isDate && fromText < kobri::db::toOleDate(QDate(1, 1, 1)))
        std::abort();
    kobri::db::parseShortDate(text);
    OracleDate::Parts parts;
    if (OracleDate::parseIso(text, parts))
        OracleDate::iso(parts);
    const auto [mask, value] = fuzzPair(data, size);
    try {
        OracleDate::parse(value, mask);
    } catch (const kobri::db::DbError&) {
    }
    return 0;
}

// The number parsers: the numeric edit's reading of a typed text in Brazilian separators, and TO_CHAR with a
// number mask (first line) of the number read from the second line.
#include "FuzzInput.h"
#include "db/DbError.h"
#include "db/sqlite/OracleNumber.h"
#include "forms/NumberText.h"

using kobri::db::dialect::OracleNumber;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const kobri::forms::NumberText numbers{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    const auto [mask, value] = fuzzPair(data, size);
    const double x = numbers.parse(value);
    numbers.editForm(x, 2);
    numbers.displayForm(x, 3, true);
    OracleNumber::text(x);
    OracleNumber::round(x, int(size % 40) - 20);
    try {
        OracleNumber::format(x, mask);
    } catch (const kobri::db::DbError&) {
    }
    return 0;
}

// Display formats: a pattern (first line) compiled and applied to the number read from the second line, as a
// number and as a date, and turned into a spreadsheet format.
#include "FuzzInput.h"
#include "format/DisplayFormat.h"

using kobri::format::DisplayFormat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [pattern, value] = fuzzPair(data, size);
    const DisplayFormat format(pattern, {QLatin1Char(','), QLatin1Char('.')});
    const double x = value.toDouble();
    format.formatNumber(x);
    format.formatDate(x);
    format.formatValue(QVariant(x), kobri::db::FieldType::Float);
    format.excelFormat(kobri::db::FieldType::Float);
    format.excelFormat(kobri::db::FieldType::DateTime);
    return 0;
}

// The values typed in a grid's custom filter, read as a number in Brazilian notation, as a date with an optional
// time, and as a text.
#include "FuzzInput.h"
#include "grid/filter/FilterValue.h"

#include <QLocale>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzzText(data, size);
    for (const auto type : {kobri::db::FieldType::Float, kobri::db::FieldType::DateTime, kobri::db::FieldType::Text})
        kobri::grid::parseFilterValue(text, type);
    return 0;
}

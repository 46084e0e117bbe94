// The session parameter list the host leaves for the library: any text of lines becomes the component's list, and
// every name in it can be looked up.
#include "FuzzInput.h"
#include "db/Database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kobri::db::Database database(QStringLiteral("Data_Base"));
    database.setParamsText(fuzzText(data, size));
    for (const QString& line : database.params())
        database.paramValue(line.section(u'=', 0, 0));
    database.paramValue(QStringLiteral("LANGUAGE")).trimmed().toInt();
    return 0;
}

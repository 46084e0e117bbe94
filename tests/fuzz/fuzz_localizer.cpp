// The localizer's translation file: any file loads (or is refused) within bounded memory, and every language it
// gives translates every text.
#include "FuzzInput.h"
#include "grid/Localizer.h"

#include <QFile>
#include <QTemporaryDir>

using kobri::grid::GridText;
using kobri::grid::Localizer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    Localizer localizer;
    localizer.loadFromFile(path);
    for (int i = -1; i < localizer.languageCount(); ++i) {
        localizer.setLanguageIndex(i);
        localizer.languageName(i);
        for (GridText id : {GridText::SortAscending, GridText::NoData, GridText::Columns})
            localizer.text(id);
    }
    return 0;
}

/*
 * Reads the USER NAME parameter of the global data module's Database1, or returns an empty string
 * while the module is absent.
 */
#include "host/SessionUser.h"

#include "db/Database.h"
#include "host/DataModule_Library.h"

QString sessionUser()
{
    return DataModule_Library ? DataModule_Library->Database1->paramValue(QStringLiteral("USER NAME")) : QString();
}

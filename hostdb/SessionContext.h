#pragma once

#include "LookupCache.h"

#include <QSet>
#include <QString>
#include <optional>

namespace kobri::hostdb
{

/// What the emulated server keeps per connection: the session user, the current company, the NLS
/// settings and the roles enabled. Owned by the connection's server functions and freed with it.
struct SessionContext {
    QString user;
    std::optional<double> currentCompany;
    QString dateLanguage = QStringLiteral("BRAZILIAN PORTUGUESE");
    QString dateFormat = QStringLiteral("DD/MM/RRRR");
    QSet<QString> enabledRoles;
    LookupCache orderValues;
    LookupCache companyPermissions;
};

} // namespace kobri::hostdb

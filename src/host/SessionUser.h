#pragma once

#include <QString>

/// The session's user as the host named it in the session parameters (USER NAME); empty before DBSync.
QString sessionUser();

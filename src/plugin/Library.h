#pragma once

#include "db/Session.h"

/// What happens when the host loads the library: the shared objects are created, the short date format set,
/// Qt's own texts put in Portuguese unless the host already did. @throws what a failed creation raised.
void LibraryLoad();

/// @throws kobri::Error when the library did not load, or was released by LibExit: no export works then.
void requireLoaded();

/// Attaches the library to the host's connection and takes over the parameters the host left in the session table.
void DBSync(kobri::db::Handle handle);

/// Releases the shared objects (all but F_PesquisaGlobal5Report); nothing reaches the error handler afterwards.
void LibExit();

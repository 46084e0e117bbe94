#pragma once

#include "db/Session.h"

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;
class TF_Erro;

// The library-wide shared objects, owned by the library's application object.
extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
extern TF_Erro* F_Erro;

/// What happens when the host loads the library: the shared objects are created, the short date format set,
/// Qt's own texts put in Portuguese unless the host already did. @throws what a failed creation raised.
void LibraryLoad();

/// @throws kobri::Error when the library did not load, or was released by LibExit: no export works then.
void requireLoaded();

/// Attaches the library to the host's connection and takes over the parameters the host left in the session table.
void DBSync(kobri::db::Handle handle);

/// Releases the shared objects (all but F_PesquisaGlobal5Report); nothing reaches the error handler afterwards.
void LibExit();

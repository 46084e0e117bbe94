// Stands in for the library behind the export shims: records what each entry point received.
#include "LibraryEntries.h"

std::uintptr_t recordedHandle = 0;
int recordedModal = -1;
void* recordedDastrine = nullptr;
void* recordedQuorvel = nullptr;
int libExitCalls = 0;

namespace kobri::entry {
void dbSync(std::uintptr_t handle) { recordedHandle = handle; }
void libExit() { ++libExitCalls; }
void consultaCargasExpedidas(bool modal) { recordedModal = modal ? 1 : 0; }
void impressaoFreteCtrcDastrine(void* formVariable) { recordedDastrine = formVariable; }
void impressaoFreteCtrcQuorvel(void* formVariable) { recordedQuorvel = formVariable; }
} // namespace kobri::entry

#pragma once

// What the five exports call. Plain types only: the export shims are also built for 32-bit x86 on their own.
#include <cstdint>

namespace kobri::entry {
void dbSync(std::uintptr_t handle);
void libExit();
void consultaCargasExpedidas(bool modal);
void impressaoFreteCtrcDastrine(void* formVariable);
void impressaoFreteCtrcQuorvel(void* formVariable);
} // namespace kobri::entry

// The five functions the host resolves by name. On 32-bit x86 they take their arguments in EAX, EDX and ECX
// (GCC's regparm(3)), as the host calls them; elsewhere the platform's C convention applies.
#include "LibraryEntries.h"

#if defined(__i386__)
#define KOBRI_REGISTER __attribute__((regparm(3)))
#else
#define KOBRI_REGISTER
#endif
#define KOBRI_EXPORT extern "C" __attribute__((visibility("default")))

KOBRI_EXPORT void KOBRI_REGISTER DBSync(std::int32_t /*ignored*/, std::uintptr_t handle, std::int32_t /*ignored*/)
{
    kobri::entry::dbSync(handle);
}

KOBRI_EXPORT void KOBRI_REGISTER LibExit()
{
    kobri::entry::libExit();
}

KOBRI_EXPORT void KOBRI_REGISTER Ex_F_ConsultaCargasExpedidas(std::int32_t /*ignored*/, std::uint32_t modal)
{
    kobri::entry::consultaCargasExpedidas((modal & 0xFFu) != 0);
}

KOBRI_EXPORT void KOBRI_REGISTER ex_impressao_frete_ctrc_quorvel(void* formVariable)
{
    kobri::entry::impressaoFreteCtrcQuorvel(formVariable);
}

KOBRI_EXPORT void KOBRI_REGISTER ex_Impressao_Frete_CTRC_Dastrine(void* formVariable)
{
    kobri::entry::impressaoFreteCtrcDastrine(formVariable);
}

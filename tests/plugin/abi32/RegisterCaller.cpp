// Calls the exports as the host does on 32-bit x86: arguments in EAX, EDX and ECX, nothing on the stack, and
// checks that the stack pointer is the same after the call (the callee removes nothing).
#include <cstdint>
#include <cstdio>
#include <cstring>

extern std::uintptr_t recordedHandle;
extern int recordedModal;
extern void* recordedDastrine;
extern void* recordedQuorvel;
extern int libExitCalls;

extern "C" void DBSync();
extern "C" void LibExit();
extern "C" void Ex_F_ConsultaCargasExpedidas();
extern "C" void ex_impressao_frete_ctrc_quorvel();
extern "C" void ex_Impressao_Frete_CTRC_Dastrine();

namespace {

int failures = 0;

void expect(bool ok, const char* what)
{
    if (!ok) {
        std::printf("FAILED: %s\n", what);
        ++failures;
    }
}

/// Calls fn with the three registers set; returns the change of the stack pointer across the call.
std::intptr_t callWithRegisters(void (*fn)(), std::uint32_t eax, std::uint32_t edx, std::uint32_t ecx)
{
    std::uint32_t before = 0, after = 0;
    asm volatile("movl %%esp, %[before]\n\t"
                 "call *%[fn]\n\t"
                 "movl %%esp, %[after]\n\t"
                 : [before] "=&m"(before), [after] "=m"(after), "+a"(eax), "+d"(edx), "+c"(ecx)
                 : [fn] "r"(fn)
                 : "memory", "cc");
    return std::intptr_t(after) - std::intptr_t(before);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--probe") == 0)
        return 0; // the runner's question whether this kernel runs 32-bit programs
    int formVariable = 0;
    expect(callWithRegisters(DBSync, 0xDEADBEEF, 0x4B0011, 0xCAFEBABE) == 0, "DBSync keeps the stack");
    expect(recordedHandle == 0x4B0011, "DBSync takes the handle from EDX");

    const struct {
        std::uint32_t edx;
        int modal;
    } flags[] = {{0x00000000, 0}, {0x00000001, 1}, {0x000000FF, 1}, {0xFFFFFF00, 0}, {0x00000180, 1}};
    for (const auto& f : flags) {
        recordedModal = -1;
        callWithRegisters(Ex_F_ConsultaCargasExpedidas, 0x12345678, f.edx, 0);
        expect(recordedModal == f.modal, "the modal flag is the low byte of EDX");
    }

    const auto address = std::uint32_t(reinterpret_cast<std::uintptr_t>(&formVariable));
    expect(callWithRegisters(ex_Impressao_Frete_CTRC_Dastrine, address, 1, 2) == 0, "Dastrine keeps the stack");
    expect(recordedDastrine == &formVariable, "Dastrine takes the form variable from EAX");
    callWithRegisters(ex_impressao_frete_ctrc_quorvel, address, 3, 4);
    expect(recordedQuorvel == &formVariable, "Quorvel takes the form variable from EAX");
    callWithRegisters(LibExit, 0, 0, 0);
    expect(libExitCalls == 1, "LibExit runs");

    std::printf("%d passed, %d failed\n", failures == 0 ? 1 : 0, failures == 0 ? 0 : 1);
    return failures == 0 ? 0 : 1;
}

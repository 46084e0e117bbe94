#include "LibraryEntries.h"

#include "core/Error.h"
#include "freightprint/DastrineLayout.h"
#include "freightprint/FreightPrintJob.h"
#include "freightprint/QuorvelLayout.h"
#include "host/Library.h"
#include "loads/TF_ConsultaCargasExpedidas.h"
#include "ui/Application.h"

#include <cstdio>

namespace {
/// The shared objects are created when the host loads the library.
__attribute__((constructor)) void onLoad()
{
    try {
        LibraryLoad();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kobripatch: %s\n", e.what());
    }
}

[[noreturn]] void notAvailable(const char* feature)
{
    throw kobri::Error(QStringLiteral("%1 ainda não está disponível nesta versão da biblioteca.")
                           .arg(QString::fromLatin1(feature)));
}
} // namespace

namespace kobri::entry {

void dbSync(std::uintptr_t handle)
{
    DBSync(handle);
}

void libExit()
{
    LibExit();
}

void consultaCargasExpedidas(bool modal)
{
    kobri::ui::Application::instance().createForm(F_ConsultaCargasExpedidas);
    F_ConsultaCargasExpedidas->Exibir(modal);
}

void impressaoFreteCtrcDastrine(void* form)
{
    using namespace kobri::freightprint;
    FreightPrintJob(DastrineLayout()).run(static_cast<TF_Fretes_CTRC**>(form));
}

void impressaoFreteCtrcQuorvel(void* form)
{
    using namespace kobri::freightprint;
    FreightPrintJob(QuorvelLayout()).run(static_cast<TF_Fretes_CTRC**>(form));
}

} // namespace kobri::entry

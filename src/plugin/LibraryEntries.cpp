#include "LibraryEntries.h"

#include "freightprint/DastrineLayout.h"
#include "freightprint/FreightPrintJob.h"
#include "freightprint/QuorvelLayout.h"
#include "host/Library.h"
#include "loads/TF_ConsultaCargasExpedidas.h"
#include "ui/Application.h"

#include <QCoreApplication>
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

/// When the host unloads the library, the forms still alive (screens shown without waiting, the multi-select search
/// dialog) go with the application object that owns them, while the host's application still runs.
__attribute__((destructor)) void onUnload()
{
    if (QCoreApplication::instance()) // otherwise the process is ending and the toolkit has gone already
        kobri::ui::Application::instance().releaseOwnedForms();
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
    requireLoaded();
    kobri::ui::Application::instance().createForm(F_ConsultaCargasExpedidas);
    F_ConsultaCargasExpedidas->Exibir(modal);
}

void impressaoFreteCtrcDastrine(void* form)
{
    using namespace kobri::freightprint;
    requireLoaded();
    FreightPrintJob(DastrineLayout()).run(static_cast<TF_Fretes_CTRC**>(form));
}

void impressaoFreteCtrcQuorvel(void* form)
{
    using namespace kobri::freightprint;
    requireLoaded();
    FreightPrintJob(QuorvelLayout()).run(static_cast<TF_Fretes_CTRC**>(form));
}

} // namespace kobri::entry

#include "LibraryEntries.h"

#include "freightprint/DastrineLayout.h"
#include "freightprint/FreightPrintJob.h"
#include "freightprint/QuorvelLayout.h"
#include "db/StatementWatch.h"
#include "loads/TF_ConsultaCargasExpedidas.h"
#include "plugin/Library.h"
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

namespace {
/// A print job the user cancelled while one of its statements ran ends quietly: no error reaches the host.
void printJob(const kobri::freightprint::FreightLayout& layout, void* form)
{
    requireLoaded();
    try {
        kobri::freightprint::FreightPrintJob(layout).run(static_cast<TF_Fretes_CTRC**>(form));
    } catch (const kobri::db::StatementCancelled&) {
    }
}
} // namespace

void impressaoFreteCtrcDastrine(void* form)
{
    printJob(kobri::freightprint::DastrineLayout(), form);
}

void impressaoFreteCtrcQuorvel(void* form)
{
    printJob(kobri::freightprint::QuorvelLayout(), form);
}

} // namespace kobri::entry

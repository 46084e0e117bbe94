/*
 * Drives the library's life through a stage flag. LibraryLoad creates the shared forms, the data
 * module and the Qt translation, then marks the stage Loaded; if any creation throws, it records
 * the failure text. requireLoaded checks that stage before later calls. DBSync attaches the
 * database to the host's handle, takes the session parameters and sets the language. LibExit
 * removes the handlers and releases the shared objects, after which calls are refused.
 */
#include "plugin/Library.h"

#include "errors/TF_Erro.h"
#include "forms/TF_PesquisaGlobal.h"
#include "forms/TF_PesquisaGlobal2.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "forms/TF_PesquisaGlobal5Report.h"
#include "host/DataModule_Library.h"
#include "host/SharedForms.h"
#include "host/SharedRoutines.h"
#include "core/Error.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/QtTranslation.h"
#include "ui/StatementProgress.h"

#include <type_traits>
#include <utility>

namespace {

enum class Stage { NotLoaded, Loaded, Released };
Stage stage = Stage::NotLoaded;
/// Qt's Portuguese texts when the library brought them (the host had none); they leave at LibExit.
QTranslator* installedQtTranslation = nullptr;

QString& loadFailure()
{
    static QString reason;
    return reason;
}

/// Clears a library-wide variable, then destroys what it held; a form runs its destruction steps first.
template <class T> void release(T*& variable)
{
    // The variable is nulled before the object is destroyed, so code reached during destruction
    // sees null rather than the dying object.
    T* object = std::exchange(variable, nullptr);
    if constexpr (std::is_base_of_v<kobri::ui::Form, T>) {
        if (object)
            object->release();
    } else {
        delete object;
    }
}

int languageNumber(const QString& text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    // Blank or non-numeric text gives language 1; " 3 " gives 3 after trimming.
    return ok ? number : 1;
}

} // namespace

void LibraryLoad()
{
    try {
        auto& app = kobri::ui::Application::instance();
        app.createForm(F_PesquisaGlobal);
        app.createForm(F_PesquisaGlobal2);
        app.createForm(F_PesquisaGlobal5);
        app.createForm(F_PesquisaGlobal5Report);
        app.createForm(F_Erro);
        DataModule_Library = new TDataModule_Library(&app);
        // The short date format "dd/mm/yyyy" is the one kobri::db::formatShortDate and the date edits use.
        installedQtTranslation = kobri::ui::installQtPortuguese().release();
        stage = Stage::Loaded;
    } catch (const std::exception& e) {
        // Kept so requireLoaded can report why loading failed; the stage stays NotLoaded.
        loadFailure() = kobri::messageOf(e);
        throw;
    }
}

void requireLoaded()
{
    switch (stage) {
    case Stage::Loaded:
        return;
    case Stage::Released:
        throw kobri::Error(QStringLiteral("A biblioteca já foi encerrada (LibExit) e não atende mais chamadas."));
    case Stage::NotLoaded:
        break;
    }
    throw kobri::Error(QStringLiteral("A biblioteca não foi carregada: %1").arg(loadFailure()));
}

void DBSync(kobri::db::Handle handle)
{
    requireLoaded();
    auto& app = kobri::ui::Application::instance();
    app.ensureHiddenWindow();
    app.setExceptionHandler([](const std::exception& e) { F_Erro->Translate(nullptr, e); });
    kobri::db::StatementWatch::setObserver(&kobri::ui::StatementProgress::instance());
    kobri::db::Database* db = DataModule_Library->Database1;
    // Any earlier connection is closed before the host's handle is attached.
    db->close();
    db->attach(handle);
    const QString params = CarregarParametrosSessao();
    // The parameters are read while attached to the host handle; the database is then attached to
    // 0 while the parameter text is set, and attached to the handle again.
    db->attach(0);
    db->setParamsText(params);
    db->attach(handle);
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(languageNumber(db->paramValue(QStringLiteral("LANGUAGE"))));
}

void LibExit()
{
    kobri::ui::Application::instance().setExceptionHandler({});
    kobri::db::StatementWatch::setObserver(nullptr);
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_Erro);
    release(DataModule_Library);
    delete std::exchange(installedQtTranslation, nullptr);
    stage = Stage::Released;
}

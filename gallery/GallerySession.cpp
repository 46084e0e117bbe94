/*
 * Opens the demo database under the connection name "galeria" and registers it with the library's
 * session. It then loads the library, syncs it to that handle and sets company 1. release undoes
 * this in reverse and runs from the destructor and from a failed constructor.
 */
#include "GallerySession.h"

#include "HostDatabase.h"
#include "core/Error.h"
#include "host/DataModule_Library.h"
#include "plugin/Library.h"
#include "ui/Application.h"

#include <QFileInfo>

namespace {
const QString connectionName = QStringLiteral("galeria");
}

GallerySession::GallerySession(const QString& path, const QString& user) : m_path(path), m_user(user)
{
    // The file must already exist; the message names the init-db command that creates it.
    if (!QFileInfo(path).isFile())
        throw kobri::Error(
            QStringLiteral("Banco de dados não encontrado: %1 (crie-o com: kobri init-db --db %1)").arg(path));
    kobri::hostdb::open(path, user, connectionName, false);
    try {
        m_handle = kobri::db::Session::instance().registerConnection(connectionName);
        LibraryLoad();
        DBSync(m_handle);
        DataModule_Library->SetEmpresa(1); // as the host's login sets the session's company
    } catch (...) {
        release();
        throw;
    }
}

GallerySession::~GallerySession()
{
    release();
}

QSqlDatabase GallerySession::connection() const
{
    return QSqlDatabase::database(connectionName, false);
}

void GallerySession::release()
{
    if (DataModule_Library)
        LibExit();
    kobri::ui::Application::instance().releaseOwnedForms();
    if (m_handle)
        kobri::db::Session::instance().unregisterConnection(m_handle);
    // The connection is closed before its name is removed.
    QSqlDatabase::database(connectionName, false).close();
    QSqlDatabase::removeDatabase(connectionName);
}

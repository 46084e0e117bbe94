#pragma once

#include "db/Session.h"

#include <QSqlDatabase>
#include <QString>

/**
 * @brief The demo database opened as the host opens it, with the library loaded and attached to it as the
 * host leaves it after loading the plug-in and calling DBSync: the shared search dialogs and the error dialog
 * exist and the error dialog handles the errors of the library's windows. The session works in company 1.
 */
class GallerySession {
public:
    /// @throws kobri::Error when the file does not exist or the library cannot attach to it.
    GallerySession(const QString& path, const QString& user);
    /// Releases the library (LibExit and the forms it still owns); the connection is closed last.
    ~GallerySession();
    GallerySession(const GallerySession&) = delete;
    GallerySession& operator=(const GallerySession&) = delete;

    const QString& path() const { return m_path; }
    const QString& user() const { return m_user; }
    /// The host's own connection, for demo rows the library's components read.
    QSqlDatabase connection() const;

private:
    void release();

    QString m_path;
    QString m_user;
    kobri::db::Handle m_handle = 0;
};

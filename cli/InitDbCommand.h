#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QTextStream;

namespace kobri::hostdb {

/// The arguments of `kobri init-db`, read and checked before anything is written.
class InitDbCommand {
public:
    /// @returns an empty text when the arguments are valid, else the message for the user.
    QString parse(const QStringList& args);

    const QString& path() const { return m_path; }
    int scale() const { return m_scale; }
    bool empty() const { return m_empty; }
    /// On a server: replace the host's schemas the database already holds.
    bool replace() const { return m_replace; }
    const QDate& today() const { return m_today; }

    /// The usage line, shown with a refused argument.
    static QString usage();
    /// The usage line, what the command does and one line per option.
    static QString help();

private:
    QString readValue(const QStringList& args, qsizetype& i);

    QString m_path;
    int m_scale = 1;
    bool m_empty = false;
    bool m_replace = false;
    QDate m_today;
};

/**
 * @brief `kobri init-db --db PATH|URI [--scale N] [--empty] [--hoje DD/MM/YYYY]`: builds a new database file, or
 * replaces the host database on the PostgreSQL server a postgresql:// URI names (see DatabaseAddress).
 * @p args are the arguments after the command name (a leading "init-db" is skipped). The file is built
 * under a temporary name and renamed at the end, so a failure never leaves a partial file; an existing
 * file is refused. On the server the schemas are replaced, then filled in one transaction (a failure there leaves the
 * reference rows only). The role password comes from the environment
 * variable KOBRI_ROLE_PASSWORD when set; @p serverPassword gives the server account's password, asked only for a URI.
 * @returns 0 on success; 2 for bad arguments or an existing file; 1 when building failed.
 */
int initDbCommand(const QStringList& args, QTextStream& out, QTextStream& err,
                  const std::function<QString()>& serverPassword = {});

} // namespace kobri::hostdb

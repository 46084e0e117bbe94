#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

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

} // namespace kobri::hostdb

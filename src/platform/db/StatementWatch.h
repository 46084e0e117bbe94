#pragma once

#include "db/Connection.h"

#include <QString>
#include <exception>

namespace kobri::db {

/**
 * @brief A statement stopped on request (the user's "Cancelar", the command line's Ctrl-C). Not an error: the
 * screen that started the search keeps what it showed, and the connection stays usable.
 */
class StatementCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "Consulta cancelada."; }
    /// What the screens and the command line say after a cancel.
    static QString text() { return QStringLiteral("Consulta cancelada."); }
};

/**
 * @brief Whoever follows the statements of the library while they run: the screens' progress window, the command
 * line's signals. Installed once from above; the database layer only reports to it and asks it.
 */
class StatementObserver {
public:
    virtual ~StatementObserver() = default;
    /// A statement starts; @p activity says what runs, in the user's words.
    virtual void statementStarted(const QString& activity) = 0;
    /// Called from inside the engine at short intervals while the statement runs (see Heartbeat).
    virtual void statementRunning() = 0;
    /// Whether the statement is to be stopped; asked after each statementRunning() and before a statement starts.
    virtual bool cancelRequested() const = 0;
    /// The statement ended, however.
    virtual void statementFinished() = 0;
};

/**
 * @brief The one place where the library's statements meet their observer: every statement of a Query runs
 * through run(), which hands the engine a pulse that reports to the observer and stops the statement when the
 * observer asks. Without an observer the statements run as they are.
 */
class StatementWatch {
public:
    /// Installs the observer (nullptr removes it). The caller keeps it alive while installed.
    static void setObserver(StatementObserver* observer);
    static StatementObserver* observer();
    /// Whether a followed statement is running now: its windows take no input meanwhile (for drivers of the windows).
    static bool running();

    /// What the statements started while it lives do ("Consultando romaneios…"); the general text otherwise.
    class Activity {
    public:
        explicit Activity(const QString& text);
        ~Activity();
        Activity(const Activity&) = delete;
        Activity& operator=(const Activity&) = delete;

    private:
        QString m_previous;
    };
    static QString activity();
    /// The text of a statement no screen named.
    static QString generalActivity() { return QStringLiteral("Consultando o banco de dados…"); }

    /**
     * Runs one call of the statement on @p connection, followed by the observer.
     * @throws StatementCancelled when the observer asked to stop it; DbError for the engine's errors, and when another
     * statement is still running (one started from inside the wait of the first).
     */
    static ResultSet run(Connection& connection, const ParsedSql& sql, const std::vector<ParamValue>& values);
};

} // namespace kobri::db

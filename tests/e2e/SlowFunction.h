#pragma once

#include "PluginSession.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

class QWidget;

/**
 * @brief A server function of the host database, slow while the fixture lives: each call takes 20 ms, so that a
 * statement that calls it for every row runs for seconds, and gives 0; when asked, it fails once the statement has
 * run for 0.8 s.
 */
class SlowFunction {
public:
    enum Kind { Slow, FailsMidway };

    /// A function of one argument: its name and argument type on the server (schema.name), its name in the file.
    struct Signature {
        QString serverName;
        QString argumentType;
        QString returnType;
        QString fileName;
    };

    SlowFunction(PluginSession& session, const Signature& function, Kind kind);
    ~SlowFunction() { restore(); }
    SlowFunction(const SlowFunction&) = delete;
    SlowFunction& operator=(const SlowFunction&) = delete;

    /// The function as it was, at once.
    void restore();

private:
    struct FileState {
        bool failsMidway = false;
        QElapsedTimer since;
    };

    sqlite3* handle() const;
    void exec(const QString& sql) const;
    QString fastName() const;
    void replaceOnServer(bool failsMidway);
    void replaceOnFile(bool failsMidway);
    static void slowValue(sqlite3_context* context, int, sqlite3_value**);

    PluginSession& m_session;
    Signature m_function;
    FileState m_state;
    bool m_restored = false;
};

/// What the order value of the consultation does while the fixture lives: a year's search runs for minutes.
class SlowOrders : public SlowFunction {
public:
    SlowOrders(PluginSession& session, Kind kind);
};

/// Runs @p action on the progress window once it shows during the statement that @p start begins.
/// @returns whether it showed
bool whileProgressShows(const std::function<void()>& start, const std::function<void(QWidget*)>& action);

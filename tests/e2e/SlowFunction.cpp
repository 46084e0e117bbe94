/*
 * Replaces a host database function with a slow version while a SlowFunction lives, and puts the
 * original back in restore() or the destructor. On a server engine the original is renamed with a
 * _rapido suffix and a plpgsql function that sleeps 20 ms per call takes its name; on the SQLite
 * file a C callback is registered under the file name, reading its flag and clock from m_state.
 * whileProgressShows polls every 10 ms for the progress window and hands it once to an action
 * while the statement it starts runs.
 */
#include "SlowFunction.h"

#include "HostSession.h"
#include "ServerFunctions.h"
#include "UserSteps.h"
#include "db/sqlite/SqliteConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <sqlite3.h>

namespace {
constexpr const char* Failure = "ORA-20001: falha no meio da consulta";
/// A few thousand steps of the engine's machine.
constexpr const char* SomeSteps =
    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000) SELECT count(*) FROM c";
} // namespace

// The Kind only decides whether the replacement fails midway; the engine in use decides which
// replacement is built.
SlowFunction::SlowFunction(PluginSession& session, const Signature& function, Kind kind)
    : m_session(session), m_function(function)
{
    if (testengine::onServer())
        replaceOnServer(kind == FailsMidway);
    else
        replaceOnFile(kind == FailsMidway);
}

void SlowFunction::restore()
{
    // Runs at most once, so an explicit call followed by the destructor does not drop or rename
    // twice.
    if (m_restored)
        return;
    m_restored = true;
    if (testengine::onServer()) {
        // The slow function is dropped first so the renamed original can take its name back;
        // section(u'.', 1) strips the schema for RENAME TO, e.g. kobri_ven.valor_pedido_rapido
        // becomes valor_pedido.
        exec(QStringLiteral("DROP FUNCTION %1(%2)").arg(m_function.serverName, m_function.argumentType));
        exec(QStringLiteral("ALTER FUNCTION %1(%2) RENAME TO %3")
                 .arg(fastName(), m_function.argumentType, m_function.serverName.section(u'.', 1)));
    } else {
        // The server functions come back whole, with a session of their own: the host's company is set again.
        kobri::hostdb::installServerFunctions(handle(), QStringLiteral("kobri"));
        setCurrentCompany(m_session.handle(), 1);
    }
}

sqlite3* SlowFunction::handle() const
{
    return kobri::db::sqliteHandle(m_session.database());
}

void SlowFunction::exec(const QString& sql) const
{
    QSqlQuery q(m_session.database());
    ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
}

QString SlowFunction::fastName() const
{
    return m_function.serverName + QStringLiteral("_rapido");
}

void SlowFunction::replaceOnServer(bool failsMidway)
{
    exec(QStringLiteral("ALTER FUNCTION %1(%2) RENAME TO %3")
             .arg(m_function.serverName, m_function.argumentType, fastName().section(u'.', 1)));
    // Keeps the name and argument type, so the consultation calls it unchanged; the 800 ms count
    // from statement_timestamp(), so each statement gets its own clock, and at 20 ms a call the
    // failure comes after about 40 calls.
    exec(QStringLiteral("CREATE FUNCTION %1(valor %2) RETURNS %3 LANGUAGE plpgsql "
                        "AS $$ BEGIN PERFORM pg_sleep(0.02); "
                        "IF %4 AND clock_timestamp() - statement_timestamp() > interval '800 milliseconds' THEN "
                        "RAISE EXCEPTION '%5'; END IF; RETURN 0; END $$")
             .arg(m_function.serverName, m_function.argumentType, m_function.returnType,
                  failsMidway ? QStringLiteral("true") : QStringLiteral("false"), QLatin1String(Failure)));
}

void SlowFunction::replaceOnFile(bool failsMidway)
{
    m_state.failsMidway = failsMidway;
    // The address of m_state is the callback's user data, so slowValue reads this object's flag
    // and clock.
    ASSERT_EQ(sqlite3_create_function_v2(handle(), m_function.fileName.toUtf8().constData(), 1, SQLITE_UTF8, &m_state,
                                         &SlowFunction::slowValue, nullptr, nullptr, nullptr),
              SQLITE_OK);
}

// The call works for its 20 ms in the engine's own steps, as a long statement does, so that the engine hands control
// back meanwhile and stops when asked: asleep, it would do neither.
void SlowFunction::slowValue(sqlite3_context* context, int, sqlite3_value**)
{
    auto* state = static_cast<FileState*>(sqlite3_user_data(context));
    // The clock starts on the first call and is never reset, so on the file the 800 ms count from
    // the first call in this object's life, not from each statement's start.
    if (!state->since.isValid())
        state->since.start();
    QElapsedTimer call;
    call.start();
    while (call.elapsed() < 20) {
        // Runs SomeSteps on the same connection; any status other than SQLITE_OK, such as
        // SQLITE_INTERRUPT when the statement is interrupted, becomes the function's error.
        const int status = sqlite3_exec(sqlite3_context_db_handle(context), SomeSteps, nullptr, nullptr, nullptr);
        if (status != SQLITE_OK) {
            sqlite3_result_error_code(context, status); // stopped
            return;
        }
    }
    // Calls give 0 until 800 ms have passed since the first; at 20 ms a call that is about the
    // 41st call.
    if (state->failsMidway && state->since.elapsed() > 800)
        sqlite3_result_error(context, Failure, -1);
    else
        sqlite3_result_int(context, 0);
}

SlowOrders::SlowOrders(PluginSession& session, Kind kind)
    : SlowFunction(session,
                   {QStringLiteral("kobri_ven.valor_pedido"), QStringLiteral("numeric"), QStringLiteral("numeric"),
                    QStringLiteral("KOBRI_VEN__VALOR_PEDIDO")},
                   kind)
{
}

bool whileProgressShows(const std::function<void()>& start, const std::function<void(QWidget*)>& action)
{
    bool shown = false;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* progress = topLevelWindow(QStringLiteral("F_Progresso"));
        // The shown flag makes the action run only on the first tick that finds the progress
        // window, even while it stays open over later ticks.
        if (!progress || shown)
            return;
        shown = true;
        action(progress);
    });
    watcher.start();
    // start() runs synchronously, so the watcher fires only from event loops entered during it and
    // stops when it leaves scope on return.
    start();
    return shown;
}

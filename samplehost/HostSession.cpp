/*
 * Runs the host's set-up statements on the connection registered under a session handle: the
 * session-table rows describing the connection, and the call that selects the current company.
 * Each statement goes through run(), which turns any std::exception into a kobri::Error carrying
 * the caller's message.
 */
#include "HostSession.h"

#include "core/Error.h"
#include "db/Connection.h"

namespace {

/// Runs an Oracle statement through the database layer, on whichever engine the session's connection reaches.
void run(kobri::db::Handle session, const QString& sql, const std::vector<kobri::db::ParamValue>& values,
         const QString& failure)
{
    try {
        kobri::db::Session::instance().statementConnection(session)->run(kobri::db::parseParams(sql), values);
    } catch (const std::exception& e) {
        // The caller's text has a %1 that receives the underlying message.
        throw kobri::Error(failure.arg(kobri::messageOf(e)));
    }
}

} // namespace

void leaveSessionParameters(kobri::db::Handle session, const QString& serverName, const QString& user)
{
    using kobri::db::ParamType;
    const QList<std::pair<QString, QString>> params = {{QStringLiteral("SERVER NAME"), serverName},
                                                       {QStringLiteral("USER NAME"), user},
                                                       {QStringLiteral("LANGUAGE"), QStringLiteral("1")},
                                                       {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")}};
    const QString failure = QStringLiteral("Não foi possível gravar a sessão: %1");
    // Old "*BDE*" rows are deleted first, so running again replaces the four rows instead of
    // adding copies.
    run(session, QStringLiteral("DELETE FROM kobri.kobri_session WHERE name LIKE '*BDE*%'"), {}, failure);
    // Example: i = 2 inserts name "*BDE*LANGUAGE", n_value 3 and c_value "1".
    for (qsizetype i = 0; i < params.size(); ++i)
        run(session,
            QStringLiteral(
                "INSERT INTO kobri.kobri_session (name, n_value, c_value) VALUES (:name, :n_value, :c_value)"),
            {{ParamType::Text, QStringLiteral("*BDE*") + params[i].first},
             {ParamType::Integer, int(i + 1)},
             {ParamType::Text, params[i].second}},
            failure);
}

void setCurrentCompany(kobri::db::Handle session, int company)
{
    // The company goes to the package procedure as an integer bind, inside an anonymous block.
    run(session, QStringLiteral("BEGIN KOBRI.PKG_KOBRI.SET_EMPRESA(:empresa); END;"),
        {{kobri::db::ParamType::Integer, company}}, QStringLiteral("Não foi possível definir a empresa: %1"));
}

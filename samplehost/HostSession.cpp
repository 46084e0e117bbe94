#include "HostSession.h"

#include "core/Error.h"

#include <QSqlError>
#include <QSqlQuery>

void leaveSessionParameters(QSqlDatabase& db, const QString& serverName, const QString& user)
{
    const QList<std::pair<QString, QString>> params = {{QStringLiteral("SERVER NAME"), serverName},
                                                       {QStringLiteral("USER NAME"), user},
                                                       {QStringLiteral("LANGUAGE"), QStringLiteral("1")},
                                                       {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")}};
    QSqlQuery q(db);
    q.exec(QStringLiteral("DELETE FROM KOBRI__KOBRI_SESSION WHERE NAME LIKE '*BDE*%'"));
    q.prepare(QStringLiteral("INSERT INTO KOBRI__KOBRI_SESSION (NAME, N_VALUE, C_VALUE) VALUES (?, ?, ?)"));
    for (qsizetype i = 0; i < params.size(); ++i) {
        q.addBindValue(QStringLiteral("*BDE*") + params[i].first);
        q.addBindValue(int(i + 1));
        q.addBindValue(params[i].second);
        if (!q.exec())
            throw kobri::Error(QStringLiteral("Não foi possível gravar a sessão: %1").arg(q.lastError().text()));
    }
}

void setCurrentCompany(QSqlDatabase& db, int company)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT KOBRI__PKG_KOBRI__SET_EMPRESA(?)"));
    q.addBindValue(company);
    if (!q.exec())
        throw kobri::Error(QStringLiteral("Não foi possível definir a empresa: %1").arg(q.lastError().text()));
}

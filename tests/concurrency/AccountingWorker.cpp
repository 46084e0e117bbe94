// One desktop of the concurrency test: on the server database given, under the server's account, it records
// inconsistencies and clears them through the accounting path N times, checking at each round that its screen lists
// exactly its own rows and that nothing of them is left, and runs the load consultation, checking its load count.
//   accounting_worker URI WORKER ROUNDS LOADS
// Prints "rodadas N" and exits 0, or prints what went wrong on stderr and exits 1.
#include "ModalAnswer.h"
#include "TestServer.h"
#include "core/Error.h"
#include "db/DateTime.h"
#include "db/Query.h"
#include "db/Session.h"
#include "errors/AccountingPath.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "loads/LoadQuery.h"
#include "plugin/Library.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "%s\n", what.toUtf8().constData());
    std::exit(1);
}

QSet<QString> recordOwnRows(const QSqlDatabase& db, const QString& prefix)
{
    QSet<QString> keys;
    for (int k = 0; k < 3; ++k) {
        const QString key = prefix + QString::number(k);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO kobri_fis.inconsistencia_pendente (usuario, codigo_empresa, data, chave, "
                                 "especie, documento, descricao_erro) VALUES ('kobri', 1, '2024-03-05', ?, 'NFE', ?, "
                                 "'Conta inexistente')"));
        q.addBindValue(key);
        q.addBindValue(key);
        if (!q.exec())
            fail(q.lastError().text());
        keys << key;
    }
    return keys;
}

int sessionRows(const QSqlDatabase& db, const QString& view)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM ") + view) || !q.next())
        fail(q.lastError().text());
    return q.value(0).toInt();
}

/// The keys the screen lists, read from its query while it shows; then the user leaves it.
QSet<QString> keysOnTheScreen()
{
    QSet<QString> shown;
    whenModalShows([&shown](QWidget* modal) {
        auto* screen = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(modal);
        if (!screen)
            fail(QStringLiteral("outra janela modal: ") + modal->windowTitle());
        kobri::db::Query& q = *screen->Q_Inconsistencia;
        for (q.first(); !q.eof(); q.next())
            shown << q.fieldByName(QStringLiteral("CHAVE")).asString();
        screen->B_Sair->click();
    });
    ProcessarContabilizacaoOnline(kobri::Error(QStringLiteral("ORA-20001: CTB_ONLINE: lançamento não contabilizado")));
    return shown;
}

int consultedLoads()
{
    kobri::loads::LoadFilter filter;
    filter.codigoEmpresa = 1;
    filter.dataInicial = kobri::db::toOleDate(QDate(2026, 3, 1));
    filter.dataFinal = kobri::db::toOleDate(QDate(2026, 3, 31));
    kobri::loads::LoadQuery loads;
    loads.open(filter);
    return loads.query().recordCount();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 5)
        fail(QStringLiteral("uso: accounting_worker URI WORKER ROUNDS LOADS"));
    const QString database = QUrl(QString::fromLocal8Bit(argv[1])).path().mid(1);
    const QString worker = QString::fromLocal8Bit(argv[2]);
    const int rounds = std::atoi(argv[3]);
    const int loads = std::atoi(argv[4]);

    const QSqlDatabase db = testserver::openDatabase(QStringLiteral("desktop"), database);
    if (!db.isOpen())
        fail(db.lastError().text());
    kobri::ui::setMessageAnswerer([](const QString& text, kobri::ui::MsgKind, int) -> int {
        fail(QStringLiteral("mensagem: ") + text);
    });
    LibraryLoad();
    DBSync(kobri::db::Session::instance().registerConnection(QStringLiteral("desktop")));
    try {
        for (int round = 0; round < rounds; ++round) {
            const QString where = QStringLiteral("desktop %1, round %2: ").arg(worker).arg(round);
            const QSet<QString> own = recordOwnRows(db, QStringLiteral("%1-%2-").arg(worker).arg(round));
            const QSet<QString> shown = keysOnTheScreen();
            if (shown != own)
                fail(where + QStringLiteral("the screen listed %1 instead of %2")
                                 .arg(QStringList(shown.values()).join(u','), QStringList(own.values()).join(u',')));
            if (sessionRows(db, QStringLiteral("kobri_fis.inconsistencia_pendente")) != 0 ||
                sessionRows(db, QStringLiteral("kobri_fis.inconsistencia_contabilizacao")) != 0)
                fail(where + QStringLiteral("rows left after clearing"));
            if (const int n = consultedLoads(); n != loads)
                fail(where + QStringLiteral("the consultation gave %1 loads instead of %2").arg(n).arg(loads));
        }
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
    }
    LibExit();
    std::printf("rodadas %d\n", rounds);
    return 0;
}

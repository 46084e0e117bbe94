/*
 * Gallery entries for the error dialog F_Erro. One opens a query on a table that does not exist
 * and passes the exception to Translate, then returns the technical message. The other two insert
 * demo inconsistencies for the session's user and then hand Translate an ORA-20001 CTB_ONLINE
 * error. With the preview, an application-wide event filter prints the report of
 * TF_ProcessarContabilizacaoInconsistencia to the screen once that screen shows.
 */
#include "ErrorEntries.h"

#include "GallerySession.h"
#include "core/Error.h"
#include "db/Query.h"
#include "errors/TF_Erro.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "host/SharedForms.h"
#include "report/Report.h"
#include "ui/Application.h"

#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <optional>

namespace {

const QString section = QStringLiteral("Erros");

struct DemoInconsistency {
    QString key;
    QString kind;
    QString document;
    QString description;
};

// The third description repeats its sentence six times, which makes it much longer than 250
// characters.
const DemoInconsistency demoInconsistencies[] = {
    {QStringLiteral("7001"), QStringLiteral("NFE"), QStringLiteral("NF 000123"),
     QStringLiteral("Conta contábil 1.1.2.01 inexistente no plano de contas da empresa.")},
    {QStringLiteral("7002"), QStringLiteral("CTE"), QStringLiteral("CT 004501"),
     QStringLiteral("Centro de custo obrigatório para a conta 4.1.01 (despesas com fretes).")},
    {QStringLiteral("7003"), QStringLiteral("NFS"), QStringLiteral("NF 000124"),
     QStringLiteral("Histórico padrão não cadastrado para o evento de venda. ").repeated(6) +
         QStringLiteral("A grade mostra os primeiros 250 caracteres; o relatório, o texto inteiro.")},
};

/// What the online accounting would have found for the session's user, waiting for grava_inconsistencia.
void leaveDemoInconsistencies(const GallerySession& session)
{
    QSqlQuery q(session.connection());
    q.prepare(QStringLiteral("INSERT INTO KOBRI_FIS__INCONSISTENCIA_PENDENTE "
                             "(USUARIO, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                             "VALUES (?, 1, ?, ?, ?, ?, ?)"));
    // The DATA column gets the current day at midnight, as ISO text.
    const QString today = QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    for (const DemoInconsistency& i : demoInconsistencies) {
        // The values follow the placeholders in order. CODIGO_EMPRESA is fixed at 1, the company
        // the session works in.
        for (const QString& value : {session.user(), today, i.key, i.kind, i.document, i.description})
            q.addBindValue(value);
        // The first failed insert throws; rows inserted before it are not removed here.
        if (!q.exec())
            throw kobri::Error(QStringLiteral("Não foi possível gravar as inconsistências de demonstração: %1")
                                   .arg(q.lastError().text()));
    }
}

/// While it lives, opens the report's preview over the inconsistency screen as soon as the screen shows.
class PreviewOnShow : public QObject {
public:
    // Filtering on the application instance sees the events of every object; Qt drops the filter
    // when this object is destroyed.
    PreviewOnShow() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* screen = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(watched);
        // Printing is deferred to the next event-loop pass so the screen finishes showing first.
        // With the screen as the timer's context, the call is dropped if the screen is destroyed
        // before then.
        if (screen && event->type() == QEvent::Show)
            QTimer::singleShot(0, screen, [screen] {
                kobri::ui::guarded([screen] {
                    screen->Relatorio->setDevice(kobri::report::OutputDevice::Screen);
                    screen->Relatorio->print();
                });
            });
        // Returning false lets the show event still reach the screen.
        return false;
    }
};

QString runAccountingPath(const GallerySession& session, bool withPreview)
{
    leaveDemoInconsistencies(session);
    // The filter exists only when asked for and only until this function returns.
    std::optional<PreviewOnShow> preview;
    if (withPreview)
        preview.emplace();
    F_Erro->Translate(nullptr, kobri::Error(QStringLiteral("ORA-20001: CTB_ONLINE: lançamento contábil não efetuado")));
    return QStringLiteral("Inconsistências gravadas, mostradas e apagadas.");
}

/// A real error of the library's query layer, handed to the error dialog as the application's handler does.
QString translateDatabaseError()
{
    kobri::db::Query query;
    query.setSqlText(QStringLiteral("select * from kobri_ven.tabela_inexistente"));
    try {
        // The table does not exist, so open is expected to throw; the catch passes that exception
        // on as the application's handler would.
        query.open();
    } catch (const std::exception& e) {
        F_Erro->Translate(nullptr, e);
        return QStringLiteral("Mensagem técnica: ") + F_Erro->sMensagemTecnica;
    }
    // Reached only if the statement unexpectedly ran.
    return QStringLiteral("A instrução não falhou.");
}

} // namespace

QList<GalleryEntry> errorEntries(const GallerySession& session)
{
    return {
        {QStringLiteral("erro"), section, QStringLiteral("TF_Erro — erro de banco de dados com o texto legível"),
         [](QWidget*) { return translateDatabaseError(); }},
        {QStringLiteral("inconsistencias"), section, QStringLiteral("Inconsistências contábeis (erro na contabilização)"),
         [&session](QWidget*) { return runAccountingPath(session, false); }},
        {QStringLiteral("inconsistencias-relatorio"), section,
         QStringLiteral("Inconsistências contábeis com a visualização do relatório"),
         [&session](QWidget*) { return runAccountingPath(session, true); }},
    };
}

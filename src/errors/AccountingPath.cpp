/*
 * Handles a failed online accounting posting in four steps that always run in this order. A
 * database block records the inconsistencies. The inconsistency screen is created, and it is shown
 * modally only when its query returns rows. The screen is then released and a second block clears
 * the recorded rows. An exception from the screen step is held in an exception_ptr so that release
 * and clearing still run, and it is rethrown at the end.
 */
#include "errors/AccountingPath.h"

#include "db/Query.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "ui/Application.h"

namespace {
void executeBlock(const QString& block)
{
    kobri::db::Query q;
    q.setSql({block});
    q.execSql();
}

void showInconsistencies()
{
    kobri::ui::Application::instance().createForm(F_ProcessarContabilizacaoInconsistencia);
    kobri::db::Query* query = F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
    query->close();
    // Closing before opening makes the query run again, so it sees the rows the first block just
    // recorded.
    query->open();
    if (!query->isEmpty())
        F_ProcessarContabilizacaoInconsistencia->exec();
}

void releaseScreen()
{
    if (F_ProcessarContabilizacaoInconsistencia)
        F_ProcessarContabilizacaoInconsistencia->deleteLater();
    F_ProcessarContabilizacaoInconsistencia = nullptr;
}
} // namespace

void ProcessarContabilizacaoOnline(const std::exception&)
{
    executeBlock(QStringLiteral("BEGIN") +
                 QStringLiteral("  KOBRI_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
                 QStringLiteral("END;"));
    // The global is reset before the screen is created, so releaseScreen only ever deletes a
    // screen created by this call.
    F_ProcessarContabilizacaoInconsistencia = nullptr;
    std::exception_ptr screenFailure;
    try {
        showInconsistencies();
    } catch (...) {
        screenFailure = std::current_exception();
    }
    releaseScreen();
    executeBlock(QStringLiteral("BEGIN") +
                 QStringLiteral("  KOBRI_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
                 QStringLiteral("  DELETE KOBRI_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
    if (screenFailure)
        std::rethrow_exception(screenFailure);
}

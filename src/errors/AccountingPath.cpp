#include "errors/AccountingPath.h"

#include "db/Query.h"

namespace {
void executeBlock(const QString& block)
{
    kobri::db::Query q;
    q.setSql({block});
    q.execSql();
}
} // namespace

void ProcessarContabilizacaoOnline(const std::exception&)
{
    executeBlock(QStringLiteral("BEGIN") + QStringLiteral("  KOBRI_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;")
                 + QStringLiteral("END;"));
    executeBlock(QStringLiteral("BEGIN") + QStringLiteral("  KOBRI_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
                 + QStringLiteral("  DELETE KOBRI_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
}

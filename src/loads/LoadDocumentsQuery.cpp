/*
 * Runs the statement listing one load's outgoing invoices and freight bills: the SQL is set once,
 * and each open rebinds the load number, reruns it and sets the amount formats of four fields. It
 * also picks the loading-order column's caption and width from one configuration value.
 */
#include "loads/LoadDocumentsQuery.h"

#include "host/SharedRoutines.h"
#include "loads/LoadQuery.h"
#include "loads/LoadStatements.h"

namespace kobri::loads
{

LoadDocumentsQuery::LoadDocumentsQuery()
{
    m_query.setSql(LoadStatements::qrNotaSaida());
}

void LoadDocumentsQuery::open(double sequencialRomaneio)
{
    // Closed before the parameter is set, so a second open runs with the new load number.
    m_query.close();
    m_query.setFloat(QStringLiteral("SEQUENCIAL_ROMANEIO"), sequencialRomaneio);
    m_query.open();
    setDisplayFormats();
}

OrderColumnLook LoadDocumentsQuery::orderColumnLook(const QVariant& ordemCarregamentoRomaneio)
{
    bool number = false;
    // Null and non-numeric values both give "Ordem Embarque"; only a value reading as exactly 1
    // gives "Ordem Carregamento".
    const double value = ordemCarregamentoRomaneio.isNull() ? 0 : ordemCarregamentoRomaneio.toDouble(&number);
    if (number && value == 1)
        return {QStringLiteral("Ordem Carregamento"), 100};
    return {QStringLiteral("Ordem Embarque"), 70};
}

OrderColumnLook LoadDocumentsQuery::configuredOrderColumnLook()
{
    return orderColumnLook(GetValorConfig(QStringLiteral("ORDEM_CARREGAMENTO_ROMANEIO")));
}

void LoadDocumentsQuery::setDisplayFormats()
{
    for (const char* field : {"VALOR_TOTAL", "TOTAL_PRODUTOS", "CTE_VALOR_TOTAL", "VALOR_TOTAL_CTE"})
        m_query.setDisplayFormat(QString::fromLatin1(field), LoadQuery::amountFormat());
}

} // namespace kobri::loads

#include "loads/LoadQuery.h"

#include "host/SharedRoutines.h"
#include "loads/LoadStatements.h"

namespace kobri::loads
{

LoadQuery::LoadQuery()
{
    m_query.setSql(LoadStatements::qrRomaneio());
    m_query.beforeOpen = [this](db::Query& q) { bind(q); };
    m_query.afterOpen = [](db::Query& q) { setDisplayFormats(q); };
}

void LoadQuery::open()
{
    m_query.close();
    m_query.open();
}

bool LoadQuery::search(QWidget* editorInicial, QWidget* editorFinal)
{
    if (!ValidarPeriodo(editorInicial, editorFinal, m_filter.dataInicial, m_filter.dataFinal)) {
        m_query.close();
        return false;
    }
    m_query.refresh();
    return true;
}

const QString& LoadQuery::amountFormat()
{
    static const QString format = QStringLiteral("#,###,###,##0.00");
    return format;
}

const QString& LoadQuery::costFormat()
{
    static const QString format = QStringLiteral("#,###,###,##0.000");
    return format;
}

void LoadQuery::bind(db::Query& q) const
{
    q.setFloat(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), m_filter.sequencialTransportadora);
    q.setDateTime(QStringLiteral("DATA_INICIAL"), m_filter.dataInicial);
    q.setDateTime(QStringLiteral("DATA_FINAL"), m_filter.dataFinal);
    q.setFloat(QStringLiteral("CODIGO_EMPRESA"), m_filter.codigoEmpresa);
    q.setFloat(QStringLiteral("CODIGO_VEICULO"), m_filter.codigoVeiculo);
}

void LoadQuery::setDisplayFormats(db::Query& q)
{
    for (const char* field :
         {"CAPACIDADE_CARGA", "PESO_BRUTO", "VALOR_CARGA", "VALOR_FRETE", "VALOR_PAGO_CTE", "DIFERENCA"})
        q.setDisplayFormat(QString::fromLatin1(field), amountFormat());
    for (const char* field : {"CUSTO_FRETE", "CUSTO_FRETE_TON"})
        q.setDisplayFormat(QString::fromLatin1(field), costFormat());
}

} // namespace kobri::loads

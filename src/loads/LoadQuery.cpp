/*
 * Wraps one db::Query whose statement is set once, in the constructor. open and refresh both bind
 * the five filter parameters before running it and set the display formats again afterwards. open
 * closes the dataset first. refresh reruns the statement over the rows already there. The two
 * format strings are function-local statics, built on first use and shared by every instance.
 */
#include "loads/LoadQuery.h"

#include "loads/LoadStatements.h"

namespace kobri::loads
{

LoadQuery::LoadQuery()
{
    m_query.setSql(LoadStatements::qrRomaneio());
}

void LoadQuery::open(const LoadFilter& filter)
{
    m_query.close();
    bind(filter);
    m_query.open();
    setDisplayFormats();
}

void LoadQuery::refresh(const LoadFilter& filter)
{
    bind(filter);
    m_query.refresh();
    setDisplayFormats();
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

void LoadQuery::bind(const LoadFilter& filter)
{
    m_query.setFloat(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), filter.sequencialTransportadora);
    m_query.setDateTime(QStringLiteral("DATA_INICIAL"), filter.dataInicial);
    m_query.setDateTime(QStringLiteral("DATA_FINAL"), filter.dataFinal);
    m_query.setFloat(QStringLiteral("CODIGO_EMPRESA"), filter.codigoEmpresa);
    m_query.setFloat(QStringLiteral("CODIGO_VEICULO"), filter.codigoVeiculo);
}

void LoadQuery::setDisplayFormats()
{
    // Set after every open and refresh, by field name. The amounts and weights get two decimals;
    // the two freight cost fields get three.
    for (const char* field :
         {"CAPACIDADE_CARGA", "PESO_BRUTO", "VALOR_CARGA", "VALOR_FRETE", "VALOR_PAGO_CTE", "DIFERENCA"})
        m_query.setDisplayFormat(QString::fromLatin1(field), amountFormat());
    for (const char* field : {"CUSTO_FRETE", "CUSTO_FRETE_TON"})
        m_query.setDisplayFormat(QString::fromLatin1(field), costFormat());
}

} // namespace kobri::loads

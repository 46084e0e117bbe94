/*
 * Looks up the distinct collection kinds of the receivable titles linked to one freight invoice,
 * using a query built for each call against "Data_Base". It returns the kind on the first row
 * read, or "AV" when the invoice has no linked titles.
 */
#include "PaymentKindQuery.h"

#include "db/Query.h"

namespace kobri::freightprint
{

QString PaymentKindQuery::fetch(double freightInvoice)
{
    db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(
        {QStringLiteral("SELECT DISTINCT TMP.tipo"), QStringLiteral(" FROM ( "), QStringLiteral("SELECT EC.TIPO "),
         QStringLiteral("   FROM KOBRI_FIN.RELACIONAMENTO_TITULO_RECEBER RC,"),
         QStringLiteral("   KOBRI_FIN.ESPECIE_COBRANCA EC,     "), QStringLiteral("KOBRI_FIN.TITULO_RECEBER TR    "),
         QStringLiteral("  WHERE TR.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA "),
         QStringLiteral("    AND TR.SEQUENCIAL_TITULO_RECEBER = RC.SEQUENCIAL_TITULO_RECEBER  "),
         QStringLiteral("    AND RC.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_FRETE  ) TMP")});
    // The invoice sequence is bound as a float to the statement's single parameter.
    query.setFloat(QStringLiteral("SEQUENCIAL_NOTA_FRETE"), freightInvoice);
    query.open();
    // Only the first row is read; the statement has no ORDER BY, so which kind comes first when
    // there are several is not fixed by it.
    return query.isEmpty() ? QStringLiteral("AV") : query.fieldByName(QStringLiteral("TIPO")).asString();
}

} // namespace kobri::freightprint

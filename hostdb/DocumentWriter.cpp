/*
 * Turns each Invoice into rows of up to four tables: the outgoing invoice, its electronic record
 * when the invoice is electronic, receivable titles and their link rows. addInvoice takes the next
 * id from MasterData's shared counter, a per-company number from nextNumber and the access key
 * from addElectronicRecord, then writes the invoice row and appends id and number to MasterData's
 * invoice list. addReceivable takes its id from MasterData's receivable counter and links the
 * title to an invoice id. Every random value comes from the shared Prng, so the order of calls
 * decides the values written.
 */
#include "DocumentWriter.h"

#include "BrazilianIds.h"
#include "Prng.h"
#include "SeedValues.h"

namespace kobri::hostdb
{

namespace
{

// Zero means "none" in Invoice's order, load and carrier fields, so it becomes SQL NULL rather
// than a 0 reference.
QVariant orNull(qint64 id)
{
    return id ? QVariant(id) : QVariant();
}

constexpr int modelNfe = 4;  // KOBRI_FIS.MODELO_DOCUMENTO_EFD '55'
constexpr int modelNfce = 6; // '65'

} // namespace

DocumentWriter::DocumentWriter(RowTarget& rows, Prng& prng, MasterData& data)
    : m_prng(prng), m_data(data),
      m_invoices(rows, QStringLiteral("KOBRI_MAT__NOTA_SAIDA"),
                 {"SEQUENCIAL_NOTA_SAIDA", "CODIGO_EMPRESA", "ESPECIE", "SERIE", "NOTA_SAIDA", "SITUACAO",
                  "SEQUENCIAL_PEDIDO", "SEQUENCIAL_ROMANEIO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                  "SEQUENCIAL_TRANSPORTADORA", "SEQUENCIAL_LANCAMENTO", "CODIGO_CLIENTE", "DATA_EMISSAO", "DATA_SAIDA",
                  "VALOR_TOTAL", "TOTAL_PRODUTOS", "CHAVE_ACESSO_NFE", "ID_NOTA_FISCAL"}),
      m_electronic(rows, QStringLiteral("KOBRI_NFE__NOTA_FISCAL"),
                   {"ID_NOTA_FISCAL", "ID_MODELO_DOCUMENTO_EFD", "CHAVE_ACESSO", "SITUACAO", "EMITENTE", "PROTOCOLO",
                    "DATA_AUTORIZACAO"}),
      m_titles(rows, QStringLiteral("KOBRI_FIN__TITULO_RECEBER"),
               {"SEQUENCIAL_TITULO_RECEBER", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "ID_ESPECIE_COBRANCA", "NUMERO_TITULO",
                "DATA_EMISSAO", "DATA_VENCIMENTO", "VALOR"}),
      m_links(rows, QStringLiteral("KOBRI_FIN__RELACIONAMENTO_TITULO_RECEBER"),
              {"SEQUENCIAL_TITULO_RECEBER", "SEQUENCIAL_NOTA_SAIDA"})
{
}

// Numbers run per company, apart from the invoice ids: the first call for a company returns 15000,
// later calls 15001, 15002 and so on, found by a linear search with one entry per company.
qint64 DocumentWriter::nextNumber(int company)
{
    for (auto& [code, number] : m_numbers) {
        if (code == company)
            return ++number;
    }
    m_numbers.emplace_back(company, 15000);
    return 15000;
}

// Returns the access key, or a null QVariant for a non-electronic invoice; addInvoice then leaves
// both CHAVE_ACESSO_NFE and ID_NOTA_FISCAL null.
QVariant DocumentWriter::addElectronicRecord(const Invoice& invoice, qint64 id)
{
    if (!invoice.electronic)
        return {};
    const bool cancelled = invoice.situation.toString() == QLatin1String("C");
    // A cancelled invoice keeps "C" and draws nothing. Any other invoice draws once: "R" one time
    // in a hundred, otherwise "A".
    const char* situation = cancelled ? "C" : (m_prng.chance(0.01) ? "R" : "A");
    // Category 4 gets model id 6 and code 65 in the key. Every other category gets model id 4 and
    // code 55.
    const int model = invoice.category == 4 ? modelNfce : modelNfe;
    const QString key = BrazilianIds::accessKey(41, invoice.issued.date(), BrazilianIds::cnpj(m_prng),
                                                model == modelNfe ? 55 : 65, 1, id, m_prng);
    // A few records were issued by a third party (emitente 1): the invoice's own situation is shown then.
    m_electronic.insert({id, model, key, situation, m_prng.chance(0.02) ? 1 : 0, BrazilianIds::digits(m_prng, 15),
                         SeedValues::timestamp(invoice.issued.addSecs(600))});
    // Authorization is stamped ten minutes (600 s) after issue.
    return key;
}

qint64 DocumentWriter::addInvoice(const Invoice& invoice)
{
    // MasterData's counter is shared by every caller of this writer, so invoice ids stay unique
    // across the loads and the freight bills.
    const qint64 id = ++m_data.lastInvoice;
    const qint64 number = nextNumber(invoice.company);
    // The electronic record is drawn before the invoice row, so its Prng draws come first in the
    // stream.
    const QVariant key = addElectronicRecord(invoice, id);
    // Species is "NFE" or "NF", and series is always "1". SEQUENCIAL_LANCAMENTO is a random
    // six-digit value. DATA_SAIDA falls 1 to 6 whole hours after issue. The value fills both
    // VALOR_TOTAL and TOTAL_PRODUTOS.
    m_invoices.insert({id, invoice.company, invoice.electronic ? "NFE" : "NF", "1", number, invoice.situation,
                       orNull(invoice.order), orNull(invoice.load), invoice.category, orNull(invoice.carrier),
                       m_prng.between(100000, 999999), invoice.client, SeedValues::timestamp(invoice.issued),
                       SeedValues::timestamp(invoice.issued.addSecs(3600 * m_prng.between(1, 6))), invoice.value,
                       invoice.value, key, key.isNull() ? QVariant() : QVariant(id)});
    // Later writers pick from this list, for example the carried invoice of a freight bill.
    m_data.invoices.push_back({id, number});
    return id;
}

void DocumentWriter::addReceivable(qint64 invoiceId, int company, qint64 client, int kind, double value,
                                   const QDate& issued)
{
    const qint64 id = ++m_data.lastReceivable;
    // The title number is the invoice id with "/1", so invoice 42 gives "42/1" for each of its
    // titles. Kind 1 falls due on the issue day, and every other kind 28 days later.
    m_titles.insert({id, company, client, kind, QStringLiteral("%1/1").arg(invoiceId), SeedValues::day(issued),
                     SeedValues::day(issued.addDays(kind == 1 ? 0 : 28)), value});
    m_links.insert({id, invoiceId});
}

} // namespace kobri::hostdb

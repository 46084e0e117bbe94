/*
 * Prints one bill on the Dastrine form, all in the default font: header, sender and recipient
 * blocks, consignee, a payer mark, values, cargo and the observation, each at a fixed line and
 * column. The payment kind is fetched from the database first, so a failing query stops the bill
 * before any of its items is printed. Money and weights use the two-decimal pattern; the rate has
 * one decimal.
 */
#include "DastrineLayout.h"

#include "BillPrinter.h"
#include "PaymentKindQuery.h"

namespace kobri::freightprint
{

namespace
{
// Two-decimal pattern shared by the weight and money items.
constexpr QLatin1String kMoney("0.00");

// Fields in declaration order: name, address, city, state, tax id, registration, then the rural
// registration's column, which here is the usual 12 for the sender while the recipient's moves
// from 81 to 80.
const PartyPlacement kSender{{8, 12}, {9, 12}, {10, 12}, {10, 60}, {11, 41}, {11, 12}, 12};
const PartyPlacement kRecipient{{8, 81}, {9, 81}, {10, 81}, {10, 130}, {11, 110}, {11, 81}, 80};
} // namespace

int DastrineLayout::payerColumn(const QString& paymentKind, qint64 quemPaga)
{
    // "AV" with QUEMPAGA 0 gives column 24 and any other QUEMPAGA 30; any other kind gives 50 or
    // 57 the same way.
    if (paymentKind == QLatin1String("AV"))
        return quemPaga == 0 ? 24 : 30;
    return quemPaga == 0 ? 50 : 57;
}

void DastrineLayout::printBill(BillPrinter& bill) const
{
    // The invoice sequence is read as a float and passed to the query; an invoice with no
    // receivables yields "AV".
    const QString paymentKind = PaymentKindQuery::fetch(bill.number(QStringLiteral("SEQUENCIAL_NOTA_SAIDA_FRETE")));
    printHeader(bill);
    bill.printParty(Party::Sender, kSender);
    bill.printParty(Party::Recipient, kRecipient);
    printConsignee(bill);
    bill.print(17, payerColumn(paymentKind, bill.integer(QStringLiteral("QUEMPAGA"))), QStringLiteral("X"));
    printValues(bill);
    printCargo(bill);
    bill.print(28, 6, bill.observation());
}

void DastrineLayout::printHeader(BillPrinter& bill)
{
    // The bill number goes through the six-digit "000000" pattern, not printed as raw text.
    bill.print(3, 120, bill.formatted(QStringLiteral("NUMERO_CTRC"), QStringLiteral("000000")));
    bill.print(2, 120, bill.text(QStringLiteral("CODIGO_NATUREZA_OPERACAO")));
    bill.print(4, 120, bill.text(QStringLiteral("DATA_EMISSAO")));
}

void DastrineLayout::printConsignee(BillPrinter& bill)
{
    bill.print(13, 12, bill.text(QStringLiteral("NOME_CONSIGNATARIO")));
    bill.print(14, 12, bill.text(QStringLiteral("ENDERECO_CONSIGNATARIO")));
    bill.print(15, 12, bill.text(QStringLiteral("CIDADE_CONSIGNATARIO")));
    bill.print(15, 60, bill.text(QStringLiteral("UF_CONSIGNATARIO")));
}

void DastrineLayout::printValues(BillPrinter& bill)
{
    bill.printRight(20, 11, bill.formatted(QStringLiteral("PESO_FRETE"), kMoney));
    bill.printRight(20, 29, bill.formatted(QStringLiteral("VALOR_SUBTOTAL"), kMoney));
    // Two value boxes always print the literal "0,00" with a comma, whatever separator the
    // formatted items use.
    bill.printRight(20, 43, QStringLiteral("0,00"));
    bill.printRight(20, 56, QStringLiteral("0,00"));
    bill.printRight(20, 66, bill.formatted(QStringLiteral("VALOR_DESPESAS"), kMoney));
    bill.printRight(20, 76, bill.formatted(QStringLiteral("VALOR_OUTROS"), kMoney));
    bill.printRight(20, 94, bill.formatted(QStringLiteral("VALOR_TOTAL"), kMoney));
    bill.printRight(20, 110, bill.formatted(QStringLiteral("BASE_CALCULO"), kMoney));
    // The rate uses one decimal, unlike the money items around it.
    bill.printRight(20, 119, bill.formatted(QStringLiteral("ALIQUOTA"), QStringLiteral("0.0")));
    bill.printRight(20, 132, bill.formatted(QStringLiteral("VALOR_ICMS"), kMoney));
}

void DastrineLayout::printCargo(BillPrinter& bill)
{
    bill.print(23, 3, bill.text(QStringLiteral("DESCRICAO_NATUREZA")));
    bill.print(23, 25, bill.formatted(QStringLiteral("QTDE_VOLUMES"), QStringLiteral("0")));
    bill.print(23, 37, bill.text(QStringLiteral("ESPECIE")));
    bill.printRight(23, 63, bill.formatted(QStringLiteral("PESO_FATURA"), kMoney));
    bill.printRight(23, 84, bill.formatted(QStringLiteral("TOTAL_FATURA"), kMoney));
    // The transported invoice number uses the same six-digit pattern as the bill number.
    bill.print(25, 3, bill.formatted(QStringLiteral("NOTA_SAIDA_TRANSPORTADA"), QStringLiteral("000000")));
}

} // namespace kobri::freightprint

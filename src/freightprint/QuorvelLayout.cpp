/*
 * Prints one bill on the Quorvel form: header, the two party blocks, the payer mark and
 * destination city, cargo, values, carrier and driver, and the observation. Each item names its
 * own font, mostly 10 cpi with some at 17 cpi, at a fixed line and column. Unlike the Dastrine
 * layout, it runs no payment-kind query, and the payer mark depends only on QUEMPAGA.
 */
#include "QuorvelLayout.h"

#include "BillPrinter.h"

namespace kobri::freightprint
{

namespace
{
using textprint::ItemFont;

constexpr QLatin1String kMoney("0.00");
constexpr ItemFont k10 = ItemFont::Cpi10;
constexpr ItemFont k17 = ItemFont::Cpi17;

// The rural registration column equals the usual one, 11, so a rural party's registration stays in
// place; every party slot prints at 10 cpi.
const PartyPlacement kSender{{10, 11}, {12, 11}, {13, 11}, {13, 76}, {14, 11}, {15, 11}, 11, k10};
const PartyPlacement kRecipient{{17, 11}, {19, 11}, {20, 11}, {20, 76}, {21, 11}, {22, 11}, 11, k10};
} // namespace

void QuorvelLayout::printBill(BillPrinter& bill) const
{
    printHeader(bill);
    bill.printParty(Party::Sender, kSender);
    bill.printParty(Party::Recipient, kRecipient);
    // QUEMPAGA 0 marks column 12; any other value marks column 24.
    bill.print(24, bill.integer(QStringLiteral("QUEMPAGA")) == 0 ? 12 : 24, QStringLiteral("X"), k10);
    // Prefers the city typed on the bill and falls back to the recipient entity's city only when
    // that column is null.
    bill.print(24, 63, bill.textOr(QStringLiteral("CIDADE_DESTINATARIO"), QStringLiteral("CID_DESTIN")), k10);
    printCargo(bill);
    printValues(bill);
    printCarrierAndDriver(bill);
    bill.print(34, 82, bill.observation(), k17);
}

void QuorvelLayout::printHeader(BillPrinter& bill)
{
    bill.print(6, 86, bill.text(QStringLiteral("CODIGO_NATUREZA_OPERACAO")), k10);
    const QString issued = bill.text(QStringLiteral("DATA_EMISSAO"));
    // The date text is cut by position into characters 0 to 1, 3 to 4 and 6 to 9, skipping
    // positions 2 and 5; a shorter text gives shorter or empty parts.
    bill.print(8, 83, issued.mid(0, 2), k10);
    bill.print(8, 90, issued.mid(3, 2), k10);
    bill.print(8, 97, issued.mid(6, 4), k10);
}

void QuorvelLayout::printCargo(BillPrinter& bill)
{
    bill.print(28, 1, bill.text(QStringLiteral("DESCRICAO_NATUREZA")), k17);
    bill.print(28, 29, bill.formatted(QStringLiteral("QTDE_VOLUMES"), QStringLiteral("0")), k10);
    bill.print(28, 42, bill.text(QStringLiteral("ESPECIE")), k10);
    bill.printRight(28, 71, bill.formatted(QStringLiteral("PESO_FATURA"), kMoney), k10);
    // M3_LITROS is printed in its own text form rather than a fixed pattern, so its decimals are
    // not forced.
    bill.printRight(28, 83, bill.plainNumber(QStringLiteral("M3_LITROS")), k10);
    bill.print(28, 86, bill.formatted(QStringLiteral("NOTA_SAIDA_TRANSPORTADA"), QStringLiteral("000000")), k10);
    bill.printRight(28, 130, bill.formatted(QStringLiteral("TOTAL_FATURA"), kMoney), k10);
}

void QuorvelLayout::printValues(BillPrinter& bill)
{
    bill.printRight(32, 16, bill.formatted(QStringLiteral("PESO_FRETE"), kMoney), k17);
    bill.printRight(32, 35, bill.formatted(QStringLiteral("VALOR_SUBTOTAL"), kMoney), k10);
    // Fonts alternate along this line, so each value names its own rather than sharing one.
    bill.printRight(32, 47, bill.formatted(QStringLiteral("VALOR_SEC_CAT"), kMoney), k17);
    bill.printRight(32, 58, bill.formatted(QStringLiteral("VALOR_DESPESAS"), kMoney), k17);
    bill.printRight(32, 67, bill.formatted(QStringLiteral("VALOR_PEDAGIO"), kMoney), k17);
    bill.printRight(32, 76, bill.formatted(QStringLiteral("VALOR_OUTROS"), kMoney), k17);
    bill.printRight(32, 94, bill.formatted(QStringLiteral("VALOR_TOTAL"), kMoney), k10);
    bill.printRight(32, 110, bill.formatted(QStringLiteral("BASE_CALCULO"), kMoney), k10);
    bill.printRight(32, 119, bill.formatted(QStringLiteral("ALIQUOTA"), QStringLiteral("0.0")), k10);
    bill.printRight(32, 130, bill.formatted(QStringLiteral("VALOR_ICMS"), kMoney), k10);
}

void QuorvelLayout::printCarrierAndDriver(BillPrinter& bill)
{
    // Each entry pairs a position with the Q_Fretes column printed there.
    struct Item {
        int line;
        int column;
        const char* source;
    };
    static const Item items[] = {
        {36, 10, "RAZAO_SOCIAL_TRANSPORTADORA"},
        {36, 78, "NOME_MOTORISTA"},
        {37, 10, "ENDERECO_TRANSPORTADORA"},
        {37, 78, "CNH_MOTORISTA"},
        {37, 105, "RG_MOTORISTA"},
        {38, 10, "CIDADE_TRANSPORTADORA"},
        {38, 78, "PLACA"},
        {38, 112, "PLACA_CARRETA"},
        {39, 10, "CGC_TRANSPORTADORA"},
        {39, 47, "TELEFONE_TRANSPORTADORA"},
        {39, 78, "CIDADE_PLACA"},
        {40, 78, "FONE_MOTORISTA"},
        {40, 105, "CPF_MOTORISTA"},
    };
    // Items print in table order, each as plain text at 10 cpi; a null column prints nothing.
    for (const Item& item : items)
        bill.print(item.line, item.column, bill.text(QLatin1String(item.source)), k10);
}

} // namespace kobri::freightprint

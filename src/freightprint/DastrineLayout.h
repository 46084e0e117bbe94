#pragma once

#include "freightprint/FreightLayout.h"

#include <QString>

namespace kobri::freightprint
{

/**
 * @brief The Dastrine form: 36 lines, every item in the default 17-cpi font; the payer mark's box depends on
 * who pays and on the payment kind of the freight invoice's receivables.
 */
class DastrineLayout : public FreightLayout
{
public:
    int pageLines() const override { return 36; }
    void printBill(BillPrinter& bill) const override;

    /// Column of the "X" on line 17: payment kind "AV" marks the left pair of boxes, any other the right pair.
    static int payerColumn(const QString& paymentKind, qint64 quemPaga);

private:
    static void printHeader(BillPrinter& bill);
    static void printConsignee(BillPrinter& bill);
    static void printValues(BillPrinter& bill);
    static void printCargo(BillPrinter& bill);
};

} // namespace kobri::freightprint

#pragma once

#include "freightprint/FreightLayout.h"

namespace kobri::freightprint
{

/**
 * @brief The Quorvel form: 48 lines, most items at 10 cpi and a few at 17, with a carrier and driver block;
 * the issue date is printed in three parts and the bill number not at all.
 */
class QuorvelLayout : public FreightLayout
{
public:
    int pageLines() const override { return 48; }
    void printBill(BillPrinter& bill) const override;

private:
    static void printHeader(BillPrinter& bill);
    static void printCargo(BillPrinter& bill);
    static void printValues(BillPrinter& bill);
    static void printCarrierAndDriver(BillPrinter& bill);
};

} // namespace kobri::freightprint

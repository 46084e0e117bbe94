#pragma once

namespace kobri::freightprint
{

class BillPrinter;

/**
 * @brief One customer's pre-printed freight bill form: its length and what is printed where for one bill.
 */
class FreightLayout
{
public:
    virtual ~FreightLayout() = default;

    /// Lines of one form (TamanhoQteLinhas).
    virtual int pageLines() const = 0;
    /// Prints the bill on the current row of the form's Q_Fretes. @throws kobri::db::DbError
    virtual void printBill(BillPrinter& bill) const = 0;
};

} // namespace kobri::freightprint

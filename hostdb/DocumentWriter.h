#pragma once

#include "MasterData.h"
#include "RowWriter.h"

#include <QDate>

namespace kobri::hostdb
{

class Prng;

/// Writes outgoing invoices with their electronic-invoice records and their receivable titles, for the
/// loads and for the freight bills alike.
class DocumentWriter
{
public:
    struct Invoice {
        int company;
        qint64 client;
        qint64 order;   // 0 when the invoice belongs to no order
        qint64 load;    // 0 when it belongs to no load
        qint64 carrier; // 0 when none
        int category;
        QVariant situation;
        double value;
        QDateTime issued;
        bool electronic;
    };

    DocumentWriter(RowTarget& rows, Prng& prng, MasterData& data);

    /// @returns the new invoice's number (SEQUENCIAL_NOTA_SAIDA).
    qint64 addInvoice(const Invoice& invoice);
    /// A receivable title of the given collection kind (KOBRI_FIN.ESPECIE_COBRANCA) linked to an invoice.
    void addReceivable(qint64 invoiceId, int company, qint64 client, int kind, double value, const QDate& issued);

private:
    qint64 nextNumber(int company);
    QVariant addElectronicRecord(const Invoice& invoice, qint64 number);

    Prng& m_prng;
    MasterData& m_data;
    RowWriter m_invoices;
    RowWriter m_electronic;
    RowWriter m_titles;
    RowWriter m_links;
    std::vector<std::pair<int, qint64>> m_numbers;
};

} // namespace kobri::hostdb

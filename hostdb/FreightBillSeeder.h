#pragma once

#include "DocumentWriter.h"
#include "MasterData.h"
#include "RowWriter.h"

#include <QDate>

namespace kobri::hostdb
{

class Prng;

/// Writes the road freight bills (CTRC) of the year: senders and recipients that are entities or rural
/// properties, consignees, remarks with line breaks, and the freight's own invoice with its receivables.
class FreightBillSeeder
{
public:
    FreightBillSeeder(RowTarget& rows, Prng& prng, int scale, const QDate& today, MasterData& data,
                      DocumentWriter& documents);
    void run();

private:
    struct Party {
        qint64 entity;
        int city;
        QVariant ruralFlag;
        QVariant property;
    };

    void writeBill(const QDate& day, int back);
    Party sender(int company);
    Party recipient();
    QVariant freightInvoice(int company, const Party& payer, double value, const QDate& day);
    void appendParties(QVariantList& row, const Party& from, const Party& to);
    void appendCargo(QVariantList& row);
    void appendFreight(QVariantList& row, double total);
    void appendTransport(QVariantList& row);
    QVariant remark();

    Prng& m_prng;
    int m_scale;
    QDate m_today;
    MasterData& m_data;
    DocumentWriter& m_documents;
    RowWriter m_bills;
    qint64 m_lastBill = 0;
    std::vector<std::pair<int, qint64>> m_numbers;
};

} // namespace kobri::hostdb

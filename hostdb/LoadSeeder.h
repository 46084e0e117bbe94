/*
 * Declares the load seeder. It keeps references to the Prng, MasterData and DocumentWriter it is
 * given, so they must outlive it. It also holds one RowWriter per table it fills, plus the id
 * counters and odometer that writeLoad and its helpers advance across the whole run.
 */
#pragma once

#include "DocumentWriter.h"
#include "MasterData.h"
#include "RowWriter.h"

#include <QDate>

namespace kobri::hostdb
{

class Prng;

/// Writes a year of loads ending today: orders and items, invoices with their receivables, and the
/// freight bills (CT-e, model 57) that carriers issued for the invoices.
class LoadSeeder
{
public:
    LoadSeeder(RowTarget& rows, Prng& prng, int scale, const QDate& today, MasterData& data, DocumentWriter& documents);
    void run();

private:
    // Carrier 0 means none and is written as NULL. A null transport or freight means none was
    // recorded.
    struct Load {
        qint64 id;
        int company;
        QDateTime when;
        qint64 carrier;
        QVariant transport;
        QVariant freight;
        bool shipped;
    };
    struct Order {
        qint64 id;
        qint64 client;
        int category;
        bool cancelled;
        double value;
    };

    void writeLoad(const QDate& day, bool isToday);
    const MasterData::Company& pickCompany();
    void writeVehicle(Load& load, QVariantList& row);
    Order writeOrder(const Load& load, int position);
    double writeItems(qint64 order, bool shipped);
    std::vector<qint64> writeInvoices(const Load& load, const Order& order);
    void writeFreightBills(const Load& load, const std::vector<qint64>& invoices);
    void linkFreightBill(qint64 bill, qint64 invoice, const char* kind, const QVariant& producerNote);

    Prng& m_prng;
    int m_scale;
    QDate m_today;
    MasterData& m_data;
    DocumentWriter& m_documents;
    RowWriter m_loads;
    RowWriter m_orders;
    RowWriter m_items;
    RowWriter m_entries;
    RowWriter m_entryLinks;
    RowWriter m_divergences;
    // Each counter is pre-incremented before use, so every table's ids start at 1.
    qint64 m_lastLoad = 0;
    qint64 m_lastOrder = 0;
    qint64 m_lastItem = 0;
    qint64 m_lastEntry = 0;
    // Every company shares this odometer and it only increases, so starting kilometres rise from
    // one load to the next.
    qint64 m_odometer = 120000;
};

} // namespace kobri::hostdb

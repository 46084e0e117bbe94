#pragma once

#include "HostFixture.h"
#include "db/Database.h"
#include "db/Query.h"

#include <QVariantList>
#include <QVariantMap>
#include <memory>

/**
 * @brief An embedded host database with a small master data set, attached as "Data_Base" for user "kobri", who
 * may see company 1 but not company 2. Loads, orders, items, invoices and freight bills are added per test with
 * defaults that a test overrides column by column.
 *
 * Master data: companies 1 (city "Chapecó") and 2; carriers 1 (capacity 12000) and 2 (8000); vehicle 10 (capacity
 * 15000, reference fleet type 2 "Truck"); sales region 1 "Oeste"; clients 100 (SC), 101 (PR), 102 (RS); product 1
 * sold by the unit (net weight 2). Order category 1 and the document models are reference rows.
 */
class LoadFixture
{
public:
    LoadFixture();
    ~LoadFixture();

    QString path() const { return m_host.path(); }
    QSqlDatabase connection() const { return m_host.connection(); }

    /// Inserts one row (SQLite table name SCHEMA__TABLE), columns by name.
    void insert(const QString& table, const QVariantMap& row);
    /// Runs a SQLite statement directly.
    void exec(const QString& sql, const QVariantList& values = {});

    /// A load of company 1, carrier 1, third-party transport ('TE'), vehicle 10, dated 10/03/2026 08:30.
    void addLoad(int romaneio, const QVariantMap& overrides = {});
    /// An order of client 100 on the load, not cancelled, delivered 12/03/2026.
    void addOrder(int pedido, int romaneio, const QVariantMap& overrides = {});
    /// An item of product 1: 10 units at 5.00 each, 10 to invoice, shipped, weight taken from the quantity.
    void addItem(int item, int pedido, const QVariantMap& overrides = {});
    /// A normal invoice of the order on the load, total 1000, client 100, category 1.
    void addInvoice(int nota, int pedido, int romaneio, const QVariantMap& overrides = {});
    /// A freight bill (model 57 unless told) of @p valor linked to each of @p notas.
    void addFreightBill(int cte, double valor, const QVariantList& notas, const QVariantMap& overrides = {});

private:
    HostFixture m_host;
    std::unique_ptr<kobri::db::Database> m_database;
    int m_links = 0;
};

/// The value of a column in the row of one load (null when the load is not in the result).
QVariant loadValue(kobri::db::Query& q, int romaneio, const QString& column);
/// The load numbers of the result, in its order.
QList<int> loadNumbers(const kobri::db::Query& q);

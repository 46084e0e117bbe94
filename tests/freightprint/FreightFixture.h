#pragma once

#include "HostFixture.h"
#include "TF_Fretes_CTRC.h"
#include "db/Database.h"

#include <QJsonArray>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QVariantMap>
#include <exception>
#include <memory>

namespace kobri::freightprint {
class FreightLayout;
}

/// One printed item as the JSON dump gives it.
struct PrintedItem {
    int line = 0;
    int column = 0;
    QString text;
    int pitch = 0;
    QString align;
};

/**
 * @brief An embedded host database with one company, its parties, cities, carrier, driver and receivables, attached
 * as "Data_Base", plus the host's list form over March 2024 with every status ticked.
 *
 * addBill() inserts a complete bill (issued 05/03/2024, sender 10, recipient 20, consignee 30, carrier 7, driver 8)
 * with the given columns overridden; a null QVariant writes NULL.
 */
class FreightFixture {
public:
    /// @param withDatabase attach a "Data_Base" component of the fixture's own; without it the plug-in brings its one.
    explicit FreightFixture(bool withDatabase = true);
    ~FreightFixture();

    void exec(const QString& sql, const QVariantList& values = {});
    void addBill(int number, const QVariantMap& overrides = {});

    /// Opens the list form (company 1, 01/03/2024 to 31/03/2024, all statuses).
    TF_Fretes_CTRC& openForm();
    /// Selects the listed bills with these numbers in the form's grid.
    void select(const QList<int>& numbers);
    /// Runs the print job through the form variable, without preview, and returns the pages of its JSON dump.
    /// An error of the job is raised after the dump is read, or kept in @p error when given.
    QJsonArray print(const kobri::freightprint::FreightLayout& layout, std::exception_ptr* error = nullptr);

    /// Sends the form's next job, without preview, to the JSON file that readPages() reads.
    void printToJson();
    QJsonArray readPages() const;

    TF_Fretes_CTRC* form() const { return m_form; }
    kobri::db::Handle handle() const { return m_host.handle(); }
    QString path() const { return m_host.path(); }
    QString jsonPath() const { return m_dir.filePath(QStringLiteral("job.json")); }

    static std::vector<PrintedItem> items(const QJsonArray& pages, int page);
    /// The items of a page at a line and start column.
    static std::vector<PrintedItem> itemsAt(const QJsonArray& pages, int page, int line, int column);

private:
    void addMasterData();

    HostFixture m_host;
    QTemporaryDir m_dir;
    std::unique_ptr<kobri::db::Database> m_database;
    std::unique_ptr<TF_Fretes_CTRC> m_owner;
    TF_Fretes_CTRC* m_form = nullptr;
};

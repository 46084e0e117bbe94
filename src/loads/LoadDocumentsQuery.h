#pragma once

#include "db/Query.h"

#include <QString>
#include <QVariant>

namespace kobri::loads
{

/// Caption and width of the detail grid's loading-order column.
struct OrderColumnLook {
    QString caption;
    int width = 0;
};

/**
 * @brief The documents of one load, Qr_NotaSaida: its outgoing invoices beside the freight bills issued for them,
 * with the binding of the load number and the display formats set after opening.
 */
class LoadDocumentsQuery
{
public:
    LoadDocumentsQuery();

    db::Query& query() { return m_query; }
    const db::Query& query() const { return m_query; }

    /// Closes and runs the statement for one load. @throws db::DbError
    void open(double sequencialRomaneio);

    /// The order column as the configuration value ORDEM_CARREGAMENTO_ROMANEIO asks: "Ordem Carregamento" (100)
    /// when it equals 1, else "Ordem Embarque" (70), a missing value included.
    static OrderColumnLook orderColumnLook(const QVariant& ordemCarregamentoRomaneio);
    /// The same, reading the value from the configuration table. @throws db::DbError
    static OrderColumnLook configuredOrderColumnLook();

private:
    void setDisplayFormats();

    db::Query m_query;
};

} // namespace kobri::loads

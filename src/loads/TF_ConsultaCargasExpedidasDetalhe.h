#pragma once

#include "forms/TF_Single_Form5.h"
#include "loads/LoadDocumentsQuery.h"

class QLabel;
class TF_ConsultaCargasExpedidas;

namespace kobri::db {
class DataSource;
class Query;
} // namespace kobri::db

namespace kobri::grid {
class BandedTableView;
class GridControl;
class GridLevel;
} // namespace kobri::grid

/**
 * @brief The fiscal documents of the current load of a shipped-loads screen: its invoices in loading order,
 * each beside the freight bills issued for it, with the totals of both. The header shows the load straight from
 * that screen's current row.
 */
class TF_ConsultaCargasExpedidasDetalhe : public TF_Single_Form5 {
    Q_OBJECT
public:
    /// The detail of @p source's current load; the screen has no owner and reads @p source while it lives.
    explicit TF_ConsultaCargasExpedidasDetalhe(TF_ConsultaCargasExpedidas& source);
    ~TF_ConsultaCargasExpedidasDetalhe() override;

    QWidget* Pnl_Top;
    kobri::grid::GridControl* Grid_NotaSaida;
    kobri::grid::GridLevel* Lvl_NotaSaida;
    kobri::grid::BandedTableView* View_NotaSaida;
    kobri::db::Query* Qr_NotaSaida;
    kobri::db::DataSource* DS_NotaSaida;

    /// Order column as configured, the documents of the source's current load, maximised.
    void FormShow(QObject* sender) override;

private:
    void createHeader();
    void createGrid();

    TF_ConsultaCargasExpedidas& m_source;
    kobri::loads::LoadDocumentsQuery m_documents;
};

extern TF_ConsultaCargasExpedidasDetalhe* F_ConsultaCargasExpedidasDetalhe;

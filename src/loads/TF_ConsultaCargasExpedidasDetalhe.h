#pragma once

#include "forms/TF_Single_Form5.h"
#include "loads/LoadDocumentsQuery.h"

class QLabel;

namespace kobri::db {
class DataSource;
class Query;
} // namespace kobri::db

namespace kobri::grid {
class BandedTableView;
class GridControl;
class GridLevel;
struct GridStyleSheet;
} // namespace kobri::grid

/**
 * @brief The fiscal documents of one load: its invoices in loading order, each beside the freight bills issued for
 * it, with the totals of both. The header shows the load straight from the current row of the shipped-loads
 * screen's data source.
 */
class TF_ConsultaCargasExpedidasDetalhe : public TF_Single_Form5 {
    Q_OBJECT
public:
    /**
     * The documents of load @p sequencialRomaneio in a grid of @p styles, under a header that shows the current row
     * of @p load (DS_Romaneio), which the screen reads while it lives. The screen has no owner.
     */
    TF_ConsultaCargasExpedidasDetalhe(kobri::db::DataSource* load, const kobri::grid::GridStyleSheet& styles,
                                      double sequencialRomaneio);
    ~TF_ConsultaCargasExpedidasDetalhe() override;

    QWidget* Pnl_Top;
    kobri::grid::GridControl* Grid_NotaSaida;
    kobri::grid::GridLevel* Lvl_NotaSaida;
    kobri::grid::BandedTableView* View_NotaSaida;
    kobri::db::Query* Qr_NotaSaida;
    kobri::db::DataSource* DS_NotaSaida;

    /// Order column as configured, the documents of the load, maximised.
    void FormShow(QObject* sender) override;

private:
    void createHeader(kobri::db::DataSource* load);
    void createGrid(const kobri::grid::GridStyleSheet& styles);

    double m_sequencialRomaneio;
    kobri::loads::LoadDocumentsQuery m_documents;
};

extern TF_ConsultaCargasExpedidasDetalhe* F_ConsultaCargasExpedidasDetalhe;

#pragma once

#include "forms/TF_Consult_Form5.h"
#include "grid/StyleRepository.h"
#include "loads/CompanyListQuery.h"
#include "loads/LoadQuery.h"

#include <QPointer>
#include <functional>

class QHideEvent;
class QKeyEvent;
class QLabel;
class QToolButton;
class TNumEdit;

namespace kobri::db {
class DataSource;
class Query;
} // namespace kobri::db

namespace kobri::grid {
class BandedTableView;
class GridControl;
class GridLevel;
} // namespace kobri::grid

namespace kobri::ui {
class DateEdit;
class LookupCombo;
} // namespace kobri::ui

namespace kobri::loads {
struct CodeLookup;
} // namespace kobri::loads

/// The two clocks the modal opening compares, as OLE date-times.
struct ConsultaClocks {
    std::function<double()> server; ///< GetDataHoraServidor unless replaced
    std::function<double()> local;  ///< this computer's clock unless replaced
    static ConsultaClocks system();
    /// Whether the clocks are at most 3 hours apart (exactly 3 hours is accepted), to the millisecond.
    static bool agree(double server, double local);
};

/**
 * @brief The shipped-loads consultation: a company, a period of load dates and optionally a carrier and a
 * vehicle select the loads listed in a banded grid with footer totals. From the grid the user opens the
 * documents of the current load or exports the grid. The screen writes nothing.
 *
 * A changed filter closes the result (the grid empties) until the next search; choosing a company searches.
 */
class TF_ConsultaCargasExpedidas : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_ConsultaCargasExpedidas(QWidget* parent = nullptr);
    ~TF_ConsultaCargasExpedidas() override;

    /// The clocks of the opening check and of the dates filled on showing.
    void setClocks(ConsultaClocks clocks) { m_clocks = std::move(clocks); }

    /**
     * Opens the screen. Modal: when the server's clock is more than 3 hours away from this computer's, warns
     * and does not show it; otherwise shows it and waits. In both cases the screen is destroyed afterwards
     * (deferred). Not modal: shows it and returns; closing it only hides it.
     */
    void Exibir(bool modal);

    QWidget* Pn_Top;
    kobri::ui::LookupCombo* cmbEmpresa;
    kobri::ui::DateEdit* EdtDataInicial;
    kobri::ui::DateEdit* EdtDataFinal;
    TNumEdit* Edt_Transportadora;
    QToolButton* Spb_Transportadora;
    QLabel* Lbl_Transportadora;
    TNumEdit* Edt_Veiculo;
    QToolButton* Spb_Veiculo;
    QLabel* Lbl_Veiculo;
    QWidget* Pn_Bottom;
    QToolButton* SpB_Excel;
    QToolButton* SpB_Imprimir;
    /// What became of the last search when it did not list loads: "Consulta cancelada.".
    QLabel* Lbl_Situacao;
    kobri::grid::GridControl* Grid_Romaneio;
    kobri::grid::GridLevel* Lvl_Romaneio;
    kobri::grid::BandedTableView* View_Romaneio;

    kobri::db::Query* Q_Empresa;
    kobri::db::DataSource* DS_Empresa;
    kobri::db::Query* Qr_Romaneio;
    kobri::db::DataSource* DS_Romaneio;

    /// The screen's own styles, with the sheets Default and Default2.
    kobri::grid::StyleRepository Main_StyleRepository = kobri::grid::StyleRepository::windowsStandard();
    /// The style sheet of banded views in Main_StyleRepository, used by the documents detail.
    const kobri::grid::GridStyleSheet& Default2() const;

    double V_DataInicial_OLD = 0;
    double V_DataFinal_OLD = 0;
    double V_SequencialTransportadora_OLD = 0;
    double V_CodigoVeiculo_OLD = 0;

    void FormShow(QObject* sender) override;
    /// Runs the exit handling of the focused control, then searches; a refused period leaves the grid empty.
    void B_LocalizaClick(QObject* sender);
    void cmbEmpresaCloseUp(QObject* sender);
    /// A company chosen without opening the list (arrow keys, mouse wheel) is searched at once, the focus
    /// staying in the selector, so the grid never lists one company's loads under another's name.
    void cmbEmpresaChange(QObject* sender);
    void EdtDataInicialEnter(QObject* sender);
    void EdtDataInicialExit(QObject* sender);
    void EdtDataFinalEnter(QObject* sender);
    void EdtDataFinalExit(QObject* sender);
    void Edt_TransportadoraEnter(QObject* sender);
    /// Shows the carrier's name, or an error for an unknown code (the focus goes back, the code stays).
    void Edt_TransportadoraExit(QObject* sender);
    void Edt_TransportadoraKeyDown(QObject* sender, QKeyEvent* key);
    void Edt_VeiculoEnter(QObject* sender);
    /// Shows the vehicle's description and plate, or a warning for an unknown code.
    void Edt_VeiculoExit(QObject* sender);
    void Edt_VeiculoKeyDown(QObject* sender, QKeyEvent* key);
    void Spb_TransportadoraClick(QObject* sender);
    void Spb_VeiculoClick(QObject* sender);
    void b_detalheClick(QObject* sender);
    void View_RomaneioDblClick(QObject* sender);
    /// Opens the charts of the loads the grid shows, in a window of their own that follows the grid's rows.
    void b_graficoClick(QObject* sender);
    void SpB_ExcelClick(QObject* sender);
    /// Shows the grid as it is on paper (GridPrintout), in the report preview, which prints and saves it.
    void SpB_ImprimirClick(QObject* sender);
    /// The binding step of each search: the filter as the controls hold it, which the load query binds.
    kobri::loads::LoadFilter Qr_RomaneioBeforeOpen() const;
    /// After each opening of the load query: "Detalhes" is enabled exactly when it holds loads.
    void Qr_RomaneioAfterOpen(kobri::db::Query& dataset);

protected:
    /// Closing the screen closes its chart window too.
    void hideEvent(QHideEvent* event) override;

private:
    void createFilterPanel();
    QWidget* createCodeRow(TNumEdit*& edit, QToolButton*& search, QLabel*& name, const QString& prefix,
                           const QString& none);
    void createBottomPanel();
    void createGrid();
    void bindHandlers();
    /// The chart button is enabled exactly while the grid shows rows.
    void followGridRows();
    /// Runs the load query with the filters as they stand; a refused period leaves the grid empty.
    void search();
    bool hasLoads() const;
    void closeWhenChanged(double value, double old);
    /// Leaving a code field: its name label from the code's lookup, or the lookup's message for an unknown code (the
    /// focus goes back, the code stays); the result is closed when the code differs from @p old, read last because
    /// the message's dialog may hand the field the focus back, which stores its value anew.
    void codeExit(TNumEdit* edit, QLabel* name, const double& old, const kobri::loads::CodeLookup& lookup);
    void searchCode(TNumEdit* edit, const QString& sql, int defaultField, int defaultOperator,
                    void (TF_ConsultaCargasExpedidas::*exitHandler)(QObject*));

    kobri::loads::CompanyListQuery m_empresas;
    kobri::loads::LoadQuery m_loads;
    ConsultaClocks m_clocks;
    QPointer<QWidget> m_charts;
};

extern TF_ConsultaCargasExpedidas* F_ConsultaCargasExpedidas;

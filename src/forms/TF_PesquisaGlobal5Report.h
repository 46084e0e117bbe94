#pragma once

#include "forms/LocalizaSearchDialog.h"

#include <QStringList>
#include <QStyle>
#include <QVariant>
#include <exception>
#include <functional>
#include <optional>

class QCheckBox;

namespace kobri::grid {
class BandedTableView;
class GridControl;
class GridLevel;
struct CellDrawArgs;
} // namespace kobri::grid

/// The search parameters of TF_PesquisaGlobal5Report, filled by the caller before Open; the values given
/// here are those of a reset (LimpaParametros).
struct TParametrosPesquisa {
    QString Sql;                  ///< the caller's select statement
    QVariant ResultField = 1;     ///< key column among the data columns, from 1 (SEL not counted)
    QVariant DefaultField = 2;    ///< entry of the column list preselected for searching, from 1
    QVariant DefaultOperator = 3; ///< entry of the operator list ("Iniciado", "Finalizado", "Contendo", ...)
    QString nomeCampoAtivo;       ///< upper-case name of the active (1) / inactive (0) flag column, or empty
    kobri::forms::WordSearchDialog::pgStyle Style = kobri::forms::WordSearchDialog::pgWordSearch; ///< not read
    bool utilizaMultiplasSelecao = false; ///< multi-select: the statement starts with a 0/1 column named SEL
};

/**
 * @brief The multi-select search dialog: lists a caller's statement in the banded grid, filters it like
 * TF_PesquisaGlobal5 and, when there is an active-flag column, by active and inactive records; in
 * multi-select mode the user ticks rows.
 *
 * The grid has eleven columns bound by position: the tick box, nine data columns and the hidden active flag;
 * a statement that does not fit them gives no list. Ticks live only in the fetched rows (never written to
 * the database) and are lost at every search, which rebuilds the statement.
 */
class TF_PesquisaGlobal5Report : public kobri::forms::LocalizaSearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    /**
     * Shows the dialog modally with the statement and settings of parametrosPesquisa, which are reset
     * afterwards. @returns the keys (texts of column ResultField) of the chosen rows: the current row in
     * single-select mode; in multi-select mode the ticked rows in query order, or the only row whether ticked
     * or not. No list when the user cancels or anything fails (no message is shown then).
     */
    std::optional<QStringList> Open();
    /// Sets every search parameter to its reset value.
    void LimpaParametros();
    /// Lists the unfiltered statement wrapped with the filter markers.
    void MontaConsulta();

    QWidget* Panel3;
    QWidget* Panel4;
    QWidget* Panel5;
    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QWidget* pnlMultiplasSelecao;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;
    kobri::grid::GridControl* cxGrid1;
    kobri::grid::GridLevel* cxGrid1Level1;
    /// Rebuilt by every Open, bound to that statement's columns.
    kobri::grid::BandedTableView* cxGrid1DBTableView1 = nullptr;

    void B_LocalizaClick(QObject* sender) override;
    void chkAtivosClick(QObject* sender);
    void chkInativosClick(QObject* sender);
    void b_SelecionarTodosClick(QObject* sender);
    void b_DesmarcarTodosClick(QObject* sender);
    void b_InverterSelecaoClick(QObject* sender);
    void cxGrid1DBTableView1DblClick(QObject* sender);
    /// Selected rows white on dark blue; while the active/inactive panel is shown, inactive rows in red.
    void cxGrid1DBTableView1CustomDrawCell(kobri::grid::BandedTableView* Sender, kobri::grid::CellDrawArgs& cell);
    /// The search parameters start at their reset values.
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender) override;
    /// Closing with any result but OK resets the search parameters; closing is never refused.
    void FormCloseQuery(QObject* sender);

protected:
    QWidget* listControl() const override;
    void done(int result) override;
    void showingFailed(std::exception_ptr error) override;

private:
    void buildPanels();
    QToolButton* tickButton(const QString& name, const QString& hint, QStyle::StandardPixmap glyph);
    /// The caller's statement wrapped with the filter markers.
    QStringList wrappedStatement() const;
    QString activeFilterLine() const;
    int firstDataColumn() const;
    /// Index among the result columns of the key column (ResultField counts the data columns from 1).
    int keyColumn() const;
    /// @throws kobri::Error when the statement does not fit the grid or the key column is not among its columns.
    void checkShape() const;
    void prepareList();
    void rebuildGrid(const QStringList& fieldOfColumn, int shownColumns, bool fitToContents);
    void setTicks(const std::function<qint64(qint64)>& tick);
    void readKeys(QStringList& keys) const;
    void setSituation(QCheckBox* box, bool checked, void (TF_PesquisaGlobal5Report::*click)(QObject*));
    bool multiSelect() const { return parametrosPesquisa.utilizaMultiplasSelecao; }

    bool m_showing = false;
    std::exception_ptr m_showingError; ///< what failed the showing of the current Open
};

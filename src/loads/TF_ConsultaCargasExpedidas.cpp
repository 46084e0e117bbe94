/*
 * Builds the shipped-loads screen in code: a filter panel, a banded grid fed by the load query
 * through DS_Romaneio, and a bottom bar for export and printing. A search reads the controls into
 * a LoadFilter, checks both dates and the period, then refreshes the load query inside a status
 * activity. A cancelled search keeps the earlier rows and shows a status text. Each filter control
 * stores its value on entry and closes the result on exit when the value changed. Carrier and
 * vehicle codes share one exit path driven by a CodeLookup table, and the search dialogs reuse
 * those exit handlers.
 */
#include "loads/TF_ConsultaCargasExpedidas.h"

#include "db/DataSource.h"
#include "db/DateTime.h"
#include "db/Query.h"
#include "db/StatementWatch.h"
#include "forms/FormLook.h"
#include "forms/NumEdit.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "grid/BandedTableView.h"
#include "grid/GridControl.h"
#include "grid/GridLayoutKeeper.h"
#include "grid/export/GridExport.h"
#include "host/SessionUser.h"
#include "host/SharedForms.h"
#include "host/SharedRoutines.h"
#include "loads/LoadChartWindow.h"
#include "loads/LoadGrid.h"
#include "loads/TF_ConsultaCargasExpedidasDetalhe.h"
#include "report/PdfOutput.h"
#include "report/PreviewDialog.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/controls/DateEdit.h"
#include "ui/controls/LookupCombo.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

// The destructor clears this pointer, but only when it points at the screen being destroyed.
TF_ConsultaCargasExpedidas* F_ConsultaCargasExpedidas = nullptr;

/// What tells the carrier's code field from the vehicle's when it is left.
struct kobri::loads::CodeLookup {
    QStringList sql; ///< the lookup of a code, by its one parameter
    // The bind name, the placeholder in sql without its colon.
    QString parameter;
    QString (*describe)(const kobri::db::Query& found); ///< the name label's text for the row found
    QString unknown;                                    ///< the message for a code not found
    // Error for carriers, Warning for vehicles.
    kobri::ui::MsgKind unknownKind;
    QLatin1String all;    ///< the name label's text for no code, or an unknown one
    bool zeroWrittenBack; ///< a code of 0 is written back into the edit
};

namespace {
constexpr QLatin1String Todas("<Todas>");
constexpr QLatin1String Todos("<Todos>");
// 3 × 60 × 60 × 1000 = 10,800,000 ms, the largest skew agree() accepts.
constexpr qint64 AllowedClockSkewMs = 3LL * 60 * 60 * 1000;

const kobri::loads::CodeLookup& carrierCode()
{
    // Built once on first call. The carrier's label shows its corporate name. A code of 0 is
    // written back, so the edit holds an explicit 0.
    static const kobri::loads::CodeLookup lookup{
        {
            QStringLiteral("select t.razao_social,"),
            QStringLiteral("       t.gerar_conhecimento_transporte, "),
            QStringLiteral("       t.utiliza_sistema_monitoramento, "),
            QStringLiteral("       t.id_entidade "),
            QStringLiteral("  from kobri_ven.transportadora t"),
            QStringLiteral(" where t.sequencial_transportadora = :sequencial_transportadora"),
        },
        QStringLiteral("sequencial_transportadora"),
        [](const kobri::db::Query& found) { return found.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString(); },
        QStringLiteral("Atenção! Transportadora inválida ou não cadastrada.! "),
        kobri::ui::MsgKind::Error,
        Todas,
        true,
    };
    return lookup;
}

const kobri::loads::CodeLookup& vehicleCode()
{
    // The vehicle's label joins its description (at most 30 characters, from substr) and its plate
    // with " - ". A code of 0 is left in the edit as it is.
    static const kobri::loads::CodeLookup lookup{
        {
            QStringLiteral("SELECT DISTINCT "),
            QStringLiteral("       substr(kobri_fro.descricao_equipamento(e.codigo_equipamento), 1, 30) descricao, "),
            QStringLiteral("       e.numero_placa placa "),
            QStringLiteral("  FROM kobri_fro.equipamento e, "),
            QStringLiteral("       kobri_ven.parametro_equipamento  p, "),
            QStringLiteral("       kobri_rh.funcionario f "),
            QStringLiteral(" WHERE e.codigo_equipamento = p.codigo_equipamento (+) "),
            QStringLiteral("   AND p.codigo_motorista   = f.codigo_funcionario (+) "),
            QStringLiteral("   AND e.codigo_equipamento = :codigo_equipamento "),
        },
        QStringLiteral("codigo_equipamento"),
        [](const kobri::db::Query& found) -> QString {
            return found.fieldByName(QStringLiteral("DESCRICAO")).asString() + QStringLiteral(" - ") +
                   found.fieldByName(QStringLiteral("PLACA")).asString();
        },
        QStringLiteral("Veículo inválido ou não cadastrado."),
        kobri::ui::MsgKind::Warning,
        Todos,
        false,
    };
    return lookup;
}

const QString& carrierSearch()
{
    // The statement shown by the global search dialog. Its first column is the code that
    // searchCode writes into the edit.
    static const QString sql = QStringLiteral("SELECT T.Sequencial_Transportadora \"Código\",\n"
                                              "       substr(V.Fantasia,1,50) \"Nome Fantasia\",\n"
                                              "       T.Razao_Social \"Razão Social\"\n"
                                              "  FROM KOBRI_VEN.Transportadora T,\n"
                                              "       kobri_ven.v_entidade v\n"
                                              " WHERE T.id_entidade = v.id_entidade");
    return sql;
}

const QString& vehicleSearch()
{
    static const QString sql =
        QStringLiteral("SELECT DISTINCT e.codigo_equipamento \"Código\",\n"
                       "       substr(kobri_fro.descricao_equipamento(e.codigo_equipamento), 1, 30) \"Descrição\",\n"
                       "       e.numero_placa \"Placa\"\n"
                       "  FROM kobri_fro.equipamento e,\n"
                       "       kobri_ven.parametro_equipamento p,\n"
                       "       kobri_rh.funcionario f\n"
                       " WHERE e.codigo_equipamento = p.codigo_equipamento (+)\n"
                       "   AND p.codigo_motorista = f.codigo_funcionario (+)\n"
                       " ORDER BY e.codigo_equipamento");
    return sql;
}

QLabel* nameLabel(QWidget* parent, const QString& name, const QString& text)
{
    // Bold, dark blue, and fixed at 360 px, so the row keeps its width whatever the name's length.
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = kobri::forms::formFont();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    label->setPalette(palette);
    label->setFixedWidth(360);
    return label;
}

QToolButton* searchButton(QWidget* parent, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("…"));
    button->setAutoRaise(true);
    // NoFocus keeps the focus where it is when the button is clicked. searchCode then sets the
    // focus on the code edit itself.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(23, 22);
    return button;
}

QToolButton* bottomButton(QWidget* parent, const QString& name, const QString& text, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

/// Puts the focus back into a control once the focus change in progress has finished.
void refocus(QWidget* control)
{
    // A focus set from inside an exit handler would be overridden by the focus change still under
    // way. The zero-delay timer runs after it. Because control is the timer's context object, the
    // call is dropped if the control is destroyed first.
    QTimer::singleShot(0, control, [control] { control->setFocus(Qt::OtherFocusReason); });
}

/// Releases a detail screen after the event in progress, however its showing ended.
struct DeferredDelete {
    // The unique_ptr deleter in b_detalheClick. It defers the release until the current event is
    // done, both after exec returns and when an exception unwinds.
    void operator()(QObject* object) const { object->deleteLater(); }
};
} // namespace

ConsultaClocks ConsultaClocks::system()
{
    // The server's clock comes from GetDataHoraServidor. The local clock is the current time
    // converted to an OLE date.
    return {[] { return GetDataHoraServidor(); }, [] { return kobri::db::toOleDate(QDateTime::currentDateTime()); }};
}

bool ConsultaClocks::agree(double server, double local)
{
    // OLE dates count days, so the difference is converted to milliseconds. Example: server
    // 45000.125 and local 45000.0 differ by 0.125 day, which is 10,800,000 ms. That is exactly the
    // limit, so the clocks agree; one more millisecond and they do not.
    const auto skew = std::llround((server - local) * 86400000.0);
    return std::llabs(skew) <= AllowedClockSkewMs;
}

TF_ConsultaCargasExpedidas::TF_ConsultaCargasExpedidas(QWidget* parent)
    : TF_Consult_Form5(parent), m_clocks(ConsultaClocks::system())
{
    setObjectName(QStringLiteral("F_ConsultaCargasExpedidas"));
    setWindowTitle(QStringLiteral("Consulta Cargas Expedidas"));
    // Closing this screen does not end the application, even when it is the last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setSizeGripEnabled(true);

    // Both query pointers point into members that live as long as the screen. The data sources are
    // children of the screen.
    Q_Empresa = &m_empresas.query();
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    DS_Empresa = new kobri::db::DataSource(Q_Empresa, this);
    DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
    Qr_Romaneio = &m_loads.query();
    Qr_Romaneio->setObjectName(QStringLiteral("Qr_Romaneio"));
    DS_Romaneio = new kobri::db::DataSource(Qr_Romaneio, this);
    DS_Romaneio->setObjectName(QStringLiteral("DS_Romaneio"));

    // "Detalhes" stays off until a search finds loads, because Qr_RomaneioAfterOpen sets it.
    b_detalhe->setEnabled(false);
    b_imprime->hide();
    b_grafico->show();
    // Each builder adds its panel to formLayout in turn, which gives the top-to-bottom order.
    // bindHandlers and followGridRows need every control and the grid's model to exist already.
    createFilterPanel();
    createGrid();
    createBottomPanel();
    bindHandlers();
    followGridRows();
    resize(1000, 600);
    // Runs last, once every control exists.
    FormCreate(this);
}

TF_ConsultaCargasExpedidas::~TF_ConsultaCargasExpedidas()
{
    // Controls still signal while they are torn down (a combo closing its list, an edit losing the focus);
    // the queries their handlers use are gone by then.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    // Another instance may have taken the global since this one was created.
    if (F_ConsultaCargasExpedidas == this)
        F_ConsultaCargasExpedidas = nullptr;
}

void TF_ConsultaCargasExpedidas::createFilterPanel()
{
    Pn_Top = new QWidget(this);
    Pn_Top->setObjectName(QStringLiteral("Pn_Top"));
    Pn_Top->setFixedHeight(124);
    auto* grid = new QGridLayout(Pn_Top);
    // Column 2 takes the spare width, so the controls in column 1 stay at their natural size.
    grid->setColumnStretch(2, 1);

    cmbEmpresa = new kobri::ui::LookupCombo(Pn_Top);
    cmbEmpresa->setObjectName(QStringLiteral("cmbEmpresa"));
    cmbEmpresa->setListSource(DS_Empresa);
    cmbEmpresa->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    cmbEmpresa->setListField(QStringLiteral("RAZAO_SOCIAL"));
    // As wide as the longest company's name, and never narrower than the screen was drawn with.
    cmbEmpresa->setMinimumWidth(311);
    // The combo grows to its longest item, above the minimum set just before.
    cmbEmpresa->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    EdtDataInicial = new kobri::ui::DateEdit(Pn_Top);
    EdtDataInicial->setObjectName(QStringLiteral("EdtDataInicial"));
    EdtDataFinal = new kobri::ui::DateEdit(Pn_Top);
    EdtDataFinal->setObjectName(QStringLiteral("EdtDataFinal"));
    EdtDataFinal->setSelectOnEntry(false);
    auto* dates = new QWidget(Pn_Top);
    auto* dateRow = new QHBoxLayout(dates);
    dateRow->setContentsMargins(0, 0, 0, 0);
    for (kobri::ui::DateEdit* edit : {EdtDataInicial, EdtDataFinal}) {
        edit->setFixedWidth(90);
        dateRow->addWidget(edit);
    }
    dateRow->addStretch();

    QWidget* carrier = createCodeRow(Edt_Transportadora, Spb_Transportadora, Lbl_Transportadora,
                                     QStringLiteral("Transportadora"), Todas);
    Edt_Transportadora->setShowSeparator(false);
    QWidget* vehicle = createCodeRow(Edt_Veiculo, Spb_Veiculo, Lbl_Veiculo, QStringLiteral("Veiculo"), Todos);
    Edt_Veiculo->setShowSeparator(true);

    // Row i gets its caption in column 0 and its control in column 1, for rows 0 to 3.
    const std::pair<const char*, QWidget*> rows[] = {
        {"Empresa", cmbEmpresa}, {"Data", dates}, {"Transportadora", carrier}, {"Veículo", vehicle}};
    int row = 0;
    for (const auto& [caption, control] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), Pn_Top), row, 0);
        grid->addWidget(control, row++, 1, Qt::AlignLeft);
    }
    // Company, then both dates, then carrier, then vehicle. The search buttons are NoFocus, so
    // tabbing skips them.
    setTabOrder(cmbEmpresa, EdtDataInicial);
    setTabOrder(EdtDataInicial, EdtDataFinal);
    setTabOrder(EdtDataFinal, Edt_Transportadora);
    setTabOrder(Edt_Transportadora, Edt_Veiculo);
    formLayout()->addWidget(Pn_Top);
}

// Fills the three out-references. The object names are prefix-based: "Transportadora" gives
// Edt_Transportadora, Spb_Transportadora and Lbl_Transportadora. The label starts with the none
// text.
QWidget* TF_ConsultaCargasExpedidas::createCodeRow(TNumEdit*& edit, QToolButton*& search, QLabel*& name,
                                                   const QString& prefix, const QString& none)
{
    auto* row = new QWidget(Pn_Top);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    edit = new TNumEdit(row);
    edit->setObjectName(QStringLiteral("Edt_") + prefix);
    // Codes are whole numbers.
    edit->setDecimals(0);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(90);
    search = searchButton(row, QStringLiteral("Spb_") + prefix);
    name = nameLabel(row, QStringLiteral("Lbl_") + prefix, none);
    layout->addWidget(edit);
    layout->addWidget(search);
    layout->addWidget(name);
    return row;
}

void TF_ConsultaCargasExpedidas::createBottomPanel()
{
    Pn_Bottom = new QWidget(this);
    Pn_Bottom->setObjectName(QStringLiteral("Pn_Bottom"));
    Pn_Bottom->setFixedHeight(33);
    auto* layout = new QHBoxLayout(Pn_Bottom);
    layout->setContentsMargins(4, 2, 4, 2);
    SpB_Excel =
        bottomButton(Pn_Bottom, QStringLiteral("SpB_Excel"), QStringLiteral("Excel"), QStringLiteral("Exportar"));
    SpB_Imprimir = bottomButton(Pn_Bottom, QStringLiteral("SpB_Imprimir"), QStringLiteral("Imprimir"),
                                QStringLiteral("Imprimir o grid como está (Ctrl+P)"));
    layout->addWidget(SpB_Excel);
    layout->addWidget(SpB_Imprimir);
    Lbl_Situacao = new QLabel(Pn_Bottom);
    Lbl_Situacao->setObjectName(QStringLiteral("Lbl_Situacao"));
    layout->addWidget(Lbl_Situacao);
    layout->addStretch();
    formLayout()->addWidget(Pn_Bottom);
}

void TF_ConsultaCargasExpedidas::createGrid()
{
    Grid_Romaneio = new kobri::grid::GridControl(this);
    Grid_Romaneio->setObjectName(QStringLiteral("Grid_Romaneio"));
    // The grid shows one level, whose view is the banded table bound to DS_Romaneio.
    Lvl_Romaneio = Grid_Romaneio->addLevel(QStringLiteral("Lvl_Romaneio"));
    View_Romaneio = new kobri::grid::BandedTableView;
    View_Romaneio->setObjectName(QStringLiteral("View_Romaneio"));
    kobri::loads::LoadGrid::setUp(*View_Romaneio);
    View_Romaneio->setDataSource(DS_Romaneio);
    Lvl_Romaneio->setGridView(View_Romaneio);
    formLayout()->addWidget(Grid_Romaneio, 1);
    // Keyed by the session user and the screen's objectName, so the object name must be set before
    // this call, as the constructor does.
    kobri::grid::GridLayoutKeeper::keep(*View_Romaneio, sessionUser(), objectName());
}

const kobri::grid::GridStyleSheet& TF_ConsultaCargasExpedidas::Default2() const
{
    // Dereferenced directly, relying on the repository holding a Default2 sheet, as its
    // declaration says.
    return *Main_StyleRepository.styleSheet(QStringLiteral("Default2"));
}

void TF_ConsultaCargasExpedidas::bindHandlers()
{
    using kobri::ui::bind;
    // Drops every connection from B_Localiza's click to this screen, so a click runs only the
    // handler bound next.
    QObject::disconnect(B_Localiza, &QToolButton::clicked, this, nullptr);
    bind(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(B_Localiza); });
    bind(b_detalhe, &QToolButton::clicked, this, [this] { b_detalheClick(b_detalhe); });
    bind(b_grafico, &QToolButton::clicked, this, [this] { b_graficoClick(b_grafico); });
    bind(SpB_Excel, &QToolButton::clicked, this, [this] { SpB_ExcelClick(SpB_Excel); });
    bind(SpB_Imprimir, &QToolButton::clicked, this, [this] { SpB_ImprimirClick(SpB_Imprimir); });
    // Ctrl+P runs the same handler as the print button, with the same guard.
    bind(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this,
         [this] { SpB_ImprimirClick(SpB_Imprimir); });
    bind(Spb_Transportadora, &QToolButton::clicked, this, [this] { Spb_TransportadoraClick(Spb_Transportadora); });
    bind(Spb_Veiculo, &QToolButton::clicked, this, [this] { Spb_VeiculoClick(Spb_Veiculo); });
    bind(cmbEmpresa, &kobri::ui::LookupCombo::closeUp, this, [this] { cmbEmpresaCloseUp(cmbEmpresa); });
    bind(cmbEmpresa, &kobri::ui::LookupCombo::chosenInPlace, this, [this] { cmbEmpresaChange(cmbEmpresa); });
    bind(EdtDataInicial, &kobri::ui::DateEdit::entered, this, [this] { EdtDataInicialEnter(EdtDataInicial); });
    bind(EdtDataInicial, &kobri::ui::DateEdit::exited, this, [this] { EdtDataInicialExit(EdtDataInicial); });
    bind(EdtDataFinal, &kobri::ui::DateEdit::entered, this, [this] { EdtDataFinalEnter(EdtDataFinal); });
    bind(EdtDataFinal, &kobri::ui::DateEdit::exited, this, [this] { EdtDataFinalExit(EdtDataFinal); });
    bind(Edt_Transportadora, &TNumEdit::entered, this, [this] { Edt_TransportadoraEnter(Edt_Transportadora); });
    bind(Edt_Transportadora, &TNumEdit::exited, this, [this] { Edt_TransportadoraExit(Edt_Transportadora); });
    bind(Edt_Veiculo, &TNumEdit::entered, this, [this] { Edt_VeiculoEnter(Edt_Veiculo); });
    bind(Edt_Veiculo, &TNumEdit::exited, this, [this] { Edt_VeiculoExit(Edt_Veiculo); });
    // The handler returns false for every key, F3 included.
    kobri::ui::bindKeyDown(Edt_Transportadora, [this](QKeyEvent* key) {
        Edt_TransportadoraKeyDown(Edt_Transportadora, key);
        return false;
    });
    kobri::ui::bindKeyDown(Edt_Veiculo, [this](QKeyEvent* key) {
        Edt_VeiculoKeyDown(Edt_Veiculo, key);
        return false;
    });
    bind(View_Romaneio, &kobri::grid::BandedTableView::doubleClicked, this,
         [this] { View_RomaneioDblClick(View_Romaneio); });
}

void TF_ConsultaCargasExpedidas::Exibir(bool modal)
{
    if (!modal) {
        // The screen is not destroyed here. Per Exibir's declaration, closing it only hides it.
        showMaximized();
        return;
    }
    // Each clock is read once, and the same pair is compared.
    const double server = m_clocks.server();
    const double local = m_clocks.local();
    if (ConsultaClocks::agree(server, local)) {
        setWindowState(windowState() | Qt::WindowMaximized);
        exec();
    } else {
        kobri::ui::messageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                              kobri::ui::MsgKind::Warning, kobri::ui::mbOK);
    }
    // Runs in both branches. After a refused check the screen is never shown, and it is still
    // released.
    deleteLater();
}

void TF_ConsultaCargasExpedidas::FormShow(QObject* sender)
{
    TF_Consult_Form5::FormShow(sender);
    setWindowState(windowState() | Qt::WindowMaximized);
    // The company list is reopened on every showing, and the combo selects the current company.
    m_empresas.reopen();
    cmbEmpresa->setKeyValue(GetEmpresaAtual());
    // floor drops the time of day, so the period starts at the server's midnight. Example:
    // 45000.75 becomes 45000.
    EdtDataInicial->setValue(std::floor(m_clocks.server()));
    EdtDataFinal->setValue(std::floor(m_clocks.server()));
    // The first search runs on showing, with today's dates.
    B_LocalizaClick(B_Localiza);
}

bool TF_ConsultaCargasExpedidas::hasLoads() const
{
    // A grid whose filter hides every load shows none: there is no current load to detail or export.
    return Qr_Romaneio->isActive() && !Qr_Romaneio->isEmpty() && View_Romaneio->rowCount() > 0;
}

void TF_ConsultaCargasExpedidas::search()
{
    // A date that fails its check closes the result instead of searching with it.
    if (!EdtDataInicial->checkDate() || !EdtDataFinal->checkDate()) {
        Qr_Romaneio->close();
        return;
    }
    // Read before the period check, so ValidarPeriodo sees the same dates the query would bind.
    const kobri::loads::LoadFilter filter = Qr_RomaneioBeforeOpen();
    Lbl_Situacao->clear();
    if (!ValidarPeriodo(EdtDataInicial, EdtDataFinal, filter.dataInicial, filter.dataFinal)) {
        Qr_Romaneio->close();
        return;
    }
    try {
        // The activity lasts until the end of the try block, covering only the refresh and the
        // after-open step.
        const kobri::db::StatementWatch::Activity activity(QStringLiteral("Consultando romaneios…"));
        m_loads.refresh(filter);
        // Runs only when the refresh completed. After a cancel, "Detalhes" keeps its state.
        Qr_RomaneioAfterOpen(*Qr_Romaneio);
    } catch (const kobri::db::StatementCancelled&) {
        Lbl_Situacao->setText(kobri::db::StatementCancelled::text()); // the grid keeps what it showed
    }
}

void TF_ConsultaCargasExpedidas::B_LocalizaClick(QObject* sender)
{
    // The base step comes first, so the search reads the controls after that step has run.
    TF_Consult_Form5::B_LocalizaClick(sender);
    search();
}

void TF_ConsultaCargasExpedidas::cmbEmpresaCloseUp(QObject*)
{
    // Closing the list searches through the search button's handler, base step included.
    B_LocalizaClick(B_Localiza);
}

void TF_ConsultaCargasExpedidas::cmbEmpresaChange(QObject*)
{
    // The selector has the focus and no exit step, so the search runs without taking the focus away.
    search();
}

void TF_ConsultaCargasExpedidas::closeWhenChanged(double value, double old)
{
    // Compared exactly. Any change closes the result, and equal values keep the rows shown.
    if (value != old)
        Qr_Romaneio->close();
}

void TF_ConsultaCargasExpedidas::EdtDataInicialEnter(QObject*)
{
    // The entry value that the exit handler compares against. The other three fields follow the
    // same pattern.
    V_DataInicial_OLD = EdtDataInicial->value();
}

void TF_ConsultaCargasExpedidas::EdtDataInicialExit(QObject*)
{
    closeWhenChanged(EdtDataInicial->value(), V_DataInicial_OLD);
}

void TF_ConsultaCargasExpedidas::EdtDataFinalEnter(QObject*)
{
    V_DataFinal_OLD = EdtDataFinal->value();
}

void TF_ConsultaCargasExpedidas::EdtDataFinalExit(QObject*)
{
    closeWhenChanged(EdtDataFinal->value(), V_DataFinal_OLD);
}

void TF_ConsultaCargasExpedidas::Edt_TransportadoraEnter(QObject*)
{
    V_SequencialTransportadora_OLD = Edt_Transportadora->Value();
}

void TF_ConsultaCargasExpedidas::Edt_TransportadoraExit(QObject*)
{
    codeExit(Edt_Transportadora, Lbl_Transportadora, V_SequencialTransportadora_OLD, carrierCode());
}

void TF_ConsultaCargasExpedidas::Edt_TransportadoraKeyDown(QObject*, QKeyEvent* key)
{
    // F3 opens the carrier search, like the button beside the field.
    if (key->key() == Qt::Key_F3)
        Spb_TransportadoraClick(Spb_Transportadora);
}

void TF_ConsultaCargasExpedidas::Edt_VeiculoEnter(QObject*)
{
    V_CodigoVeiculo_OLD = Edt_Veiculo->Value();
}

void TF_ConsultaCargasExpedidas::Edt_VeiculoExit(QObject*)
{
    codeExit(Edt_Veiculo, Lbl_Veiculo, V_CodigoVeiculo_OLD, vehicleCode());
}

void TF_ConsultaCargasExpedidas::Edt_VeiculoKeyDown(QObject*, QKeyEvent* key)
{
    if (key->key() == Qt::Key_F3)
        Spb_VeiculoClick(Spb_Veiculo);
}

void TF_ConsultaCargasExpedidas::codeExit(TNumEdit* edit, QLabel* name, const double& old,
                                          const kobri::loads::CodeLookup& lookup)
{
    // Zero means no code, so there is nothing to look up. Any other code is looked up with a fresh
    // query bound to its one parameter.
    if (edit->Value() != 0) {
        kobri::db::Query found;
        found.setSql(lookup.sql);
        found.setFloat(lookup.parameter, edit->Value());
        found.open();
        if (!found.isEmpty()) {
            name->setText(lookup.describe(found));
        } else {
            kobri::ui::messageDlg(lookup.unknown, lookup.unknownKind, kobri::ui::mbOK);
            name->setText(lookup.all);
            // The code stays in the edit, and the focus returns after the dialog's own focus
            // change.
            refocus(edit);
        }
    } else {
        name->setText(lookup.all);
        // Only the carrier lookup sets this. The vehicle edit keeps whatever it holds.
        if (lookup.zeroWrittenBack)
            edit->setValue(0);
    }
    closeWhenChanged(edit->Value(), old);
}

void TF_ConsultaCargasExpedidas::searchCode(TNumEdit* edit, const QString& sql, int defaultField, int defaultOperator,
                                            void (TF_ConsultaCargasExpedidas::*exitHandler)(QObject*))
{
    // The edit takes the focus before the dialog, so it is the focused control when the exit
    // handler runs below.
    edit->setFocus();
    const QVariant code =
        F_PesquisaGlobal5->Open(sql, 1, defaultField, defaultOperator, TF_PesquisaGlobal5::pgWordSearch, QString());
    // A null result leaves the edit, the label and the result as they were.
    if (code.isNull())
        return;
    edit->setValue(code.toDouble());
    (this->*exitHandler)(edit);
}

void TF_ConsultaCargasExpedidas::Spb_TransportadoraClick(QObject*)
{
    searchCode(Edt_Transportadora, carrierSearch(), 1, 1, &TF_ConsultaCargasExpedidas::Edt_TransportadoraExit);
}

void TF_ConsultaCargasExpedidas::Spb_VeiculoClick(QObject*)
{
    searchCode(Edt_Veiculo, vehicleSearch(), 3, 3, &TF_ConsultaCargasExpedidas::Edt_VeiculoExit);
}

void TF_ConsultaCargasExpedidas::b_detalheClick(QObject*)
{
    if (!hasLoads())
        return;
    // The detail screen receives the load data source, the Default2 sheet and the current load's
    // sequence. The unique_ptr releases it after exec through DeferredDelete.
    std::unique_ptr<TF_ConsultaCargasExpedidasDetalhe, DeferredDelete> detail(new TF_ConsultaCargasExpedidasDetalhe(
        DS_Romaneio, Default2(), Qr_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).asFloat()));
    F_ConsultaCargasExpedidasDetalhe = detail.get();
    detail->exec();
}

void TF_ConsultaCargasExpedidas::View_RomaneioDblClick(QObject* sender)
{
    // A double click goes through the same guard as the button.
    b_detalheClick(sender);
}

void TF_ConsultaCargasExpedidas::followGridRows()
{
    QAbstractItemModel* rows = View_Romaneio->tableView()->model();
    // The model's reset, layout, insert and remove signals all rerun the check. The final call
    // sets the initial state.
    const auto enableCharts = [this] { b_grafico->setEnabled(View_Romaneio->rowCount() > 0); };
    using kobri::ui::bind;
    bind(rows, &QAbstractItemModel::modelReset, this, enableCharts);
    bind(rows, &QAbstractItemModel::layoutChanged, this, enableCharts);
    bind(rows, &QAbstractItemModel::rowsInserted, this, enableCharts);
    bind(rows, &QAbstractItemModel::rowsRemoved, this, enableCharts);
    enableCharts();
}

void TF_ConsultaCargasExpedidas::b_graficoClick(QObject*)
{
    // With no rows there is nothing to chart.
    if (View_Romaneio->rowCount() == 0)
        return;
    // m_charts is a QPointer, so it becomes null once the window deletes itself on close, and the
    // next click builds a new one.
    if (!m_charts) {
        // Built on the view's model, so the charts follow the rows the grid shows.
        m_charts = new kobri::loads::LoadChartWindow(View_Romaneio->tableView()->model(), this);
        m_charts->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_charts->show();
    m_charts->raise();
    m_charts->activateWindow();
}

void TF_ConsultaCargasExpedidas::hideEvent(QHideEvent* event)
{
    // A minimised screen keeps its charts; the window system's hide events are spontaneous.
    if (m_charts && !event->spontaneous())
        m_charts->close();
    TF_Consult_Form5::hideEvent(event);
}

void TF_ConsultaCargasExpedidas::SpB_ExcelClick(QObject*)
{
    if (hasLoads())
        kobri::grid::ExportarGridExcel(View_Romaneio);
}

void TF_ConsultaCargasExpedidas::SpB_ImprimirClick(QObject*)
{
    if (!hasLoads())
        return;
    // The printout carries the company's text and both dates as short dates.
    const kobri::grid::GridPrintout printout = kobri::loads::LoadGrid::printout(
        *View_Romaneio, cmbEmpresa->currentText(), kobri::db::formatShortDate(EdtDataInicial->value()),
        kobri::db::formatShortDate(EdtDataFinal->value()));
    kobri::report::PreviewDialog(printout.layOut(kobri::report::kPdfResolution), this).run();
}

kobri::loads::LoadFilter TF_ConsultaCargasExpedidas::Qr_RomaneioBeforeOpen() const
{
    kobri::loads::LoadFilter filter;
    // The raw control values. Empty code edits and the company entry keep their values as they
    // stand.
    filter.sequencialTransportadora = Edt_Transportadora->Value();
    filter.dataInicial = EdtDataInicial->value();
    filter.dataFinal = EdtDataFinal->value();
    filter.codigoEmpresa = cmbEmpresa->keyValue().toDouble();
    filter.codigoVeiculo = Edt_Veiculo->Value();
    return filter;
}

void TF_ConsultaCargasExpedidas::Qr_RomaneioAfterOpen(kobri::db::Query& dataset)
{
    // Enabled exactly when the opened query holds rows.
    b_detalhe->setEnabled(!dataset.isEmpty());
}

/*
 * Tests the shipped-loads consultation screen through its widgets. It covers the filters and grid
 * on first showing, how leaving a changed filter closes the result while an unchanged one keeps
 * it, unknown codes and the search dialogs, and the company list. It also covers actions that must
 * do nothing on an empty grid, the clock check on a modal opening, and minimising and restoring.
 * Modal windows are handled from the event loop, either by whenModal before the action that opens
 * them or by a ModalCloser that closes any it finds every 20 ms.
 */
#include "TF_ConsultaCargasExpedidasFixture.h"
#include "UserInput.h"

#include "db/DataSource.h"
#include "db/DateTime.h"
#include "db/Query.h"
#include "forms/NumEdit.h"
#include "grid/BandedTableView.h"
#include "loads/TF_ConsultaCargasExpedidas.h"
#include "loads/TF_ConsultaCargasExpedidasDetalhe.h"
#include "plugin/Library.h"
#include "ui/controls/DateEdit.h"
#include "ui/controls/LookupCombo.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Midnight of the day as an OLE date, the form the date edits take.
double ole(int y, int m, int d)
{
    return kobri::db::toOleDate(QDate(y, m, d));
}

QList<int> shownLoads(const TF_ConsultaCargasExpedidas& screen)
{
    // A closed query and an empty one both give an empty list; tests that must tell them apart
    // also check isActive.
    return screen.Qr_Romaneio->isActive() ? loadNumbers(*screen.Qr_Romaneio) : QList<int>();
}

/// Closes every modal window that appears while it lives, counting them.
class ModalCloser {
public:
    ModalCloser()
    {
        // The timer fires only while an event loop runs, as inside a modal's loop or a qWait, so
        // the closer acts while the code under test is blocked in a dialog.
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // The object name is recorded before the window is closed.
                shown << modal->objectName();
                modal->close();
            }
        });
        m_timer.start();
    }
    QStringList shown;

private:
    QTimer m_timer;
};

/// Presses "Detalhes", double-clicks the grid and presses the export button; @returns the windows that opened
/// (the save dialog included), each closed at once.
QStringList tryDetailsExportAndCharts(TF_ConsultaCargasExpedidas& screen)
{
    QStringList opened;
    // The save dialog returns no file name after noting that it was asked.
    kobri::ui::setSaveFileAnswerer([&](const kobri::ui::SaveFileRequest&) {
        opened << QStringLiteral("save dialog");
        return QString();
    });
    ModalCloser closer;
    screen.b_detalheClick(screen.b_detalhe);
    screen.View_RomaneioDblClick(screen.View_Romaneio);
    screen.SpB_Excel->click();
    screen.b_graficoClick(screen.b_grafico);
    // Gives the closer's 20 ms timer time to run and lets a chart window appear.
    QTest::qWait(60);
    kobri::ui::setSaveFileAnswerer({});
    // A chart window is looked for by name among the screen's children, apart from the modals the
    // closer saw.
    if (screen.findChild<QWidget*>(QStringLiteral("F_GraficoCargas")))
        opened << QStringLiteral("chart window");
    return opened + closer.shown;
}

using ConsultaCargasExpedidas = ConsultaScreenTest;

TEST_F(ConsultaCargasExpedidas, FirstShowingListsTheServerDaysLoadsOfTheCurrentCompany)
{
    // The server day is 10/03/2026. Load 2 at 09/03 23:59 is left out, while load 3 at 10/03
    // 23:59:59 shows, so the final day counts up to its last second. Load 4, of company 2, is left
    // out.
    addLoad(1, 500);
    addLoad(2, 300, {{"DATA", "2026-03-09 23:59:00"}});
    addLoad(3, 200, {{"DATA", "2026-03-10 23:59:59"}});
    addLoad(4, 100, {{"CODIGO_EMPRESA", 2}});

    TF_ConsultaCargasExpedidas* screen = showScreen();

    // Both dates default to the server's day given by the fixture's clock.
    EXPECT_EQ(screen->EdtDataInicial->text(), "10/03/2026");
    EXPECT_EQ(screen->EdtDataFinal->text(), "10/03/2026");
    EXPECT_EQ(screen->cmbEmpresa->keyValue().toInt(), 1);
    EXPECT_TRUE(screen->cmbEmpresa->currentText().endsWith("Frigorífico Um"));
    EXPECT_EQ(shownLoads(*screen), QList<int>({1, 3}));
    EXPECT_EQ(screen->View_Romaneio->rowCount(), 2);
    EXPECT_TRUE(screen->b_detalhe->isEnabled());
    EXPECT_FALSE(screen->b_imprime->isVisible());
    EXPECT_TRUE(screen->b_grafico->isVisible());
    EXPECT_TRUE(screen->b_grafico->isEnabled());
    EXPECT_EQ(screen->Lbl_Transportadora->text(), "<Todas>");
    EXPECT_EQ(screen->Lbl_Veiculo->text(), "<Todos>");
    EXPECT_TRUE(screen->isMaximized());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ConsultaCargasExpedidas, GridHasItsBandsColumnsFormatsAndFooters)
{
    addLoad(1, 500);
    addLoad(3, 250);
    TF_ConsultaCargasExpedidas* screen = showScreen();
    const kobri::grid::BandedTableView& grid = *screen->View_Romaneio;

    EXPECT_EQ(grid.bandCaptions(), QStringList({"Romaneio", "Veículo", "Carga", "Frete"}));
    ASSERT_EQ(grid.columnCount(), 25);
    struct Case {
        const char* name;
        const char* caption;
        int width;
    };
    // A sample of the 25 columns, each checked for caption and width.
    const Case cases[] = {{"View_RomaneioSEQUENCIAL_ROMANEIO", "Romaneio", 71},
                          {"View_RomaneioMES_ANO", "Mês/Ano", 68},
                          {"View_RomaneioCAPACIDADE_CARGA", "Capacidade Carga Veículo", 173},
                          {"View_RomaneioCUSTO_FRETE_TON", "Custo Frete R$/Ton", 145}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int index = grid.columnIndex(c.name);
        ASSERT_GE(index, 0);
        EXPECT_EQ(grid.column(index).caption, c.caption);
        EXPECT_EQ(grid.columnWidth(index), c.width);
    }
    // Weights 500 and 250: the footer adds them to the cent with the amount format.
    const int peso = grid.columnIndex("View_RomaneioPESO_BRUTO");
    EXPECT_DOUBLE_EQ(grid.footerValue(peso).toDouble(),
                     loadValue(*screen->Qr_Romaneio, 1, "PESO_BRUTO").toDouble() +
                         loadValue(*screen->Qr_Romaneio, 3, "PESO_BRUTO").toDouble());
    EXPECT_TRUE(grid.footerText(peso).endsWith(",00"));
    // The freight cost footer ends with three decimals.
    EXPECT_TRUE(grid.footerText(grid.columnIndex("View_RomaneioCUSTO_FRETE")).contains(QRegularExpression(",\\d{3}$")));
    // The percentage and load-number columns carry no footer.
    EXPECT_TRUE(grid.footerText(grid.columnIndex("View_RomaneioPERCENTUAL_OCUPACAO")).isEmpty());
    EXPECT_TRUE(grid.footerText(grid.columnIndex("View_RomaneioSEQUENCIAL_ROMANEIO")).isEmpty());
    const int ocupacao = grid.columnIndex("View_RomaneioPERCENTUAL_OCUPACAO");
    EXPECT_TRUE(grid.displayText(0, ocupacao).endsWith("%")) << grid.displayText(0, ocupacao).toStdString();
}

TEST_F(ConsultaCargasExpedidas, LeavingAChangedFilterEmptiesTheGridAndAnUnchangedOneKeepsIt)
{
    addLoad(1, 500);
    struct Case {
        const char* field;
        std::function<void(TF_ConsultaCargasExpedidas&)> type; ///< empty: leave it as it is
        bool keepsResult;
        const char* label;
    };
    // Each case either leaves the field as it is or types a value. A final date set to 10/03/2026
    // equals the one shown, so it counts as unchanged. When a label is given, it must end with the
    // name the typed code looks up.
    const Case cases[] = {
        {"EdtDataInicial", {}, true, nullptr},
        {"EdtDataInicial", [](auto& s) { s.EdtDataInicial->setValue(ole(2026, 3, 9)); }, false, nullptr},
        {"EdtDataFinal", [](auto& s) { s.EdtDataFinal->setValue(ole(2026, 3, 11)); }, false, nullptr},
        {"EdtDataFinal", [](auto& s) { s.EdtDataFinal->setValue(ole(2026, 3, 10)); }, true, nullptr},
        {"Edt_Transportadora", {}, true, "<Todas>"},
        {"Edt_Transportadora", [](auto& s) { QTest::keyClicks(s.Edt_Transportadora, "2"); }, false, "Trans Norte"},
        {"Edt_Veiculo", {}, true, "<Todos>"},
        {"Edt_Veiculo", [](auto& s) { QTest::keyClicks(s.Edt_Veiculo, "10"); }, false, " - ABC1D23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.type ? " changed" : " kept"));
        // A new screen for each case, so each one starts from the first showing with load 1
        // listed.
        TF_ConsultaCargasExpedidas* screen = showScreen();
        ASSERT_EQ(shownLoads(*screen), QList<int>({1}));
        auto* field = screen->findChild<QWidget*>(c.field);
        focus(field);
        if (c.type)
            c.type(*screen);
        // Moving the focus to the company list runs the field's exit, which closes the result only
        // if the value changed.
        focus(screen->cmbEmpresa);
        EXPECT_EQ(screen->Qr_Romaneio->isActive(), c.keepsResult);
        EXPECT_EQ(screen->View_Romaneio->rowCount(), c.keepsResult ? 1 : 0);
        EXPECT_EQ(screen->b_grafico->isEnabled(), c.keepsResult);
        if (c.label) {
            // The name label pairs with its field by replacing Edt_ with Lbl_.
            auto* label = screen->findChild<QLabel*>(QString::fromLatin1(c.field).replace("Edt_", "Lbl_"));
            EXPECT_TRUE(label->text().endsWith(c.label)) << label->text().toStdString();
        }
        screen->close();
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ConsultaCargasExpedidas, UnknownCodeIsToldAndKeptTheSearchListsNothingAndClearingItShowsAll)
{
    addLoad(1, 500);
    struct Case {
        const char* field;
        const char* code;
        const char* message;
        kobri::ui::MsgKind kind;
        const char* all;
    };
    // The carrier's message is an error and the vehicle's is a warning; each text is compared
    // exactly, punctuation included.
    const Case cases[] = {
        {"Transportadora", "99", "Atenção! Transportadora inválida ou não cadastrada.! ", kobri::ui::MsgKind::Error,
         "<Todas>"},
        {"Veiculo", "77", "Veículo inválido ou não cadastrado.", kobri::ui::MsgKind::Warning, "<Todos>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        messages.clear();
        TF_ConsultaCargasExpedidas* screen = showScreen();
        auto* edit = screen->findChild<TNumEdit*>(QStringLiteral("Edt_") + c.field);
        auto* name = screen->findChild<QLabel*>(QStringLiteral("Lbl_") + c.field);
        focus(edit);
        QTest::keyClicks(edit, c.code);
        // Leaving the field with an unknown code shows one message, gives the focus back to the
        // field, keeps the code, shows the all label and closes the result.
        focus(screen->EdtDataInicial);

        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].kind, c.kind);
        EXPECT_EQ(name->text(), c.all);
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(edit->Value(), QByteArray(c.code).toDouble());
        EXPECT_FALSE(screen->Qr_Romaneio->isActive());

        // "Localizar" runs the code's exit first (the message again), then searches with it.
        screen->B_Localiza->click();
        EXPECT_EQ(messages.size(), 2u);
        // The search with the unknown code finds no load, so the detail button is disabled.
        EXPECT_TRUE(screen->Qr_Romaneio->isActive());
        EXPECT_EQ(screen->View_Romaneio->rowCount(), 0);
        EXPECT_FALSE(screen->b_detalhe->isEnabled());

        // Back in the field, the code cleared stands for all without a word, and the result closes.
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), edit);
        edit->setValue(0);
        focus(screen->EdtDataInicial);
        EXPECT_EQ(name->text(), c.all);
        EXPECT_EQ(messages.size(), 2u);
        EXPECT_FALSE(screen->Qr_Romaneio->isActive());
        screen->close();
    }
}

TEST_F(ConsultaCargasExpedidas, F3OpensTheSearchDialogAndCancellingChangesNothing)
{
    addLoad(1, 500);
    TF_ConsultaCargasExpedidas* screen = showScreen();
    focus(screen->Edt_Transportadora);
    QString dialog;
    whenModal([&](QWidget* modal) {
        dialog = modal->objectName();
        modal->findChild<QToolButton*>("B_Cancela")->click();
    });
    // Shift+F3 in the carrier field opens the global search dialog. Cancelling leaves code 0 and
    // the all label, and keeps the result open, since nothing changed.
    QTest::keyClick(screen->Edt_Transportadora, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(dialog, "F_PesquisaGlobal5");
    EXPECT_EQ(screen->Edt_Transportadora->Value(), 0);
    EXPECT_EQ(screen->Lbl_Transportadora->text(), "<Todas>");
    EXPECT_TRUE(screen->Qr_Romaneio->isActive());
}

TEST_F(ConsultaCargasExpedidas, PickingAVehicleFillsCodeAndLabelAndEmptiesTheGrid)
{
    addLoad(1, 500);
    TF_ConsultaCargasExpedidas* screen = showScreen();
    // Armed before the click, because the picker runs modally and the click returns only once it
    // closes.
    whenModal([](QWidget* modal) { modal->findChild<QToolButton*>("B_OK")->click(); });
    screen->Spb_Veiculo->click();
    // Confirming fills code 10 and its plate label, returns the focus to the code and closes the
    // result, as a changed filter does.
    EXPECT_EQ(screen->Edt_Veiculo->Value(), 10);
    EXPECT_TRUE(screen->Lbl_Veiculo->text().endsWith(" - ABC1D23")) << screen->Lbl_Veiculo->text().toStdString();
    EXPECT_EQ(screen->focusWidget(), screen->Edt_Veiculo);
    EXPECT_FALSE(screen->Qr_Romaneio->isActive());
}

TEST_F(ConsultaCargasExpedidas, DetailsExportAndChartsDoNothingOnAnEmptyGrid)
{
    TF_ConsultaCargasExpedidas* screen = showScreen();
    // First an open query with no rows, then a closed query; neither may open a window or ask for
    // a file.
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "no rows" : "closed");
        if (!open)
            screen->Qr_Romaneio->close();
        EXPECT_EQ(screen->Qr_Romaneio->isActive(), open);
        EXPECT_EQ(tryDetailsExportAndCharts(*screen), QStringList());
    }
    // No detail dialog was ever created.
    EXPECT_EQ(F_ConsultaCargasExpedidasDetalhe, nullptr);
}

TEST_F(ConsultaCargasExpedidas, DetailsAndExportDoNothingWhileTheFilterShowsNoLoad)
{
    addLoad(501, 1000);
    TF_ConsultaCargasExpedidas* screen = showScreen();
    ASSERT_EQ(shownLoads(*screen), QList<int>{501});
    using namespace kobri::grid;
    const int weight = screen->View_Romaneio->columnIndex(QStringLiteral("View_RomaneioPESO_BRUTO"));
    // The grid filter hides the only load while the query still holds it, so the actions must go
    // by the rows the grid shows.
    screen->View_Romaneio->setFilter(
        {{weight, ColumnFilter::ofCondition({FilterOperator::Greater, QStringLiteral("5.000")})}});
    ASSERT_EQ(screen->View_Romaneio->rowCount(), 0);
    EXPECT_EQ(tryDetailsExportAndCharts(*screen), QStringList());
}

TEST_F(ConsultaCargasExpedidas, ModalOpeningAcceptsClocksUpToThreeHoursApart)
{
    // OLE dates count in days, so 0.125 is three hours and one second is 1/86400.
    const double second = 1.0 / 86400;
    struct Case {
        double skew;
        bool shown;
    };
    // Three hours either way is accepted; one second more either way is refused.
    const Case cases[] = {{0.125, true}, {-0.125, true}, {0.125 + second, false}, {-0.125 - second, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skew * 24);
        messages.clear();
        // Created outside the fixture's list. The screen deletes itself, which the QPointer checks
        // at the end of each case.
        QPointer<TF_ConsultaCargasExpedidas> screen = new TF_ConsultaCargasExpedidas;
        // Only the first clock is shifted.
        screen->setClocks({[&] { return serverNow() + c.skew; }, [] { return serverNow(); }});
        ModalCloser closer;
        screen->Exibir(true);
        // When accepted, the closer finds a modal window named F_ConsultaCargasExpedidas; when
        // refused, the message shows and no window opens.
        EXPECT_EQ(closer.shown, c.shown ? QStringList{"F_ConsultaCargasExpedidas"} : QStringList());
        if (c.shown)
            EXPECT_TRUE(messages.empty());
        else
            EXPECT_EQ(messages.at(0).text, "Data/hora do servidor é muito diferente do computador local.");
        // Accepted or refused, the screen is gone once deferred deletions are flushed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(screen.isNull());
    }
}

TEST_F(ConsultaCargasExpedidas, NonModalOpeningSkipsTheClockCheckAndClosingOnlyHides)
{
    TF_ConsultaCargasExpedidas* screen = createScreen();
    // A clock a whole day apart would be refused on a modal opening.
    screen->setClocks({[] { return serverNow() + 1; }, [] { return serverNow(); }});
    screen->Exibir(false);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(messages.empty());
    QPointer<TF_ConsultaCargasExpedidas> alive = screen;
    screen->B_Sair->click();
    // The screen stays alive and hidden, still owned by the fixture.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(alive.isNull());
    EXPECT_FALSE(screen->isVisible());
}

} // namespace

namespace {

TEST_F(ConsultaCargasExpedidas, ClosingTheCompanyListSearchesEvenWithoutAChange)
{
    addLoad(1, 500);
    TF_ConsultaCargasExpedidas* screen = showScreen();
    // Changing the start date and leaving it closes the result, so any later search can be seen.
    focus(screen->EdtDataInicial);
    screen->EdtDataInicial->setValue(ole(2026, 3, 1));
    focus(screen->cmbEmpresa);
    ASSERT_FALSE(screen->Qr_Romaneio->isActive());

    // Opening and closing the list without choosing another company still searches.
    screen->cmbEmpresa->showPopup();
    screen->cmbEmpresa->hidePopup();
    QApplication::processEvents(); // the close-up comes once the list has handed over its choice
    EXPECT_EQ(shownLoads(*screen), QList<int>({1}));
    EXPECT_EQ(screen->cmbEmpresa->keyValue().toInt(), 1);
}

/// Company codes of the rows the grid's model holds.
QList<int> companiesInGrid(const TF_ConsultaCargasExpedidas& screen)
{
    // Reads the model beneath the grid, not the rows a grid filter would show.
    const QAbstractItemModel* model = screen.View_Romaneio->tableView()->model();
    const int column = screen.View_Romaneio->columnIndex("View_RomaneioCodigoEmpresa");
    QList<int> codes;
    for (int row = 0; row < model->rowCount(); ++row)
        codes << model->index(row, column).data().toInt();
    return codes;
}

TEST_F(ConsultaCargasExpedidas, ChangingTheCompanyListsThatCompanysLoadsAtOnce)
{
    // Granting company 2 to the user puts it in the list. Load 4, with its order and item, belongs
    // to company 2; load 1 belongs to company 1.
    db.insert("KOBRI__USUARIO_EMPRESA", {{"USUARIO", "KOBRI"}, {"CODIGO_EMPRESA", 2}});
    addLoad(1, 500);
    db.addLoad(4, {{"CODIGO_EMPRESA", 2}});
    db.addOrder(40, 4, {{"CODIGO_EMPRESA", 2}});
    db.addItem(400, 40);
    // The list: "< Todas >", "( 01) ...", "( 02) ...", with company 1 chosen on showing.
    struct Case {
        const char* how;
        std::function<void(kobri::ui::LookupCombo*)> change;
        int company;
        QList<int> loads;
    };
    // Each way of changing the list must search at once, without leaving the list. Arrow up from
    // company 1 reaches all companies and arrow down returns to company 1, whose load alone shows;
    // the wheel turned down moves to company 2.
    const Case cases[] = {
        {"click in the list", [](auto* combo) { clickListEntry(combo, 2); }, 2, {4}},
        {"click on all companies", [](auto* combo) { clickListEntry(combo, 0); }, 0, {1, 4}},
        {"list opened and confirmed with keys",
         [](auto* combo) {
             QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
             ASSERT_TRUE(QTest::qWaitForWindowExposed(combo->view()->window()));
             QTest::keyClick(combo->view(), Qt::Key_Down);
             QTest::keyClick(combo->view(), Qt::Key_Return);
         },
         2,
         {4}},
        {"arrow down", [](auto* combo) { QTest::keyClick(combo, Qt::Key_Down); }, 2, {4}},
        {"arrow up, then down",
         [](auto* combo) {
             QTest::keyClick(combo, Qt::Key_Up);
             QTest::keyClick(combo, Qt::Key_Down);
         },
         1,
         {1}},
        {"mouse wheel", [](auto* combo) { turnWheel(combo, -1); }, 2, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TF_ConsultaCargasExpedidas* screen = showScreen();
        ASSERT_EQ(shownLoads(*screen), QList<int>({1}));
        focus(screen->cmbEmpresa);
        c.change(screen->cmbEmpresa);
        QApplication::processEvents();

        EXPECT_EQ(screen->cmbEmpresa->keyValue().toInt(), c.company);
        EXPECT_EQ(shownLoads(*screen), c.loads);
        const QList<int> companies = companiesInGrid(*screen);
        EXPECT_EQ(companies.size(), c.loads.size());
        // With all companies chosen, loads of both companies show, so every row is checked only
        // when one company is chosen.
        if (c.company != 0)
            EXPECT_EQ(companies.count(c.company), companies.size());
        screen->close();
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ConsultaCargasExpedidas, CurrentCompanyOutsideTheListKeepsItsCode)
{
    db.exec(QStringLiteral("SELECT KOBRI__PKG_KOBRI__SET_EMPRESA(2)")); // not granted to the user: not listed
    addLoad(1, 500);
    TF_ConsultaCargasExpedidas* screen = showScreen();
    // The list shows no entry but keeps code 2, and the search runs for company 2, which has no
    // load here.
    EXPECT_EQ(screen->cmbEmpresa->currentText(), QString());
    EXPECT_EQ(screen->cmbEmpresa->keyValue().toInt(), 2);
    EXPECT_TRUE(screen->Qr_Romaneio->isActive());
    EXPECT_EQ(shownLoads(*screen), QList<int>());
}

TEST_F(ConsultaCargasExpedidas, RestoringTheMinimisedScreenKeepsItsFiltersAndLoads)
{
    addLoad(1, 500);
    // Load 2 lies on 09/03, so it shows only once the start date moves back one day.
    addLoad(2, 300, {{"DATA", "2026-03-09 10:00:00"}});
    TF_ConsultaCargasExpedidas* screen = showScreen();
    screen->EdtDataInicial->setValue(ole(2026, 3, 9));
    screen->B_Localiza->click();
    ASSERT_EQ(shownLoads(*screen), QList<int>({2, 1}));

    // Minimising and restoring must not rerun the first showing.
    minimiseAndRestore(screen);
    EXPECT_TRUE(screen->isMaximized());
    EXPECT_EQ(screen->EdtDataInicial->text(), "09/03/2026");
    EXPECT_EQ(shownLoads(*screen), QList<int>({2, 1}));

    // Hidden and shown again, the screen is shown anew: today's loads.
    screen->hide();
    screen->show();
    EXPECT_EQ(screen->EdtDataInicial->text(), "10/03/2026");
    EXPECT_EQ(shownLoads(*screen), QList<int>({1}));
}

TEST_F(ConsultaCargasExpedidas, RefusedPeriodWarnsAndLeavesTheGridEmpty)
{
    addLoad(1, 500);
    TF_ConsultaCargasExpedidas* screen = showScreen();
    // A start date after the final date of 10/03/2026 is refused before any search.
    screen->EdtDataInicial->setValue(ole(2026, 3, 11));
    screen->B_Localiza->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.toStdString(), "ATENÇÃO: A data final deve ser maior ou igual a data inicial.");
    EXPECT_FALSE(screen->Qr_Romaneio->isActive());
    EXPECT_EQ(screen->View_Romaneio->rowCount(), 0);
}

} // namespace

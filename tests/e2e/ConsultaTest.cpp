// The shipped-loads consultation as the host opens it: through the export, driven with keys and the mouse.
#include "PluginSession.h"
#include "ReadingCheck.h"
#include "SheetReader.h"
#include "UserInput.h"
#include "UserSteps.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/BandedHeaderView.h"
#include "grid/BandedTableView.h"
#include "ui/Dialogs.h"
#include "ui/controls/LookupCombo.h"
#include "ui/controls/SystemBeep.h"

#include <QAbstractItemView>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>
#include <algorithm>
#include <numeric>

using kobri::grid::BandedHeaderView;
using kobri::grid::BandedTableView;

namespace {

/// One consultation opened without waiting, closed at the end of the test.
class Consulta : public ::testing::Test {
protected:
    // Every test starts from a fresh screen opened through the session. A null window is a fatal
    // failure here, so the test body does not run and the fields below stay null.
    void SetUp() override
    {
        window = session.openConsultation();
        ASSERT_NE(window, nullptr);
        // The grid and the company selector are found by object name once, and every helper and
        // test below reaches them through these fields.
        grid = child<BandedTableView>(window, QStringLiteral("View_Romaneio"));
        companies = child<kobri::ui::LookupCombo>(window, QStringLiteral("cmbEmpresa"));
    }
    // Tests that close the screen themselves set window to nullptr, so the close here is skipped
    // for them.
    void TearDown() override
    {
        if (window)
            window->close();
    }

    /// Types a period into the date fields and presses Localizar.
    void searchPeriod(const QString& from, const QString& to)
    {
        // The dates are typed as bare digits, and the field shows them with slashes, as the
        // restore test checks. Both dates go in before Localizar is pressed, so the search sees
        // the whole period.
        typeInto(child(window, QStringLiteral("EdtDataInicial")), from);
        typeInto(child(window, QStringLiteral("EdtDataFinal")), to);
        click(child(window, QStringLiteral("B_Localiza")));
    }

    // Grid columns are named with the View_Romaneio prefix, while the raw dataset fields read in
    // shownNumbers are named without it.
    int column(const char* name) const { return grid->columnIndex(QLatin1String(name)); }

    /// Renames a host table; on the server it stays in its schema, and the new name takes none.
    void renameTable(const QString& from, const QString& to)
    {
        // section with -1 keeps the text after the last "__". For example, on the server,
        // KOBRI_VEN__TRANSPORTADORA_FORA becomes TRANSPORTADORA_FORA, and the table stays in its
        // schema.
        const QString name = testengine::onServer() ? to.section(QStringLiteral("__"), -1) : to;
        session.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(from, name));
    }

    /// The texts of one column over the rows the grid shows.
    QStringList shown(const char* name) const
    {
        // rowOrder yields the rows in the order the grid shows them, after sorting and filtering,
        // so the texts follow what the user sees.
        QStringList texts;
        for (int row : grid->rowOrder())
            texts << grid->displayText(row, column(name));
        return texts;
    }

    /// The entry of a company in the list, which shows "( 02) Razão social".
    int listIndexOf(int company) const
    {
        // The code is zero-padded to two digits: company 2 gives the prefix "( 02)", and company
        // 12 gives "( 12)".
        const QString prefix = QStringLiteral("( %1)").arg(company, 2, 10, QLatin1Char('0'));
        for (int i = 0; i < companies->count(); ++i) {
            if (companies->itemText(i).startsWith(prefix))
                return i;
        }
        // ADD_FAILURE is not fatal. The caller goes on with -1, and its own checks then fail.
        ADD_FAILURE() << "company " << company << " is not in the list";
        return -1;
    }

    /// After the user's choice has been handled (the list signals its closing once the choice is taken).
    void expectOnlyCompany(int company) const
    {
        // Lets the queued handling of the choice, and the search it starts, run before the grid is
        // read.
        QCoreApplication::processEvents();
        // Comparing as a set ignores order and repeats, and the non-empty assertion keeps an empty
        // grid from passing as "only this company".
        const QStringList codes = shown("View_RomaneioCodigoEmpresa");
        ASSERT_FALSE(codes.isEmpty()) << "company " << company;
        EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()), QSet<QString>{QString::number(company)});
        // The selector's own key must agree with the rows, not just the grid.
        EXPECT_EQ(companies->keyValue().toInt(), company);
    }

    /// What the search dialog offered: its operators and the one it had chosen.
    struct Operators {
        QStringList listed;
        QString chosen;
    };

    /// F3 in a code field; in the search dialog, the text typed, Localizar, and OK when more than one row was found.
    Operators searchWithF3(QLineEdit* edit, const QString& text)
    {
        // Filled inside the dialog step, which captures it by reference, and returned after the
        // dialog has closed.
        Operators operators;
        ModalSteps user;
        // The step acts on the dialog named F_PesquisaGlobal5 once F3 opens it.
        user.then(QStringLiteral("F_PesquisaGlobal5"), [&](QWidget* dialog) {
            // The operator list is read before anything is typed, so chosen is the operator the
            // dialog picks by itself.
            auto* operatorList = child<QComboBox>(dialog, QStringLiteral("ComboBox2"));
            for (int i = 0; i < operatorList->count(); ++i)
                operators.listed << operatorList->itemText(i);
            operators.chosen = operatorList->currentText();
            QTest::keyClicks(child(dialog, QStringLiteral("Word_Search")), text);
            click(child(dialog, QStringLiteral("B_Localiza")));
            // A search with one hit closes the dialog by itself. A dialog still visible means a
            // choice is left to confirm, so OK takes the current row.
            if (dialog->isVisible())
                click(child(dialog, QStringLiteral("B_OK")));
        });
        // The focus is set with a tab reason, so the field receives F3 as if the user had tabbed
        // into it.
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_F3);
        // done() is false when the dialog never opened, and the returned operators are then empty.
        EXPECT_TRUE(user.done());
        return operators;
    }

    /// Brings a column into sight, as the user does with the scroll bar.
    void scrollTo(int column) const
    {
        // The scroll bar value is set to the section's position in header coordinates, which puts
        // the column's left edge at the view's left as far as the range allows. Processing events
        // lets the header lay out before positions are read.
        grid->tableView()->horizontalScrollBar()->setValue(grid->header()->sectionPosition(column));
        QCoreApplication::processEvents();
    }

    /// Clicks the filter button of a column's header; @returns the list that drops down.
    QListWidget* openFilter(const char* name) const
    {
        // The column is scrolled into sight first, because the filter button's rectangle is taken
        // in viewport coordinates and has to be on screen to be clicked.
        scrollTo(column(name));
        const QRect button = grid->header()->filterButtonRect(column(name));
        QTest::mouseClick(grid->header()->viewport(), Qt::LeftButton, {}, button.center());
        // The filter opens as the active popup. The expectation is not fatal, so callers check the
        // returned list for null.
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_NE(popup, nullptr) << name;
        return popup ? popup->findChild<QListWidget*>() : nullptr;
    }

    /// Clicks the entry of the drop-down list that reads @p text.
    static void clickEntry(QListWidget* list, const QString& text)
    {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        // Exactly one entry must read the text; no match or a repeated caption stops the test
        // rather than clicking the wrong entry.
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        // The entry is scrolled into sight before its rectangle is taken, because the rectangle of
        // an entry out of sight lies outside the viewport.
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }

    /// The raw values of a column over the rows the grid shows.
    std::vector<double> shownNumbers(const char* name) const
    {
        // Reads the dataset beneath the grid, not the painted text. Fields are named without the
        // grid prefix, for example PESO_BRUTO.
        const kobri::db::Query* loads = grid->openDataset();
        const int field = loads->fieldIndex(QString::fromLatin1(name));
        std::vector<double> values;
        // The same row numbers that rowOrder gives for the grid index the dataset here, so the
        // values follow the shown order and filter.
        for (int row : grid->rowOrder())
            values.push_back(loads->cell(row, field).toDouble());
        return values;
    }

    /// Right-clicks a column's header and, in the menu that opens, clicks the entry reading @p choice.
    /// @returns the menu's entries as offered.
    QStringList chooseFromHeaderMenu(int column, const QString& choice) const
    {
        // Filled by the timer's handler while the menu is open, and read after the blocking click
        // returns.
        QStringList offered;
        // The menu runs its own event loop inside the click below; this timer acts in it once the menu shows.
        QTimer whileOpen;
        // Polls every 10 ms until a menu is the active popup; before that, the handler returns
        // without acting.
        whileOpen.setInterval(10);
        QObject::connect(&whileOpen, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Stopped at once, so the handler acts on the menu only one time.
            whileOpen.stop();
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                // Separators are left out of the offered list. Their text is compared with choice
                // like that of any other entry.
                if (!action->isSeparator())
                    offered << action->text();
                if (action->text() == choice)
                    chosen = action;
            }
            // When no entry reads choice, the menu is closed anyway, so its event loop ends and
            // the click below returns.
            if (chosen)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
            else
                menu->close();
        });
        // The timer is started before the click, because the click blocks in the menu's loop until
        // the menu closes.
        whileOpen.start();
        scrollTo(column);
        // Through the window, as the window system delivers it: only that path turns a right click into a menu.
        BandedHeaderView* header = grid->header();
        // 10 px into the section and 4 px above the header's bottom, in its lower row of column
        // captions, not in the band captions above.
        const QPoint onHeader(header->sectionViewportPosition(column) + 10, header->height() - 4);
        QWidget* topLevel = header->window();
        // Mapped from header viewport coordinates into the top-level widget, which is the frame
        // the window handle takes.
        QTest::mouseClick(topLevel->windowHandle(), Qt::RightButton, {}, header->viewport()->mapTo(topLevel, onHeader));
        // An empty list means the handler never saw a menu, so nothing was offered.
        EXPECT_FALSE(offered.isEmpty()) << "no menu opened on the header";
        return offered;
    }

    /// Exports the grid through the save dialog, as the user does (noting the dialog's save button in
    /// saveCaption); @returns the completion message.
    QString exportGrid(const QString& path)
    {
        // The steps run in order: first the save dialog, then the message box that follows the
        // export.
        QString confirmation;
        ModalSteps user;
        user.then(QStringLiteral("QFileDialog"),
                  [&](QWidget* dialog) {
                      // The mnemonic marker is dropped from the caption, so "&Salvar" is stored as
                      // "Salvar".
                      saveCaption = child<QDialogButtonBox>(dialog, QStringLiteral("buttonBox"))
                                        ->button(QDialogButtonBox::Save)
                                        ->text()
                                        .remove(QLatin1Char('&'));
                      auto* name = child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
                      // The full path is typed into the name field, and Return accepts it without
                      // the dialog's own buttons.
                      typeInto(name, path);
                      QTest::keyClick(name, Qt::Key_Return);
                  })
            .then(QStringLiteral("QMessageBox"), [&](QWidget* box) {
                // The message box's text is kept for the caller before Return dismisses the box.
                confirmation = static_cast<QMessageBox*>(box)->text();
                QTest::keyClick(box, Qt::Key_Return);
            });
        // Both steps are registered before this click, which opens the save dialog.
        click(child(window, QStringLiteral("SpB_Excel")));
        return confirmation;
    }

    // One session is shared by all tests through get(), and the fixture holds it by reference.
    PluginSession& session = PluginSession::get();
    // Only exportGrid sets it; it stays empty in tests that never export.
    QString saveCaption;
    QWidget* window = nullptr;
    BandedTableView* grid = nullptr;
    kobri::ui::LookupCombo* companies = nullptr;
};

} // namespace

TEST_F(Consulta, OpensOnTheSessionsCompanyAndFindsThePeriodsLoads)
{
    // Before any choice, the selector holds the session's company, whose code is 1.
    EXPECT_EQ(companies->keyValue().toInt(), 1);
    searchPeriod(QStringLiteral("01062026"), QStringLiteral("30062026"));
    expectOnlyCompany(1);
    // The details button works once the search has found loads.
    EXPECT_TRUE(child(window, QStringLiteral("b_detalhe"))->isEnabled());
}

TEST_F(Consulta, ChoosingACompanyWithTheMouseListsOnlyItsLoads)
{
    searchPeriod(QStringLiteral("01062026"), QStringLiteral("30062026"));
    // The order 2, 3, 1 makes each choice change the company, the last one back to the company the
    // screen opened on.
    for (int company : {2, 3, 1}) {
        clickListEntry(companies, listIndexOf(company));
        expectOnlyCompany(company);
    }
}

TEST_F(Consulta, ChoosingACompanyWithTheKeyboardListsOnlyItsLoads)
{
    searchPeriod(QStringLiteral("01062026"), QStringLiteral("30062026"));
    companies->setFocus(Qt::TabFocusReason);
    // The list opened with Alt+Down, moved with the arrow and closed with Enter.
    QTest::keyClick(companies, Qt::Key_Down, Qt::AltModifier);
    // The keys below go to the list, so its popup must be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(companies->view()->window()));
    // One step down from the current company 1 reaches the entry of company 2, as the next check
    // expects.
    QTest::keyClick(companies->view(), Qt::Key_Down);
    QTest::keyClick(companies->view(), Qt::Key_Return);
    expectOnlyCompany(2);
    // An arrow key on the closed list changes the company and searches at once.
    QTest::keyClick(companies, Qt::Key_Down);
    // One more arrow press moves from company 2 to company 3.
    expectOnlyCompany(3);
}

TEST_F(Consulta, RestoringTheMinimisedScreenKeepsItsFiltersAndLoads)
{
    searchPeriod(QStringLiteral("01062026"), QStringLiteral("30062026"));
    clickListEntry(companies, listIndexOf(2));
    expectOnlyCompany(2);
    // The count is taken before minimising, so any search or reset that restoring starts would
    // show as a change.
    const int loads = grid->rowCount();
    minimiseAndRestore(window);
    // The start date keeps the text it was given, shown with slashes.
    EXPECT_EQ(child<QLineEdit>(window, QStringLiteral("EdtDataInicial"))->text(), QStringLiteral("01/06/2026"));
    expectOnlyCompany(2);
    EXPECT_EQ(grid->rowCount(), loads);
}

TEST_F(Consulta, HidingTheScreenStartsNoSearchOfTheFiltersTypedSince)
{
    searchPeriod(QStringLiteral("01062026"), QStringLiteral("30062026"));
    // Some loads must be shown, or the emptying checked below would prove nothing.
    ASSERT_GT(grid->rowCount(), 0);
    // A changed period closes the loads shown; they come back only when the user searches again.
    typeInto(child(window, QStringLiteral("EdtDataInicial")), QStringLiteral("01012026"));
    typeInto(child(window, QStringLiteral("EdtDataFinal")), QStringLiteral("31122026"));
    // Typing the new period empties the grid before any search.
    ASSERT_EQ(grid->rowCount(), 0);
    minimiseAndRestore(window);
    // Any search queued by hiding or showing the selector gets the chance to run before the count
    // is read.
    QApplication::processEvents();
    EXPECT_EQ(grid->rowCount(), 0) << "the company selector hid with its screen and searched as if its list closed";
}

TEST_F(Consulta, F3OnTheCarrierSearchesFillsTheCodeAndTheName)
{
    // The carrier with the highest sequence is searched by its code; its name is then read with a
    // bound parameter.
    const QString code =
        session.value(QStringLiteral("SELECT MAX(SEQUENCIAL_TRANSPORTADORA) FROM KOBRI_VEN__TRANSPORTADORA"));
    const QString name = session.value(
        QStringLiteral("SELECT RAZAO_SOCIAL FROM KOBRI_VEN__TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = ?"),
        {code});
    auto* edit = child<QLineEdit>(window, QStringLiteral("Edt_Transportadora"));
    const Operators operators = searchWithF3(edit, code);

    // "Iniciado" must be both the first operator and the one preselected for a code search.
    EXPECT_EQ(operators.listed.value(0), QStringLiteral("Iniciado"));
    EXPECT_EQ(operators.chosen, QStringLiteral("Iniciado"));
    EXPECT_EQ(edit->text(), code);
    // After the dialog closes, the field holds the code and the label beside it holds the company
    // name.
    EXPECT_EQ(child<QLabel>(window, QStringLiteral("Lbl_Transportadora"))->text(), name);
}

TEST_F(Consulta, F3OnTheVehicleFindsItByItsPlate)
{
    // The vehicle with the lowest equipment code is chosen, and its code is read back by its
    // plate.
    const QString plate = session.value(
        QStringLiteral("SELECT NUMERO_PLACA FROM KOBRI_FRO__EQUIPAMENTO ORDER BY CODIGO_EQUIPAMENTO LIMIT 1"));
    const QString code = session.value(
        QStringLiteral("SELECT CODIGO_EQUIPAMENTO FROM KOBRI_FRO__EQUIPAMENTO WHERE NUMERO_PLACA = ?"), {plate});
    auto* edit = child<QLineEdit>(window, QStringLiteral("Edt_Veiculo"));
    // A plate search preselects "Contendo", unlike the code search on the carrier.
    EXPECT_EQ(searchWithF3(edit, plate).chosen, QStringLiteral("Contendo"));
    // The field paints its number with dots as group separators, so the dots are removed before
    // comparing with the raw code.
    EXPECT_EQ(QString(edit->text()).remove(QLatin1Char('.')), code);
    // The label reads something ending in " - " and the plate.
    EXPECT_TRUE(child<QLabel>(window, QStringLiteral("Lbl_Veiculo"))->text().endsWith(QStringLiteral(" - ") + plate));
}

TEST_F(Consulta, APastedCodeIsTakenWholeOrRefusedWholeWithABeep)
{
    int beeps = 0;
    // Beeps are counted instead of sounded; the default beeper is restored at the end of the test.
    kobri::ui::setBeeper([&] { ++beeps; });
    auto* edit = child<QLineEdit>(window, QStringLiteral("Edt_Transportadora"));
    edit->setFocus(Qt::TabFocusReason);
    // A comma decimal and a dot decimal are both refused whole. The field keeps its "0", and each
    // paste beeps once, giving two beeps.
    for (const char* pasted : {"12,5", "12.5"}) {
        QGuiApplication::clipboard()->setText(QLatin1String(pasted));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("0")) << pasted;
    }
    EXPECT_EQ(beeps, 2);
    // A whole number is taken as pasted, and the beep count stays at two.
    QGuiApplication::clipboard()->setText(QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    EXPECT_EQ(beeps, 2);
    kobri::ui::setBeeper({});
}

TEST_F(Consulta, DetailsShowTheDocumentsOfTheCurrentLoad)
{
    searchPeriod(QStringLiteral("01062026"), QStringLiteral("30062026"));
    ASSERT_GT(grid->rowCount(), 0);
    // The load number is read only to name the load in the failure message.
    const QString load = grid->displayText(grid->currentRow(), column("View_RomaneioSEQUENCIAL_ROMANEIO"));
    // Starts at -1, so a detail that never opened is told apart from one that showed no documents.
    int documents = -1;
    ModalSteps user;
    user.then(QStringLiteral("F_ConsultaCargasExpedidasDetalhe"), [&](QWidget* detail) {
        // The documents are counted while the detail is open, and Esc then closes it so the click
        // below returns.
        documents = child<BandedTableView>(detail, QStringLiteral("View_NotaSaida"))->rowCount();
        QTest::keyClick(detail, Qt::Key_Escape);
    });
    click(child(window, QStringLiteral("b_detalhe")));
    EXPECT_TRUE(user.done());
    EXPECT_GT(documents, 0) << "load " << load.toStdString();
}

namespace {

/// The columns of a grid whose date, in the first row, is wider than its cell: the grid draws it cut short.
QStringList datesCutShort(const BandedTableView* grid)
{
    const QTableView* table = grid->tableView();
    QStringList cut;
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QModelIndex cell = table->model()->index(0, c);
        const QString text = cell.data().toString();
        // Hidden columns are skipped, as are cells whose first ten characters are not a date. For
        // example, "04/11/2018 08:30" still counts, through its leading date.
        if (!grid->isColumnVisible(c) || !QDate::fromString(text.left(10), QStringLiteral("dd/MM/yyyy")).isValid())
            continue;
        // The style option is built like the view's own, with its palette, state and font, so the
        // delegate measures the text as it paints it.
        QStyleOptionViewItem option;
        option.initFrom(table);
        option.font = table->font();
        const int needs = table->itemDelegate()->sizeHint(option, cell).width();
        // When the view draws grid lines, one pixel of each column goes to the line. A width of 72
        // then leaves 71, and a text needing 72 is cut.
        const int gridLine = table->showGrid() ? 1 : 0;
        // Only the first row is measured. Each cut date is reported with its caption, its text,
        // the width it needs and the column's width.
        if (needs > table->columnWidth(c) - gridLine)
            cut << QStringLiteral("%1=%2 (%3 of %4 px)")
                       .arg(grid->column(c).caption, text)
                       .arg(needs)
                       .arg(table->columnWidth(c));
    }
    return cut;
}

} // namespace

TEST_F(Consulta, EveryDateOfTheGridsIsShownWholeWithItsYear)
{
    searchPeriod(QStringLiteral("01062026"), QStringLiteral("30062026"));
    ASSERT_GT(grid->rowCount(), 0);
    EXPECT_EQ(datesCutShort(grid), QStringList{});
    // A sentinel entry, so the final comparison with an empty list fails if the detail never
    // opened and the step never replaced it.
    QStringList cutInDetail{QStringLiteral("the detail never opened")};
    ModalSteps user;
    user.then(QStringLiteral("F_ConsultaCargasExpedidasDetalhe"), [&](QWidget* detail) {
        cutInDetail = datesCutShort(child<BandedTableView>(detail, QStringLiteral("View_NotaSaida")));
        QTest::keyClick(detail, Qt::Key_Escape);
    });
    click(child(window, QStringLiteral("b_detalhe")));
    EXPECT_EQ(cutInDetail, QStringList{});
}

// The tests run in Brazil's zone, whose clocks went from 23:59 to 01:00 at the start of 04/11/2018.
TEST_F(Consulta, ALoadOfADayWhoseMidnightTheLocalClockSkippedIsFoundWithItsDate)
{
    // The first load of company 1 is moved onto the skipped day at 08:30, and its own date is kept
    // to put back at the end.
    const QString load = session.value(
        QStringLiteral("SELECT MIN(SEQUENCIAL_ROMANEIO) FROM KOBRI_VEN__ROMANEIO WHERE CODIGO_EMPRESA = 1"));
    const QString dated =
        session.value(QStringLiteral("SELECT DATA FROM KOBRI_VEN__ROMANEIO WHERE SEQUENCIAL_ROMANEIO = ?"), {load});
    const QString moveTo = QStringLiteral("UPDATE KOBRI_VEN__ROMANEIO SET DATA = ? WHERE SEQUENCIAL_ROMANEIO = ?");
    session.exec(moveTo, {QStringLiteral("2018-11-04 08:30:00"), load});
    // One day is searched, from the same day to the same day, and it must find the moved load with
    // its date unchanged.
    searchPeriod(QStringLiteral("04112018"), QStringLiteral("04112018"));
    EXPECT_EQ(shown("View_RomaneioSEQUENCIAL_ROMANEIO"), QStringList{load});
    EXPECT_EQ(shown("View_RomaneioDATA"), QStringList{QStringLiteral("04/11/2018")});
    // The expectations above are not fatal, so the original date is put back even when they fail.
    session.exec(moveTo, {dated, load});
}

TEST_F(Consulta, ExcelExportThroughTheSaveDialogWritesTheGrid)
{
    searchPeriod(QStringLiteral("01062026"), QStringLiteral("30062026"));
    ASSERT_GT(grid->rowCount(), 0);
    // The temporary folder and the exported file are removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cargas.xlsx"));
    const QString confirmation = exportGrid(path);

    // The save dialog's button caption, without its mnemonic marker, must read Salvar.
    EXPECT_EQ(saveCaption, QStringLiteral("Salvar"));
    EXPECT_EQ(confirmation, QStringLiteral("Exportação do grid concluída."));
    const QJsonObject sheet = readSheet(path);
    const QJsonArray rows = sheet[QStringLiteral("rows")].toArray();
    // Band captions, column captions, one row per load, the footer.
    ASSERT_EQ(rows.size(), grid->rowCount() + 3);
    // The first row of the sheet holds the band captions, and the first band is Romaneio.
    EXPECT_EQ(cellAt(sheet, 0, 0)[QStringLiteral("v")].toString(), QStringLiteral("Romaneio"));
    // The third sheet row is the first load, and its column 1 must hold the load number the grid
    // shows.
    EXPECT_EQ(cellAt(sheet, 2, 1)[QStringLiteral("v")].toDouble(),
              grid->displayText(0, column("View_RomaneioSEQUENCIAL_ROMANEIO")).toDouble());
}

TEST_F(Consulta, TheSaveDialogOffersBothSpreadsheetKindsAsWrittenAndListsUpperCaseNames)
{
    searchPeriod(QStringLiteral("01062026"), QStringLiteral("30062026"));
    ASSERT_GT(grid->rowCount(), 0);
    QTemporaryDir dir;
    // Three empty files with upper-case names. Only the one matching the preselected xlsx filter
    // should be listed, whatever the case of its extension.
    for (const char* name : {"ANTIGO.XLSX", "VELHO.XLS", "NOTAS.TXT"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList offered;
    QString chosen;
    QStringList listed;
    ModalSteps user;
    user.then(QStringLiteral("QFileDialog"), [&](QWidget* widget) {
        auto* dialog = static_cast<QFileDialog*>(widget);
        // The filters are read as the dialog offers them, before the folder is changed.
        offered = dialog->nameFilters();
        chosen = dialog->selectedNameFilter();
        dialog->setDirectory(dir.path());
        auto* list = child<QAbstractItemView>(dialog, QStringLiteral("listView"));
        // The file model fills the list after the folder is set, so the step waits until it has
        // rows before reading them.
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) > 0; }));
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
            listed << list->model()->index(row, 0, list->rootIndex()).data().toString();
        // The dialog is cancelled, so nothing is exported.
        dialog->reject();
    });
    click(child(window, QStringLiteral("SpB_Excel")));

    EXPECT_TRUE(user.done());
    EXPECT_EQ(offered, (QStringList{"Excel XLSX (*.xlsx)", "Excel XLS (*.xls)"}));
    EXPECT_EQ(chosen, QStringLiteral("Excel XLSX (*.xlsx)"));
    EXPECT_EQ(listed, QStringList{"ANTIGO.XLSX"});
}

namespace {

// Object names of the three chart views, which the chart tests check in turn.
const char* const ChartViews[] = {"Chart_Mensal", "Chart_Transportadoras", "Chart_Ocupacao"};

/// The chart window, which the consultation opens without waiting.
QWidget* chartWindow()
{
    QWidget* charts = topLevelWindow(QStringLiteral("F_GraficoCargas"));
    // Not fatal; callers test the returned pointer before using it.
    EXPECT_NE(charts, nullptr) << "no chart window";
    return charts;
}

/// A click delivered as the window system delivers it, so that a window a modal one blocks does not take it.
void clickThroughTheWindowSystem(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QWidget* top = widget->window();
    // Sent to the top-level window handle at the widget's centre, mapped into the top-level's
    // coordinates, so the window system decides which window takes the click.
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, widget->rect().center()));
}

} // namespace

TEST_F(Consulta, TheChartButtonOpensChartsThatFollowTheGridWhileTheScreenStaysInUse)
{
    auto* button = child<QToolButton>(window, QStringLiteral("b_grafico"));
    // The caption carries the mnemonic marker before the G, and the button sits to the right of
    // the details button.
    EXPECT_EQ(button->text(), QStringLiteral("&Gráfico"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Exibir o gráfico da consulta"));
    EXPECT_TRUE(button->isVisible());
    EXPECT_GT(button->x(), child(window, QStringLiteral("b_detalhe"))->x());
    searchPeriod(QStringLiteral("01062026"), QStringLiteral("30062026"));
    ASSERT_GT(grid->rowCount(), 0);
    // The button is enabled only once the grid has loads; after the empty search below it must be
    // disabled.
    ASSERT_TRUE(button->isEnabled());

    click(button);
    QWidget* charts = chartWindow();
    ASSERT_NE(charts, nullptr);
    // The charts open as a non-modal window, and no modal widget is active, so the screen stays in
    // use.
    EXPECT_FALSE(charts->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    for (const char* view : ChartViews)
        EXPECT_TRUE(child(charts, QLatin1String(view))->isVisible()) << view;
    auto* message = child<QLabel>(charts, QStringLiteral("Lbl_SemRomaneios"));
    // The "no loads" message is hidden while there are loads to draw.
    EXPECT_FALSE(message->isVisible());

    // Back on the screen, a period without loads empties the grid; the charts say so and draw nothing.
    window->activateWindow();
    // The screen must be active again before the search, so the typed keys reach its fields and
    // not the chart window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    searchPeriod(QStringLiteral("01012020"), QStringLiteral("31012020"));
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), QStringLiteral("Nenhum romaneio para exibir."));
    // With no loads, every chart view is hidden and the message is shown in their place.
    for (const char* view : ChartViews)
        EXPECT_FALSE(child(charts, QLatin1String(view))->isVisible()) << view;

    searchPeriod(QStringLiteral("01062026"), QStringLiteral("30062026"));
    EXPECT_FALSE(message->isVisible());
    EXPECT_TRUE(child(charts, QStringLiteral("Chart_Mensal"))->isVisible());

    // Minimising the screen must leave the charts on view.
    window->showMinimized();
    EXPECT_TRUE(charts->isVisible()) << "a minimised screen keeps its charts";
    window->showNormal();
    // QPointer turns null if the chart window is deleted, so the check passes whether closing the
    // screen deletes the charts or only hides them.
    QPointer<QWidget> open = charts;
    window->close();
    EXPECT_TRUE(!open || !open->isVisible()) << "closing the screen closes its charts";
}

TEST_F(Consulta, OverTheModalScreenTheChartWindowTakesTheUsersClicks)
{
    // The screen from SetUp is closed and the pointer cleared, so TearDown leaves it alone; the
    // screen is opened again, as a modal window, through the export call below.
    window->close();
    window = nullptr;
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("ocupacao.png"));
    // Every save request is answered with the path in the temporary folder.
    kobri::ui::setSaveFileAnswerer([&](const kobri::ui::SaveFileRequest&) { return saved; });
    ModalSteps user;
    // The steps run inside the modal screen opened by the export call, so the search, the chart
    // button and the save click all happen while it blocks.
    user.then(QStringLiteral("F_ConsultaCargasExpedidas"), [&](QWidget* modal) {
        typeInto(child(modal, QStringLiteral("EdtDataInicial")), QStringLiteral("01062026"));
        typeInto(child(modal, QStringLiteral("EdtDataFinal")), QStringLiteral("30062026"));
        click(child(modal, QStringLiteral("B_Localiza")));
        click(child(modal, QStringLiteral("b_grafico")));
        if (QWidget* charts = chartWindow()) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(charts));
            // The save button is clicked through the window system, as the user's click would
            // arrive while a modal window is open.
            clickThroughTheWindowSystem(child(charts, QStringLiteral("B_SalvarOcupacao")));
            charts->close();
        }
        // Esc closes the modal screen, so the export call below returns.
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    session.plugin().Ex_F_ConsultaCargasExpedidas(0, 1);
    // The default save handling is restored before the checks, so a failing check does not leave
    // the answerer behind.
    kobri::ui::setSaveFileAnswerer({});
    EXPECT_TRUE(user.done());
    // The image only loads if the click was taken and the chart was saved at the given path.
    EXPECT_FALSE(QImage(saved).isNull()) << "the click on the chart window's save button was not taken";
}

TEST_F(Consulta, ADatabaseErrorReachesTheErrorDialogWithItsReadableText)
{
    // With the table renamed away, the lookup that follows fails in the database.
    renameTable(QStringLiteral("KOBRI_VEN__TRANSPORTADORA"), QStringLiteral("KOBRI_VEN__TRANSPORTADORA_FORA"));
    auto* edit = child<QLineEdit>(window, QStringLiteral("Edt_Transportadora"));
    QString shownText;
    ModalSteps user;
    user.then(QStringLiteral("F_Erro"), [&](QWidget* dialog) {
        // The error dialog's text is kept before SpeedButton1 closes it.
        shownText = child<QPlainTextEdit>(dialog, QStringLiteral("Memo1"))->toPlainText();
        click(child(dialog, QStringLiteral("SpeedButton1")));
    });
    typeInto(edit, QStringLiteral("1"));
    QTest::keyClick(edit, Qt::Key_Return); // leaving the field looks the carrier up
    // The table gets its name back before any check, so later tests find it even when these checks
    // fail.
    renameTable(QStringLiteral("KOBRI_VEN__TRANSPORTADORA_FORA"), QStringLiteral("KOBRI_VEN__TRANSPORTADORA"));

    EXPECT_TRUE(user.done());
    const QString readable =
        session.value(QStringLiteral("SELECT MENSAGEM FROM KOBRI__ERRO_MENSAGEM WHERE CODIGO = 'ORA-00942'"));
    // The message must exist, so the containment check below has a text to look for.
    ASSERT_FALSE(readable.isEmpty());
    // The shown text must contain the first 20 characters of the stored message.
    EXPECT_TRUE(shownText.contains(readable.left(20))) << shownText.toStdString();
}

TEST_F(Consulta, FilteringByACarrierWithTheMouseNarrowsTheRowsTheFootersAndTheBar)
{
    searchPeriod(QStringLiteral("01062026"), QStringLiteral("30062026"));
    const int all = grid->rowCount();
    // At least two loads are needed, so filtering by one carrier can show fewer rows.
    ASSERT_GT(all, 1);
    // The footer text is kept to compare after the filter is cleared.
    const QString allWeight = grid->footerText(column("View_RomaneioPESO_BRUTO"));
    const QString carrier =
        grid->displayText(grid->rowOrder().front(), column("View_RomaneioRAZAO_SOCIAL_TRANSPORTADORA"));
    QListWidget* list = openFilter("View_RomaneioRAZAO_SOCIAL_TRANSPORTADORA");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("(Todos)"));
    clickEntry(list, QStringLiteral("(Todos)"));
    clickEntry(list, carrier);
    // OK sits in the popup's own window, not in the list.
    click(child(list->window(), QStringLiteral("B_OK")));

    const QStringList carriers = shown("View_RomaneioRAZAO_SOCIAL_TRANSPORTADORA");
    ASSERT_FALSE(carriers.isEmpty());
    // Fewer rows than before, all of them the chosen carrier's.
    EXPECT_LT(carriers.size(), all);
    EXPECT_EQ(QSet<QString>(carriers.begin(), carriers.end()), QSet<QString>{carrier});
    const std::vector<double> weights = shownNumbers("PESO_BRUTO");
    // The weight footer must equal the sum of the raw weights of the shown rows, within 0.005.
    EXPECT_NEAR(grid->footerValue(column("View_RomaneioPESO_BRUTO")).toDouble(),
                std::accumulate(weights.begin(), weights.end(), 0.0), 0.005);
    auto* bar = child<QLabel>(window, QStringLiteral("Lbl_Filtro"));
    EXPECT_TRUE(bar->isVisible());
    // The filter bar names the column by its caption and quotes the carrier.
    EXPECT_EQ(bar->text(), QStringLiteral("Transportadora = \"%1\"").arg(carrier));

    click(child(window, QStringLiteral("B_LimparFiltro")));
    EXPECT_EQ(grid->rowCount(), all);
    // Clearing the filter restores the row count and gives back the same footer text.
    EXPECT_EQ(grid->footerText(column("View_RomaneioPESO_BRUTO")), allWeight);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(Consulta, ARangeOfWeightsTypedInTheCustomFilterNarrowsTheExport)
{
    searchPeriod(QStringLiteral("01062026"), QStringLiteral("30062026"));
    std::vector<double> weights = shownNumbers("PESO_BRUTO");
    // More than four weights, so the quarter and median picks below can mark a range that leaves
    // some rows out.
    ASSERT_GT(weights.size(), 4u);
    std::sort(weights.begin(), weights.end());
    // The limits as typed, to the cent, as the column shows them.
    const double low = std::round(weights[weights.size() / 4] * 100) / 100;
    const double high = std::round(weights[weights.size() / 2] * 100) / 100;
    // The limits are typed as the default locale writes them with two decimals.
    const auto text = [](double weight) { return QLocale().toString(weight, 'f', 2); };
    QListWidget* list = openFilter("View_RomaneioPESO_BRUTO");
    ASSERT_NE(list, nullptr);
    ModalSteps user;
    // The step acts on the custom filter dialog, which the Personalizado button in the filter
    // popup opens.
    user.then(QStringLiteral("GridFilterDialog"), [&](QWidget* dialog) {
        auto* op = child<QComboBox>(dialog, QStringLiteral("cmbOperador"));
        // "entre" is chosen in the operator list before the two limits are typed.
        clickListEntry(op, op->findText(QStringLiteral("entre")));
        typeInto(child<QComboBox>(dialog, QStringLiteral("cmbValor"))->lineEdit(), text(low));
        typeInto(child<QComboBox>(dialog, QStringLiteral("cmbValor2"))->lineEdit(), text(high));
        click(child(dialog, QStringLiteral("B_OK")));
    });
    click(child(list->window(), QStringLiteral("B_Personalizado")));
    // Waits until the step has run and no modal dialog remains, because the dialog opens from the
    // popup rather than from this click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return user.done() && !QApplication::activeModalWidget(); }));

    const std::vector<double> shownWeights = shownNumbers("PESO_BRUTO");
    // The count is taken over all the unfiltered weights, with both limits included, and the shown
    // rows must match that count.
    const auto inRange = std::count_if(weights.begin(), weights.end(), [&](double w) { return w >= low && w <= high; });
    EXPECT_EQ(qsizetype(shownWeights.size()), inRange);
    for (double weight : shownWeights)
        EXPECT_TRUE(weight >= low && weight <= high) << weight;
    // The filter bar puts the caption "Peso Carga" before the operator and the limits in the same
    // locale form.
    EXPECT_EQ(child<QLabel>(window, QStringLiteral("Lbl_Filtro"))->text(),
              QStringLiteral("Peso Carga entre %1 e %2").arg(text(low), text(high)));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("filtradas.xlsx"));
    EXPECT_EQ(exportGrid(path), QStringLiteral("Exportação do grid concluída."));
    const QJsonObject sheet = readSheet(path);
    // Only the filtered rows are exported, plus the two caption rows and the footer.
    ASSERT_EQ(sheet[QStringLiteral("rows")].toArray().size(), grid->rowCount() + 3);
    const int weightColumn = column("View_RomaneioPESO_BRUTO");
    for (int i = 0; i < grid->rowCount(); ++i)
        EXPECT_DOUBLE_EQ(cellAt(sheet, 2 + i, weightColumn)[QStringLiteral("v")].toDouble(), shownWeights[size_t(i)]);
    // The footer row comes right after the last data row and must hold the filtered total.
    EXPECT_NEAR(cellAt(sheet, 2 + grid->rowCount(), weightColumn)[QStringLiteral("v")].toDouble(),
                grid->footerValue(weightColumn).toDouble(), 0.005);
}

// The stand-in host ships its language file beside its executable, where the tests run too: the grid's own
// texts read in Portuguese, as in the real host's installation.
TEST_F(Consulta, TheHeaderMenuSpeaksTheHostsLanguageFileAndSortsByTheColumnClicked)
{
    searchPeriod(QStringLiteral("01062026"), QStringLiteral("30062026"));
    ASSERT_GT(grid->rowCount(), 1);
    const int load = column("View_RomaneioSEQUENCIAL_ROMANEIO");
    // The menu is opened on the load column's header, and the descending entry is clicked in it.
    const QStringList offered = chooseFromHeaderMenu(load, QStringLiteral("Ordem decrescente"));

    // The entries must appear in this order, without separators, in the texts of the host's
    // language file.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Ordem crescente"), QStringLiteral("Ordem decrescente"),
                                    QStringLiteral("Limpar ordenação"), QStringLiteral("Melhor ajuste"),
                                    QStringLiteral("Melhor ajuste (todas as colunas)"), QStringLiteral("Colunas"),
                                    QStringLiteral("Restaurar layout padrão")}));
    const std::vector<double> loads = shownNumbers("SEQUENCIAL_ROMANEIO");
    // Checked over the reversed range, an ascending order of the reversed values means the shown
    // loads never increase.
    EXPECT_TRUE(std::is_sorted(loads.rbegin(), loads.rend())) << "descending by load";
    EXPECT_EQ(loads.size(), size_t(grid->rowCount()));
}

TEST_F(Consulta, AColumnDraggedAcrossABandBorderStaysInItsBand)
{
    searchPeriod(QStringLiteral("01062026"), QStringLiteral("30062026"));
    BandedHeaderView* header = grid->header();
    const int plate = column("View_RomaneioPLACA_VEICULO");
    const int carrier = column("View_RomaneioRAZAO_SOCIAL_TRANSPORTADORA");
    const int code = column("View_RomaneioSEQUENCIAL_TRANSPORTADORA");
    scrollTo(code);
    // Both points are 4 px above the header's bottom, in the column captions. The drop point lies
    // in the carrier code's column, across the band border.
    const QPoint from(header->sectionViewportPosition(plate) + 10, header->height() - 4);
    const QPoint to(header->sectionViewportPosition(code) + 10, header->height() - 4);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
    // Eight moves, each a step of an eighth of the way: a span of 200 px advances 25 px per move.
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(header->viewport(), from + (to - from) * step / 8);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, to);

    // The plate lands right after the last Romaneio column, the carrier, as the first column of
    // Veículo, and the vehicle description follows it.
    EXPECT_EQ(header->visualIndex(plate), header->visualIndex(carrier) + 1) << "first of Veículo, after Romaneio";
    EXPECT_EQ(header->visualIndex(column("View_RomaneioDESCRICAO_VEICULO")), header->visualIndex(plate) + 1);
    // The carrier's visual index still equals its logical index, so the Romaneio columns did not
    // move.
    EXPECT_EQ(header->visualIndex(carrier), carrier) << "Romaneio keeps its columns";
}

namespace {

/// A press on the header's viewport, moves in steps and the release, delivered through the window as the window
/// system delivers them.
void dragThroughTheWindow(QWidget* viewport, QPoint from, QPoint to)
{
    QWidget* top = viewport->window();
    QWindow* window = top->windowHandle();
    // Each point is mapped from the viewport into the top-level widget's coordinates, which the
    // window handle takes.
    const auto at = [&](QPoint point) { return viewport->mapTo(top, point); };
    QTest::mousePress(window, Qt::LeftButton, {}, at(from));
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(window, at(from + (to - from) * step / 8));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(to));
}

/// The logical columns in the order the header shows them.
QList<int> columnOrder(const BandedHeaderView* header)
{
    QList<int> order;
    // The logical index at each visual position, from left to right.
    for (int visual = 0; visual < header->count(); ++visual)
        order << header->logicalIndex(visual);
    return order;
}

} // namespace

// In every band and at scroll offsets that leave a column half in sight, the mouse acts on the column under it.
TEST_F(Consulta, InAScrolledGridAHeaderDraggedMovesTheColumnUnderTheMouseAndTheGridStaysWhereItWas)
{
    searchPeriod(QStringLiteral("01062026"), QStringLiteral("30062026"));
    BandedHeaderView* header = grid->header();
    QScrollBar* scroll = grid->tableView()->horizontalScrollBar();
    const struct {
        const char* moved;
        const char* onto; ///< its neighbour to the right, in the same band
        int shift;        ///< how far left of the moved column the view starts
    } cases[] = {
        {"View_RomaneioDESCRICAO_TIPO_TRANSPORTE", "View_RomaneioSEQUENCIAL_TRANSPORTADORA", 37},
        {"View_RomaneioPLACA_VEICULO", "View_RomaneioDESCRICAO_VEICULO", 120},
        {"View_RomaneioPESO_BRUTO", "View_RomaneioPERCENTUAL_OCUPACAO", 5},
        {"View_RomaneioVALOR_PAGO_CTE", "View_RomaneioDIFERENCA", 61},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moved);
        const int moved = column(c.moved), onto = column(c.onto);
        ASSERT_GE(moved, 0);
        // The view starts shift pixels left of the moved column, so the column before it is partly
        // in sight. ASSERT_GT rules out a scroll clamped to zero.
        scroll->setValue(header->sectionPosition(moved) - c.shift);
        QCoreApplication::processEvents();
        const int offset = scroll->value();
        ASSERT_GT(offset, 0);
        QList<int> expected = columnOrder(header);
        // Moving the column to its right-hand neighbour's index swaps the two: in an order of [a,
        // m, o, b], it gives [a, o, m, b].
        expected.move(expected.indexOf(moved), expected.indexOf(onto));
        const int widthBefore = header->sectionSize(moved);

        const int y = header->height() - 6;
        const QPoint from(header->sectionViewportPosition(moved) + 12, y);
        // The drop point is 8 px inside the right edge of the neighbour, far enough past its
        // middle to land after it.
        const QPoint to(header->sectionViewportPosition(onto) + header->sectionSize(onto) - 8, y);
        dragThroughTheWindow(header->viewport(), from, to);

        // The order must match the one-step move, and neither the scroll offset nor the column's
        // width may change.
        EXPECT_EQ(columnOrder(header), expected);
        EXPECT_EQ(scroll->value(), offset) << "the grid scrolled";
        EXPECT_EQ(header->sectionSize(moved), widthBefore);
    }
}

TEST_F(Consulta, InAScrolledGridAClickOnAHeaderSortsByThatColumnAndKeepsItInSight)
{
    searchPeriod(QStringLiteral("01062026"), QStringLiteral("30062026"));
    BandedHeaderView* header = grid->header();
    QScrollBar* scroll = grid->tableView()->horizontalScrollBar();
    for (const char* name : {"View_RomaneioPESO_BRUTO", "View_RomaneioCUSTO_FRETE_TON", "View_RomaneioKM_RODADO"}) {
        SCOPED_TRACE(name);
        const int sorted = column(name);
        // 43 px of the column before stay in sight, so the clicked column starts partly into the
        // view.
        scroll->setValue(header->sectionPosition(sorted) - 43);
        QCoreApplication::processEvents();
        const int offset = scroll->value();
        // 10 px into the section, in the lower caption row; the click goes through the window
        // handle like the drags.
        const QPoint at(header->sectionViewportPosition(sorted) + 10, header->height() - 6);
        QWidget* top = header->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, header->viewport()->mapTo(top, at));

        // The sort must follow the column under the mouse, and the view must stay scrolled where
        // it was.
        EXPECT_EQ(grid->sortColumn(), sorted);
        EXPECT_EQ(scroll->value(), offset) << "the grid scrolled";
    }
}

TEST_F(Consulta, InAScrolledGridABandDraggedByItsCaptionMovesWithItsColumns)
{
    searchPeriod(QStringLiteral("01062026"), QStringLiteral("30062026"));
    BandedHeaderView* header = grid->header();
    QScrollBar* scroll = grid->tableView()->horizontalScrollBar();
    const int plate = column("View_RomaneioPLACA_VEICULO");
    const int weight = column("View_RomaneioPESO_BRUTO");
    // The view starts 29 px left of the plate column, so the Veículo band begins partly into the
    // view.
    scroll->setValue(header->sectionPosition(plate) - 29);
    QCoreApplication::processEvents();
    const int offset = scroll->value();
    // Veículo dragged by its caption onto Carga: Carga's columns come first.
    const QPoint from(header->sectionViewportPosition(plate) + 20, header->bandHeight() / 2);
    const QPoint to(header->sectionViewportPosition(weight) + 20, header->bandHeight() / 2);
    dragThroughTheWindow(header->viewport(), from, to);

    const int lastOfCarga = column("View_RomaneioVALOR_CARGA");
    // After the drop, the Veículo band begins right after the last column of Carga, VALOR_CARGA.
    EXPECT_EQ(header->visualIndex(plate), header->visualIndex(lastOfCarga) + 1);
    EXPECT_EQ(scroll->value(), offset) << "the grid scrolled";
}

namespace {

/// Counts the message dialogs of the library, answering each with OK, for as long as it lives.
class Messages {
public:
    Messages()
    {
        // Each message is recorded and answered with OK, with nothing shown; its kind and the
        // third argument are ignored.
        kobri::ui::setMessageAnswerer([this](const QString& text, kobri::ui::MsgKind, int) {
            said << text;
            return int(kobri::ui::mbOK);
        });
    }
    // The default message handling is restored when the object goes out of scope, even after a
    // fatal assertion ends the test.
    ~Messages() { kobri::ui::setMessageAnswerer({}); }
    QStringList said;
};

} // namespace

TEST_F(Consulta, EscWithAReversedPeriodInTheFieldsClosesTheScreenWithoutAWordAfterwards)
{
    Messages messages;
    // The start date comes after the end date, a reversed period left in the fields.
    typeInto(child(window, QStringLiteral("EdtDataInicial")), QStringLiteral("01122025"));
    typeInto(child(window, QStringLiteral("EdtDataFinal")), QStringLiteral("01112025"));
    QPointer<QWidget> screen = window;
    // Esc goes to the field that has focus, the end date, as the user would press it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Waits up to two seconds for the screen to be hidden or deleted; QPointer covers the case
    // where it is deleted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !screen || !screen->isVisible(); }, 2000)) << "Esc left it open";
    QTest::qWait(50); // whatever was queued behind the closing runs now
    EXPECT_EQ(messages.said, QStringList{});
    // The screen is already closed, so TearDown must not touch it.
    window = nullptr;
}

TEST_F(Consulta, ADateTheCalendarDoesNotHaveIsToldWhenTheFieldIsLeft)
{
    Messages messages;
    auto* from = child<QLineEdit>(window, QStringLiteral("EdtDataInicial"));
    typeInto(from, QStringLiteral("31022026"));
    // Return leaves the field, which validates the date and reports the invalid day once.
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_EQ(messages.said, QStringList{QStringLiteral("ATENÇÃO: 31/02/2026 não é uma data válida.")});
    // The focus stays in the field, so the user mends the date in place.
    EXPECT_TRUE(from->hasFocus()) << "the focus stays in the field";

    // Mended, it is left without a word, and the search finds the period.
    messages.said.clear();
    typeInto(from, QStringLiteral("28022026"));
    QTest::keyClick(from, Qt::Key_Return);
    // A valid date lets Return move the focus on, with no message.
    EXPECT_FALSE(from->hasFocus());
    typeInto(child(window, QStringLiteral("EdtDataFinal")), QStringLiteral("30062026"));
    click(child(window, QStringLiteral("B_Localiza")));
    EXPECT_EQ(messages.said, QStringList{});
    // The mended period must find loads, with no message said.
    EXPECT_GT(grid->rowCount(), 0);
}

TEST_F(Consulta, APastedNumberInTheFormTheFieldPaintsIsTakenAsThatNumber)
{
    int beeps = 0;
    kobri::ui::setBeeper([&] { ++beeps; });
    auto* edit = child<QLineEdit>(window, QStringLiteral("Edt_Veiculo"));
    edit->setFocus(Qt::TabFocusReason);
    const struct {
        const char* pasted;
        // The first two cases use dots as group separators of three digits and are taken without
        // them. A comma decimal, or groups of two or four digits, are refused.
        const char* taken; ///< empty: refused whole with a beep
    } cases[] = {{"1.234", "1234"}, {"12.345.678", "12345678"}, {"1.234,5", ""}, {"1.23", ""}, {"12.3456", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        // The field is emptied before each paste, and the count reset, so each case stands alone.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        beeps = 0;
        QGuiApplication::clipboard()->setText(QLatin1String(c.pasted));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QLatin1String(c.taken));
        // c.taken starts with a zero byte only in the refused cases, which must beep once; taken
        // cases must not beep.
        EXPECT_EQ(beeps, *c.taken ? 0 : 1);
    }
    kobri::ui::setBeeper({});
}

namespace {

/// The title and the category labels of a chart that the chart does not show whole and in sight: Qt Charts cuts a
/// text that does not fit ("Transportes Sul…", "..."), or hides it.
QStringList labelsNotShownWhole(QChartView* view)
{
    QSet<QString> shown;
    // Collects the plain text of every visible text item in the chart's scene; hidden items do not
    // count as shown.
    for (QGraphicsItem* item : view->scene()->items()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            shown << text->toPlainText();
    }
    QStringList missing;
    // The title must appear word for word among the visible texts, so a cut title counts as
    // missing.
    if (!shown.contains(view->chart()->title()))
        missing << view->chart()->title();
    for (QAbstractAxis* axis : view->chart()->axes()) {
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) {
            for (const QString& label : categories->categories()) {
                // Category labels may carry markup, so they are turned into plain text before they
                // are looked up among the shown texts.
                const QString plain = QTextDocumentFragment::fromHtml(label).toPlainText();
                if (!shown.contains(plain))
                    missing << plain;
            }
        }
    }
    return missing;
}

} // namespace

TEST_F(Consulta, TheChartsShowEveryLabelWholeAtEverySizeTheWindowTakesAndEscClosesThem)
{
    // A longer period than the other tests, which gives the carrier chart more labels.
    searchPeriod(QStringLiteral("01012026"), QStringLiteral("30062026"));
    ASSERT_GT(grid->rowCount(), 0);
    click(child(window, QStringLiteral("b_grafico")));
    QWidget* charts = chartWindow();
    ASSERT_NE(charts, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(charts));
    // The sizes shrink and then grow again, so labels must come back whole after a small size.
    for (const QSize size : {QSize(1200, 900), QSize(900, 700), QSize(640, 480), QSize(1600, 1000)}) {
        charts->resize(size);
        // A short wait so the charts lay out at the new size before their labels are read.
        QTest::qWait(20);
        for (const char* name : ChartViews) {
            SCOPED_TRACE(testing::Message() << name << " at " << size.width() << "x" << size.height());
            auto* view = child<QChartView>(charts, QLatin1String(name));
            EXPECT_EQ(labelsNotShownWhole(view), QStringList{});
        }
    }
    // Each carrier keeps its code and its count of loads, however short its name.
    auto* carriers = qobject_cast<QBarCategoryAxis*>(
        child<QChartView>(charts, QStringLiteral("Chart_Transportadoras"))->chart()->axes(Qt::Vertical).value(0));
    ASSERT_NE(carriers, nullptr);
    // Each label is a code, " - " and a name, or "Outras", followed by a count of digits and dots
    // in parentheses, for example "12 - Nome (3)".
    const QRegularExpression codeAndCount(QStringLiteral("^(\\d+ - .*|Outras) \\([\\d.]+\\)$"));
    for (const QString& label : carriers->categories())
        EXPECT_TRUE(codeAndCount.match(QTextDocumentFragment::fromHtml(label).toPlainText()).hasMatch())
            << label.toStdString();

    QPointer<QWidget> open = charts;
    charts->activateWindow();
    // The chart window must be active, so Esc reaches it and not the screen.
    ASSERT_TRUE(QTest::qWaitForWindowActive(charts));
    QTest::keyClick(charts, Qt::Key_Escape);
    EXPECT_TRUE(!open || !open->isVisible()) << "Esc left the charts open";
}

// Every window and dialog the consultation opens, as a user reads it: Portuguese, and whole.
TEST_F(Consulta, EveryWindowOfTheConsultationReadsWholeInPortuguese)
{
    QStringList problems;
    // Each problem is prefixed with the window it was found in, and all are compared at the end,
    // so one run reports every window.
    const auto check = [&problems](const char* where, const QWidget* shown) {
        for (const QString& problem : readingProblems(shown))
            problems << QLatin1String(where) + QStringLiteral(": ") + problem;
    };
    searchPeriod(QStringLiteral("01062026"), QStringLiteral("30062026"));
    ASSERT_GT(grid->rowCount(), 0);
    check("consulta", window);

    companies->setFocus(Qt::TabFocusReason);
    // Alt+Down opens the company list, which is checked and then closed with Escape.
    QTest::keyClick(companies, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(companies->view()->window()));
    check("lista de empresas", companies->view()->window());
    QTest::keyClick(companies->view(), Qt::Key_Escape);

    // Only when the filter popup opens, so a missing popup does not stop the checks of the other
    // windows.
    if (QListWidget* list = openFilter("View_RomaneioPESO_BRUTO")) {
        check("filtro", list->window());
        ModalSteps user;
        user.then(QStringLiteral("GridFilterDialog"), [&](QWidget* dialog) {
            check("filtro personalizado", dialog);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        click(child(list->window(), QStringLiteral("B_Personalizado")));
        // The custom filter dialog opens from the popup, so the test waits until it has closed and
        // no modal widget is left.
        EXPECT_TRUE(QTest::qWaitFor([&] { return user.done() && !QApplication::activeModalWidget(); }));
    }

    click(child(window, QStringLiteral("b_grafico")));
    if (QWidget* charts = chartWindow()) {
        check("gráficos", charts);
        charts->close();
    }
    window->activateWindow();
    // The chart window is closed and the screen made active again, so the details click below
    // reaches it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    ModalSteps user;
    user.then(QStringLiteral("F_ConsultaCargasExpedidasDetalhe"), [&](QWidget* detail) {
        check("detalhe", detail);
        QTest::keyClick(detail, Qt::Key_Escape);
    });
    click(child(window, QStringLiteral("b_detalhe")));

    ModalSteps search;
    search.then(QStringLiteral("F_PesquisaGlobal5"), [&](QWidget* dialog) {
        // Localizar with nothing typed fills the search dialog's list before it is checked.
        click(child(dialog, QStringLiteral("B_Localiza")));
        check("pesquisa", dialog);
        dialog->close();
    });
    auto* carrier = child<QLineEdit>(window, QStringLiteral("Edt_Transportadora"));
    carrier->setFocus(Qt::TabFocusReason);
    // F3 in the carrier field opens the search dialog handled by the step above.
    QTest::keyClick(carrier, Qt::Key_F3);

    // The save dialog in its detail view, over a folder that holds a folder and a spreadsheet.
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("planilhas"));
    // The file is created empty and closed when the temporary QFile goes away.
    QFile(dir.filePath(QStringLiteral("cargas.xlsx"))).open(QIODevice::WriteOnly);
    ModalSteps save;
    save.then(QStringLiteral("QFileDialog"), [&](QWidget* widget) {
        auto* dialog = static_cast<QFileDialog*>(widget);
        dialog->setDirectory(dir.path());
        // The detail view adds the size, type and date columns, which are checked too.
        click(child(dialog, QStringLiteral("detailModeButton")));
        auto* details = child<QAbstractItemView>(dialog, QStringLiteral("treeView"));
        // The folder and the spreadsheet give exactly two rows.
        EXPECT_TRUE(QTest::qWaitFor([&] { return details->model()->rowCount(details->rootIndex()) == 2; }));
        QTest::qWait(100); // the types and dates of the entries come after their names
        check("salvar", dialog);
        auto* columns = static_cast<QTreeView*>(details)->header();
        // Columns wider than the list would need a horizontal scroll to read, so that counts as a
        // problem.
        if (columns->length() > details->viewport()->width())
            problems << QStringLiteral("salvar: as colunas ocupam %1 px numa lista de %2 px")
                            .arg(columns->length())
                            .arg(details->viewport()->width());
        for (int row = 0; row < 2; ++row) {
            // Column 2 holds each entry's type, which must not read in English.
            const QString type = details->model()->index(row, 2, details->rootIndex()).data().toString();
            if (!englishWordIn(type).isEmpty())
                problems << QStringLiteral("salvar: tipo \"%1\" em inglês").arg(type);
        }
        // The dialog is cancelled, so nothing is exported.
        dialog->reject();
    });
    click(child(window, QStringLiteral("SpB_Excel")));
    EXPECT_TRUE(save.done());

    // One comparison over all the windows, so the failure lists every problem found.
    EXPECT_EQ(problems, QStringList{});
}

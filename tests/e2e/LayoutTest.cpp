// The consultation as each user leaves it, and on paper as it shows: through the export, with keys and the mouse.
#include "LayoutSteps.h"
#include "PdfText.h"
#include "PluginSession.h"
#include "UserSteps.h"
#include "grid/BandedHeaderView.h"
#include "grid/BandedTableView.h"
#include "grid/GridLayoutStore.h"
#include "grid/Localizer.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using kobri::grid::BandedHeaderView;
using kobri::grid::BandedTableView;
using kobri::grid::GridLayout;
using kobri::grid::GridLayoutStore;

namespace {

const QString Screen = QStringLiteral("F_ConsultaCargasExpedidas");

// Column names are the view's name followed by the field's, so "DATA" looks up
// "View_RomaneioDATA".
int columnOf(const BandedTableView* grid, const char* name)
{
    return grid->columnIndex(QStringLiteral("View_Romaneio") + QLatin1String(name));
}

// The grid needs rows first: the filter list in arrangeAsTheClerkDoes must offer more than one
// day, and the printout test reads load numbers from the rows.
void searchJune(QWidget* window)
{
    typeInto(child(window, QStringLiteral("EdtDataInicial")), QStringLiteral("01062026"));
    typeInto(child(window, QStringLiteral("EdtDataFinal")), QStringLiteral("30062026"));
    click(child(window, QStringLiteral("B_Localiza")));
}

// Moves in eight equal steps between press and release, so the header gets a run of moves rather
// than one jump. For example, from x=100 to x=140 the moves land at 105, 110, … 140.
void dragInHeader(BandedHeaderView* header, QPoint from, QPoint to)
{
    QWidget* viewport = header->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(viewport, from + (to - from) * step / 8);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

// The middle of the section across, six pixels above the header's bottom edge.
QPoint captionOf(BandedHeaderView* header, int column)
{
    return {header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() - 6};
}

/// What a clerk does to her grid every morning, with the mouse: "UF" hidden through the header menu, "Mês/Ano"
/// dragged before "Data", "Romaneio" widened by its edge, sorted by load number downwards with two clicks, and one
/// day chosen in the filter of "Data".
void arrangeAsTheClerkDoes(QWidget* window, BandedTableView* grid)
{
    searchJune(window);
    BandedHeaderView* header = grid->header();
    // The submenu is looked up through the Localizer, so the step follows whatever text the grid
    // itself shows for it.
    const QString columns = kobri::grid::Localizer::instance().text(kobri::grid::GridText::Columns);
    // The right click lands on the load column, but the "UF" entry of the Columns submenu toggles
    // the "UF" column.
    chooseInHeaderMenu(grid, columnOf(grid, "SEQUENCIAL_ROMANEIO"), {columns, QStringLiteral("UF")});
    EXPECT_FALSE(grid->isColumnVisible(columnOf(grid, "UF_DO_CLIENTE")));

    const int month = columnOf(grid, "MES_ANO");
    const int date = columnOf(grid, "DATA");
    dragInHeader(header, captionOf(header, month), {header->sectionViewportPosition(date) + 5, header->height() - 6});
    // This compares with date's logical index, which equals its visual place only while no column
    // has been moved before this drag.
    EXPECT_EQ(header->visualIndex(month), date);

    const int load = columnOf(grid, "SEQUENCIAL_ROMANEIO");
    const int loadWidth = grid->columnWidth(load);
    // This is the last pixel of the section, where its edge is grabbed. Dragging it 40 pixels
    // right must widen it by exactly that, e.g. 120 to 160.
    const int edge = header->sectionViewportPosition(load) + loadWidth - 1;
    dragInHeader(header, {edge, header->height() - 6}, {edge + 40, header->height() - 6});
    EXPECT_EQ(grid->columnWidth(load), loadWidth + 40);

    click(child(window, QStringLiteral("B_Localiza"))); // the grid back at its first column
    // The first click sorts this column upwards and the second turns it downwards, as checked
    // below.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, captionOf(header, load));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, captionOf(header, load));
    EXPECT_EQ(grid->sortColumn(), load);
    EXPECT_EQ(grid->sortOrder(), Qt::DescendingOrder);

    const QRect button = header->filterButtonRect(columnOf(grid, "DATA"));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, button.center());
    // The filter button opens its list as the active popup; without one, nothing below can work.
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "no filter list";
    auto* list = child<QListWidget>(popup, QStringLiteral("Lst_Valores"));
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->count(), 3) << "more than one day";
    // "(Todos)" off, then the last day alone.
    for (QListWidgetItem* entry : {list->item(0), list->item(list->count() - 1)}) {
        // The list is scrolled first, so that visualItemRect of the last day lies inside the
        // viewport where the click lands.
        list->scrollToItem(entry);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(entry).center());
    }
    // Nothing is filtered until OK applies the choice.
    click(child(popup, QStringLiteral("B_OK")));
    EXPECT_FALSE(grid->filter().empty()) << "the filter took";
}

/// Each test starts from the demo's own user with nothing kept.
class Layouts : public ::testing::Test {
protected:
    void SetUp() override { session.signIn(QStringLiteral("kobri")); }

    // This is the process-wide session, so all tests share one loaded plug-in and switch users
    // with signIn.
    PluginSession& session = PluginSession::get();
};

TEST_F(Layouts, TheGridComesBackAsTheUserLeftItUnfilteredInThisHostAndTheNext)
{
    // This is the reference: the layout the screen opens with when the user has kept nothing.
    const GridSeen screensOwn = inConsultation(session);
    const GridSeen left = inConsultation(session, arrangeAsTheClerkDoes);
    // Without a filter and a changed layout, the checks on the reopened screen below would prove
    // nothing.
    ASSERT_TRUE(left.filtered);
    ASSERT_NE(left.layout, screensOwn.layout);

    const GridSeen reopened = inConsultation(session);
    EXPECT_EQ(reopened.layout, left.layout);
    EXPECT_EQ(reopened.headerHeight, left.headerHeight);
    // The layout comes back but the filter does not, even though the screen closed filtered.
    EXPECT_FALSE(reopened.filtered) << "a forgotten filter would hide loads: the screen opens unfiltered";

    // Another host process, on the same settings folder: it loads the plug-in, opens the screen and says what it sees.
    QTemporaryDir probeDir;
    const QString seenFile = probeDir.filePath(QStringLiteral("visto.json"));
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The probe sets its own XDG_CONFIG_HOME from this, so both processes read the same kept
    // layout.
    environment.insert(QStringLiteral("KOBRI_LAYOUT_SETTINGS"), qEnvironmentVariable("XDG_CONFIG_HOME"));
    environment.insert(QStringLiteral("KOBRI_LAYOUT_SEEN"), seenFile);
    probe.setProcessEnvironment(environment);
    // The probe executable's path comes from a macro defined at build time.
    probe.start(QStringLiteral(KOBRI_LAYOUT_PROBE), {});
    // This waits up to 300000 ms; a probe still running then fails here, before its file is read.
    ASSERT_TRUE(probe.waitForFinished(300000));
    // The exit code is 0 only when the probe's own test passed; its output is shown otherwise.
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardOutput().toStdString();
    QFile seen(seenFile);
    ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
    // The probe wrote the layout with toJson; reading it back with fromJson makes the two
    // comparable as layouts.
    EXPECT_EQ(GridLayout::fromJson(seen.readAll()), left.layout);
}

TEST_F(Layouts, RestaurarLayoutPadraoBringsTheScreensOwnLayoutAtOnceAndForgetsTheKeptOne)
{
    const GridSeen screensOwn = inConsultation(session);
    inConsultation(session, arrangeAsTheClerkDoes);
    const GridLayoutStore store(QStringLiteral("kobri"), Screen);
    // The arranged layout must have been kept on disk, or its deletion checked at the end would
    // mean nothing.
    ASSERT_TRUE(QFile::exists(store.filePath()));

    GridLayout restored;
    // The layout is taken inside the act, while the screen is still open, to tell "at once" apart
    // from "after closing".
    const GridSeen closed = inConsultation(session, [&](QWidget*, BandedTableView* grid) {
        chooseInHeaderMenu(grid, columnOf(grid, "SEQUENCIAL_ROMANEIO"), {QStringLiteral("Restaurar layout padrão")});
        restored = GridLayout::of(*grid);
    });
    EXPECT_EQ(restored, screensOwn.layout) << "at once, before the screen closes";
    EXPECT_EQ(closed.layout, screensOwn.layout);
    EXPECT_FALSE(QFile::exists(store.filePath()));
    // Forgotten, not just hidden: a later open still starts from the screen's own layout.
    EXPECT_EQ(inConsultation(session).layout, screensOwn.layout);
}

TEST_F(Layouts, ADamagedLayoutFileOpensTheScreensOwnLayoutWithoutAWord)
{
    const GridSeen screensOwn = inConsultation(session);
    const GridLayoutStore store(QStringLiteral("kobri"), Screen);
    // Three contents that are no usable layout: JSON cut off midway, bytes that are not JSON at
    // all, and complete JSON with version 0 and no columns.
    for (const QByteArray& damaged : {QByteArray("{\"versao\": 1, \"colunas\": [{\"nome\": "), QByteArray("\x00\xff", 2),
                                      QByteArray("{\"versao\": 0, \"colunas\": [], \"ordenacao\": {}}")}) {
        // The settings folder may not exist yet, since this test keeps no layout before writing.
        QDir().mkpath(QFileInfo(store.filePath()).absolutePath());
        QFile file(store.filePath());
        // Truncate makes sure no tail of a longer earlier content stays behind the damaged bytes.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
        file.close();
        // Any dialog on the way would stand where the screen is expected, and the steps would fail.
        EXPECT_EQ(inConsultation(session).layout, screensOwn.layout) << damaged.toStdString();
    }
}

TEST_F(Layouts, EachSessionUserKeepsALayoutOfHisOwn)
{
    const GridSeen screensOwn = inConsultation(session);
    const GridSeen kobri = inConsultation(session, arrangeAsTheClerkDoes);

    // A second user on the same settings folder; the store is keyed by user as well as by screen.
    session.signIn(QStringLiteral("maria"));
    EXPECT_EQ(inConsultation(session).layout, screensOwn.layout) << "another user starts from the screen's own";
    const GridSeen maria = inConsultation(session, [](QWidget* window, BandedTableView* grid) {
        searchJune(window);
        BandedHeaderView* header = grid->header();
        const int date = columnOf(grid, "DATA");
        // A single click sorts by "DATA", which is enough to make her layout differ from kobri's.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, captionOf(header, date));
    });
    ASSERT_NE(maria.layout, kobri.layout);
    EXPECT_EQ(inConsultation(session).layout, maria.layout);

    // Switching back and forth, each user gets his own layout, not the one saved last.
    session.signIn(QStringLiteral("kobri"));
    EXPECT_EQ(inConsultation(session).layout, kobri.layout);
    session.signIn(QStringLiteral("maria"));
    EXPECT_EQ(inConsultation(session).layout, maria.layout);
}

TEST_F(Layouts, TheDetailsGridKeepsItsLayoutToo)
{
    // Drags the edge of the recipient's name 100 pixels left, so the column narrows by exactly
    // that, and returns the layout it leaves.
    const auto widenInvoices = [](QWidget* detail) {
        auto* grid = child<BandedTableView>(detail, QStringLiteral("View_NotaSaida"));
        BandedHeaderView* header = grid->header();
        const int name = grid->columnIndex(QStringLiteral("View_NotaSaidaRAZAO_SOCIAL_DESTINATARIO"));
        const int width = grid->columnWidth(name);
        const int edge = header->sectionViewportPosition(name) + width - 1;
        dragInHeader(header, {edge, header->height() - 6}, {edge - 100, header->height() - 6});
        EXPECT_EQ(grid->columnWidth(name), width - 100);
        return GridLayout::of(*grid);
    };
    GridLayout left;
    GridLayout reopened;
    ModalSteps user;
    user.then(Screen,
              [&](QWidget* window) {
                  searchJune(window);
                  click(child(window, QStringLiteral("b_detalhe")));
                  // Runs the pending deletions so the first detail window is gone and the second
                  // click opens a new one.
                  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                  click(child(window, QStringLiteral("b_detalhe")));
                  QTest::keyClick(window, Qt::Key_Escape);
              })
        .then(QStringLiteral("F_ConsultaCargasExpedidasDetalhe"),
              [&](QWidget* detail) {
                  left = widenInvoices(detail);
                  QTest::keyClick(detail, Qt::Key_Escape);
              })
        .then(QStringLiteral("F_ConsultaCargasExpedidasDetalhe"), [&](QWidget* detail) {
            reopened = GridLayout::of(*child<BandedTableView>(detail, QStringLiteral("View_NotaSaida")));
            QTest::keyClick(detail, Qt::Key_Escape);
        });
    // The steps run inside this call, each as its window shows modally; the call returns once Esc
    // closes the screen.
    session.plugin().Ex_F_ConsultaCargasExpedidas(0, 1);
    ASSERT_TRUE(user.done());
    // With no columns the equality below would hold trivially.
    EXPECT_FALSE(left.columns.empty());
    EXPECT_EQ(reopened, left);
}

/// The loads the grid shows, in its order, and its footers, as its printout must show them.
struct ShownGrid {
    // Load numbers in the order the grid shows its rows, after sorting and filtering.
    QStringList loads;
    QStringList footers;
    QString filter;
};

TEST_F(Layouts, ThePrintoutShowsTheRowsAsFilteredAndSortedAndTheFootersToTheCent)
{
    // Two PDFs: one saved from the preview, one printed to a file through the print dialog, to be
    // compared page for page.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("consulta.pdf"));
    const QString printedPdf = dir.filePath(QStringLiteral("impressa.pdf"));
    ShownGrid shown;
    QString pages;
    ModalSteps user;
    user.then(Screen,
              [&](QWidget* window) {
                  auto* grid = child<BandedTableView>(window, QStringLiteral("View_Romaneio"));
                  arrangeAsTheClerkDoes(window, grid);
                  const int load = columnOf(grid, "SEQUENCIAL_ROMANEIO");
                  // rowOrder gives the rows as displayed, so the loads come out sorted downwards
                  // and only for the chosen day.
                  for (int row : grid->rowOrder())
                      shown.loads << grid->displayText(row, load);
                  for (int column : grid->visibleColumns()) {
                      if (!grid->footerText(column).isEmpty())
                          shown.footers << grid->footerText(column);
                  }
                  shown.filter = grid->filterText();
                  // Ctrl+P opens the preview modally; Esc only reaches the screen after the
                  // preview's steps have closed it.
                  QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
                  QTest::keyClick(window, Qt::Key_Escape);
              })
        .then(QStringLiteral("ReportPreview"),
              [&](QWidget* preview) {
                  pages = child<QWidget>(preview, QStringLiteral("pageLabel"))->property("text").toString();
                  // Ctrl+S opens the file dialog, whose step runs inside this keystroke.
                  QTest::keyClick(preview, Qt::Key_S, Qt::ControlModifier);
                  preview->activateWindow(); // back from the file dialog
                  EXPECT_TRUE(QTest::qWaitForWindowActive(preview));
                  QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
                  QTest::keyClick(preview, Qt::Key_Escape);
              })
        .then(QStringLiteral("QFileDialog"),
              [&](QWidget* dialog) {
                  auto* fileName = child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
                  typeInto(fileName, pdf);
                  QTest::keyClick(fileName, Qt::Key_Return);
              })
        .then(QStringLiteral("QPrintDialog"), [&](QWidget* dialog) {
            // Printing to a file, the last entry of the printers, needs no printer installed.
            auto* printers = child<QComboBox>(dialog, QStringLiteral("printers"));
            printers->setFocus(Qt::TabFocusReason);
            // End moves the combo to its last entry.
            QTest::keyClick(printers, Qt::Key_End);
            auto* fileName = child<QLineEdit>(dialog, QStringLiteral("filename"));
            typeInto(fileName, printedPdf);
            QTest::keyClick(fileName, Qt::Key_Return);
        });
    session.plugin().Ex_F_ConsultaCargasExpedidas(0, 1);
    ASSERT_TRUE(user.done());

    ASSERT_FALSE(shown.loads.isEmpty());
    ASSERT_GE(shown.footers.size(), 5);
    EXPECT_TRUE(pages.contains(QStringLiteral("Página 1 de "))) << pages.toStdString();
    const QString text = pdfText(pdf);
    // pdfText separates pages with form feeds; empty pieces are dropped.
    const QStringList printed = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(printed.size(), 2) << "the columns take more than one page across";
    // The pages across of the same rows follow one another, each beginning with the load number: read forwards,
    // the loads come in the grid's order.
    qsizetype from = 0;
    for (const QString& load : shown.loads) {
        // Word boundaries on both sides keep "12" from matching inside "120". Searching from the
        // end of the previous match enforces the grid's order.
        const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("\\b%1\\b").arg(load)), from);
        // indexOf returns -1 for a missing load, which also falls below from and fails here.
        ASSERT_GE(at, from) << "load " << load.toStdString() << " missing or out of place";
        from = at + load.size();
    }
    const QString all = printed.join(QLatin1Char('\n'));
    for (const QString& footer : shown.footers)
        EXPECT_TRUE(all.contains(footer)) << footer.toStdString();
    EXPECT_TRUE(printed.first().contains(QStringLiteral("Filtro: ") + shown.filter)) << printed.first().toStdString();
    // The spaces keep the letters from matching inside other words.
    EXPECT_FALSE(all.contains(QStringLiteral(" UF "))) << "a hidden column is not printed";
    EXPECT_EQ(pdfText(printedPdf), text) << "printed into a PDF file through the print dialog, the same pages";
    // The PDF is copied out only when KOBRI_TEST_OUTPUT_DIR is set; otherwise it goes with the
    // temporary folder.
    if (const QString keep = qEnvironmentVariable("KOBRI_TEST_OUTPUT_DIR"); !keep.isEmpty())
        QFile::copy(pdf, QDir(keep).filePath(QStringLiteral("consulta-impressa.pdf")));
}

} // namespace

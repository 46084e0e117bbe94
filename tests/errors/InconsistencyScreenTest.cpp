/*
 * Tests the inconsistency screen's grid and its printed report, each time reached through the
 * accounting path. One test checks that a long description is cut in the grid but printed whole
 * over several lines. A parameterised test checks the report header for all companies and for one
 * named company. Others check that 90 rows break onto two pages with the header and footer
 * repeated, and that a failed PDF write shows an error dialog, keeps the screen open and leaves
 * the earlier file untouched.
 */
#include "AccountingFixture.h"
#include "ModalAnswer.h"
#include "WriteFailure.h"
#include "core/Error.h"
#include "errors/AccountingPath.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "grid/BandedTableView.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

using InconsistencyScreen = AccountingFixture;

const kobri::Error accountingError(QStringLiteral("CTB_ONLINE"));

/// A description of whole words, longer than the grid's 250 characters.
QString longDescription()
{
    // Words "lançamento1", "lançamento2", … are added until the joined text reaches 600
    // characters. "FIM" then marks the end, so a truncated printout is visible.
    QStringList words;
    for (int i = 1; words.join(' ').size() < 600; ++i)
        words << QStringLiteral("lançamento%1").arg(i);
    words << QStringLiteral("FIM");
    return words.join(' ');
}

TEST_F(InconsistencyScreen, LongDescriptionIsCutInTheGridAndPrintedWholeOverSeveralLines)
{
    const QString description = longDescription();
    addPending({1, "2024-03-05", "1", "NFE", "NF 1", description});
    QString shownInGrid;
    QStringList printedLines;
    whenScreenShows([&](TF_ProcessarContabilizacaoInconsistencia& screen) {
        shownInGrid = screen.cxGrid1->displayText(0, 5);
        printedLines = placedTexts(layOutReport(screen), QStringLiteral("DESCRICAO_ERRO"));
        screen.B_Imprime->click();
    });

    ProcessarContabilizacaoOnline(accountingError);

    // The grid shows only the first 250 characters.
    EXPECT_EQ(shownInGrid, description.left(250));
    EXPECT_GT(printedLines.size(), 3);
    // Joining the printed lines with spaces gives back the description, so lines break only at
    // spaces and nothing is lost.
    EXPECT_EQ(printedLines.join(' '), description);
    const QString pdf = pdfText().simplified();
    // simplified collapses the spaces and line breaks that pdftotext -layout adds.
    EXPECT_TRUE(pdf.contains("lançamento1 lançamento2")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("FIM")) << pdf.toStdString();
}

struct HeaderCase {
    const char* name;
    int company;
    QString shown;
};

class ReportHeader : public AccountingFixture, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(ReportHeader, ShowsTheSessionCompanyAndTodayAsThePeriod)
{
    // INSERT OR REPLACE makes sure company 901 has this name whatever the seed database holds.
    host.exec("INSERT OR REPLACE INTO KOBRI_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
              "VALUES (901, 'Frigorifico Boa Vista Ltda')");
    // Company 0 prints "<Todas>"; company 901 prints its razão social in upper case.
    host.exec("SELECT KOBRI__PKG_KOBRI__SET_EMPRESA(?)", {GetParam().company});
    addPending({1, "2024-03-05", "1", "NFE", "NF 1", "Sem conta"});
    kobri::report::PageModel model;
    whenScreenShows([&](TF_ProcessarContabilizacaoInconsistencia& screen) {
        model = layOutReport(screen);
        screen.B_Imprime->click();
    });

    ProcessarContabilizacaoOnline(accountingError);

    // The period starts and ends today.
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    const QString period = today + " a " + today;
    EXPECT_EQ(placedTexts(model, "pplbEmpresa"), QStringList{GetParam().shown});
    EXPECT_EQ(placedTexts(model, "pplbPeriodo"), QStringList{period});
    expectInOrder(pdfText(), {"Relação Inconsistências Contabilização", "Empresa:", GetParam().shown,
                              "Período:", period, "Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição",
                              "05/03/2024", "NFE", "NF 1", "Sem conta", "Emissão:", today, "Pag.:", "1"});
}

// The name lambda gives the instance suffix, which pdfPath turns into part of the PDF's file name.
INSTANTIATE_TEST_SUITE_P(Companies, ReportHeader,
                         ::testing::Values(HeaderCase{"AllCompanies", 0, "<Todas>"},
                                           HeaderCase{"OneCompany", 901, "FRIGORIFICO BOA VISTA LTDA"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InconsistencyScreen, ManyRowsGoOnASecondPageWithHeaderAndFooterRepeated)
{
    constexpr int count = 90;
    for (int i = 1; i <= count; ++i)
        addPending({1, QDate(2024, 3, 1).addDays(i / 10).toString(Qt::ISODate), QString::number(i), "NFE",
                    QStringLiteral("NF %1").arg(i, 6, 10, QChar('0')), "Sem conta contábil"});
    kobri::report::PageModel model;
    whenScreenShows([&](TF_ProcessarContabilizacaoInconsistencia& screen) {
        model = layOutReport(screen);
        screen.B_Imprime->click();
    });

    ProcessarContabilizacaoOnline(accountingError);

    ASSERT_EQ(model.pages.size(), 2u);
    EXPECT_EQ(placedTexts(model, "DOCUMENTO").size(), count);
    EXPECT_EQ(placedTexts(model, "pagina"), (QStringList{"1", "2"}));
    EXPECT_EQ(placedTexts(model, "pplbEmpresa"), (QStringList{"<Todas>", "<Todas>"}));

    EXPECT_EQ(pdfPages(), 2);
    // Pages are separated by form feeds; SkipEmptyParts drops the empty piece after the last one.
    const QStringList pages = pdfText().split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page + 1);
        expectInOrder(pages[page], {"Relação Inconsistências Contabilização", "Empresa:", "<Todas>", "Documento", "NF ",
                                    "Emissão:", "Pag.:", QString::number(page + 1)});
    }
    // The first and last documents land on the first and second page, so the rows stay in order
    // across the break.
    EXPECT_TRUE(pages[0].contains("NF 000001"));
    EXPECT_TRUE(pages[1].contains("NF 000090"));
}

TEST_F(InconsistencyScreen, APrintoutThatCannotBeWrittenShowsTheErrorAndLeavesTheEarlierFile)
{
    addPending({1, "2024-03-05", "1", "NFE", "NF 1", longDescription()});
    {
        QFile earlier(pdfPath());
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("impressão anterior");
    }
    QString shownError;
    bool stillShown = false;
    whenScreenShows([&](TF_ProcessarContabilizacaoInconsistencia& screen) {
        // The error dialog opens modally while the B_Imprime click is still running. This nested
        // step reads its text and closes it, which lets the click return.
        whenModalShows([&](QWidget* dialog) {
            shownError = dialog->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
            dialog->findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click();
        });
        // While limit is in scope, the printout cannot be written whole.
        const writefailure::FileSizeLimit limit(4096);
        screen.B_Imprime->click();
        // The screen stays visible after the failed print.
        stillShown = screen.isVisible();
    });

    ProcessarContabilizacaoOnline(accountingError);

    EXPECT_TRUE(shownError.contains(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(pdfPath())))
        << shownError.toStdString();
    EXPECT_TRUE(stillShown);
    QFile earlier(pdfPath());
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    // The earlier content is intact, and the directory holds only that file, so the failed write
    // left no partial file behind.
    EXPECT_EQ(earlier.readAll(), QByteArray("impressão anterior"));
    EXPECT_EQ(writefailure::entriesOf(QFileInfo(pdfPath()).absolutePath()),
              QStringList{QFileInfo(pdfPath()).fileName()});
}

} // namespace

// Both freight-bill print exports on the host's own list form, through the preview to a saved file.
#include "PluginSession.h"
#include "ReadingCheck.h"
#include "TF_Fretes_CTRC.h"
#include "UserSteps.h"
#include "db/Query.h"
#include "ui/controls/DataGrid.h"
#include "ui/controls/DateEdit.h"

#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Runs pdftotext with -layout, writing to standard output ("-"); a failed start, a wait over 60 s
// or a nonzero exit adds a gtest failure but still returns whatever was read, which then fails the
// number checks.
QString pdfText(const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

/// The host's freight-bill list in a window of the host, listing the pending bills of June 2026 of company 1.
class HostList : public ::testing::Test {
protected:
    // The form sits in a window the test owns, shown and active before any input, so that
    // simulated clicks and keys reach it; abrir(1) comes before the dates are typed as bare digits
    // and AtualizaFretes reloads the list.
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&hostWindow);
        F_Fretes_CTRC = new TF_Fretes_CTRC(&hostWindow);
        layout->addWidget(F_Fretes_CTRC);
        hostWindow.resize(900, 500);
        hostWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&hostWindow));
        F_Fretes_CTRC->abrir(1);
        typeInto(F_Fretes_CTRC->AdrockDateTimeEdit1, QStringLiteral("01062026"));
        typeInto(F_Fretes_CTRC->AdrockDateTimeEdit2, QStringLiteral("30062026"));
        F_Fretes_CTRC->AtualizaFretes();
    }

    /// Selects the first rows of the list with Ctrl and the mouse; @returns the value of @p field in each.
    QStringList selectFirstRows(int count, const QString& field)
    {
        kobri::ui::DataGrid* grid = F_Fretes_CTRC->DBGrid1;
        const kobri::db::Query& bills = *F_Fretes_CTRC->Q_Fretes;
        QStringList values;
        // Each click carries Ctrl so it adds the row to the selection instead of replacing it; the
        // value is read from the dataset row of the same index, which matches the clicked row only
        // while the grid shows dataset rows in their order.
        for (int row = 0; row < count; ++row) {
            const QModelIndex cell = grid->model()->index(row, 0);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, grid->visualRect(cell).center());
            values << bills.cell(row, bills.fieldIndex(field)).toString();
        }
        return values;
    }

    PluginSession& session = PluginSession::get();
    QWidget hostWindow;
    TF_Fretes_CTRC* F_Fretes_CTRC = nullptr;
};

} // namespace

TEST_F(HostList, EachLayoutPrintsTheSelectedBillsThroughThePreviewToAFile)
{
    // Each form prints a number of its bill as six digits: the bill's own, or the invoice it carries.
    struct Layout {
        const char* name;
        // Takes the address of the variable holding the form, not the form itself, as the call
        // below passes it.
        void (*print)(void*);
        const char* numberField;
    };
    const Layout layouts[] = {
        {"dastrine", session.plugin().ex_Impressao_Frete_CTRC_Dastrine, "NUMERO_CTRC"},
        {"quorvel", session.plugin().ex_impressao_frete_ctrc_quorvel, "NOTA_SAIDA_TRANSPORTADA"},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        ASSERT_GE(F_Fretes_CTRC->DBGrid1->model()->rowCount(), 2);
        const QStringList numbers = selectFirstRows(2, QLatin1String(layout.numberField));
        // The directory and the PDF in it are removed when dir leaves scope at the end of each
        // pass.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ctrc.pdf"));
        QString pages;
        // The save click opens the file dialog inside the preview's step; the second step answers
        // it with the path and Enter, and the close click runs once the save click returns.
        ModalSteps user;
        user.then(QStringLiteral("TextPreviewDialog"),
                  [&](QWidget* preview) {
                      EXPECT_EQ(readingProblems(preview), QStringList{});
                      pages = child<QWidget>(preview, QStringLiteral("pageLabel"))->property("text").toString();
                      click(child(preview, QStringLiteral("saveButton")));
                      click(child(preview, QStringLiteral("closeButton")));
                  })
            .then(QStringLiteral("QFileDialog"), [&](QWidget* dialog) {
                EXPECT_EQ(readingProblems(dialog), QStringList{});
                auto* fileName = child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
                typeInto(fileName, path);
                QTest::keyClick(fileName, Qt::Key_Return);
            });
        layout.print(&F_Fretes_CTRC);

        EXPECT_TRUE(user.done());
        // With two bills selected, the page label only has to contain the digit 2 somewhere in its
        // text.
        EXPECT_TRUE(pages.contains(QLatin1String("2"))) << pages.toStdString();
        const QString text = pdfText(path);
        for (const QString& number : numbers)
            EXPECT_TRUE(text.contains(number.rightJustified(6, QLatin1Char('0')))) << number.toStdString();
    }
}

TEST(PrintExportErrors, AMissingFormIsAnErrorForTheHostNotACrash)
{
    PluginSession& session = PluginSession::get();
    // Each export gets both a null pointer and the address of a variable holding null; both must
    // throw a std::exception with this message instead of crashing.
    TF_Fretes_CTRC* noForm = nullptr;
    for (auto print : {session.plugin().ex_Impressao_Frete_CTRC_Dastrine, session.plugin().ex_impressao_frete_ctrc_quorvel}) {
        for (void* variable : {static_cast<void*>(nullptr), static_cast<void*>(&noForm)}) {
            try {
                print(variable);
                // Reaching this line means the export returned normally without a form, which
                // counts as a failure.
                ADD_FAILURE() << "no error";
            } catch (const std::exception& e) {
                EXPECT_STREQ(e.what(), "A tela de fretes CTRC não foi informada para a impressão.");
            }
        }
    }
}

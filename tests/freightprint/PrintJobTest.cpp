// The job around the layouts: pages per selected bill, the refresh, errors, the preview and the line-break routine.
#include "FreightFixture.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/StatementWatch.h"
#include "freightprint/DastrineLayout.h"
#include "freightprint/FreightPrintJob.h"
#include "freightprint/QuorvelLayout.h"
#include "textprint/TextPreviewDialog.h"
#include "textprint/TextPrinter.h"

#include <QCheckBox>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

using kobri::freightprint::DastrineLayout;
using kobri::freightprint::FreightPrintJob;
using kobri::freightprint::QuorvelLayout;

namespace {
// Counts the pages that carry at least one item. An empty job still gives one blank page, so
// pages.size() alone cannot tell how many bills were printed.
int pagesWithItems(const QJsonArray& pages)
{
    int count = 0;
    for (int page = 0; page < pages.size(); ++page)
        count += FreightFixture::items(pages, page).empty() ? 0 : 1;
    return count;
}

QString billOnPage(const QJsonArray& pages, int page)
{
    const auto number = FreightFixture::itemsAt(pages, page, 3, 120);
    return number.size() == 1 ? number[0].text : QString();
}

/// The list form over bills 1 to 3, all selected; @p onSecondBill runs when the job makes the second bill current.
TF_Fretes_CTRC& threeBillsSelected(FreightFixture& fixture, const std::function<void()>& onSecondBill)
{
    for (int number : {1, 2, 3})
        fixture.addBill(number);
    TF_Fretes_CTRC& form = fixture.openForm();
    fixture.select({1, 2, 3});
    // The handler runs each time the current row becomes bill 2. The isActive check keeps it from
    // reading a field while the list is closed.
    QObject::connect(form.Q_Fretes, &kobri::db::Query::currentRowChanged, [&form, onSecondBill](int) {
        if (form.Q_Fretes->isActive() && form.Q_Fretes->fieldByName("NUMERO_CTRC").asInteger() == 2)
            onSecondBill();
    });
    return form;
}
} // namespace

// The bills are added and selected as 30, 10, 20, yet the pages come out 10, 20, 30: the job
// follows the list's row order, not the order of insertion or selection.
TEST(FreightPrintJob, OnePagePerSelectedBillInListOrder)
{
    FreightFixture fixture;
    for (int number : {30, 10, 20})
        fixture.addBill(number);
    fixture.openForm();
    fixture.select({30, 10, 20});
    const QJsonArray pages = fixture.print(DastrineLayout());
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(billOnPage(pages, 0), "000010");
    EXPECT_EQ(billOnPage(pages, 1), "000020");
    EXPECT_EQ(billOnPage(pages, 2), "000030");
}

// Bill 2 is inserted after the form opened. Two rows afterwards show that the job reran the list
// query even though nothing was printed.
TEST(FreightPrintJob, NoSelectionGivesAnEmptyJobAndARefreshedList)
{
    FreightFixture fixture;
    fixture.addBill(1);
    TF_Fretes_CTRC& form = fixture.openForm();
    fixture.addBill(2);
    const QJsonArray pages = fixture.print(QuorvelLayout());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(FreightFixture::items(pages, 0).empty());
    EXPECT_TRUE(form.Q_Fretes->isActive());
    EXPECT_EQ(form.Q_Fretes->recordCount(), 2);
}

// Bill 4 falls in April and bill 5 belongs to company 2, so only bills 1 to 3 are listed.
// Unticking one status box drops one of them at the next refresh. Unticking the other two leaves
// the list open with no rows.
TEST(FreightPrintJob, RefreshTakesTheFilterControlsAsTheyAre)
{
    FreightFixture fixture;
    fixture.addBill(1, {{"SITUACAO", "P"}});
    fixture.addBill(2, {{"SITUACAO", "I"}});
    fixture.addBill(3, {{"SITUACAO", "C"}});
    fixture.addBill(4, {{"DATA_EMISSAO", "2024-04-01 00:00:00"}});
    fixture.addBill(5, {{"CODIGO_EMPRESA", 2}});
    TF_Fretes_CTRC& form = fixture.openForm();
    EXPECT_EQ(form.Q_Fretes->recordCount(), 3);
    form.cbImpressos->setChecked(false);
    fixture.print(DastrineLayout());
    EXPECT_EQ(form.Q_Fretes->recordCount(), 2);
    for (QCheckBox* box : {form.cbPendentes, form.cbCancelados})
        box->setChecked(false);
    fixture.print(DastrineLayout());
    EXPECT_TRUE(form.Q_Fretes->isActive());
    EXPECT_EQ(form.Q_Fretes->recordCount(), 0);
}

TEST(FreightPrintJob, DatabaseErrorOnTheSecondBillEndsTheJobAfterClosingAndRefreshing)
{
    FreightFixture fixture;
    // The host's own row-change handling drops what the payment-kind lookup reads once the second bill is current.
    TF_Fretes_CTRC& form =
        threeBillsSelected(fixture, [&] { fixture.exec("DROP TABLE IF EXISTS KOBRI_FIN__ESPECIE_COBRANCA"); });
    // Bill 4 is added after the list was opened and is not selected. It can only appear through
    // the refresh that follows the failed job.
    fixture.addBill(4);
    std::exception_ptr error;
    const QJsonArray pages = fixture.print(DastrineLayout(), &error);
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), kobri::db::DbError);
    // Only the first bill's page has items, so the job stopped at the second bill.
    EXPECT_EQ(pagesWithItems(pages), 1);
    EXPECT_EQ(billOnPage(pages, 0), "000001");
    EXPECT_EQ(form.Q_Fretes->recordCount(), 4);
}

namespace {
/// The user's "Cancelar", pressed once: it stops the next statement of the library.
class CancelOnce : public kobri::db::StatementObserver {
public:
    // Installs itself as the library's statement observer for its lifetime, and the destructor
    // removes it again.
    CancelOnce() { kobri::db::StatementWatch::setObserver(this); }
    ~CancelOnce() override { kobri::db::StatementWatch::setObserver(nullptr); }
    void press() { m_pressed = true; }
    void statementStarted(const QString&) override {}
    void statementRunning() override {}
    // std::exchange returns the pressed state and clears it, so only the first statement after
    // press() is cancelled.
    bool cancelRequested() const override { return std::exchange(m_pressed, false); }
    void statementFinished() override {}

private:
    // mutable because cancelRequested() is const yet has to reset the flag.
    mutable bool m_pressed = false;
};
} // namespace

TEST(FreightPrintJob, ACancelOnTheSecondBillSendsNothingAndRefreshesTheList)
{
    FreightFixture fixture;
    CancelOnce user;
    TF_Fretes_CTRC& form = threeBillsSelected(fixture, [&] { user.press(); });
    fixture.addBill(4);
    fixture.printToJson();
    // run() takes the address of a form pointer, so a local pointer variable is needed.
    TF_Fretes_CTRC* F_Fretes_CTRC = &form;
    EXPECT_THROW(FreightPrintJob(DastrineLayout()).run(&F_Fretes_CTRC), kobri::db::StatementCancelled);
    // No file means the pages of bill 1, laid out before the cancel, were never sent.
    EXPECT_FALSE(QFile::exists(fixture.jsonPath())) << "a stopped job sent its first bills";
    EXPECT_EQ(form.Q_Fretes->recordCount(), 4);
}

TEST(FreightPrintJob, PreviewShowsThePagesBeforeTheListIsRefreshed)
{
    FreightFixture fixture;
    fixture.addBill(1);
    fixture.addBill(2);
    TF_Fretes_CTRC& form = fixture.openForm();
    fixture.select({1, 2});
    int previewPages = 0;
    bool listOpenDuringPreview = true;
    // The handler stands in for the dialog. It records how many pages the preview got and whether
    // the list was still open then. It is cleared right after the run.
    kobri::textprint::TextPreviewDialog::setHandler([&](kobri::textprint::TextPreviewDialog& dialog) {
        previewPages = dialog.pageCount();
        listOpenDuringPreview = form.Q_Fretes->isActive();
    });
    TF_Fretes_CTRC* F_Fretes_CTRC = &form;
    // Unlike the print() helper, the job runs here with preview, since printToJson() was not
    // called first.
    FreightPrintJob(QuorvelLayout()).run(&F_Fretes_CTRC);
    kobri::textprint::TextPreviewDialog::setHandler({});
    EXPECT_EQ(previewPages, 2);
    EXPECT_TRUE(listOpenDuringPreview);
    EXPECT_EQ(form.RDprint1->settings().title, "Emissão dos Fretes");
}

TEST(TF_Fretes_CTRC, TrocaQuebraLinhaReplacesBreaksWithinTheTrimmedLength)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"A\r\nB", "A  B"},
        {"A\nB\rC", "A B C"},
        {"SEM QUEBRA", "SEM QUEBRA"},
        {"", ""},
        // Only the first n characters are looked at, n being the trimmed length: a break past it stays.
        {"\r\nAB", "  AB"},
        {"  A\nB\r\n", "  A\nB\r\n"},
    };
    // For "\r\nAB" the trimmed length is 2, so only "\r\n" is looked at and becomes two blanks.
    // For "  A\nB\r\n" the trimmed length is 3, the first three characters hold no break, and the
    // text comes back unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(TF_Fretes_CTRC::TrocaQuebraLinha(QString::fromUtf8(c.in)).toStdString(), c.out) << c.in;
}

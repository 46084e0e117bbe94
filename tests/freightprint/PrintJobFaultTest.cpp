// Both print jobs with one database step failing, walked over every step: positioning, the bill's queries, the
// payment kind, the rural property and the list's refresh.
#include "FaultWalk.h"
#include "FreightFixture.h"
#include "core/Error.h"
#include "db/FaultInjection.h"
#include "db/Query.h"
#include "db/Session.h"
#include "db/sqlite/SqliteConnection.h"
#include "freightprint/DastrineLayout.h"
#include "freightprint/QuorvelLayout.h"

#include <gtest/gtest.h>

using kobri::db::FaultInjection;

namespace {

void walkPrintJob(const kobri::freightprint::FreightLayout& layout)
{
    FreightFixture fixture;
    fixture.addBill(1);
    fixture.addBill(2, {{"PROPRIEDADE_RURAL_REMETENTE", 1}, {"ID_PROPRIEDADE_REMETENTE", 60},
                        {"PROPRIEDADE_RURAL_DESTINATARIO", 1}, {"ID_PROPRIEDADE_DESTINATARIO", 60}});
    fixture.addBill(3);
    TF_Fretes_CTRC& form = fixture.openForm();
    fixture.select({1, 2, 3});
    sqlite3* handle = kobri::db::sqliteHandle(kobri::db::Session::instance().connection(fixture.handle()));
    QJsonArray pages;
    std::exception_ptr error;
    const auto job = [&] {
        pages = fixture.print(layout, &error);
        if (error)
            std::rethrow_exception(error);
    };
    const int faults = walkFaults(job, [&](const FaultRun& run) {
        EXPECT_EQ(openStatements(handle), 0) << "step " << run.step;
        if (run.reached)
            EXPECT_EQ(run.error, QString::fromLatin1(FaultInjection::message())) << "step " << run.step;
        else
            EXPECT_EQ(run.error, QString());
        // The job was closed: its pages came out, those before the failing bill at least.
        EXPECT_GE(pages.size(), 1) << "step " << run.step;
        EXPECT_LE(pages.size(), 3) << "step " << run.step;
        // The list was refreshed, unless the refresh was the step that failed.
        if (form.Q_Fretes->isActive())
            EXPECT_EQ(form.Q_Fretes->recordCount(), 3) << "step " << run.step;
        else
            EXPECT_TRUE(run.reached) << "step " << run.step;
        if (!form.Q_Fretes->isActive())
            form.AtualizaFretes();
        fixture.select({1, 2, 3});
    });
    EXPECT_GE(faults, 20);
}

} // namespace

TEST(PrintJobFaults, DastrineClosesRefreshesAndPassesTheErrorOnAtEveryStep)
{
    walkPrintJob(kobri::freightprint::DastrineLayout());
}

TEST(PrintJobFaults, QuorvelClosesRefreshesAndPassesTheErrorOnAtEveryStep)
{
    walkPrintJob(kobri::freightprint::QuorvelLayout());
}

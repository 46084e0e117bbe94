// The waits of the freight-bill list on the seeded demo database: reopening the list over a year of one company,
// and printing every bill of that list in one job (one payment-kind lookup per bill on the Dastrine form).
#include "BenchMain.h"
#include "HostDatabase.h"
#include "TF_Fretes_CTRC.h"
#include "db/AttachedConnection.h"
#include "db/DateTime.h"
#include "db/Query.h"
#include "freightprint/DastrineLayout.h"
#include "freightprint/FreightPrintJob.h"
#include "freightprint/QuorvelLayout.h"
#include "textprint/TextPrinter.h"
#include "ui/controls/DataGrid.h"
#include "ui/controls/DateEdit.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <numeric>

namespace {

const QDate kToday(2026, 12, 15);

/// A seeded database per scale with the list form open on company 2 over the last year, all statuses.
struct DemoList {
    QTemporaryDir dir;
    std::unique_ptr<kobri::db::AttachedConnection> connection;
    std::unique_ptr<TF_Fretes_CTRC> form;
};

std::unique_ptr<DemoList> current;

/// The list of the scale asked for; the previous one is dropped, as only one "Data_Base" may exist at a time.
DemoList& demoList(int scale)
{
    static int currentScale = 0;
    if (current && currentScale == scale)
        return *current;
    if (!current)
        kobri::bench::releaseAtEnd([] { current.reset(); }); // the list form must go while the application stands
    current.reset();
    current = std::make_unique<DemoList>();
    currentScale = scale;
    const QString name = QStringLiteral("bench-freight-%1").arg(scale);
    QSqlDatabase db = kobri::hostdb::open(current->dir.filePath(QStringLiteral("demo.db")), "kobri", name, true);
    kobri::hostdb::seed(db, {scale, kToday, false});
    current->connection = std::make_unique<kobri::db::AttachedConnection>(name);
    current->form = std::make_unique<TF_Fretes_CTRC>();
    TF_Fretes_CTRC& form = *current->form;
    for (QCheckBox* box : {form.cbPendentes, form.cbImpressos, form.cbCancelados})
        box->setChecked(true);
    form.AdrockDateTimeEdit1->setValue(kobri::db::toOleDate(kToday.addDays(-364)));
    form.AdrockDateTimeEdit2->setValue(kobri::db::toOleDate(kToday));
    form.abrir(2);
    form.RDprint1->settings().preview = false;
    form.RDprint1->setOutput(
        kobri::textprint::OutputTarget::fromPath(current->dir.filePath(QStringLiteral("job.json"))));
    return *current;
}

void BM_AtualizaFretes(benchmark::State& state)
{
    TF_Fretes_CTRC& form = *demoList(int(state.range(0))).form;
    for (auto _ : state)
        form.AtualizaFretes();
    state.counters["bills"] = form.Q_Fretes->recordCount();
}

template <class Layout> void BM_PrintWholeList(benchmark::State& state)
{
    TF_Fretes_CTRC* form = demoList(int(state.range(0))).form.get();
    for (auto _ : state) {
        state.PauseTiming();
        QList<kobri::db::Query::Bookmark> everyRow(form->Q_Fretes->recordCount());
        std::iota(everyRow.begin(), everyRow.end(), 0);
        form->DBGrid1->selectBookmarks(everyRow);
        state.ResumeTiming();
        kobri::freightprint::FreightPrintJob(Layout()).run(&form);
    }
    state.counters["pages"] = form->RDprint1->pageCount();
}

BENCHMARK(BM_AtualizaFretes)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PrintWholeList, kobri::freightprint::DastrineLayout)
    ->Arg(1)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_TEMPLATE(BM_PrintWholeList, kobri::freightprint::QuorvelLayout)
    ->Arg(1)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

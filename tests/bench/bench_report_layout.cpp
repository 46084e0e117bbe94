#include "errors/InconsistencyReport.h"
#include "report/FontMeasurer.h"
#include "report/PdfOutput.h"
#include "report/ReportLayout.h"
#include "report/TablePipeline.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kobri::report;

namespace
{

TablePipeline inconsistencies(int count)
{
    const QString descriptions[] = {
        "Conta contábil inexistente",
        "Centro de custo obrigatório para a conta 4.1.01 de despesas com fretes e carretos de mercadorias vendidas "
        "a clientes de outros estados\n\nVerifique o cadastro do plano de contas",
        "Histórico padrão não cadastrado para o evento de contabilização da nota fiscal de entrada",
    };
    TablePipeline table(kobri::errors::inconsistencyColumns());
    for (int i = 0; i < count; ++i) {
        table.addRow({QString::number(i % 9 + 1), "05/03/2024", QString::number(100000 + i), "NF-e",
                      QStringLiteral("DOC-%1").arg(i), descriptions[i % 3]});
    }
    return table;
}

void layoutRecords(benchmark::State& state)
{
    TablePipeline data = inconsistencies(int(state.range(0)));
    const ReportDefinition definition = kobri::errors::inconsistencyReport();
    const FontMeasurer measurer(kPdfResolution);
    for (auto _ : state) {
        PageModel model = ReportLayout(definition, measurer).run(data, QDate(2026, 12, 16));
        benchmark::DoNotOptimize(model.pages.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(layoutRecords)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void writeRecordsToPdf(benchmark::State& state)
{
    TablePipeline data = inconsistencies(int(state.range(0)));
    const ReportDefinition definition = kobri::errors::inconsistencyReport();
    const FontMeasurer measurer(kPdfResolution);
    const PageModel model = ReportLayout(definition, measurer).run(data, QDate(2026, 12, 16));
    QTemporaryDir dir;
    for (auto _ : state)
        writePdf(model, dir.filePath("bench.pdf"));
    state.counters["pages"] = double(model.pages.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(writeRecordsToPdf)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

#include "textprint/DumpWriter.h"
#include "textprint/EscPWriter.h"
#include "textprint/TextJob.h"
#include "textprint/TextOutput.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kobri::textprint;

namespace
{

/// A job shaped like the freight forms: one page per bill, about fifty items of both pitches.
TextJob freightJob(int pages)
{
    TextPrintSettings settings;
    settings.lines = 48;
    settings.columns = 140;
    TextJob job;
    job.open(settings);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            job.newPage();
        for (int line = 6; line <= 40; line += 2) {
            job.print(line, 11, QStringLiteral("Frigorífico São João Ltda"), ItemFont::Cpi10);
            job.print(line, 78, QStringLiteral("Avenida Brasil 1500"), ItemFont::Cpi17);
            job.printRight(line, 130, QString::number(1234.5 + page, 'f', 2), ItemFont::Cpi10);
        }
    }
    return job;
}

void BM_BuildModel(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(freightJob(int(state.range(0))).document().pages.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <QByteArray (*Write)(const TextDocument&, const ProgressFn&)> void BM_Write(benchmark::State& state)
{
    const TextJob job = freightJob(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Write(job.document(), {}).size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Pdf(benchmark::State& state)
{
    const TextJob job = freightJob(int(state.range(0)));
    QTemporaryDir dir;
    for (auto _ : state)
        TextOutput::write(job.document(), {OutputKind::Pdf, dir.filePath(QStringLiteral("job.pdf"))});
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_BuildModel)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<EscPWriter::write>)->Name("BM_EscP")->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<DumpWriter::text>)->Name("BM_TextDump")->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<DumpWriter::json>)->Name("BM_JsonDump")->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pdf)->Arg(1000)->Unit(benchmark::kMillisecond);

// The main of every benchmark: Qt's application, on the offscreen platform unless another is set, in the users'
// locale; then the benchmarks that the command line selects.
#include "BenchMain.h"

#include <QApplication>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <utility>
#include <vector>

namespace {

std::vector<std::function<void()>>& releases()
{
    static std::vector<std::function<void()>> list;
    return list;
}

} // namespace

void kobri::bench::releaseAtEnd(std::function<void()> release)
{
    releases().push_back(std::move(release));
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& release : releases())
        release();
    return 0;
}

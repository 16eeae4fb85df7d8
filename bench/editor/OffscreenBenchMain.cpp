// Benchmarks of the window run headless: Qt's offscreen platform at scale 1, one application
// for the whole run, and a start folder of their own, so no level of the user's is loaded.

#include "OffscreenBench.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace morvane::bench {

std::string startFolder() {
    static const QTemporaryDir run;
    return (run.path() + QStringLiteral("/junk/")).toStdString();
}

} // namespace morvane::bench

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("QT_SCALE_FACTOR", "1");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

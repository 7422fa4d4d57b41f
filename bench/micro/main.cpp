// orivreg_bench_micro: the cost of the wizard's operations that grow with the user's data, each
// beside the floor that bare Qt sets for the same kind of work. Takes Google Benchmark's flags.
#include "kit/Resources.h"
#include "micro/Measure.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // The windows are drawn off screen unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    orivreg::InitResources();

    using namespace orivreg::bench;
    RegisterKeyBenchmarks();
    RegisterStepBenchmarks();
    RegisterTextBenchmarks();
    RegisterCompletionBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

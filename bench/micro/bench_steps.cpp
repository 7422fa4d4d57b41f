#include "micro/BenchWindow.h"
#include "micro/Measure.h"
#include "rules/StepTable.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <string>

namespace orivreg::bench {
namespace {

constexpr int kSelectedKeys = 10;

// GoToStep into a step from the one before it (into the first from the second, as Back does),
// with a full set of data: ten selected keys and every customer field filled.
void EnterStep(benchmark::State& state, int step) {
    BenchWindow bench;
    bench.FillKeyList(kSelectedKeys);
    bench.FillCustomerFields();
    MainWindow& window = bench.window();
    const Step to = static_cast<Step>(step);
    const Step from = StepBefore(to).value_or(Step::Keys);
    for (auto _ : state) {
        window.GoToStep(from);
        Settle();
        TimeWork(state, [&] { window.GoToStep(to); });
        if (window.CurrentStep() != to) {
            state.SkipWithError("GoToStep did not move");
            break;
        }
        Settle();
    }
}

// The floor of a page switch: six bare Qt pages of a dozen controls each, one hidden and the
// next shown and given the focus.
void BarePageSwitch(benchmark::State& state) {
    constexpr int kControlsPerPage = 12;
    QWidget window;
    window.resize(579, 355);
    std::array<QFrame*, kStepCount> pages{};
    for (QFrame*& page : pages) {
        page = new QFrame(&window);
        page->setGeometry(107, 46, 472, 259);
        page->setFocusPolicy(Qt::ClickFocus);
        for (int i = 0; i < kControlsPerPage; ++i) {
            QWidget* control =
                (i % 2 == 0) ? static_cast<QWidget*>(new QLabel(page)) : new QLineEdit(page);
            control->setGeometry(6, 6 + 20 * i, 200, 18);
        }
        page->hide();
    }
    window.show();
    Settle();
    int shown = 0;
    for (auto _ : state) {
        const int next = (shown + 1) % kStepCount;
        TimeWork(state, [&] {
            pages[shown]->hide();
            pages[next]->show();
            pages[next]->setFocus(Qt::OtherFocusReason);
        });
        shown = next;
        Settle();
    }
}

}  // namespace

void RegisterStepBenchmarks() {
    for (int step = 0; step < kStepCount; ++step) {
        Register("GoToStep." + std::to_string(step), Pace::Quick,
                 [step](benchmark::State& state) { EnterStep(state, step); });
    }
    Register("Floor.PageSwitch", Pace::Quick, BarePageSwitch);
}

}  // namespace orivreg::bench

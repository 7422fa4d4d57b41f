#include "keys/KeyPage.h"
#include "kit/Controls.h"
#include "micro/BenchWindow.h"
#include "micro/Measure.h"
#include "summary/SummaryPage.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include <vector>

namespace orivreg::bench {
namespace {

// The key page as the user has it between two keys: the focus back in the key number box, as
// the page leaves it after each added key, and the window's events done. The list keeps its
// scroll position: scrolling would move every row between two measurements.
void ReturnToKeyEntry(BenchWindow& bench) {
    bench.Control(QStringLiteral("txtNumeroChiave")).setFocus(Qt::OtherFocusReason);
    Settle();
}

// AddKey of the n-th key of the list: the list holds n - 1 keys, and the key is taken out again
// after each measurement.
void AddNthKey(benchmark::State& state, int n) {
    BenchWindow bench;
    bench.window().GoToStep(Step::Keys);
    bench.FillKeyList(n - 1);
    ReturnToKeyEntry(bench);
    KeyPage& keys = bench.keys();
    const QString number = KeyNumberText(n - 1);
    const QString code = ProductCodeFor(n - 1);
    for (auto _ : state) {
        bool added = false;
        TimeWork(state, [&] { added = keys.AddKey(number, code); });
        if (!added || keys.CountKeys() != n) {
            state.SkipWithError("AddKey did not add the key");
            break;
        }
        keys.RemoveKey(n - 1);
        ReturnToKeyEntry(bench);
    }
}

// RemoveKey from the middle of a list of n keys; a new key at the end keeps the list at n. The
// row is on show and has the focus, as the user's click or Delete key on it leaves it: the list
// scrolls there once, before the measurements.
void RemoveMiddleKey(benchmark::State& state, int n) {
    BenchWindow bench;
    bench.window().GoToStep(Step::Keys);
    bench.FillKeyList(n);
    bench.Control(ElementName(QStringLiteral("picChiave"), n / 2)).setFocus(Qt::MouseFocusReason);
    Settle();
    KeyPage& keys = bench.keys();
    int nextKey = n;
    for (auto _ : state) {
        bool removed = false;
        TimeWork(state, [&] { removed = keys.RemoveKey(n / 2); });
        if (!removed || keys.CountKeys() != n - 1) {
            state.SkipWithError("RemoveKey did not remove the key");
            break;
        }
        if (!keys.AddKey(KeyNumberText(nextKey), ProductCodeFor(nextKey))) {
            state.SkipWithError("AddKey refused the key that keeps the list full");
            break;
        }
        ++nextKey;
        Settle();
    }
}

void FillSummaryWithKeys(benchmark::State& state, int selectedKeys) {
    BenchWindow bench;
    bench.FillKeyList(selectedKeys);
    bench.FillCustomerFields();
    bench.window().GoToStep(Step::Summary);
    Settle();
    SummaryPage& summary = bench.window().Summary();
    for (auto _ : state) {
        TimeWork(state, [&] { summary.FillSummary(); });
        if (summary.KeyLines().size() != selectedKeys) {
            state.SkipWithError("FillSummary did not list every selected key");
            break;
        }
        Settle();
    }
}

// A bare Qt row of the same four controls at index in list, shown.
struct BareKeyRow {
    QFrame* row;
    QLabel* number;
    QLabel* title;
};

BareKeyRow MakeBareRow(QFrame& list, int index) {
    constexpr int kRowHeight = 24;
    auto* row = new QFrame(&list);
    auto* select = new QToolButton(row);
    auto* number = new QLabel(KeyNumberText(index), row);
    auto* title = new QLabel(QStringLiteral("Titolo dell'opera numero %1").arg(index), row);
    title->setWordWrap(true);
    auto* remove = new QToolButton(row);
    row->setGeometry(0, index * kRowHeight, list.width(), kRowHeight);
    select->setGeometry(0, 0, 24, 24);
    number->setGeometry(24, 4, 60, 16);
    title->setGeometry(89, 4, list.width() - 113, 16);
    remove->setGeometry(list.width() - 24, 0, 24, 24);
    row->show();
    return {row, number, title};
}

// The floor of a new key row: a bare Qt row of the same four controls, created in a list that is
// on show and already holds existingRows such rows, and shown below them.
void BareRow(benchmark::State& state, int existingRows) {
    QFrame list;
    list.resize(472, 150);
    list.show();
    std::vector<BareKeyRow> rows;
    for (int i = 0; i < existingRows; ++i) {
        rows.push_back(MakeBareRow(list, i));
    }
    Settle();
    for (auto _ : state) {
        QFrame* row = nullptr;
        TimeWork(state, [&] {
            row = new QFrame(&list);
            auto* select = new QToolButton(row);
            auto* number = new QLabel(QStringLiteral("100000"), row);
            auto* title = new QLabel(QStringLiteral("Titolo dell'opera"), row);
            title->setWordWrap(true);
            auto* remove = new QToolButton(row);
            row->setGeometry(0, existingRows * 24, list.width(), 24);
            select->setGeometry(0, 0, 24, 24);
            number->setGeometry(24, 4, 60, 16);
            title->setGeometry(89, 4, list.width() - 113,
                               title->heightForWidth(list.width() - 113));
            remove->setGeometry(list.width() - 24, 0, 24, 24);
            row->show();
        });
        delete row;
        Settle();
    }
}

// The floor of RemoveKey in a list where every key is a row of controls: a bare Qt list of n such
// rows, most of them clipped below its area; each row below the removed one takes the texts of
// the row under it (its title's geometry too, so nothing is laid out again) and the last row goes.
// A new row at the end keeps the list at n.
void BareRemoveMiddleRow(benchmark::State& state, int n) {
    QFrame list;
    list.resize(472, 150);
    list.show();
    std::vector<BareKeyRow> rows;
    for (int i = 0; i < n; ++i) {
        rows.push_back(MakeBareRow(list, i));
    }
    Settle();
    int nextRow = n;
    for (auto _ : state) {
        TimeWork(state, [&] {
            for (size_t j = size_t(n / 2); j + 1 < rows.size(); ++j) {
                rows[j].number->setText(rows[j + 1].number->text());
                rows[j].title->setText(rows[j + 1].title->text());
                rows[j].title->setGeometry(rows[j + 1].title->geometry());
            }
            delete rows.back().row;
            rows.pop_back();
        });
        rows.push_back(MakeBareRow(list, nextRow++ % n));
        rows.back().row->move(0, (n - 1) * 24);
        Settle();
    }
}

}  // namespace

void RegisterKeyBenchmarks() {
    Register("AddKey.1st", Pace::Quick, [](benchmark::State& state) { AddNthKey(state, 1); });
    Register("AddKey.2nd", Pace::Quick, [](benchmark::State& state) { AddNthKey(state, 2); });
    Register("AddKey.100th", Pace::Quick, [](benchmark::State& state) { AddNthKey(state, 100); });
    Register("AddKey.500th", Pace::Quick, [](benchmark::State& state) { AddNthKey(state, 500); });
    Register("Floor.Row", Pace::Quick, [](benchmark::State& state) { BareRow(state, 0); });
    Register("Floor.Row.2nd", Pace::Quick, [](benchmark::State& state) { BareRow(state, 1); });
    Register("Floor.Row.500th", Pace::Quick, [](benchmark::State& state) { BareRow(state, 499); });
    Register("RemoveKey.middleOf500", Pace::Quick,
             [](benchmark::State& state) { RemoveMiddleKey(state, 500); });
    Register("RemoveKey.middleOf10", Pace::Quick,
             [](benchmark::State& state) { RemoveMiddleKey(state, 10); });
    Register("Floor.RemoveRow.middleOf500", Pace::Quick,
             [](benchmark::State& state) { BareRemoveMiddleRow(state, 500); });
    Register("Floor.RemoveRow.middleOf10", Pace::Quick,
             [](benchmark::State& state) { BareRemoveMiddleRow(state, 10); });
    Register("FillSummary.10keys", Pace::Quick,
             [](benchmark::State& state) { FillSummaryWithKeys(state, 10); });
    Register("FillSummary.1key", Pace::Quick,
             [](benchmark::State& state) { FillSummaryWithKeys(state, 1); });
}

}  // namespace orivreg::bench

#pragma once

#include "app/MainWindow.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "support/FakeServices.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace orivreg::bench {

// The wizard's window as the user has it: shown, with the shipped texts beside the program and
// the real screen, printers and clock. Message boxes answer at once, since a benchmark cannot
// wait for a click, and the browser is never started.
class BenchWindow {
public:
    // The shipped texts beside the program.
    BenchWindow();
    // The texts of programDirectory beside the program. Building the window reads and shows
    // them; the constructor returns once the window has been shown and painted.
    explicit BenchWindow(const QString& programDirectory);
    ~BenchWindow();

    MainWindow& window() const { return *m_window; }
    KeyPage& keys() const;

    // Adds keys at the end of the list until it holds count of them; the first ten are
    // selected, as AddKey selects them.
    void FillKeyList(int count);
    // Every customer field at its maximum length, the free texts full of the characters that
    // the registration address escapes.
    void FillCustomerFields();
    // A control of the window by its name; aborts the benchmark when it is missing.
    QWidget& Control(const QString& name) const;

private:
    void Start(const QString& programDirectory);

    QTemporaryDir m_shippedTexts;
    FakeMessageBoxService m_messages;
    QtScreenService m_screen;
    CupsPrinterService m_printers;
    FakeUrlLauncher m_browser;
    SystemClock m_clock;
    FakeSaveDialogService m_saving;
    std::unique_ptr<MainWindow> m_window;
};

// A directory holding the two texts that the program ships, as they lie beside it.
void CopyShippedTexts(const QString& directory);

// Key number i of a list of distinct keys (six digits), and a product code of the catalogue
// for it.
QString KeyNumberText(int index);
QString ProductCodeFor(int index);

// Lets the event loop do what is pending (paints, deferred deletions) between measurements.
void Settle();

}  // namespace orivreg::bench

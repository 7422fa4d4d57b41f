// The floor of start-up: a bare Qt window as large as the wizard's, shown until its first frame.
// With --text it also shows one line of text, which costs what any window with text pays first:
// the font database and one font.
#include "support/FirstFrame.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[]) {
    orivreg::bench::StartupClock clock;
    clock.Mark("main");
    const bool withText = argc > 1 && std::strcmp(argv[argc - 1], "--text") == 0;
    QApplication app(argc, argv);
    clock.Mark("application");

    constexpr int kWizardWidth = 579;
    constexpr int kWizardHeight = 355;
    QWidget window;
    window.resize(kWizardWidth, kWizardHeight);
    if (withText) {
        auto* label = new QLabel(QStringLiteral("Registrazione nuovo utente"), &window);
        label->move(10, 10);
    }
    clock.Mark("window");

    orivreg::bench::FirstFrameProbe probe(window, clock);
    window.show();
    return app.exec();
}

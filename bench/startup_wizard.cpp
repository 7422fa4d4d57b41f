// orivreg_bench_startup PROGRAM_DIRECTORY: starts the wizard as src/main.cpp does, with the real
// platform services and the two texts read from PROGRAM_DIRECTORY, and reports the moments of its
// start-up once the window's first frame is out.
#include "BuildConfig.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "platform/Clock.h"
#include "platform/InstanceGuard.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/SaveDialog.h"
#include "platform/Screen.h"
#include "platform/UrlLauncher.h"
#include "rules/StepTable.h"
#include "support/FirstFrame.h"

#include <QApplication>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
    using namespace orivreg;
    bench::StartupClock clock;
    clock.Mark("main");
    if (argc != 2) {
        std::fputs("usage: orivreg_bench_startup PROGRAM_DIRECTORY\n", stderr);
        return 2;
    }
    const QString programDirectory = QString::fromLocal8Bit(argv[1]);
    // The program itself takes no argument that changes its start: Qt sees only the name.
    int programArgc = 1;

    const StartupRequest request = ParseCommandLine(programArgc, argv);
    if (request.action != StartupAction::RunWizard) {
        return AnswerOnTerminal(request);
    }
    QtInstanceGuard instance;
    if (instance.Claim().outcome != InstanceClaim::Outcome::Claimed) {
        std::fputs("orivreg_bench_startup: another instance holds the lock\n", stderr);
        return 1;
    }
    std::unique_ptr<QApplication> app = CreateApplication(programArgc, argv, request);
    if (!app) {
        std::fputs("orivreg_bench_startup: no display\n", stderr);
        return 3;
    }
    clock.Mark("application");
    InstallItalianTranslations(*app);

    QtMessageBoxService messages;
    QtScreenService screen;
    CupsPrinterService printers;
    DesktopUrlLauncher browser;
    SystemClock systemClock;
    QtSaveDialogService saving;
    Services services{messages, screen, printers, browser, systemClock, saving, programDirectory};

    MainWindow window(services, QString::fromUtf8(build::kSiteAddress), WizardSteps());
    clock.Mark("window");
    CentreOnScreen(window);

    bench::FirstFrameProbe probe(window, clock);
    window.show();
    return app->exec();
}

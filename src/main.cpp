/*
 * Starts the program: requests other than running the wizard are answered on the terminal, only
 * one instance may run, then the application is created, the platform services are gathered and
 * the main window is shown until the event loop ends.
 */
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

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char* argv[]) {
    using namespace orivreg;

    const StartupRequest request = ParseCommandLine(argc, argv);
    if (request.action != StartupAction::RunWizard) {
        return AnswerOnTerminal(request);
    }

    QtInstanceGuard instance;
    // When the claim fails, this start ends with status 0 before any application object exists.
    if (!ClaimTheOnlyInstance(instance)) {
        return 0;
    }

    std::unique_ptr<QApplication> app = CreateApplication(argc, argv, request);
    // With no application to create, the reason goes to standard error and the exit status is 3.
    if (!app) {
        std::fputs(
            "orivreg: impossibile aprire lo schermo (no display available); "
            "il programma richiede un ambiente grafico.\n",
            stderr);
        return 3;
    }
    InstallItalianTranslations(*app);

    // Declared before the window, so they are destroyed after it and stay valid for its whole
    // life.
    QtMessageBoxService messages;
    QtScreenService screen;
    CupsPrinterService printers;
    DesktopUrlLauncher browser;
    SystemClock clock;
    QtSaveDialogService saving;
    Services services{
        messages, screen, printers, browser, clock, saving, QCoreApplication::applicationDirPath()};

    MainWindow window(services, QString::fromUtf8(build::kSiteAddress), WizardSteps());
    CentreOnScreen(window);
    window.show();
    ComeForwardOnLaterStarts(instance, window);
    return app->exec();
}

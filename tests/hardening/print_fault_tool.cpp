// Takes the real window to the summary with registration by fax, on the real printers that Qt
// sees, then breaks the print system as told and presses the completion button. For
// print_faults_test.sh, which runs a private CUPS scheduler.
//   print_fault_tool none                       prints: the success question is asked
//   print_fault_tool disable-queue <queue>      the queue is stopped: printing fails
//   print_fault_tool reject-queue <queue>       the queue refuses jobs: printing fails
//   print_fault_tool remove-queue <queue>       the default queue is deleted: printing fails
//   print_fault_tool stop-scheduler <pid>       the scheduler ends: printing fails
//   print_fault_tool cancel-in-pause <queue>    the queue's jobs are cancelled during the pause
//                                               that follows the print: printing fails
//   print_fault_tool disable-in-pause <queue>   the queue is stopped during the pause, with the
//                                               job still in it: printing fails
// Exits 0 when the program answered as it should, 1 when not.
#include "platform/Printer.h"
#include "support/MessageTexts.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// lpstat -r ends with status 0 either way; only its answer tells.
bool SchedulerRunning() {
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-r")});
    return lpstat.waitForFinished(10000) &&
           lpstat.readAllStandardOutput().trimmed() == "scheduler is running";
}

bool Break(const QString& fault, const QString& argument) {
    if (fault == u"none") {
        return true;
    }
    if (fault == u"disable-queue") {
        return QProcess::execute(QStringLiteral("cupsdisable"), {argument}) == 0;
    }
    if (fault == u"reject-queue") {
        return QProcess::execute(QStringLiteral("cupsreject"), {argument}) == 0;
    }
    if (fault == u"remove-queue") {
        return QProcess::execute(QStringLiteral("lpadmin"), {QStringLiteral("-x"), argument}) == 0;
    }
    if (fault == u"cancel-in-pause" || fault == u"disable-in-pause") {
        return true;  // later, in the pause
    }
    if (fault == u"stop-scheduler") {
        if (::kill(static_cast<pid_t>(argument.toLongLong()), SIGTERM) != 0) {
            return false;
        }
        return QTest::qWaitFor([] { return !SchedulerRunning(); }, 10000);
    }
    return false;
}

int Fail(const char* what) {
    std::fprintf(stderr, "print_fault_tool: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        return Fail(
            "usage: print_fault_tool none | disable-queue|reject-queue|remove-queue|"
            "cancel-in-pause <queue> | stop-scheduler <pid>");
    }
    const QString fault = arguments.at(1);
    const QString argument = arguments.value(2);

    QTemporaryDir programDirectory;
    FakeServices fakes;
    CupsPrinterService printers;
    WindowOn window(Services{fakes.messages, fakes.screen, printers, fakes.browser, fakes.clock, fakes.saving,
                             programDirectory.path()});
    if (!window.Start()) {
        return Fail("the window did not come up");
    }
    // Entering the registration type step finds the printer: fax is offered.
    const Walk walk = ReachSummary(window.window(), Way::Fax, ValidCustomerValues());
    if (!walk) {
        const QByteArray why =
            "no way to the summary with registration by fax: " + walk.failure.toLocal8Bit();
        return Fail(why.constData());
    }
    const QStringList typed = FieldTexts(window.window().Customer().Data());
    if (!Break(fault, argument)) {
        return Fail("the print system could not be broken as asked");
    }
    const bool inPause = fault.endsWith(u"-in-pause");
    int jobsInPause = -1;
    if (inPause) {
        fakes.clock.duringWait = [&] {
            // The job must be there when the fault strikes: the queue holds it.
            QProcess lpstat;
            lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), argument});
            lpstat.waitForFinished(10000);
            jobsInPause = static_cast<int>(lpstat.readAllStandardOutput().count('\n'));
            if (fault == u"cancel-in-pause") {
                QProcess::execute(QStringLiteral("cancel"), {QStringLiteral("-a"), argument});
            } else {
                QProcess::execute(QStringLiteral("cupsdisable"), {argument});
            }
        };
    }

    auto* complete = qobject_cast<ImageButton*>(FindControl(window.window(), u"imgStampa"));
    if (!complete || !complete->isVisible()) {
        return Fail("no completion button");
    }
    QTest::mouseClick(complete, Qt::LeftButton);

    if (inPause && jobsInPause != 1) {
        return Fail("the pause did not find the one held job");
    }
    const QStringList prompts = fakes.messages.prompts();
    std::fprintf(stderr, "messages: %s\n", qPrintable(prompts.join(u" | ")));
    const QStringList expected{fault == u"none" ? kPrintQuestion : kPrintFailed};
    if (prompts != expected) {
        return Fail("the program did not say what it should");
    }
    // Answered No, or failed: the wizard stays with everything typed.
    if (window.window().CurrentStep() != Step::Summary || !window.window().isVisible() ||
        FieldTexts(window.window().Customer().Data()) != typed) {
        return Fail("the wizard did not stay on the summary with the data");
    }
    return 0;
}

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
//   print_fault_tool no-printer                 Qt sees no printer (no scheduler, or no queue):
//                                               the card is saved as a PDF file straight away
// After a failed print the user declines another printer where one is left, and takes the
// offer of a PDF file; the file is saved where the save dialog (a stand-in) says, in the home
// folder's Documents. Every run watches the home, the temporary and the runtime folders:
// nothing but that file may appear or change there.
// Exits 0 when the program answered as it should, 1 when not.
#include "platform/Printer.h"
#include "support/MessageTexts.h"
#include "support/UserSteps.h"

#include "BuildConfig.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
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
    if (fault == u"none" || fault == u"no-printer") {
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

// Every file and folder under the watched folders, with its size and time of change.
QMap<QString, QString> Snapshot(const QStringList& roots) {
    QMap<QString, QString> entries;
    for (const QString& root : roots) {
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            entries.insert(info.filePath(),
                           info.isDir()
                               ? QStringLiteral("folder")
                               : QString::number(info.size()) + u' ' +
                                     QString::number(info.lastModified().toMSecsSinceEpoch()));
        }
    }
    return entries;
}

// What changed between two snapshots, one line a path; the allowed path left out.
QStringList Changes(const QMap<QString, QString>& before, const QMap<QString, QString>& after,
                    const QString& allowed) {
    QStringList changes;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (it.key() != allowed && before.value(it.key()) != it.value()) {
            changes << it.key();
        }
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key())) {
            changes << it.key() + u" (gone)";
        }
    }
    return changes;
}

QString PdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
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
    const QString documents = QDir::home().filePath(QStringLiteral("Documents"));
    if (!QDir().mkpath(documents)) {
        return Fail("no Documents folder in the home folder");
    }
    const QString savedPath = QDir(documents).filePath(QStringLiteral("scheda.pdf"));
    QFile::remove(savedPath);
    fakes.saving.documentsFolder = documents;
    fakes.saving.answer = savedPath;
    CupsPrinterService printers;
    WindowOn window(Services{fakes.messages, fakes.screen, printers, fakes.browser, fakes.clock,
                             fakes.saving, programDirectory.path()});
    if (!window.Start()) {
        return Fail("the window did not come up");
    }
    // Entering the registration type step finds the printer, or none: fax is offered either way.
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

    const bool noPrinter = fault == u"no-printer";
    const auto* faxNote = qobject_cast<QLabel*>(FindControl(window.window(), u"lblNoteViaFax"));
    if (!faxNote || faxNote->text().startsWith(u"Salverà") != noPrinter) {
        return Fail("the fax note does not say what will happen");
    }
    const bool printFails = fault != u"none" && !noPrinter;
    // With a printer left besides the broken one, another printer is offered first: declined.
    const bool otherPrinterOffered = printFails && printers.InstalledPrinterCount() > 1;
    if (printFails) {
        fakes.messages.QueueAnswer(Answer::Ok);  // the failure read
        if (otherPrinterOffered) {
            fakes.messages.QueueAnswer(Answer::No);
        }
        fakes.messages.QueueAnswer(Answer::Yes);  // the PDF file taken instead
    }
    // The saved card's question is answered No, so the wizard stays and can be checked.

    const QStringList watched{
        QDir::homePath(), QDir::tempPath(),
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("XDG_RUNTIME_DIR"))};
    for (const QString& folder : watched) {
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            return Fail("a watched folder is missing (HOME, TMPDIR, XDG_RUNTIME_DIR)");
        }
    }
    const QMap<QString, QString> before = Snapshot(watched);

    auto* complete = qobject_cast<ImageButton*>(FindControl(window.window(), u"imgStampa"));
    if (!complete || !complete->isVisible()) {
        return Fail("no completion button");
    }
    QTest::mouseClick(complete, Qt::LeftButton);
    const QStringList changes = Changes(before, Snapshot(watched), savedPath);
    if (!changes.isEmpty()) {
        std::fprintf(stderr, "changed: %s\n", qPrintable(changes.join(u", ")));
        return Fail("the program left files behind");
    }

    if (inPause && jobsInPause != 1) {
        return Fail("the pause did not find the one held job");
    }
    const QStringList prompts = fakes.messages.prompts();
    std::fprintf(stderr, "messages: %s\n", qPrintable(prompts.join(u" | ")));
    const QString saved = kSavedQuestion.arg(QDir::toNativeSeparators(savedPath),
                                             QString::fromUtf8(build::kFaxNumber));
    QStringList expected{kPrintQuestion};
    if (noPrinter) {
        expected = QStringList{saved};
    } else if (otherPrinterOffered) {
        expected = QStringList{kPrintFailed, kOtherPrinter, kSaveInstead, saved};
    } else if (printFails) {
        expected = QStringList{kPrintFailed, kSaveInstead, saved};
    }
    if (prompts != expected) {
        return Fail("the program did not say what it should");
    }
    if (fault == u"none") {
        if (QFileInfo::exists(savedPath) || !fakes.saving.asked.isEmpty()) {
            return Fail("a printed card was saved as well");
        }
    } else {
        const QString card = PdfText(savedPath);
        const CustomerData customer = window.window().Customer().Data();
        if (!card.contains(customer.ragSociale) || !card.contains(customer.piva) ||
            !card.contains(u"SCHEDA DI REGISTRAZIONE NUOVO UTENTE CD-ROM")) {
            std::fprintf(stderr, "saved card: %s\n", qPrintable(card));
            return Fail("the saved card does not carry the data");
        }
    }
    // Answered No, or failed: the wizard stays with everything typed.
    if (window.window().CurrentStep() != Step::Summary || !window.window().isVisible() ||
        FieldTexts(window.window().Customer().Data()) != typed) {
        return Fail("the wizard did not stay on the summary with the data");
    }
    return 0;
}

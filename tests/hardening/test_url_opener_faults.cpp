/*
 * Checks that an on-line registration whose browser cannot be opened leaves the wizard on the
 * summary with everything typed still there. Each row names an opener that cannot run, or has a
 * shell script written that exits at once with a given status; a real DesktopUrlLauncher runs it
 * while the other services are fakes. The fake clock's pause waits until the launcher has no
 * QProcess children, then the test compares the prompts, step, field texts, selected keys, summary
 * lines and complete button with their state before Complete was pressed.
 */
#include "platform/UrlLauncher.h"
#include "summary/SummaryPage.h"
#include "support/MessageTexts.h"
#include "support/UserSteps.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// The style expected for the failure message: OK only, with a critical icon.
constexpr MessageStyle kCriticalStyle = Buttons::Ok | Icon::Critical;

// A URL opener that ends with the given status at once.
QString WriteOpener(const QTemporaryDir& directory, int exitStatus) {
    // The script lives in the temporary directory and goes with it.
    const QString path = directory.filePath(QStringLiteral("opener.sh"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    // For status 3 the script is "#!/bin/sh\nexit 3".
    file.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(exitStatus).toUtf8());
    file.close();
    // Only the owner may read, write and run it; without the execute bit the launcher could not
    // start it.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}  // namespace

class UrlOpenerFaultsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void failureLeavesEverythingTyped_data();
    void failureLeavesEverythingTyped();
};

void UrlOpenerFaultsTest::failureLeavesEverythingTyped_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QStringList>("prompts");

    // A name not found on the PATH; the row expects the failure message.
    QTest::newRow("no opener installed")
        << "orivreg-no-such-opener" << 0 << QStringList{kOnLineFailed};
    QTest::newRow("opener path gone") << "/nonexistent/xdg-open" << 0 << QStringList{kOnLineFailed};
    // An empty opener makes the test write a script that exits with the given status.
    QTest::newRow("opener finds no browser (3)") << "" << 3 << QStringList{kOnLineFailed};
    QTest::newRow("opener fails to open (4)") << "" << 4 << QStringList{kOnLineFailed};
    QTest::newRow("opener succeeds") << "" << 0 << QStringList{kOnLineQuestion};
}

void UrlOpenerFaultsTest::failureLeavesEverythingTyped() {
    QFETCH(QString, opener);
    QFETCH(int, exitStatus);
    QFETCH(QStringList, prompts);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    if (opener.isEmpty()) {
        opener = WriteOpener(directory, exitStatus);
        QVERIFY(!opener.isEmpty());
    }
    FakeServices fakes;
    DesktopUrlLauncher launcher(opener);
    // The pause lasts until the opener has ended, however slow the machine.
    bool openerEnded = true;
    // Replaces the clock's pause with a wait until the launcher has no QProcess children, bounded
    // by qWaitFor's default timeout, and records whether that happened.
    fakes.clock.duringWait = [&launcher, &openerEnded] {
        openerEnded =
            QTest::qWaitFor([&launcher] { return launcher.findChildren<QProcess*>().isEmpty(); });
    };
    WindowOn window(Services{fakes.messages, fakes.screen, fakes.printers, launcher, fakes.clock,
                             fakes.saving, directory.path()});
    QVERIFY(window.Start());
    const Walk walk = ReachSummary(window.window(), Way::OnLine, ValidCustomerValues());
    QVERIFY2(walk, qPrintable(walk.failure));
    const QStringList typed = FieldTexts(window.window().Customer().Data());
    const QStringList keyLines = window.window().Summary().KeyLines();

    PressComplete(window.window());

    QVERIFY(openerEnded);
    QCOMPARE(fakes.messages.prompts(), prompts);
    // Each row expects one prompt, so front() always exists.
    if (prompts.front() == kOnLineFailed) {
        QCOMPARE(fakes.messages.shown().front().style, kCriticalStyle);
    }
    QVERIFY(window.window().isVisible());
    QVERIFY(!window.window().RegistrationCompleted());
    QCOMPARE(window.window().CurrentStep(), Step::Summary);
    QCOMPARE(FieldTexts(window.window().Customer().Data()), typed);
    QCOMPARE(window.window().Keys().CountSelectedKeys(), 1);
    QCOMPARE(window.window().Summary().KeyLines(), keyLines);
    auto* complete = qobject_cast<ImageButton*>(FindControl(window.window(), u"imgStampa"));
    QVERIFY(complete);
    QVERIFY(complete->isVisible());
}

QTEST_MAIN(UrlOpenerFaultsTest)
#include "test_url_opener_faults.moc"

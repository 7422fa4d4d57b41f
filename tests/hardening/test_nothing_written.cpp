#include "app/Startup.h"
#include "platform/InstanceGuard.h"
#include "platform/UrlLauncher.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// Everything the program could write to, in a fresh tree: the home directory with the XDG
// directories inside it, the runtime directory, the temporary directory and the program's own.
struct FreshTree {
    QString root;
    QString home;
    QString runtime;
    QString temporary;
    QString program;
};

// Made by main before the application exists, so that Qt takes the directories from the start.
FreshTree g_tree;
// The test's own files (the stand-in browser and what it records) lie outside the tree.
QString g_outside;

bool MakeFreshTree(const QString& root) {
    g_tree = {root, root + u"/home", root + u"/runtime", root + u"/tmp", root + u"/program"};
    for (const QString& path : {g_tree.home, g_tree.runtime, g_tree.temporary, g_tree.program}) {
        if (!QDir().mkpath(path)) {
            return false;
        }
    }
    if (!QFile::setPermissions(g_tree.runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner)) {
        return false;
    }
    qputenv("HOME", QFile::encodeName(g_tree.home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(g_tree.home + u"/.config"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(g_tree.home + u"/.cache"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(g_tree.home + u"/.local/share"));
    qputenv("XDG_STATE_HOME", QFile::encodeName(g_tree.home + u"/.local/state"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(g_tree.runtime));
    qputenv("TMPDIR", QFile::encodeName(g_tree.temporary));
    return true;
}

// Every file and directory under the tree, with its size and time of change. A directory's
// time changes also when a file is made in it and removed again; only the runtime directory's
// may, for the instance lock.
QStringList Listing() {
    QStringList entries;
    QDirIterator it(g_tree.root,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const bool lockDirectory = info.filePath() == g_tree.runtime;
        entries << QStringLiteral("%1 %2 %3")
                       .arg(info.filePath())
                       .arg(info.isDir() ? -1 : info.size())
                       .arg(lockDirectory ? 0 : info.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

// Prints into memory: the card is drawn with its fonts, nothing reaches a file.
class MemoryPrinter final : public PrinterService {
public:
    int InstalledPrinterCount() const override { return 1; }
    PrintOutcome PrintPage(const QString& /*documentName*/, const PagePainter& paintPage) override {
        QImage page(1200, 1200, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        paintPage(painter, PrintSheet{144, QSizeF(595, 842), QRectF(18, 18, 559, 806)});
        ++printedPages;
        return PrintOutcome::Accepted;
    }
    PrintOutcome LastJobOutcome() override { return PrintOutcome::Accepted; }
    int printedPages = 0;
};

QString WriteBrowser() {
    const QString path = g_outside + u"/browser.sh";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    file.write(
        QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1/url'\n").arg(g_outside).toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}  // namespace

class NothingWrittenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bothRegistrationsWriteNothing();
};

void NothingWrittenTest::bothRegistrationsWriteNothing() {
    QFile text(g_tree.program + u"/Registrazione.txt");
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("Benvenuti.\n");
    text.close();
    const QString browser = WriteBrowser();
    QVERIFY(!browser.isEmpty());
    const QStringList before = Listing();

    {
        // The program's own run: the instance lock for as long as it runs.
        QtInstanceGuard instance;
        QCOMPARE(instance.Claim().outcome, InstanceClaim::Outcome::Claimed);
        instance.ListenForLaterStarts([] {});
        QVERIFY(QFile::exists(instance.lockFilePath()));
        QVERIFY(instance.lockFilePath().startsWith(g_tree.runtime));
        QVERIFY(QFile::exists(instance.socketPath()));

        for (const Way way : {Way::OnLine, Way::Fax}) {
            FakeServices fakes;
            MemoryPrinter printer;
            DesktopUrlLauncher launcher(browser);
            bool openerEnded = true;
            fakes.clock.duringWait = [&launcher, &openerEnded] {
                openerEnded = QTest::qWaitFor(
                    [&launcher] { return launcher.findChildren<QProcess*>().isEmpty(); });
            };
            fakes.messages.QueueAnswer(Answer::Yes);
            WindowOn window(Services{fakes.messages, fakes.screen, printer, launcher, fakes.clock,
                                     fakes.saving, g_tree.program});
            QVERIFY(window.Start());
            const Walk walk = ReachSummary(window.window(), way, ValidCustomerValues());
            QVERIFY2(walk, qPrintable(walk.failure));

            PressComplete(window.window());

            QVERIFY(openerEnded);
            QTRY_VERIFY(!window.window().isVisible());
            QVERIFY(window.window().RegistrationCompleted());
            QCOMPARE(printer.printedPages, way == Way::Fax ? 1 : 0);
        }
        QVERIFY(QFile::exists(g_outside + u"/url"));
    }

    QCOMPARE(Listing(), before);
}

int main(int argc, char* argv[]) {
    QTemporaryDir outside;
    QTemporaryDir root;
    if (!outside.isValid() || !root.isValid() || !MakeFreshTree(root.path())) {
        return 1;
    }
    g_outside = outside.path();
    // The application as the program makes it, with its translations.
    std::unique_ptr<QApplication> app = CreateApplication(argc, argv);
    if (!app) {
        return 1;
    }
    InstallItalianTranslations(*app);
    NothingWrittenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_nothing_written.moc"

/*
 * Tests the start-up path that keeps one instance running. ClaimTheOnlyInstance gets a
 * FakeInstanceGuard with a scripted claim outcome and a temporary file as its error stream. The
 * tests check whether the wizard would be shown, how often the running instance was asked to come
 * forward, and what was written. The other tests link a live wizard to the guard with
 * ComeForwardOnLaterStarts and simulate a later start. They check that the window becomes active
 * again with its focus and typed text, and that a destroyed window is not touched.
 */
#include "app/Startup.h"
#include "support/FakeServices.h"
#include "support/WizardFixture.h"

#include <QLineEdit>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>

using namespace orivreg;
using namespace orivreg::testing;

// Lets the outcome enum be a column type in the data table.
Q_DECLARE_METATYPE(InstanceClaim::Outcome)

namespace {

// What ClaimTheOnlyInstance wrote on its error stream.
class ErrorStream {
public:
    // std::tmpfile gives an unnamed file that is deleted on close; m_file is null if that fails,
    // which the destructor allows for.
    ErrorStream() : m_file(std::tmpfile()) {}
    ~ErrorStream() {
        if (m_file) {
            std::fclose(m_file);
        }
    }
    // Copying is deleted so that only one object ever closes the FILE.
    ErrorStream(const ErrorStream&) = delete;
    ErrorStream& operator=(const ErrorStream&) = delete;

    std::FILE* file() const { return m_file; }
    QByteArray Text() const {
        // Flushing first makes buffered writes reach the file, and rewinding makes the reads start
        // at the beginning.
        std::fflush(m_file);
        std::rewind(m_file);
        QByteArray text;
        char buffer[512];
        // The loop stops when fread returns 0, at end of file.
        while (const size_t read = std::fread(buffer, 1, sizeof buffer, m_file)) {
            text.append(buffer, qsizetype(read));
        }
        return text;
    }

private:
    std::FILE* m_file;
};

}  // namespace

class ComeForwardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startDependsOnTheClaim_data() {
        QTest::addColumn<InstanceClaim::Outcome>("outcome");
        QTest::addColumn<bool>("showsWizard");
        QTest::addColumn<int>("forwardRequests");
        QTest::addColumn<bool>("says");

        // Claimed shows the wizard silently. Another instance running shows nothing and forwards
        // once. Unguarded still shows the wizard but writes one line.
        QTest::newRow("claimed") << InstanceClaim::Outcome::Claimed << true << 0 << false;
        QTest::newRow("another runs")
            << InstanceClaim::Outcome::AnotherInstanceRuns << false << 1 << false;
        QTest::newRow("unguarded") << InstanceClaim::Outcome::Unguarded << true << 0 << true;
    }

    void startDependsOnTheClaim() {
        QFETCH(InstanceClaim::Outcome, outcome);
        QFETCH(bool, showsWizard);
        QFETCH(int, forwardRequests);
        QFETCH(bool, says);
        FakeInstanceGuard guard;
        // Every row gets the message, but only the unguarded row must print it.
        guard.claim = {outcome,
                       QStringLiteral("/run/user/1000/orivreg.lock: Read-only file system")};
        ErrorStream errors;
        QCOMPARE(ClaimTheOnlyInstance(guard, errors.file()), showsWizard);
        QCOMPARE(guard.claims, 1);
        QCOMPARE(guard.forwardRequests, forwardRequests);
        const QByteArray text = errors.Text();
        if (says) {
            // The error text must be one line ending in a newline, prefixed with the program name
            // and containing the guard's message.
            QCOMPARE(text.count('\n'), 1);
            QVERIFY(text.endsWith('\n'));
            QVERIFY(text.startsWith("orivreg: "));
            QVERIFY2(text.contains("/run/user/1000/orivreg.lock: Read-only file system"),
                     text.constData());
        } else {
            QCOMPARE(text, QByteArray());
        }
    }

    void aRunningInstanceThatCannotBeReachedStillEndsTheStart() {
        FakeInstanceGuard guard;
        guard.claim = {InstanceClaim::Outcome::AnotherInstanceRuns, {}};
        // The running instance does not answer, yet the start still ends and writes nothing.
        guard.runningInstanceAnswers = false;
        ErrorStream errors;
        QVERIFY(!ClaimTheOnlyInstance(guard, errors.file()));
        QCOMPARE(errors.Text(), QByteArray());
    }

    void aLaterStartBringsTheWizardBackWithWhatWasTyped() {
        WizardFixture wizard;
        QVERIFY(wizard.Start());
        FakeInstanceGuard guard;
        ComeForwardOnLaterStarts(guard, wizard.window());
        auto* number = wizard.Find<QLineEdit>(QStringLiteral("txtNumeroChiave"));
        QVERIFY(number);
        wizard.window().GoToStep(Step::Keys);
        QTRY_VERIFY(number->isVisible());
        number->setFocus();
        QTest::keyClicks(number, QStringLiteral("123"));
        const QString typed = number->text();
        QVERIFY(!typed.isEmpty());

        QWidget other;
        other.setWindowTitle(QStringLiteral("another program"));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Another window is made active first, so the later start has to bring the wizard back
        // itself.
        QVERIFY(!wizard.window().isActiveWindow());

        QVERIFY(guard.SimulateLaterStart());
        QTRY_VERIFY(wizard.window().isActiveWindow());
        // Focus returns to the field that had it, and the text typed there is unchanged.
        QCOMPARE(QApplication::focusWidget(), number);
        QCOMPARE(number->text(), typed);
    }

    void aWindowThatIsGoneIsNotTouched() {
        FakeInstanceGuard guard;
        {
            // The wizard is destroyed at the end of this block while the guard lives on, so the
            // simulated start then has no window to reach.
            WizardFixture wizard;
            QVERIFY(wizard.Start());
            ComeForwardOnLaterStarts(guard, wizard.window());
        }
        QVERIFY(guard.SimulateLaterStart());
    }
};

QTEST_MAIN(ComeForwardTest)
#include "test_come_forward.moc"

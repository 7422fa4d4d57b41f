/*
 * Checks DecideClose as a pure function, with no window or event loop. Each row gives the origin
 * of a close request, the four flags of a CloseState and the decision expected. In these rows a
 * request made while the quit question is up, or while a completion runs, is refused unless the
 * registration has completed and the program is the origin. A session origin is refused in every
 * row. A user close asks. A program close asks when exit was requested without completion, is
 * allowed once the registration has completed, and is refused otherwise.
 */
#include "app/ClosePolicy.h"

#include <QTest>

using namespace orivreg;

// These declarations let QTest use the two enums as column types in its data table and read them
// back with QFETCH.
Q_DECLARE_METATYPE(orivreg::CloseOrigin)
Q_DECLARE_METATYPE(orivreg::CloseDecision)

class ClosePolicyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decision_data() {
        QTest::addColumn<CloseOrigin>("origin");
        QTest::addColumn<bool>("exitRequested");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<bool>("asking");
        QTest::addColumn<bool>("completing");
        QTest::addColumn<CloseDecision>("expected");

        using O = CloseOrigin;
        using D = CloseDecision;
        // Each row gives origin, exitRequested, completed, asking, completing and expected; here a
        // user close with every flag false gives Ask.
        QTest::newRow("close box asks") << O::User << false << false << false << false << D::Ask;
        QTest::newRow("close box after completion asks")
            << O::User << false << true << false << false << D::Ask;
        QTest::newRow("quit button asks")
            << O::Program << true << false << false << false << D::Ask;
        QTest::newRow("completed closes silently")
            << O::Program << false << true << false << false << D::Allow;
        QTest::newRow("completed while completing closes")
            << O::Program << false << true << false << true << D::Allow;
        // A completed registration closes even with exitRequested and completing both set.
        QTest::newRow("completed after a quit answered No closes")
            << O::Program << true << true << false << true << D::Allow;
        QTest::newRow("program without completion refuses")
            << O::Program << false << false << false << false << D::Refuse;
        QTest::newRow("log-off refuses")
            << O::Session << false << false << false << false << D::Refuse;
        QTest::newRow("log-off after completion refuses")
            << O::Session << true << true << false << false << D::Refuse;
        QTest::newRow("second close box while asking refuses")
            << O::User << false << false << true << false << D::Refuse;
        QTest::newRow("quit while asking refuses")
            << O::Program << true << false << true << false << D::Refuse;
        QTest::newRow("close box while completing refuses")
            << O::User << false << false << false << true << D::Refuse;
        QTest::newRow("log-off while completing refuses")
            << O::Session << false << false << false << true << D::Refuse;
    }
    void decision() {
        QFETCH(CloseOrigin, origin);
        QFETCH(bool, exitRequested);
        QFETCH(bool, completed);
        QFETCH(bool, asking);
        QFETCH(bool, completing);
        QFETCH(CloseDecision, expected);
        // The state starts default-constructed and only the row's four flags are set on it.
        CloseState state;
        state.exitRequested = exitRequested;
        state.registrationCompleted = completed;
        state.askingToQuit = asking;
        state.completing = completing;
        QCOMPARE(DecideClose(origin, state), expected);
    }
};

// No QApplication is built, since DecideClose needs no widgets.
QTEST_APPLESS_MAIN(ClosePolicyTest)
#include "test_close_policy.moc"

// The key step and the navigation keys as the X server delivers them: real key presses and
// clicks (xdotool). A key number typed but not added when the user goes on, the hints of the
// add button, and Alt with the letters of Avanti, Indietro and Esci from wherever the focus is.
// Run by on_x_test.sh, on Qt's X11 plugin.
#include "summary/SummaryPage.h"
#include "support/InputOnX.h"
#include "support/MessageTexts.h"
#include "support/ShownHint.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// Keys 100001, ... of the catalogue's first code, listed without the page.
bool ListKeys(WizardFixture& fixture, int count) {
    // Each key gets the number 100001 plus its index and the catalogue's first code, so a count of
    // 1 lists only 100001, the first summary line in the data. A count of 0 adds nothing and
    // returns true; the first refused AddKey stops the loop and returns false.
    for (int i = 0; i < count; ++i) {
        if (!fixture.window().Keys().AddKey(QString::number(100001 + i), ProductCodeList().at(0))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Tests for the key step and the navigation keys, driven by real key presses and clicks on the X
// server. Each test starts its own WizardFixture, lists keys without the page, then opens a step
// with the focus on one control before pressing keys.
class KeysNavOnXTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void keyTypedButNotAddedIsAskedAbout_data();
    void keyTypedButNotAddedIsAskedAbout();
    void addingThatDoesLessSaysWhy_data();
    void addingThatDoesLessSaysWhy();
    void altKeysActFromAnywhere_data();
    void altKeysActFromAnywhere();

private:
    // The started window on the step, active, with the control clicked into as a user does.
    QWidget* Open(WizardFixture& fixture, Step step, const QString& control);
};

// Without the xcb plugin, xdotool input would reach no window of this process, so every test is
// skipped.
void KeysNavOnXTest::init() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs an X server: run by on_x_test.sh");
    }
}

// Every failure returns nullptr, so a caller needs only one QVERIFY. The window must be active
// first, because the key presses xdotool sends go to whichever window has the keyboard.
QWidget* KeysNavOnXTest::Open(WizardFixture& fixture, Step step, const QString& control) {
    if (!QTest::qWaitForWindowActive(&fixture.window())) {
        return nullptr;
    }
    fixture.window().GoToStep(step);
    QWidget* widget = fixture.Find(control);
    if (!widget) {
        return nullptr;
    }
    // A text panel or a field takes the focus from a click; the others are given it.
    if (qobject_cast<QLineEdit*>(widget)) {
        if (!ClickOnX(*widget)) {
            return nullptr;
        }
    } else {
        widget->setFocus(Qt::OtherFocusReason);
    }
    // Success requires Qt's focus widget to be this control, not just a click that was sent. Keys
    // typed too early would go elsewhere.
    return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; }) ? widget
                                                                                       : nullptr;
}

// Each row pairs the answer to the unadded-key question with the lines the summary must then list.
// Yes keeps 222222 with the second code after the listed 100001. No drops it, leaving only the
// first line.
void KeysNavOnXTest::keyTypedButNotAddedIsAskedAbout_data() {
    QTest::addColumn<QString>("press");  // how Avanti is pressed: "click" or an xdotool key
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("summary");
    const QString first = QStringLiteral("100001 - ") + TitleForCode(ProductCodeList().at(0)) +
                          QStringLiteral(" (n.s.: MA-100001)");
    const QString second = QStringLiteral("222222 - ") + TitleForCode(ProductCodeList().at(1)) +
                           QStringLiteral(" (n.s.: MA-222222)");
    QTest::newRow("Avanti clicked, yes") << "click" << Answer::Yes << QStringList{first, second};
    QTest::newRow("Alt+A, yes") << "alt+a" << Answer::Yes << QStringList{first, second};
    QTest::newRow("Avanti clicked, no") << "click" << Answer::No << QStringList{first};
}

void KeysNavOnXTest::keyTypedButNotAddedIsAskedAbout() {
    QFETCH(QString, press);
    QFETCH(Answer, answer);
    QFETCH(QStringList, summary);
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    QVERIFY(ListKeys(fixture, 1));
    auto* box = qobject_cast<QLineEdit*>(Open(fixture, Step::Keys, "txtNumeroChiave"));
    QVERIFY(box);
    auto* titles = fixture.Find<QComboBox>("cmbOpere");
    QVERIFY(titles);
    // This picks the title whose item data is 1, the catalogue's second code, which the second
    // summary line expects.
    titles->setCurrentIndex(titles->findData(1));
    QVERIFY(TypeOnX(QStringLiteral("222222")));
    QTRY_COMPARE(box->text(), QStringLiteral("222222"));

    // The answer is queued before the press because the question is asked during the press itself.
    fixture.fakes().messages.QueueAnswer(answer);
    if (press == u"click") {
        QVERIFY(ClickOnX(*fixture.Find("imgAvanti")));
    } else {
        QVERIFY(PressOnX(press));
    }
    // The prompt names the typed number. With either answer the wizard moves on to Customer and
    // empties the box, so nothing typed is carried over.
    QTRY_COMPARE(fixture.fakes().messages.prompts(),
                 QStringList{kUnaddedKeyQuestion.arg(QStringLiteral("222222"))});
    QTRY_COMPARE(fixture.window().CurrentStep(), Step::Customer);
    QCOMPARE(box->text(), QString());

    // What the summary lists is what will be registered.
    fixture.window().GoToStep(Step::Summary);
    // Comparing the summary's lines shows whether 222222 was really added, not just whether the
    // box was cleared.
    QCOMPARE(fixture.window().Summary().KeyLines(), summary);
}

// Each row gives the keys listed beforehand and the title index, where -1 means none chosen. It
// also gives the hint expected and the key and selected counts afterwards. With ten listed and
// selected, 222222 is added as an eleventh key but left unselected, so the counts are 11 and 10.
void KeysNavOnXTest::addingThatDoesLessSaysWhy_data() {
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("codeIndex");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("press");  // "click" on the add button, or an xdotool key
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("selected");

    QTest::newRow("no title chosen, add button") << 0 << -1 << "123456"
                                                 << "click" << kChooseTitleFirstHint << 0 << 0;
    QTest::newRow("no title chosen, Enter") << 0 << -1 << "123456"
                                            << "Return" << kChooseTitleFirstHint << 0 << 0;
    QTest::newRow("a key already in the list") << 1 << 0 << "100001"
                                               << "click" << kAlreadyListedHint << 1 << 1;
    QTest::newRow("a key added with ten selected") << 10 << 1 << "222222"
                                                   << "Return" << kAddedUnselectedHint << 11 << 10;
}

void KeysNavOnXTest::addingThatDoesLessSaysWhy() {
    QFETCH(int, listed);
    QFETCH(int, codeIndex);
    QFETCH(QString, typed);
    QFETCH(QString, press);
    QFETCH(QString, hint);
    QFETCH(int, keys);
    QFETCH(int, selected);
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    QVERIFY(ListKeys(fixture, listed));
    auto* box = qobject_cast<QLineEdit*>(Open(fixture, Step::Keys, "txtNumeroChiave"));
    QVERIFY(box);
    auto* titles = fixture.Find<QComboBox>("cmbOpere");
    QVERIFY(titles);
    // Index -1 leaves the list with no title, which triggers the choose-title hint.
    titles->setCurrentIndex(codeIndex < 0 ? -1 : titles->findData(codeIndex));
    QVERIFY(TypeOnX(typed));
    QTRY_COMPARE(box->text(), typed);

    if (press == u"click") {
        QVERIFY(ClickOnX(*fixture.Find("imgAggiungiChiave")));
    } else {
        QVERIFY(PressOnX(press));
    }
    // The reason is shown as a hint on the window, never as a message box; the check that follows
    // proves no box was shown.
    QTRY_COMPARE(ShownHintText(fixture.window()), hint);
    QCOMPARE(fixture.window().Keys().CountKeys(), keys);
    QCOMPARE(fixture.window().Keys().CountSelectedKeys(), selected);
    QVERIFY(fixture.fakes().messages.shown().empty());
}

// Each row opens a step with the focus on a control, optionally types into it, and sends keys. It
// then expects a step and the questions asked. Alt+E asks to quit, and the No answer keeps the
// wizard on Customer. With Avanti hidden in the key number box, Alt+A leaves the step unchanged.
void KeysNavOnXTest::altKeysActFromAnywhere_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Step>("expected");
    QTest::addColumn<QStringList>("prompts");

    QTest::newRow("Alt+A in the presentation text") << Step::Presentation << 0 << "txtPres"
                                                    << ""
                                                    << "alt+a" << Step::Keys << QStringList{};
    QTest::newRow("Alt+I in a customer field") << Step::Customer << 0 << "txtRagSociale"
                                               << "ACME"
                                               << "alt+i" << Step::Keys << QStringList{};
    QTest::newRow("Alt+A in the title list") << Step::Keys << 1 << "cmbOpere"
                                             << ""
                                             << "alt+a" << Step::Customer << QStringList{};
    QTest::newRow("Alt+A in the key number box, Avanti hidden")
        << Step::Keys << 0 << "txtNumeroChiave"
        << "12"
        << "alt+a" << Step::Keys << QStringList{};
    QTest::newRow("Alt+E in a customer field")
        << Step::Customer << 0 << "txtRagSociale"
        << "ACME"
        << "alt+e" << Step::Customer << QStringList{kQuitQuestion};
    QTest::newRow("Space on the button bar") << Step::Presentation << 0 << "picBottoni"
                                             << ""
                                             << "space" << Step::Keys << QStringList{};
    QTest::newRow("Return on the button bar") << Step::Keys << 1 << "picBottoni"
                                              << ""
                                              << "Return" << Step::Customer << QStringList{};
}

void KeysNavOnXTest::altKeysActFromAnywhere() {
    QFETCH(Step, step);
    QFETCH(int, listed);
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, keys);
    QFETCH(Step, expected);
    QFETCH(QStringList, prompts);
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    QVERIFY(ListKeys(fixture, listed));
    QWidget* focus = Open(fixture, step, control);
    QVERIFY(focus);
    // Only a line edit gets typed text. That text is what later shows whether the pressed letter
    // leaked into the field.
    auto* box = qobject_cast<QLineEdit*>(focus);
    if (box) {
        QVERIFY(TypeOnX(typed));
        QTRY_COMPARE(box->text(), typed);
    }
    // One No is queued for each expected question, so the quit question keeps the window open.
    for (int i = 0; i < prompts.size(); ++i) {
        fixture.fakes().messages.QueueAnswer(Answer::No);
    }

    QVERIFY(PressOnX(keys));

    // Typing "12" and then "3" must leave "123". A leaked Alt letter would have come before the 3.
    if (box && expected == step && prompts.isEmpty()) {
        // Nothing to wait for but a key that comes after: once it is in, the Alt key was seen.
        QVERIFY(TypeOnX(QStringLiteral("3")));
        QTRY_COMPARE(box->text(), typed + u'3');
        QCOMPARE(fixture.window().CurrentStep(), expected);
        return;
    }
    // The questions asked are checked before the step, since answering No to quit must leave the
    // step where it was.
    QTRY_COMPARE(fixture.fakes().messages.prompts(), prompts);
    QTRY_COMPARE(fixture.window().CurrentStep(), expected);
    QVERIFY(fixture.window().isVisible());
    if (box) {
        // The letter went to the button, not into the field.
        QCOMPARE(box->text(), typed);
    }
}

QTEST_MAIN(KeysNavOnXTest)
#include "keys_nav_on_x.moc"

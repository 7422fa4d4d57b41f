/*
 * Drives the customer step of the wizard through WizardFixture and checks how its line edits deal
 * with typed, pasted and dropped text. Each test starts a fresh fixture, opens the customer step,
 * finds a field by object name and feeds it input. It then reads back the text the field kept and
 * the hint label that ShownHint finds in the window, where a null result means no hint is shown.
 * The data slots pair a field with the input, the text it should keep and the hint expected.
 */
#include "customer/CustomerPage.h"
#include "kit/InputHint.h"
#include "support/ShownHint.h"
#include "support/UserSteps.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

using namespace orivreg;
using namespace orivreg::testing;

// A character a field does not take is never dropped without a word: a hint at the field says
// why, for the eye and for screen readers, and goes when the user types on or leaves.
class InputHintsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row holds the object name of the field, the input typed key by key, the text the field
    // must end with, and the exact hint for the first refused character.
    void refusedCharactersAreHinted_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        const QString name =
            QStringLiteral("Studio Tecnico Associato dell'Ing. Niccolò Bàrbera & Figli S.r.l.");
        // The name has more than 40 characters, so typing stops after "NICCO" (character 40) and
        // the "l" at 41 raises the hint. The kept text is upper case, so these fields capitalise
        // what they accept.
        QTest::newRow("41st company name character")
            << "txtRagSociale" << name << name.left(40).toUpper() << "Massimo 40 caratteri.";
        QTest::newRow("41st person character")
            << "txtEstensione" << name << name.left(40).toUpper() << "Massimo 40 caratteri.";
        QTest::newRow("seventh customer code character") << "txtCodCli"
                                                         << "1234567"
                                                         << "123456"
                                                         << "Massimo 6 caratteri.";
        // "Roma" keeps only "RO", upper-cased, and the refused "m" brings the hint about
        // two-letter codes rather than a plain length message.
        QTest::newRow("province typed in full")
            << "txtProvincia"
            << "Roma"
            << "RO"
            << "La sigla della provincia, due lettere (es. RM).";
        QTest::newRow("letter in the postcode") << "txtCAP"
                                                << "4012a"
                                                << "4012"
                                                << "Solo cifre.";
        // Five digits fit; the sixth digit "0" is refused with the length hint, not the
        // digits-only one.
        QTest::newRow("sixth postcode digit") << "txtCAP"
                                              << "401210"
                                              << "40121"
                                              << "Massimo 5 caratteri.";
        // A plus is refused once other characters come before it, which is why the hint adds that
        // it is allowed only at the start.
        QTest::newRow("plus inside a telephone number")
            << "txtTel"
            << "051+"
            << "051"
            << "Solo cifre, spazi e i segni - / . (il + solo all'inizio).";
        QTest::newRow("parenthesis in the fax")
            << "txtFax"
            << "051("
            << "051"
            << "Solo cifre, spazi e i segni - / . (il + solo all'inizio).";
        // Letters with accents are refused, while plain letters such as "RSS" are kept.
        QTest::newRow("accented letter in the fiscal code")
            << "txtPIVA"
            << "RSSè"
            << "RSS"
            << "Solo cifre e lettere senza accento.";
    }
    void refusedCharactersAreHinted() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, hint);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* box = fixture.Find<QLineEdit>(field);
        QVERIFY(ClickInto(box));
        // Taken before typing so the test can show that the hint is announced without being
        // written into the field's own description.
        const QString description = box->accessibleDescription();
        TypeText(box, typed);

        QCOMPARE(box->text(), text);
        QLabel* shown = ShownHint(fixture.window());
        QVERIFY(shown);
        QCOMPARE(shown->text(), hint);
        // Screen readers are notified as it shows; the field keeps its own description.
        QCOMPARE(NotifiedHint(fixture.window()), hint);
        QCOMPARE(box->accessibleDescription(), description);
        // Below the field, inside the window.
        const QRect boxRect(box->mapTo(&fixture.window(), QPoint(0, 0)), box->size());
        // The hint must not overlap the field vertically and must fit wholly inside the window, so
        // it is never clipped.
        QVERIFY(shown->geometry().top() >= boxRect.bottom() ||
                shown->geometry().bottom() <= boxRect.top());
        QVERIFY(fixture.window().rect().contains(shown->geometry()));
        // A refusal never falls back to a message box; the fixture's faked message service must
        // have shown nothing.
        QVERIFY(fixture.fakes().messages.shown().empty());

        // Typing on takes the hint away.
        QTest::keyClick(box, Qt::Key_Backspace);
        QVERIFY(!ShownHint(fixture.window()));
    }

    // Inputs that sit right at a limit or use every allowed sign, which must not raise any hint.
    void acceptedCharactersShowNoHint_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        // Exactly 40 characters is the limit itself, so no hint appears.
        QTest::newRow("company name") << "txtRagSociale" << QString(40, u'x');
        // A leading plus, spaces, dots, slashes and dashes are all accepted in a telephone number.
        QTest::newRow("telephone with prefix") << "txtTel"
                                               << "+39 051 12.34/56-7";
        // Lower-case plain letters and digits are accepted in the fiscal code.
        QTest::newRow("fiscal code") << "txtPIVA"
                                     << "rssmra85t10a562s";
        QTest::newRow("e-mail") << "txtEmail"
                                << "m.rossi+ordini@oriv.it";
    }
    void acceptedCharactersShowNoHint() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* box = fixture.Find<QLineEdit>(field);
        QVERIFY(ClickInto(box));
        TypeText(box, typed);
        QVERIFY(!ShownHint(fixture.window()));
    }

    void leavingTheFieldTakesTheHintAway() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* province = fixture.Find<QLineEdit>("txtProvincia");
        QVERIFY(ClickInto(province));
        // The third letter goes past the two-letter province limit, so a hint is up before the Tab
        // moves focus away.
        TypeText(province, QStringLiteral("bol"));
        QVERIFY(ShownHint(fixture.window()));
        QTest::keyClick(province, Qt::Key_Tab);
        QVERIFY(!ShownHint(fixture.window()));
    }

    void aPasteThatLeavesCharactersOutIsHinted() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* postcode = fixture.Find<QLineEdit>("txtCAP");
        QVERIFY(ClickInto(postcode));
        // The pasted value has a space; the field keeps the five digits, and the dropped space
        // still brings the digits-only hint.
        QApplication::clipboard()->setText(QStringLiteral("40 121"));
        QTest::keyClick(postcode, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(postcode->text(), QStringLiteral("40121"));
        QVERIFY(ShownHint(fixture.window()));
        QCOMPARE(ShownHint(fixture.window())->text(), QStringLiteral("Solo cifre."));
    }

    // Dropped text is filtered by the same rules as typing: a newline becomes a space and the
    // result is upper-cased, and letters and spaces are taken out of a postcode.
    void droppedTextFollowsTheRules_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("text");
        QTest::newRow("capitals") << "txtCitta"
                                  << "San Lazzaro\ndi Savena"
                                  << "SAN LAZZARO DI SAVENA";
        QTest::newRow("postcode digits") << "txtCAP"
                                         << "CAP 40 068"
                                         << "40068";
        // A leading plus becomes "00" and the parentheses are removed, while the spaces stay.
        QTest::newRow("telephone prefix") << "txtTel"
                                          << "+39 (051) 6254"
                                          << "0039 051 6254";
    }
    void droppedTextFollowsTheRules() {
        QFETCH(QString, field);
        QFETCH(QString, dropped);
        QFETCH(QString, text);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* box = fixture.Find<QLineEdit>(field);
        QMimeData data;
        data.setText(dropped);
        // A point just inside the left edge, halfway down, so both events land on the field
        // itself.
        const QPointF at(4, box->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(box, &enter);
        // The field must accept the drag enter, otherwise Qt would not hand it the drop that
        // follows.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(box, &drop);
        QCOMPARE(box->text(), text);
        // After a drop the field takes focus; QTRY_COMPARE keeps checking until it does, since
        // focus may move after the event returns.
        QTRY_COMPARE(QApplication::focusWidget(), box);
    }
};

// QTEST_MAIN creates the application object that widgets and the clipboard need, then runs each
// private slot, feeding every test the rows of its matching _data slot.
QTEST_MAIN(InputHintsTest)
#include "test_input_hints.moc"

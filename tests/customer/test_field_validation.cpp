/*
 * Drives the customer step of the wizard through a WizardFixture with simulated clicks, typing and
 * pastes. It then checks what the faked message service recorded, where the focus ended up and
 * which step is current. Each test starts a fresh fixture, opens the customer step and fills or
 * edits fields. It then leaves a field with Tab or a click, or asks to go forward with the Next
 * button or the Right arrow on the button bar. Refusals are checked through VerifyRefused.
 * Questions about doubtful values are answered by queuing Yes or No on the fake before the action
 * that raises them. Most checks first run pending events, so that a message posted after the
 * triggering event is still counted.
 */
#include "customer/CustomerPage.h"
#include "keys/KeyPage.h"
#include "kit/Controls.h"
#include "rules/Catalogue.h"
#include "support/MessageTexts.h"
#include "support/UserSteps.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <algorithm>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// The customer values with one field changed (an empty value leaves the field empty).
std::vector<std::pair<QString, QString>> ValidCustomerWith(const QString& name,
                                                           const QString& value) {
    // Copies every required entry except those for name, so the result holds at most one entry for
    // that field, placed last when a value is given.
    std::vector<std::pair<QString, QString>> values;
    for (const auto& entry : RequiredCustomerValues()) {
        if (entry.first != name) {
            values.push_back(entry);
        }
    }
    // Only a null QString leaves the field out of the list; an empty but non-null string is still
    // added with its empty value. That is why callers pass QString() rather than "".
    if (!value.isNull()) {
        values.emplace_back(name, value);
    }
    return values;
}

// Records why a control lost the focus.
class FocusOutReasons : public QObject {
public:
    // Every focus-out reason in the order it arrived, duplicates kept.
    QList<Qt::FocusReason> seen;

protected:
    // Only observes: the base implementation returns false, so the focus-out still reaches the
    // watched field.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            seen << static_cast<QFocusEvent*>(event)->reason();
        }
        return QObject::eventFilter(watched, event);
    }
};

// Test-data values that choose how a value is entered and how going forward is asked for; both are
// used as columns in everyFormattedValueIsCheckedOnTheWayOut.
enum class Entry { Typed, Pasted };
enum class Forward { NextButton, RightArrow };

// Asks to go on as the user does: with the Next button, or with Right on the button bar.
void GoForward(WizardFixture& fixture, Forward how) {
    if (how == Forward::NextButton) {
        // The return skips the keyboard route below.
        QTest::mouseClick(fixture.Find("imgAvanti"), Qt::LeftButton);
        return;
    }
    QWidget* buttonBar = fixture.Find("picBottoni");
    // The button bar must hold the focus before Right is pressed, because the arrow acts as Next
    // only from there; giving it the focus is also what makes the field lose it.
    buttonBar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(buttonBar, Qt::Key_Right);
}

// Puts a value into a field from the keyboard or from the clipboard.
void Enter(QLineEdit* field, const QString& value, Entry entry) {
    // Selecting first makes the new value replace the whole text instead of being inserted at the
    // cursor. For a refused field the text is already selected, so this only makes sure of it.
    field->selectAll();
    if (entry == Entry::Typed) {
        TypeText(field, value);
    } else {
        QGuiApplication::clipboard()->setText(value);
        // Shift+Insert is a paste shortcut of QLineEdit, so the value arrives through the keyboard
        // path as a user's paste would.
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    }
}

}  // namespace

// QtTest runs each private slot as a test, feeding it one row at a time from the slot of the same
// name with the _data suffix.
class FieldValidationTest : public QObject {
    Q_OBJECT
private:
    // One information message saying the value is refused, the focus back in the field and
    // its whole text selected; nothing more after pending work has run.
    void VerifyRefused(WizardFixture& fixture, QLineEdit* field) {
        // QTRY_ waits, because the message can appear after the focus-out handler has returned;
        // the count must be exactly one.
        QTRY_COMPARE(fixture.fakes().messages.shown().size(), size_t(1));
        // Running pending events before comparing the prompts means a second message still queued
        // would show up as a longer list and fail the comparison.
        ProcessPendingEvents();
        QCOMPARE(fixture.fakes().messages.prompts(), QStringList{kInvalidValue});
        QCOMPARE(fixture.fakes().messages.shown().front().style, (Buttons::Ok | Icon::Information));
        QCOMPARE(fixture.fakes().messages.shown().front().title, kTitle);
        QCOMPARE(QApplication::focusWidget(), field);
        // Without a non-empty text the selection check below would pass trivially, since an empty
        // field's selected text equals its text.
        QVERIFY(!field->text().isEmpty());
        QCOMPARE(field->selectedText(), field->text());
        // A refusal keeps the wizard on the customer step.
        QCOMPARE(fixture.window().CurrentStep(), Step::Customer);
    }

private Q_SLOTS:
    // Columns are the field's object name, the text typed and the text pasted; in each row exactly
    // one of typed and pasted is non-empty.
    void leavingWithARefusedValue_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        // Four digits is refused, while the five-digit "40121" is accepted in the table of
        // accepted values.
        QTest::newRow("postcode of four digits") << "txtCAP"
                                                 << "4012"
                                                 << "";
        QTest::newRow("pasted letters in the postcode") << "txtCAP"
                                                        << ""
                                                        << "abcde";
        // Ten digits plus a letter, and thirteen characters, are both refused, while eleven digits
        // and a sixteen-character fiscal code are accepted below.
        QTest::newRow("ten digits and a letter") << "txtPIVA"
                                                 << "1234567890x"
                                                 << "";
        QTest::newRow("thirteen characters") << "txtPIVA"
                                             << "1234567890123"
                                             << "";
        // The row names count only digits: "12-34-5" holds five digits with dashes between them.
        QTest::newRow("five telephone digits") << "txtTel"
                                               << "12-34-5"
                                               << "";
        // Pasted rows type nothing, so the clipboard text is all that is entered in the field.
        QTest::newRow("pasted plus in the telephone") << "txtTel"
                                                      << ""
                                                      << "+39 051 1234567";
        QTest::newRow("five fax digits") << "txtFax"
                                         << "12.34 5"
                                         << "";
        QTest::newRow("pasted plus in the fax") << "txtFax"
                                                << ""
                                                << "+39 051 1234567";
        // Each e-mail row breaks the shape of the address in one place only.
        QTest::newRow("e-mail ending in a dot and one character") << "txtEmail"
                                                                  << "mario@oriv.i"
                                                                  << "";
        QTest::newRow("e-mail with a space") << "txtEmail"
                                             << "mario rossi@oriv.it"
                                             << "";
        QTest::newRow("e-mail starting with the at sign") << "txtEmail"
                                                          << "@oriv.it"
                                                          << "";
        QTest::newRow("e-mail with the dot after the at sign") << "txtEmail"
                                                               << "mario@.it"
                                                               << "";
        QTest::newRow("e-mail without a dot") << "txtEmail"
                                              << "mario@oriv"
                                              << "";
    }
    // Click into the field, enter the bad value, leave with Tab, and expect one refusal; then try
    // to leave again with a click elsewhere.
    void leavingWithARefusedValue() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* box = fixture.Find<QLineEdit>(field);
        QVERIFY(ClickInto(box));
        TypeText(box, typed);
        if (!pasted.isEmpty()) {
            QApplication::clipboard()->setText(pasted);
            // paste() puts the clipboard text in directly, without any key event.
            box->paste();
        }
        // Tab is the first attempt to leave; the refusal brings the focus back.
        QTest::keyClick(box, Qt::Key_Tab);
        VerifyRefused(fixture, box);

        // Each new attempt to leave gets its one message, as long as the value is wrong.
        QTest::mouseClick(fixture.Find<QLineEdit>("txtRagSociale"), Qt::LeftButton);
        // The click on the company name field is the second attempt to leave and must raise
        // exactly one more message.
        QTRY_COMPARE(fixture.fakes().messages.shown().size(), size_t(2));
        ProcessPendingEvents();
        // Still two after pending events: the field taking the focus back does not set off a
        // further message.
        QCOMPARE(fixture.fakes().messages.shown().size(), size_t(2));
        // The focus is pulled back to the refused field a second time.
        QCOMPARE(QApplication::focusWidget(), box);
    }

    // Columns are the field, what is typed, and the text expected after leaving. The expected text
    // shows the normalisation: upper-casing of fiscal codes and provinces, trimming of e-mail
    // addresses, and spaces alone becoming empty.
    void leavingWithAnAcceptedValue_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("postcode 40121") << "txtCAP"
                                        << "40121"
                                        << "40121";
        // An empty postcode passes on leaving; that it is mandatory is only enforced when going
        // forward, as mandatoryFieldsInOrder shows.
        QTest::newRow("empty postcode") << "txtCAP"
                                        << ""
                                        << "";
        QTest::newRow("eleven digits") << "txtPIVA"
                                       << "12345678903"
                                       << "12345678903";
        QTest::newRow("fiscal code") << "txtPIVA"
                                     << "rssmra80a01h501u"
                                     << "RSSMRA80A01H501U";
        QTest::newRow("province") << "txtProvincia"
                                  << "fc"
                                  << "FC";
        QTest::newRow("abroad") << "txtProvincia"
                                << "ee"
                                << "EE";
        QTest::newRow("abolished Sardinian province") << "txtProvincia"
                                                      << "ci"
                                                      << "CI";
        QTest::newRow("telephone with a space and a dot") << "txtTel"
                                                          << "051 12.34"
                                                          << "051 12.34";
        QTest::newRow("telephone with a slash") << "txtTel"
                                                << "055/1234567"
                                                << "055/1234567";
        QTest::newRow("fax") << "txtFax"
                             << "051-1234567"
                             << "051-1234567";
        // Leading and trailing spaces are removed from the address on leaving, with no message.
        QTest::newRow("e-mail trimmed") << "txtEmail"
                                        << "  mario@oriv.it  "
                                        << "mario@oriv.it";
        QTest::newRow("e-mail with two dots") << "txtEmail"
                                              << "mario@mail.oriv.it"
                                              << "mario@mail.oriv.it";
        // Spaces alone trim to an empty e-mail, which is accepted on leaving.
        QTest::newRow("e-mail of spaces only") << "txtEmail"
                                               << "   "
                                               << "";
    }
    // Leaving with an accepted value raises no message, lets the focus go, and leaves the
    // normalised text in the field.
    void leavingWithAnAcceptedValue() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* box = fixture.Find<QLineEdit>(field);
        QVERIFY(ClickInto(box));
        TypeText(box, typed);
        QTest::keyClick(box, Qt::Key_Tab);
        // Pending events run before checking, so a late message would still be caught.
        ProcessPendingEvents();
        QVERIFY(fixture.fakes().messages.shown().empty());
        QVERIFY(QApplication::focusWidget() != box);
        QCOMPARE(box->text(), text);
    }

    // A value the format takes but that cannot be right is questioned, never refused.
    void leavingWithADoubtfulValueAsks_data() {
        // Columns are the field, the typed text, and the exact question expected. The question is
        // built from kDoubtfulValue with the upper-cased value, the field's caption and the reason
        // constant.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("question");
        // The caption under which the txtPIVA field is named in its questions.
        const QString vat = QStringLiteral("P. IVA/C.F.");
        QTest::newRow("VAT number with a wrong check digit")
            << "txtPIVA"
            << "01234567890" << kDoubtfulValue.arg("01234567890", vat, kVatCheckDigitWrong);
        // The value typed in lower case appears upper-cased in the question.
        QTest::newRow("fiscal code with a wrong check letter")
            << "txtPIVA"
            << "rssmra85t10a562t"
            << kDoubtfulValue.arg("RSSMRA85T10A562T", vat, kFiscalCodeCheckWrong);
        QTest::newRow("sixteen digits")
            << "txtPIVA"
            << "1234567890123456" << kDoubtfulValue.arg("1234567890123456", vat, kNotAFiscalCode);
        QTest::newRow("no such province")
            << "txtProvincia"
            << "xy" << kDoubtfulValue.arg("XY", QStringLiteral("Provincia (*)"), kNoSuchProvince);
    }
    // The first answer, Yes, sends the user back to fix the value. The second answer, No, keeps
    // it. From then on the same value is not questioned again, neither on leaving nor on Next.
    void leavingWithADoubtfulValueAsks() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, question);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* box = fixture.Find<QLineEdit>(field);
        QVERIFY(ClickInto(box));
        TypeText(box, typed);
        // The text as it stands after typing, compared against after each answer.
        const QString value = box->text();

        // Yes: back to the field, its text selected to be corrected.
        fixture.fakes().messages.QueueAnswer(Answer::Yes);
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_COMPARE(fixture.fakes().messages.shown().size(), size_t(1));
        ProcessPendingEvents();
        QCOMPARE(fixture.fakes().messages.prompts(), QStringList{question});
        // Questions use Yes/No buttons with the question icon, unlike the Ok and information icon
        // of refusals.
        QCOMPARE(fixture.fakes().messages.shown().front().style, (Buttons::YesNo | Icon::Question));
        QCOMPARE(QApplication::focusWidget(), box);
        // The text is what the field held before leaving, even though the question shows the value
        // upper-cased.
        QCOMPARE(box->text(), value);
        QCOMPARE(box->selectedText(), value);

        // No: the value stays as typed and the user goes on.
        fixture.fakes().messages.QueueAnswer(Answer::No);
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_COMPARE(fixture.fakes().messages.shown().size(), size_t(2));
        ProcessPendingEvents();
        // After No the focus goes on to the next control.
        QVERIFY(QApplication::focusWidget() != box);
        QCOMPARE(box->text(), value);

        // Not asked again about the same value, on leaving nor on Next.
        QVERIFY(ClickInto(box));
        QTest::keyClick(box, Qt::Key_Tab);
        ProcessPendingEvents();
        // The other required fields are filled with this one left out, so Next has only this kept
        // value to question.
        QVERIFY(Fill(fixture, ValidCustomerWith(field, QString())));
        GoForward(fixture, Forward::NextButton);
        QTRY_COMPARE(fixture.window().CurrentStep(), Step::Consent);
        // Still two messages in all, and unscripted() reports zero on the fake.
        QCOMPARE(fixture.fakes().messages.shown().size(), size_t(2));
        QCOMPARE(fixture.fakes().messages.unscripted(), 0);
    }

    // A doubtful province with the focus in it: Next raises one question, not a second one from
    // the field losing the focus as well.
    void nextAsksAboutADoubtfulValueOnce() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        QVERIFY(Fill(fixture, ValidCustomerWith("txtProvincia", "XY")));
        auto* province = fixture.Find<QLineEdit>("txtProvincia");
        // With the focus in the province field, the Next click is also a way of leaving it, so
        // both checks meet the same value.
        QVERIFY(ClickInto(province));
        fixture.fakes().messages.QueueAnswer(Answer::Yes);
        GoForward(fixture, Forward::NextButton);
        QTRY_COMPARE(fixture.fakes().messages.shown().size(), size_t(1));
        ProcessPendingEvents();
        // Still one after pending events, so no duplicate question was queued.
        QCOMPARE(fixture.fakes().messages.shown().size(), size_t(1));
        QCOMPARE(fixture.window().CurrentStep(), Step::Customer);
        QCOMPARE(QApplication::focusWidget(), province);

        // A changed value is a new question; kept, it lets the step be left.
        TypeText(province, QStringLiteral("xz"));
        fixture.fakes().messages.QueueAnswer(Answer::No);
        GoForward(fixture, Forward::NextButton);
        QTRY_COMPARE(fixture.window().CurrentStep(), Step::Consent);
        // The last question names the new value, upper-cased, with the province's caption.
        QCOMPARE(fixture.fakes().messages.prompts().last(),
                 kDoubtfulValue.arg("XZ", QStringLiteral("Provincia (*)"), kNoSuchProvince));
        QCOMPARE(fixture.fakes().messages.shown().size(), size_t(2));
    }

    // Focus lost to another window or to a popup menu must neither check nor change the field.
    void switchingWindowsOrOpeningAPopupChecksNothing() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* postcode = fixture.Find<QLineEdit>("txtCAP");
        QVERIFY(ClickInto(postcode));
        // A three-digit postcode, which a Tab out of the field would refuse.
        TypeText(postcode, QStringLiteral("401"));

        QWidget other;
        other.setWindowTitle(QStringLiteral("Altra finestra"));
        other.show();
        other.activateWindow();
        // Activating another window takes the focus from the postcode field, which is the case
        // under test.
        QVERIFY(QTest::qWaitForWindowActive(&other));
        ProcessPendingEvents();
        QVERIFY(fixture.fakes().messages.shown().empty());

        fixture.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fixture.window()));
        // QTRY_ because the window activates asynchronously; the focus comes back to the postcode
        // field.
        QTRY_COMPARE(QApplication::focusWidget(), postcode);

        // Recording the reasons proves the popup really took the focus; without that, the test
        // could pass without any focus-out at all.
        FocusOutReasons reasons;
        postcode->installEventFilter(&reasons);
        QMenu menu;
        menu.addAction(QStringLiteral("Incolla"));
        // The menu opens just below the field, as a context menu would.
        menu.popup(postcode->mapToGlobal(QPoint(0, postcode->height())));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // The field lost the focus with PopupFocusReason, which must raise no check.
        QTRY_VERIFY(reasons.seen.contains(Qt::PopupFocusReason));
        ProcessPendingEvents();
        menu.close();
        ProcessPendingEvents();
        QCOMPARE(QApplication::focusWidget(), postcode);
        QVERIFY(fixture.fakes().messages.shown().empty());
        // The text is left exactly as typed.
        QCOMPARE(postcode->text(), QStringLiteral("401"));
    }

    // Two wrong values: the focus brought back to the first leaves the second, which must not
    // answer with a message of its own.
    void twoRefusedFieldsShowOneMessage() {
        // The postcode's refusal brings the focus back from the VAT field, which holds a wrong
        // value of its own. Leaving that field in this way must add no second message.
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* vat = fixture.Find<QLineEdit>("txtPIVA");
        auto* postcode = fixture.Find<QLineEdit>("txtCAP");
        QVERIFY(vat && postcode);
        // setText sets a wrong VAT value without any focus change, so it has had no check yet.
        vat->setText(QStringLiteral("123"));
        QVERIFY(ClickInto(postcode));
        TypeText(postcode, QStringLiteral("12"));
        // Clicking the VAT field is the postcode's focus-out.
        QTest::mouseClick(vat, Qt::LeftButton);
        VerifyRefused(fixture, postcode);
    }

    // Going back a step with a refusable postcode raises nothing and keeps the text.
    void goingBackChecksNothing() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* postcode = fixture.Find<QLineEdit>("txtCAP");
        QVERIFY(ClickInto(postcode));
        TypeText(postcode, QStringLiteral("12"));
        // The back control moves to the keys step without checking the field.
        QTest::mouseClick(fixture.Find("imgIndietro"), Qt::LeftButton);
        ProcessPendingEvents();
        QCOMPARE(fixture.window().CurrentStep(), Step::Keys);
        QVERIFY(fixture.fakes().messages.shown().empty());
        QCOMPARE(postcode->text(), QStringLiteral("12"));
    }

    // Clicking Next leaves the focus in the field: its value is checked there, once.
    void nextChecksTheFocusedFieldFirst_data() {
        // Columns are the field and a refusable value typed into it just before Next.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("postcode") << "txtCAP"
                                  << "4012";
        QTest::newRow("e-mail typed last") << "txtEmail"
                                           << "mario@oriv";
        QTest::newRow("fax") << "txtFax"
                             << "12345";
        QTest::newRow("vat") << "txtPIVA"
                             << "123";
    }
    void nextChecksTheFocusedFieldFirst() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        // The field is left out of the fill, so its typed value is the only thing wrong.
        QVERIFY(Fill(fixture, ValidCustomerWith(field, QString())));
        auto* box = fixture.Find<QLineEdit>(field);
        QVERIFY(ClickInto(box));
        // Clearing makes the typed value the whole text, whatever Fill left there.
        box->clear();
        TypeText(box, typed);
        QTest::mouseClick(fixture.Find("imgAvanti"), Qt::LeftButton);
        // One refusal only, although Next both takes the field's value and checks the step.
        VerifyRefused(fixture, box);
    }

    // An e-mail with surrounding spaces, still focused when Next is clicked, is trimmed and the
    // step is left.
    void nextTrimsTheFocusedEmailAndGoesOn() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        // ValidCustomerWith puts the e-mail entry last, and the next line shows that Fill leaves
        // the focus in that last field.
        QVERIFY(Fill(fixture, ValidCustomerWith("txtEmail", "  mario@oriv.it ")));
        QCOMPARE(QApplication::focusWidget(), fixture.Find("txtEmail"));
        QTest::mouseClick(fixture.Find("imgAvanti"), Qt::LeftButton);
        // The step changes at once, without processing events.
        QCOMPARE(fixture.window().CurrentStep(), Step::Consent);
        QVERIFY(fixture.fakes().messages.shown().empty());
        // The stored customer data holds the trimmed address.
        QCOMPARE(fixture.window().Customer().Data().email, QStringLiteral("mario@oriv.it"));
    }

    // The arrow acts as Next only from a picture container: the field has been left by then,
    // and its refusal may still be on its way. The user sees it once.
    void rightArrowRightAfterLeavingShowsOneMessage() {
        // The postcode is left for the button bar with a wrong value, and Right is pressed
        // straight away.
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        QVERIFY(Fill(fixture, ValidCustomerWith("txtCAP", QString())));
        auto* postcode = fixture.Find<QLineEdit>("txtCAP");
        QVERIFY(ClickInto(postcode));
        TypeText(postcode, QStringLiteral("4012"));
        auto* buttonBar = fixture.Find("picBottoni");
        QVERIFY(buttonBar);
        // This is the postcode's focus-out; its refusal may still be pending when Right is
        // pressed.
        buttonBar->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), buttonBar);
        QTest::keyClick(buttonBar, Qt::Key_Right);
        // VerifyRefused demands exactly one message, with the focus back in the postcode field.
        VerifyRefused(fixture, postcode);
    }

    // With every required value valid, Right on the button bar moves to the consent step and shows
    // nothing.
    void rightArrowWithEverythingValidGoesOn() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        QVERIFY(Fill(fixture, RequiredCustomerValues()));
        auto* buttonBar = fixture.Find("picBottoni");
        QVERIFY(buttonBar);
        buttonBar->setFocus(Qt::TabFocusReason);
        QTest::keyClick(buttonBar, Qt::Key_Right);
        // The step changes at once; pending events are run only afterwards, to catch any late
        // message.
        QCOMPARE(fixture.window().CurrentStep(), Step::Consent);
        ProcessPendingEvents();
        QVERIFY(fixture.fakes().messages.shown().empty());
    }

    // A value typed and then left by going back a step has had no check of its own; going
    // forward again checks it, and every other value with a format, on the way out.
    void everyFormattedValueIsCheckedOnTheWayOut_data() {
        // Columns are the field, a value it refuses, a valid replacement, how both are entered,
        // and how going forward is asked for.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("valid");
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<Forward>("forward");
        QTest::newRow("postcode") << "txtCAP"
                                  << "12"
                                  << "40121" << Entry::Typed << Forward::NextButton;
        QTest::newRow("vat") << "txtPIVA"
                             << "0123456789"
                             << "01234567897" << Entry::Typed << Forward::NextButton;
        QTest::newRow("e-mail") << "txtEmail"
                                << "mario@oriv"
                                << "mario@oriv.it" << Entry::Typed << Forward::NextButton;
        QTest::newRow("telephone") << "txtTel"
                                   << "12-34-5"
                                   << "051 123456" << Entry::Typed << Forward::NextButton;
        QTest::newRow("fax") << "txtFax"
                             << "12345"
                             << "051/654321" << Entry::Typed << Forward::NextButton;
        QTest::newRow("postcode, Right arrow") << "txtCAP"
                                               << "12"
                                               << "40121" << Entry::Typed << Forward::RightArrow;
        QTest::newRow("fax, Right arrow") << "txtFax"
                                          << "12345"
                                          << "051/654321" << Entry::Typed << Forward::RightArrow;
        QTest::newRow("pasted postcode") << "txtCAP"
                                         << "12"
                                         << "40121" << Entry::Pasted << Forward::NextButton;
        // Two at signs in the pasted address.
        QTest::newRow("pasted e-mail") << "txtEmail"
                                       << "mario@@oriv"
                                       << "mario@oriv.it" << Entry::Pasted << Forward::NextButton;
        QTest::newRow("pasted telephone") << "txtTel"
                                          << "051-12"
                                          << "051 123456" << Entry::Pasted << Forward::RightArrow;
    }
    // Enter a refused value, go back to the keys step and forward again without any check, then go
    // forward from the customer step. That last move must refuse the value once; the valid
    // replacement then lets the step be left.
    void everyFormattedValueIsCheckedOnTheWayOut() {
        QFETCH(QString, field);
        QFETCH(QString, refused);
        QFETCH(QString, valid);
        QFETCH(Entry, entry);
        QFETCH(Forward, forward);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        // A key is added on the keys step, since this test goes back there and has to come forward
        // again.
        QVERIFY(fixture.window().Keys().AddKey(QStringLiteral("123456"),
                                               ProductCodeList().constFirst()));
        QVERIFY(OpenCustomerStep(fixture));
        QVERIFY(Fill(fixture, ValidCustomerWith(field, QString())));
        auto* box = fixture.Find<QLineEdit>(field);
        QVERIFY(ClickInto(box));
        Enter(box, refused, entry);
        // The field holds exactly what was entered, however it was entered.
        QCOMPARE(box->text(), refused);

        QTest::mouseClick(fixture.Find("imgIndietro"), Qt::LeftButton);
        ProcessPendingEvents();
        QCOMPARE(fixture.window().CurrentStep(), Step::Keys);
        // Forward from the keys step only returns to the customer step, with no message.
        GoForward(fixture, forward);
        QCOMPARE(fixture.window().CurrentStep(), Step::Customer);
        ProcessPendingEvents();
        QVERIFY(fixture.fakes().messages.shown().empty());
        // This forward leaves the customer step, and here the formatted values are checked.
        GoForward(fixture, forward);
        VerifyRefused(fixture, box);
        QCOMPARE(box->text(), refused);

        // The whole text is selected: what the user enters now replaces it, and passes.
        Enter(box, valid, entry);
        QCOMPARE(box->text(), valid);
        GoForward(fixture, forward);
        QCOMPARE(fixture.window().CurrentStep(), Step::Consent);
        ProcessPendingEvents();
        // The only prompt in the whole run is the single refusal; the valid value went through
        // silently.
        QCOMPARE(fixture.fakes().messages.prompts(), QStringList{kInvalidValue});
        // For rows other than the postcode, the stored postcode is the one from
        // RequiredCustomerValues, which this comparison expects to be "40121".
        QCOMPARE(fixture.window().Customer().Data().cap, field == u"txtCAP" ? valid : "40121");
    }

    // The mandatory fields come first, then the formats in tab order; one message each time.
    void oneMessageAtATimeInOrder() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        // The company name is left out so the mandatory check fails first.
        QVERIFY(Fill(fixture, ValidCustomerWith("txtRagSociale", QString())));
        auto* fax = fixture.Find<QLineEdit>("txtFax");
        auto* vat = fixture.Find<QLineEdit>("txtPIVA");
        auto* postcode = fixture.Find<QLineEdit>("txtCAP");
        QVERIFY(fax && vat && postcode);
        // Values that never went through their fields' own checks.
        fax->setText(QStringLiteral("123"));
        vat->setText(QStringLiteral("123"));
        postcode->setText(QStringLiteral("401"));
        auto& messages = fixture.fakes().messages;
        QVERIFY(messages.shown().empty());

        QTest::mouseClick(fixture.Find("imgAvanti"), Qt::LeftButton);
        ProcessPendingEvents();
        // Only the missing company name is reported, although three formatted values are also
        // wrong.
        QCOMPARE(
            messages.prompts(),
            QStringList{QStringLiteral("È necessario compilare il campo \"Rag. Sociale (*)\".")});
        QCOMPARE(QApplication::focusWidget(), fixture.Find("txtRagSociale"));

        // The focus is already in the company name field, so the typing fills it.
        TypeText(QApplication::focusWidget(), QStringLiteral("ORIV"));
        // Postcode, VAT and fax in tab order. VAT and fax are corrected to empty, which the final
        // Next accepts.
        const std::vector<std::pair<QLineEdit*, QString>> inTabOrder{
            {postcode, QStringLiteral("40121")}, {vat, QString()}, {fax, QString()}};
        for (const auto& [expected, correction] : inTabOrder) {
            // Clearing the fake leaves only this round's message in the prompts.
            messages.Clear();
            QTest::mouseClick(fixture.Find("imgAvanti"), Qt::LeftButton);
            ProcessPendingEvents();
            QCOMPARE(messages.prompts(), QStringList{kInvalidValue});
            QCOMPARE(QApplication::focusWidget(), expected);
            QCOMPARE(expected->selectedText(), expected->text());
            QCOMPARE(fixture.window().CurrentStep(), Step::Customer);
            // setText corrects the field without a focus change, so the next round moves on to the
            // following field.
            expected->setText(correction);
        }
        messages.Clear();
        QTest::mouseClick(fixture.Find("imgAvanti"), Qt::LeftButton);
        // With all values right, the step changes at once.
        QCOMPARE(fixture.window().CurrentStep(), Step::Consent);
        ProcessPendingEvents();
        QVERIFY(messages.shown().empty());
    }

    // Columns are the missing field, the exact mandatory message, and the field expected to hold
    // the focus afterwards.
    void mandatoryFieldsInOrder_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("company name") << "txtRagSociale"
                                      << "È necessario compilare il campo \"Rag. Sociale (*)\"."
                                      << "txtRagSociale";
        QTest::newRow("address") << "txtIndirizzo"
                                 << "È necessario compilare il campo \"Indirizzo (*)\"."
                                 << "txtIndirizzo";
        QTest::newRow("city") << "txtCitta"
                              << "È necessario compilare il campo \"Città (*)\"."
                              << "txtCitta";
        QTest::newRow("postcode") << "txtCAP"
                                  << "È necessario compilare il campo \"CAP (*)\"."
                                  << "txtCAP";
        QTest::newRow("province") << "txtProvincia"
                                  << "È necessario compilare il campo \"Provincia (*)\"."
                                  << "txtProvincia";
    }
    // One mandatory field left out: Next shows its message with Ok and the information icon, stays
    // on the step and focuses that field.
    void mandatoryFieldsInOrder() {
        QFETCH(QString, missing);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        QVERIFY(Fill(fixture, ValidCustomerWith(missing, QString())));
        QTest::mouseClick(fixture.Find("imgAvanti"), Qt::LeftButton);
        ProcessPendingEvents();
        QCOMPARE(fixture.fakes().messages.prompts(), QStringList{message});
        QCOMPARE(fixture.fakes().messages.shown().front().style, (Buttons::Ok | Icon::Information));
        QCOMPARE(fixture.window().CurrentStep(), Step::Customer);
        QCOMPARE(QApplication::focusWidget(), fixture.Find(focus));
    }

    // Even with the focus in the fax field, an empty step reports the company name first and moves
    // the focus there.
    void withEverythingEmptyTheCompanyNameComesFirst() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        QVERIFY(ClickInto(fixture.Find<QLineEdit>("txtFax")));
        QTest::mouseClick(fixture.Find("imgAvanti"), Qt::LeftButton);
        ProcessPendingEvents();
        QCOMPARE(fixture.fakes().messages.prompts(),
                 QStringList{"È necessario compilare il campo \"Rag. Sociale (*)\"."});
        QCOMPARE(QApplication::focusWidget(), fixture.Find("txtRagSociale"));
        QCOMPARE(fixture.window().CurrentStep(), Step::Customer);
    }

    // Columns are the e-mail, the telephone, and whether Next is expected to pass with them.
    void oneOfEmailAndTelephoneIsEnough_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("tel");
        QTest::addColumn<bool>("passes");
        QTest::newRow("both") << "mario@oriv.it"
                              << "051 123456" << true;
        QTest::newRow("telephone only") << ""
                                        << "051 123456" << true;
        QTest::newRow("e-mail only") << "mario@oriv.it"
                                     << "" << true;
        QTest::newRow("neither") << ""
                                 << "" << false;
    }
    void oneOfEmailAndTelephoneIsEnough() {
        QFETCH(QString, email);
        QFETCH(QString, tel);
        QFETCH(bool, passes);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        // An empty e-mail is turned into a null QString so its entry is left out rather than added
        // empty.
        auto values = ValidCustomerWith("txtEmail", email.isEmpty() ? QString() : email);
        // The telephone entry is always dropped, then added back only when the row gives one.
        values.erase(std::remove_if(values.begin(), values.end(),
                                    [](const auto& entry) { return entry.first == "txtTel"; }),
                     values.end());
        if (!tel.isEmpty()) {
            values.emplace_back("txtTel", tel);
        }
        QVERIFY(Fill(fixture, values));
        QTest::mouseClick(fixture.Find("imgAvanti"), Qt::LeftButton);
        ProcessPendingEvents();
        if (passes) {
            QCOMPARE(fixture.window().CurrentStep(), Step::Consent);
            QVERIFY(fixture.fakes().messages.shown().empty());
        } else {
            QCOMPARE(fixture.window().CurrentStep(), Step::Customer);
            // Neither given: one combined message names both captions, and the focus goes to the
            // e-mail field.
            QCOMPARE(fixture.fakes().messages.prompts(),
                     QStringList{"È necessario compilare il campo \"E-mail (*)\" o \"Tel. (*)\"."});
            QCOMPARE(QApplication::focusWidget(), fixture.Find("txtEmail"));
        }
    }

    // A company name made of spaces counts as filled for the mandatory check, and Next goes on.
    void spacesFillAField() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        QVERIFY(Fill(fixture, ValidCustomerWith("txtRagSociale", "   ")));
        QTest::mouseClick(fixture.Find("imgAvanti"), Qt::LeftButton);
        QCOMPARE(fixture.window().CurrentStep(), Step::Consent);
        QVERIFY(fixture.fakes().messages.shown().empty());
    }

    // CheckMandatoryFields(false) fails on the missing city without showing a message but still
    // moves the focus there. Once the city is filled, both flag values pass, again with no
    // message.
    void withoutTheMessageFlagOnlyTheFocusMoves() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        QVERIFY(Fill(fixture, ValidCustomerWith("txtCitta", QString())));
        QVERIFY(!fixture.window().Customer().CheckMandatoryFields(false));
        QVERIFY(fixture.fakes().messages.shown().empty());
        QCOMPARE(QApplication::focusWidget(), fixture.Find("txtCitta"));

        // Fill with a single pair sets only the city.
        QVERIFY(Fill(fixture, {{"txtCitta", "BOLOGNA"}}));
        QVERIFY(fixture.window().Customer().CheckMandatoryFields(false));
        QVERIFY(fixture.window().Customer().CheckMandatoryFields(true));
        QVERIFY(fixture.fakes().messages.shown().empty());
    }

    // The messages name a field by its label's caption as it stands.
    void theMessageRepeatsTheCaption() {
        // The caption is changed at run time, and the message repeats it exactly, without
        // replacing the placeholder-like text in it.
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* label = fixture.Find<QLabel>("lblCAP");
        QVERIFY(label);
        label->setText(QStringLiteral("Codice postale %CAMPO%"));
        QVERIFY(Fill(fixture, ValidCustomerWith("txtCAP", QString())));
        // CanLeaveStep fails on the missing postcode and shows the mandatory message.
        QVERIFY(!fixture.window().CanLeaveStep(Step::Customer));
        QCOMPARE(fixture.fakes().messages.prompts(),
                 QStringList{"È necessario compilare il campo \"Codice postale %CAMPO%\"."});
    }
};

// QTEST_MAIN creates the application object and runs every test slot. The generated moc file is
// included because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(FieldValidationTest)
#include "test_field_validation.moc"

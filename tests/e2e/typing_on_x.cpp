// What the customer types and pastes, as the X server delivers it: real key presses (xdotool)
// and the real clipboard and selection (xclip). Run by on_x_test.sh, on Qt's X11 plugin, with
// the accented letters used here mapped to spare keys.
#include "support/InputOnX.h"
#include "support/MessageTexts.h"
#include "support/ShownHint.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// Puts text on the desktop's clipboard or its selection, as another program does: xclip keeps
// serving it in the background until another owner takes over or the server ends.
bool OfferOnX(const QString& text, const QString& selection) {
    // The launch is judged in stages: xclip must start, take all of the UTF-8 text and exit with
    // status 0 within five seconds, and any failure returns false before anything is read back.
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {"-selection", selection, "-in"});
    if (!xclip.waitForStarted()) {
        return false;
    }
    xclip.write(text.toUtf8());
    // Closing stdin is what tells xclip the text is complete; without it xclip keeps waiting for
    // input and waitForFinished runs out its five seconds.
    xclip.closeWriteChannel();
    if (!xclip.waitForFinished(5000) || xclip.exitCode() != 0) {
        return false;
    }
    // A second xclip reads the selection back until it returns exactly this text, so the test
    // pastes only once the server hands out the new content; qWaitFor polls for its default five
    // seconds.
    return QTest::qWaitFor([&] {
        QProcess reader;
        reader.start(QStringLiteral("xclip"), {"-selection", selection, "-out"});
        return reader.waitForFinished(2000) &&
               QString::fromUtf8(reader.readAllStandardOutput()) == text;
    });
}

}  // namespace

class TypingOnXTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void typedTextReachesTheFieldOrIsHinted_data();
    void typedTextReachesTheFieldOrIsHinted();
    void clipboardKeysWorkInTheFilteredFields_data();
    void clipboardKeysWorkInTheFilteredFields();
    void pastedTextObeysTheTypingRules_data();
    void pastedTextObeysTheTypingRules();
    void impossibleValuesAreQuestioned_data();
    void impossibleValuesAreQuestioned();

private:
    // The customer step on screen, the focus in the field, clicked as a user does.
    QLineEdit* Open(WizardFixture& fixture, const QString& field);
};

// init runs before every test function, so on any platform other than xcb each test is marked
// skipped instead of failing.
void TypingOnXTest::init() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs an X server: run by on_x_test.sh");
    }
}

// Each stage can fail: the fixture starting, reaching the customer step, the window becoming
// active, finding the field, the click, or focus arriving. Any failure returns nullptr, which
// callers QVERIFY. The window must be active and the field focused, because the keys xdotool sends
// go wherever X focus is.
QLineEdit* TypingOnXTest::Open(WizardFixture& fixture, const QString& field) {
    if (!fixture.Start() || !OpenCustomerStep(fixture) ||
        !QTest::qWaitForWindowActive(&fixture.window())) {
        return nullptr;
    }
    auto* box = fixture.Find<QLineEdit>(field);
    // The click lands 6 pixels in from the left edge and halfway down, inside the box whatever its
    // height.
    if (!box || !ClickOnXAt(*box, QPoint(6, box->height() / 2)) ||
        !QTest::qWaitFor([box] { return QApplication::focusWidget() == box; })) {
        return nullptr;
    }
    return box;
}

// In each row, "text" is what the field must end up holding and "hint" the hint that must be
// showing; an empty hint means none may appear.
void TypingOnXTest::typedTextReachesTheFieldOrIsHinted_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    const QString name =
        QStringLiteral("Studio Tecnico Associato dell'Ing. Niccolò Bàrbera & Figli S.r.l.");
    // The name runs past 40 characters and has accented letters, so the expected text shows the
    // field keeping only the first 40 characters and upper-casing them, with a hint for the
    // refused rest.
    QTest::newRow("a long company name")
        << "txtRagSociale" << name << name.left(40).toUpper() << "Massimo 40 caratteri.";
    QTest::newRow("a long person's name")
        << "txtEstensione" << name << name.left(40).toUpper() << "Massimo 40 caratteri.";
    // A leading "+39" must come out as "0039" with no hint, so the plus is rewritten rather than
    // refused.
    QTest::newRow("a telephone number with +39") << "txtTel"
                                                 << "+39 0543 123 456"
                                                 << "0039 0543 123 456"
                                                 << "";
    QTest::newRow("a fax number with +39") << "txtFax"
                                           << "+39 051 1234567"
                                           << "0039 051 1234567"
                                           << "";
    // The refused character comes last: a key typed after it would take its hint away.
    QTest::newRow("a plus inside a number")
        << "txtTel"
        << "0512+"
        << "0512"
        << "Solo cifre, spazi e i segni - / . (il + solo all'inizio).";
    // Typing "Roma" leaves "RO": the field keeps two letters, upper-cased, and hints at the
    // refused ones.
    QTest::newRow("the province in full") << "txtProvincia"
                                          << "Roma"
                                          << "RO"
                                          << "La sigla della provincia, due lettere (es. RM).";
    QTest::newRow("a blank in the postcode") << "txtCAP"
                                             << "4012 "
                                             << "4012"
                                             << "Solo cifre.";
}

// Typed text is checked three ways: the field's contents, the hint on screen and the hint
// notified, and that no message box was raised.
void TypingOnXTest::typedTextReachesTheFieldOrIsHinted() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    WizardFixture fixture;
    QLineEdit* box = Open(fixture, field);
    QVERIFY(box);
    QVERIFY(TypeOnX(typed));
    // QTRY_COMPARE polls, because X events reach the field asynchronously after TypeOnX returns.
    QTRY_COMPARE(box->text(), text);
    // A hint, if any, stays until the next key (leaving the field would check its value).
    QTRY_COMPARE(ShownHintText(fixture.window()), hint);
    if (!hint.isEmpty()) {
        QCOMPARE(NotifiedHint(fixture.window()), hint);
        // End moves only the caret, so the text and the focus stay put while the hint must go.
        QVERIFY(PressOnX(QStringLiteral("End")));
        QTRY_COMPARE(ShownHintText(fixture.window()), QString());
    }
    // The fixture's fake message service has recorded nothing, so typing alone never raises a
    // dialog.
    QVERIFY(fixture.fakes().messages.shown().empty());
}

void TypingOnXTest::clipboardKeysWorkInTheFilteredFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("retyped");
    QTest::newRow("postcode") << "txtCAP"
                              << "4012"
                              << "40121"
                              << "47121";
    QTest::newRow("telephone") << "txtTel"
                               << "051 12"
                               << "051 123456"
                               << "0543 654321";
    QTest::newRow("fax") << "txtFax"
                         << "051 65"
                         << "051/654321"
                         << "0543-123456";
    // The VAT field takes both an 11-digit number and a 16-character fiscal code, and the retyped
    // value switches from one kind to the other.
    QTest::newRow("VAT number") << "txtPIVA"
                                << "0123456789"
                                << "01234567897"
                                << "RSSMRA85T10A562S";
}

void TypingOnXTest::clipboardKeysWorkInTheFilteredFields() {
    QFETCH(QString, field);
    QFETCH(QString, old);
    QFETCH(QString, pasted);
    QFETCH(QString, retyped);
    WizardFixture fixture;
    QLineEdit* box = Open(fixture, field);
    QVERIFY(box);
    QVERIFY(TypeOnX(old));
    QTRY_COMPARE(box->text(), old);

    // Ctrl+A, then typing anew replaces the old value, never mixes into it.
    QVERIFY(PressOnX(QStringLiteral("ctrl+a")));
    // Checking the selection first makes sure Ctrl+A has taken effect before the retyped keys
    // arrive.
    QTRY_COMPARE(box->selectedText(), old);
    QVERIFY(TypeOnX(retyped));
    QTRY_COMPARE(box->text(), retyped);

    QVERIFY(PressOnX(QStringLiteral("ctrl+a")));
    // The clipboard is offered after the select-all, and Ctrl+V must replace the whole selected
    // value with it.
    QVERIFY(OfferOnX(pasted, QStringLiteral("clipboard")));
    QVERIFY(PressOnX(QStringLiteral("ctrl+v")));
    QTRY_COMPARE(box->text(), pasted);

    QVERIFY(PressOnX(QStringLiteral("ctrl+a")));
    QVERIFY(PressOnX(QStringLiteral("ctrl+x")));
    // Cut must empty the field, and undo must then bring back the pasted value in one step.
    QTRY_COMPARE(box->text(), QString());
    QVERIFY(PressOnX(QStringLiteral("ctrl+z")));
    QTRY_COMPARE(box->text(), pasted);
    QVERIFY(fixture.fakes().messages.shown().empty());
}

// "how" is either a key combination handed to PressOnX or "middle" for a middle-button click.
void TypingOnXTest::pastedTextObeysTheTypingRules_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::newRow("address with Ctrl+V") << "txtIndirizzo"
                                         << "Via dell'Arcoveggio 49/2"
                                         << "ctrl+v"
                                         << "VIA DELL'ARCOVEGGIO 49/2";
    QTest::newRow("address with Shift+Insert") << "txtIndirizzo"
                                               << "Via dell'Arcoveggio 49/2"
                                               << "shift+Insert"
                                               << "VIA DELL'ARCOVEGGIO 49/2";
    QTest::newRow("address with the middle button") << "txtIndirizzo"
                                                    << "Via dell'Arcoveggio 49/2"
                                                    << "middle"
                                                    << "VIA DELL'ARCOVEGGIO 49/2";
    // Pasted text goes through the same rules as typed text: the blank is dropped, letters are
    // upper-cased, and a line break becomes a single blank.
    QTest::newRow("postcode with a blank") << "txtCAP"
                                           << "40 121"
                                           << "ctrl+v"
                                           << "40121";
    QTest::newRow("telephone with +39") << "txtTel"
                                        << "+39 051 1234567"
                                        << "ctrl+v"
                                        << "0039 051 1234567";
    QTest::newRow("city on two lines") << "txtCitta"
                                       << "San Lazzaro\ndi Savena"
                                       << "middle"
                                       << "SAN LAZZARO DI SAVENA";
}

void TypingOnXTest::pastedTextObeysTheTypingRules() {
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, how);
    QFETCH(QString, text);
    WizardFixture fixture;
    QLineEdit* box = Open(fixture, field);
    QVERIFY(box);
    // A middle click pastes X's primary selection, so the text is offered on "primary" and button
    // "2" is clicked inside the field. The other ways paste the clipboard.
    if (how == QLatin1String("middle")) {
        QVERIFY(OfferOnX(pasted, QStringLiteral("primary")));
        QVERIFY(ClickOnXAt(*box, QPoint(6, box->height() / 2), QStringLiteral("2")));
    } else {
        QVERIFY(OfferOnX(pasted, QStringLiteral("clipboard")));
        QVERIFY(PressOnX(how));
    }
    QTRY_COMPARE(box->text(), text);
}

// Each value passes the typing rules but fails a later check. The expected question is
// kDoubtfulValue filled with the value, the field's label and the reason.
void TypingOnXTest::impossibleValuesAreQuestioned_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("question");
    const QString vat = QStringLiteral("P. IVA/C.F.");
    // This value differs only in its last character from the VAT number the clipboard rows accept,
    // and the fiscal code below does the same, so only the check character is at fault.
    QTest::newRow("VAT number") << "txtPIVA"
                                << "01234567890"
                                << kDoubtfulValue.arg("01234567890", vat, kVatCheckDigitWrong);
    QTest::newRow("fiscal code") << "txtPIVA"
                                 << "RSSMRA85T10A562T"
                                 << kDoubtfulValue.arg("RSSMRA85T10A562T", vat,
                                                       kFiscalCodeCheckWrong);
    QTest::newRow("province") << "txtProvincia"
                              << "XY"
                              << kDoubtfulValue.arg("XY", QStringLiteral("Provincia (*)"),
                                                    kNoSuchProvince);
}

void TypingOnXTest::impossibleValuesAreQuestioned() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, question);
    WizardFixture fixture;
    QLineEdit* box = Open(fixture, field);
    QVERIFY(box);
    QVERIFY(TypeOnX(typed));
    QTRY_COMPARE(box->text(), typed);
    // The answer is queued before Tab, so the fake message service can reply as soon as the
    // question is asked.
    fixture.fakes().messages.QueueAnswer(Answer::Yes);
    // Tab takes focus out of the field, which is what runs the value check.
    QVERIFY(PressOnX(QStringLiteral("Tab")));
    QTRY_COMPARE(fixture.fakes().messages.prompts(), QStringList{question});
    // After the question, focus must come back to the same field with its whole value selected,
    // ready to be overtyped.
    QTRY_COMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->selectedText(), typed);
}

QTEST_MAIN(TypingOnXTest)
#include "typing_on_x.moc"

/*
 * Checks that text pasted into the customer step's line edits becomes one line of whole characters
 * within each field's maximum length, and that such values reach the registration URL and the
 * printed card as the text they are. Each test starts a WizardFixture, goes to Step::Customer and
 * pastes through Paste, which puts the text on the application clipboard, focuses the field and
 * pastes with Ctrl+V, Shift+Insert or the context menu. The expected texts come from the helpers:
 * OneLineOf joins lines and drops controls, LastCharacterEndWithin finds where a cut on character
 * boundaries ends, and BrokenCharacterIn names the first control, separator or lone surrogate left
 * in a field. The clipboard is shared state, so each paste sets it just before it pastes.
 */
#include "support/MessageTexts.h"
#include "support/UserSteps.h"
#include "support/WizardFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QUrl>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// The three ways a user can paste; Paste dispatches on it, and Q_DECLARE_METATYPE below lets it be
// a test data column.
enum class PastePath { CtrlV, ShiftInsert, ContextMenu };

// Object names of the customer step's line edits; everyFieldTakesAnyPasteAsOneLine pastes into
// each one, looked up with fixture.Find.
const QStringList kFieldNames{"txtRagSociale", "txtCodCli", "txtEstensione", "txtIndirizzo",
                              "txtCitta",      "txtCAP",    "txtProvincia",  "txtPIVA",
                              "txtEmail",      "txtTel",    "txtFax"};

// The fields that show what is typed in capitals, and those that take only some characters.
const QStringList kCapitalFields{"txtRagSociale", "txtEstensione", "txtIndirizzo", "txtCitta",
                                 "txtProvincia"};
// For each filtering field, the characters it may hold. Filtering can drop characters from the
// middle of a paste, so these fields are checked by membership only, not by the prefix rule the
// other fields follow.
const QMap<QString, QString> kFilteredFieldSets{{"txtCAP", "0123456789"},
                                                {"txtPIVA", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                                                {"txtTel", "0123456789 -/."},
                                                {"txtFax", "0123456789 -/."}};

// Pastes from the clipboard through the field's context menu, as the user does with the mouse.
bool PasteWithContextMenu(QLineEdit& box) {
    // The point (4, 4) lies inside the box, and its global position is mapped so the menu opens
    // over the field; sendEvent delivers the request synchronously.
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(4, 4),
                              box.mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(&box, &request);
    // If no popup is open once the event has been handled, the helper reports failure so the
    // caller's QVERIFY fails.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
        return false;
    }
    // The paste action is recognised by its shortcut text after a tab, for example "\tCtrl+V",
    // rather than by its label. If several actions match, the last one wins.
    const QString pasteKeys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().endsWith(u'\t' + pasteKeys)) {
            paste = action;
        }
    }
    if (paste) {
        paste->trigger();
    }
    // The menu is closed whether or not paste was found, so no popup is left grabbing the input of
    // later steps.
    menu->close();
    return paste != nullptr;
}

// Returns true for the keyboard paths without checking that anything was pasted; only the context
// menu path can report that it could not paste.
bool Paste(QLineEdit& box, const QString& clipboard, PastePath path) {
    QGuiApplication::clipboard()->setText(clipboard);
    // The box gets the focus first, as it has when a user pastes into it.
    box.setFocus(Qt::OtherFocusReason);
    switch (path) {
        case PastePath::CtrlV:
            QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
            return true;
        case PastePath::ShiftInsert:
            QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
            return true;
        case PastePath::ContextMenu:
            return PasteWithContextMenu(box);
    }
    // Reached only for a value outside the enum.
    return false;
}

// What the user sees in a field must be one line of whole characters.
QString BrokenCharacterIn(const QString& text) {
    // Walks UTF-16 units and returns a description of the first fault it finds, or an empty string
    // when there is none.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Other_Control covers U+0000 to U+001F, U+007F and U+0080 to U+009F, so tab, LF, CR and
        // U+0085 left in a field are all reported here.
        if (c.category() == QChar::Other_Control) {
            return u"control character U+" + QString::number(c.unicode(), 16);
        }
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            return QStringLiteral("line separator");
        }
        // A high surrogate counts as paired only when a low one follows it, and a low one only
        // when a high one precedes it. For "ab\xD800cd", the unit at index 2 is followed by 'c',
        // so "half a surrogate pair at 2" is returned.
        const bool pairedHigh =
            c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const bool pairedLow = c.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate();
        if (c.isSurrogate() && !pairedHigh && !pairedLow) {
            return u"half a surrogate pair at " + QString::number(i);
        }
    }
    return {};
}

// The lines of a text joined with blanks (CR LF is one break), without its control
// characters, a tab taken as a blank.
QString OneLineOf(const QString& text) {
    // Builds the expected text before any cut or change of case.
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A CR directly followed by LF is skipped so the LF alone gives the blank: "A\r\nB"
        // becomes "A B", not "A  B".
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            continue;
        }
        if (c == u'\n' || c == u'\r' || c == u'\v' || c == QChar(0x85) ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == u'\t') {
            line += u' ';
        } else if (c.category() != QChar::Other_Control) {
            line += c;
        }
    }
    return line;
}

// Where the last whole character that ends within the first units of the text ends.
qsizetype LastCharacterEndWithin(const QString& text, qsizetype units) {
    // Grapheme boundaries treat a letter with its combining marks, a ZWJ sequence or a pair of
    // regional indicators as one character.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    // Stays 0 when even the first character ends beyond units.
    qsizetype end = 0;
    // toNextBoundary returns -1 after the last boundary, which ends the loop, as does the first
    // boundary past units. For "abcde😀" with units 6, the boundaries are 1 to 5 and then 7, so the
    // result is 5.
    for (qsizetype next = characters.toNextBoundary(); next >= 0 && next <= units;
         next = characters.toNextBoundary()) {
        end = next;
    }
    return end;
}

// The values of the registration script's query, in order, each decoded once.
QList<std::pair<QString, QString>> ScriptParameters(const QString& url) {
    // Everything after the script path and its "?" is the query; an empty list is returned when
    // the marker is absent.
    const QString marker = QStringLiteral("/asp/OrivReg/index.asp?");
    const qsizetype start = url.indexOf(marker);
    QList<std::pair<QString, QString>> parameters;
    if (start < 0) {
        return parameters;
    }
    // The query is split on '&' before decoding, so a raw '&' inside a value would show up as an
    // extra pair and fail the count check in the URL test.
    for (const QString& parameter : url.mid(start + marker.size()).split(u'&')) {
        // With no '=', indexOf gives -1, so left(-1) and mid(0) both give the whole parameter as
        // the key and as the value.
        const qsizetype equals = parameter.indexOf(u'=');
        const QString value = parameter.mid(equals + 1);
        // fromPercentEncoding decodes exactly once and leaves '+' as it is, so "%2526" becomes
        // "%26" and "%2B" becomes "+", matching what the field holds.
        parameters.append({parameter.left(equals), QUrl::fromPercentEncoding(value.toUtf8())});
    }
    return parameters;
}

}  // namespace

// Needed for QTest::addColumn<PastePath> and QFETCH to accept the enum.
Q_DECLARE_METATYPE(PastePath)

class PastedTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pasteKeepsOneLineOfWholeCharacters_data();
    void pasteKeepsOneLineOfWholeCharacters();
    void everyFieldTakesAnyPasteAsOneLine_data();
    void everyFieldTakesAnyPasteAsOneLine();
    void pasteFillsOnlyTheRoomLeft();
    void pasteCutIsTold_data();
    void pasteCutIsTold();
    void directPasteDropsHalfACharacter();
    void pastedValuesReachTheUrlWholeAndEscaped();
    void pastedMarkupPrintsAsText();
};

// Each row gives the field, the paste path, the clipboard text and the exact text the field must
// hold afterwards.
void PastedTextTest::pasteKeepsOneLineOfWholeCharacters_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<PastePath>("path");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");

    const auto ctrlV = PastePath::CtrlV;
    const auto shiftInsert = PastePath::ShiftInsert;
    const auto menu = PastePath::ContextMenu;
    // The three line break styles are spread over the three paste paths, so each path is seen
    // joining lines.
    QTest::newRow("two-line address, LF, keyboard")
        << "txtIndirizzo" << ctrlV << "VIA ROMA 1\n40121 BOLOGNA"
        << "VIA ROMA 1 40121 BOLOGNA";
    QTest::newRow("two-line address, CR LF, Shift+Insert")
        << "txtIndirizzo" << shiftInsert << "VIA ROMA 1\r\n40121 BOLOGNA"
        << "VIA ROMA 1 40121 BOLOGNA";
    QTest::newRow("two-line address, CR, context menu")
        << "txtIndirizzo" << menu << "VIA ROMA 1\r40121 BOLOGNA"
        << "VIA ROMA 1 40121 BOLOGNA";
    // txtCitta shows capitals, so the joined "Bologna Italia" is expected in upper case.
    QTest::newRow("line separator becomes a blank")
        << "txtCitta" << ctrlV << QString::fromUtf16(u"Bologna\u2028Italia") << "BOLOGNA ITALIA";
    // "B\nO" joins to "B O", and this field keeps two units, so the blank from the break stays and
    // the 'O' is cut.
    QTest::newRow("joined lines beyond the maximum") << "txtProvincia" << ctrlV << "B\nO"
                                                     << "B ";
    QTest::newRow("tab becomes a blank") << "txtRagSociale" << ctrlV << "Rossi\tFigli"
                                         << "ROSSI FIGLI";
    // The explicit length of 6 keeps the embedded NUL; without it the string would end at "Ma".
    QTest::newRow("NUL dropped") << "txtEstensione" << ctrlV << QString::fromUtf16(u"Ma\0rio", 6)
                                 << "MARIO";
    // ESC, DEL and the C1 control U+009B are all dropped, here through the context menu.
    QTest::newRow("escape, delete and C1 controls dropped")
        << "txtRagSociale" << menu << QString::fromUtf16(u"A\u001bB\u007fC\u009bD") << "ABCD";
    QTest::newRow("NUL in a numeric field")
        << "txtCAP" << shiftInsert << QString::fromUtf16(u"401\u000021", 6) << "40121";
    // Two emoji take four units; only the first fits in the field's two units.
    QTest::newRow("emoji kept whole")
        << "txtProvincia" << ctrlV << QString::fromUtf16(u"\U0001F600\U0001F600")
        << QString::fromUtf16(u"\U0001F600");
    QTest::newRow("emoji with no room left out")
        << "txtCodCli" << ctrlV << QString::fromUtf16(u"abcde\U0001F600") << "abcde";
    // The accented e takes two units (the letter and U+0301), so with 'A' it would need three; it
    // is left out whole rather than kept as a bare 'e'.
    QTest::newRow("letter keeps its accent")
        << "txtProvincia" << ctrlV << QString::fromUtf16(u"Ae\u0301") << "A";
    // Two letters plus a flag of four units come to exactly six, which txtCodCli keeps; with three
    // letters the flag would need seven and is left out.
    QTest::newRow("flag kept whole")
        << "txtCodCli" << ctrlV << QString::fromUtf16(u"ab\U0001F1EE\U0001F1F9")
        << QString::fromUtf16(u"ab\U0001F1EE\U0001F1F9");
    QTest::newRow("flag not split")
        << "txtCodCli" << menu << QString::fromUtf16(u"abc\U0001F1EE\U0001F1F9") << "abc";
    // One letter plus the eight-unit ZWJ family sequence exceeds the room, so only the letter
    // stays.
    QTest::newRow("family emoji not split")
        << "txtCodCli" << ctrlV
        << QString::fromUtf16(u"a\U0001F468\u200D\U0001F469\u200D\U0001F467") << "a";
    // Each of these characters outside the first plane takes two units; they have no case, so the
    // capitals rule of txtEstensione leaves them unchanged.
    QTest::newRow("characters beyond the first plane")
        << "txtEstensione" << ctrlV << QString::fromUtf16(u"\U0001D538\U0001D539 \U00020000")
        << QString::fromUtf16(u"\U0001D538\U0001D539 \U00020000");
    // RLM and LRM are format characters, not controls, so they must survive the paste.
    QTest::newRow("right-to-left marks stay")
        << "txtRagSociale" << ctrlV << QString::fromUtf16(u"\u200F\u05E9\u05DC\u05D5\u05DD\u200E")
        << QString::fromUtf16(u"\u200F\u05E9\u05DC\u05D5\u05DD\u200E");
    // The length of 5 keeps the lone high surrogate in the string; the field must drop it and keep
    // "abcd".
    QTest::newRow("half a surrogate pair dropped") << "txtEmail" << ctrlV
                                                   << QString::fromUtf16(
                                                          u"ab\xD800"
                                                          u"cd",
                                                          5)
                                                   << "abcd";
    // Of the 40 nines pasted, the field keeps 22.
    QTest::newRow("maximum length in a numeric field")
        << "txtTel" << menu << QString(40, u'9') << QString(22, u'9');
}

void PastedTextTest::pasteKeepsOneLineOfWholeCharacters() {
    QFETCH(QString, field);
    QFETCH(PastePath, path);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    fixture.window().GoToStep(Step::Customer);
    auto* box = fixture.Find<QLineEdit>(field);
    QVERIFY(box);

    QVERIFY(Paste(*box, clipboard, path));

    QCOMPARE(box->text(), text);
    // The cursor must end just after the pasted text.
    QCOMPARE(box->cursorPosition(), text.size());
}

// Each row is pasted into each field of kFieldNames.
void PastedTextTest::everyFieldTakesAnyPasteAsOneLine_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("lines") << QStringLiteral("riga uno\nriga due\r\nriga tre");
    // Length 9 keeps the leading NUL in the string.
    QTest::newRow("controls") << QString::fromUtf16(
        u"\u0000\u0001\t\u000b\u000c\u001f\u007f\u0085x", 9);
    // 260 UTF-16 units, so a cut at a field's maximum can fall between the two halves of an emoji.
    QTest::newRow("long emoji text") << QString::fromUtf16(u"\U0001F600").repeated(130);
    // One letter followed by five-unit ZWJ sequences puts the character ends at 1, 6, 11 and so
    // on, so a cut at a plain unit count rarely lands on one.
    QTest::newRow("emoji after one letter")
        << u"a" + QString::fromUtf16(u"\U0001F469\u200D\U0001F4BB").repeated(50);
    // Each character is a letter with two combining marks, three units long.
    QTest::newRow("accents") << QString::fromUtf16(u"e\u0301\u0302").repeated(70);
    // Mixes the RLO and PDF embedding controls and RLM, all format characters, with Hebrew
    // letters.
    QTest::newRow("right to left")
        << QString::fromUtf16(u"\u202E\u05D0\u05D1\u202C\u200F").repeated(40);
}

// All fields are pasted into on one fixture, each by Shift+Insert.
void PastedTextTest::everyFieldTakesAnyPasteAsOneLine() {
    QFETCH(QString, clipboard);
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    fixture.window().GoToStep(Step::Customer);

    for (const QString& name : kFieldNames) {
        auto* box = fixture.Find<QLineEdit>(name);
        QVERIFY(box);
        QVERIFY(Paste(*box, clipboard, PastePath::ShiftInsert));
        const QString text = box->text();
        QVERIFY2(text.size() <= box->maxLength(), qPrintable(name));
        const QString broken = BrokenCharacterIn(text);
        QVERIFY2(broken.isEmpty(), qPrintable(name + u": " + broken));
        // Filtering fields are only checked against their allowed sets.
        if (kFilteredFieldSets.contains(name)) {
            const QString& takes = kFilteredFieldSets.value(name);
            for (const QChar c : text) {
                QVERIFY2(takes.contains(c), qPrintable(name + u": " + text));
            }
            continue;
        }
        // As much of the joined lines as fits, up to where a character ends.
        const QString joined = OneLineOf(clipboard);
        // The fields that show capitals are compared with the joined text in upper case.
        const QString line = kCapitalFields.contains(name) ? joined.toUpper() : joined;
        // The field must hold a prefix of the expected line, so nothing was reordered or altered.
        QVERIFY2(line.startsWith(text), qPrintable(name + u": " + text));
        // The length must equal the last character end within maxLength, so nothing that fits was
        // dropped and no character was split. With the emoji text and a maximum of 40, that is 40;
        // with the letter followed by five-unit sequences it is 36.
        QCOMPARE(text.size(), LastCharacterEndWithin(line, box->maxLength()));
    }
}

// Pastes into a field that already holds text, where only the remaining room may be used.
void PastedTextTest::pasteFillsOnlyTheRoomLeft() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    fixture.window().GoToStep(Step::Customer);
    auto* company = fixture.Find<QLineEdit>("txtRagSociale");
    QVERIFY(company);
    QVERIFY(Paste(*company, QString(37, u'X'), PastePath::CtrlV));

    // Three units are left: the first emoji fits, the second would be cut in half.
    QVERIFY(Paste(*company, QString::fromUtf16(u"\U0001F600\U0001F600"), PastePath::CtrlV));
    // 37 units plus one two-unit emoji make 39.
    QCOMPARE(company->text(), QString(37, u'X') + QString::fromUtf16(u"\U0001F600"));

    // A selection is replaced, so its room counts.
    company->setSelection(0, 4);
    // Room is 40 - 39 + 4 = 5, since the four selected X go, so "ABCDE" is kept and "FG" is cut;
    // the field ends at 5 + 33 + 2 = 40 units.
    QVERIFY(Paste(*company, QStringLiteral("ABCDEFG"), PastePath::CtrlV));
    QCOMPARE(company->text(),
             QStringLiteral("ABCDE") + QString(33, u'X') + QString::fromUtf16(u"\U0001F600"));
    QVERIFY(company->text().size() <= company->maxLength());
}

// Each row gives the field, the clipboard, the text kept and whether the user must be told that
// the paste was cut.
void PastedTextTest::pasteCutIsTold_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("told");

    QTest::newRow("two-line address that fits") << "txtIndirizzo"
                                                << "VIA ROMA 1\n40121 BOLOGNA"
                                                << "VIA ROMA 1 40121 BOLOGNA" << false;
    const QString street = QString(100, u'A');
    // The expected text is 100 letters plus " 40121 BOLOGNA E PRO", 20 units, so the field keeps
    // 120.
    QTest::newRow("two-line address beyond the maximum")
        << "txtIndirizzo" << street + u"\r\n40121 BOLOGNA E PROVINCIA"
        << street + u" 40121 BOLOGNA E PRO" << true;
    // Cutting after the blank that replaced a break still counts as a cut and must be told.
    QTest::newRow("blank of a line break beyond the maximum") << "txtProvincia"
                                                              << "B\nO"
                                                              << "B " << true;
}

void PastedTextTest::pasteCutIsTold() {
    QFETCH(QString, field);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    QFETCH(bool, told);
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    fixture.window().GoToStep(Step::Customer);
    auto* box = fixture.Find<QLineEdit>(field);
    QVERIFY(box);
    // An OK is queued for the message a cut shows; in rows where nothing is cut it is not used.
    fixture.fakes().messages.QueueAnswer(Answer::Ok);

    QVERIFY(Paste(*box, clipboard, PastePath::CtrlV));
    // Lets the events posted by the paste run before the checks.
    QCoreApplication::processEvents();

    QCOMPARE(box->text(), text);
    const QStringList expected{kPasteCut};
    // Waits for the prompt; rows with no cut must show nothing at all.
    QTRY_COMPARE(fixture.fakes().messages.prompts(), told ? expected : QStringList());
    // The user is back in the field, to see what it holds.
    QTRY_COMPARE(QApplication::focusWidget(), box);
}

void PastedTextTest::directPasteDropsHalfACharacter() {
    // Qt's own paste cuts at the maximum length wherever it falls; what it leaves of a
    // surrogate pair does not stay in the field.
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    fixture.window().GoToStep(Step::Customer);
    auto* province = fixture.Find<QLineEdit>("txtProvincia");
    QVERIFY(province);
    province->setFocus(Qt::OtherFocusReason);
    // The field keeps two units, so a cut at its maximum falls between the emoji's two surrogates,
    // after "A" and the high half.
    QGuiApplication::clipboard()->setText(QString::fromUtf16(u"A\U0001F600"));

    // Calls QLineEdit::paste directly, without a key or the context menu.
    province->paste();

    QCOMPARE(province->text(), QStringLiteral("A"));
}

void PastedTextTest::pastedValuesReachTheUrlWholeAndEscaped() {
    // Overrides valid customer values with text full of characters that have a meaning in a URL,
    // and with a tab, a NUL and a CR LF.
    const FieldValues values =
        With(ValidCustomerValues(),
             {{"txtRagSociale", QString::fromUtf16(u"A&B=C #1 \u200F\U0001F600 50% \"x\" <y>")},
              {"txtCodCli", "a/b:c"},
              {"txtEstensione", QString::fromUtf16(u"Mario\tRossi\u0000?", 13)},
              {"txtIndirizzo", "Via dell'Orso 3&RAGSOCIALE=X\r\nsecond line"},
              {"txtCitta", "%26%3d+"},
              {"txtEmail", "a&b=c#d%e+f/g?h@x.it"}});
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    const Walk walk = ReachSummary(fixture.window(), Way::OnLine, values);
    QVERIFY2(walk, qPrintable(walk.failure));
    // Indexes below are positions in FieldTexts; only the first, third and fourth are compared.
    const QStringList fields = FieldTexts(fixture.window().Customer().Data());
    // Pasted letters become capitals in the fields that show capitals, as typed ones do.
    QCOMPARE(fields.at(0), QString::fromUtf16(u"A&B=C #1 \u200F\U0001F600 50% \"X\" <Y>"));
    QCOMPARE(fields.at(2), QStringLiteral("MARIO ROSSI?"));
    QCOMPARE(fields.at(3), QStringLiteral("VIA DELL'ORSO 3&RAGSOCIALE=X SECOND LINE"));

    // No is queued for the question Complete asks after opening the page.
    fixture.fakes().messages.QueueAnswer(Answer::No);
    PressComplete(fixture.window());
    // The fake browser records each URL it is asked to open; exactly one is expected.
    QCOMPARE(fixture.fakes().browser.launchedUrls.size(), 1);
    const QString url = fixture.fakes().browser.launchedUrls.front();

    // No control character or DEL may reach the launched URL.
    for (const QChar c : url) {
        QVERIFY2(c.unicode() >= 0x20 && c.unicode() != 0x7F, qPrintable(url));
    }
    // No value adds or changes a parameter: the script receives its own, in its order, and
    // each value decodes to the field's text exactly.
    const QList<std::pair<QString, QString>> parameters = ScriptParameters(url);
    // C0 and AC0 come first and carry no field value, so values are compared from the third key
    // on.
    const QStringList keys{"C0",       "AC0",       "RAGSOCIALE", "ESTENSIONE", "COD_INTERL",
                           "E_MAIL",   "INDIRIZZO", "CAP",        "CITTA",      "PROVINCIA",
                           "TELEFONO", "FAX",       "PI"};
    QCOMPARE(parameters.size(), keys.size());
    const CustomerData customer = fixture.window().Customer().Data();
    // The values follow the URL's order, which differs from the fields': estensione comes before
    // codCli and email before indirizzo.
    const QStringList expected{customer.ragSociale, customer.estensione, customer.codCli,
                               customer.email,      customer.indirizzo,  customer.cap,
                               customer.citta,      customer.provincia,  customer.tel,
                               customer.fax,        customer.piva};
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QCOMPARE(parameters.at(i).first, keys.at(i));
        if (i >= 2) {
            QCOMPARE(parameters.at(i).second, expected.at(i - 2));
        }
    }
    // The exact escapes, including the lower-case hex in "%3a", are checked as they stand.
    QVERIFY(url.contains(u"&COD_INTERL=a%2Fb%3ac&"));
    // txtCitta shows capitals, so "%26%3d+" is held as "%26%3D+"; each '%' becomes "%25" and '+'
    // becomes "%2B", giving "%2526%253D%2B".
    QVERIFY(url.contains(u"&CITTA=%2526%253D%2B&"));
}

void PastedTextTest::pastedMarkupPrintsAsText() {
    // Reads the printed card with pdftotext; the test is skipped when it is not on the PATH.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QSKIP("pdftotext (poppler-utils) is needed to read the printed card");
    }
    const FieldValues values =
        With(ValidCustomerValues(), {{"txtRagSociale", "<B>ROSSI</B> &AMP; FIGLI"},
                                     {"txtEstensione", "&MARIO <I>ROSSI"},
                                     {"txtIndirizzo", "VIA <A HREF=\"X\">ROMA</A> 1"}});
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    const Walk walk = ReachSummary(fixture.window(), Way::Fax, values);
    QVERIFY2(walk, qPrintable(walk.failure));
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    // The fake printer writes the card as a PDF in the temporary directory.
    fixture.fakes().printers.pdfOutputPath = directory.filePath(QStringLiteral("card.pdf"));
    fixture.fakes().messages.QueueAnswer(Answer::No);

    PressComplete(fixture.window());

    QCOMPARE(fixture.fakes().printers.printedPages, 1);
    QProcess pdftotext;
    // "-layout" keeps the card's arrangement, and "-" sends the text to standard output.
    pdftotext.start(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-layout"), fixture.fakes().printers.pdfOutputPath, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(30000));
    // simplified collapses the spacing from the layout, so only the literal markup has to match;
    // tags or entities taken as markup would not appear as typed.
    const QString card = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    for (const QString& text :
         {QStringLiteral("<B>ROSSI</B> &AMP; FIGLI"), QStringLiteral("&MARIO <I>ROSSI"),
          QStringLiteral("VIA <A HREF=\"X\">ROMA</A> 1")}) {
        QVERIFY2(card.contains(text), qPrintable(text + u" not in: " + card));
    }
}

QTEST_MAIN(PastedTextTest)
#include "test_pasted_text.moc"

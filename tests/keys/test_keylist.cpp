/*
 * Qt Test cases drive the key page through KeyPageDriver and check both the key model returned by
 * keys() and the row widgets that show it. Keys arrive either through the page (number box,
 * product combo and add button, via AddThroughPage) or straight through the list's AddKey and
 * RemoveKey calls. Selection is toggled by clicking a row's select image or by keys on a focused
 * row, and deletion asks a question whose answer is queued on the driver's message fake before the
 * triggering click. Each test builds its own driver, so tests share no page state. Each *_data
 * slot fills the columns that its paired test reads back with QFETCH in the same order.
 */
#include "support/KeyPageDriver.h"
#include "support/MessageTexts.h"

#include "rules/Catalogue.h"
#include "rules/KeyRules.h"
#include "rules/Palette.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>

#include <algorithm>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// Gives a product code's position in ProductCodeList, which the tests use as the combo index;
// QStringList::indexOf yields -1 for an unknown code, so callers that need a real entry check for
// >= 0.
int ComboIndexOf(const QString& code) {
    return static_cast<int>(ProductCodeList().indexOf(code));
}

// Collects the number label text of every row the model counts, in row order. A missing label
// becomes "?", so an absent widget shows as a list mismatch in QCOMPARE instead of a null
// dereference.
QStringList ShownNumbers(const KeyPageDriver& driver) {
    QStringList numbers;
    for (int i = 0; i < driver.keys().CountKeys(); ++i) {
        numbers << (driver.numberLabel(i) ? driver.numberLabel(i)->text() : QStringLiteral("?"));
    }
    return numbers;
}

}  // namespace

// Each private slot is one test case; QTest runs a slot ending in _data first and repeats its
// partner once per data row.
class KeyListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addedKeyShowsItsEntry();
    void duplicates_data();
    void duplicates();
    void addKeyTakesSixDigitsOnly_data();
    void addKeyTakesSixDigitsOnly();
    void pastedTextThatIsNoKeyNumberIsRefused();
    void firstTenKeysAreSelectedTheEleventhIsNot();
    void nextFollowsTheSelection();
    void deleting_data();
    void deleting();
    void answeringNoKeepsTheList();
    void keysOnAFocusedRow();
    void clickingTheTextsFocusesTheRowWithoutToggling();
    void overflowingRowsScrollIntoView();
    void addedKeyIsAlwaysInView();
    void removalThatFitsAgainScrollsBackToTheTop();
    void removeKeyOutsideTheListChangesNothing();
    void hundredsOfKeysComeAndGo();
    void titlesKeepTheirFitWhenRowsMoveUp();
};

// Adds one key whose product has a title and one whose product has none, then checks the model
// entries and the layout of both rows.
void KeyListTest::addedKeyShowsItsEntry() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    const int withTitle = ComboIndexOf(QStringLiteral("FISCO24CD"));
    const int withoutTitle = ComboIndexOf(QStringLiteral("DEMO1CD"));
    // Guards against a catalogue without these codes, so -1 never reaches AddThroughPage as a
    // combo index.
    QVERIFY(withTitle >= 0 && withoutTitle >= 0);

    driver.AddThroughPage(withTitle, QStringLiteral("123456"));
    driver.AddThroughPage(withoutTitle, QStringLiteral("000777"));
    QCOMPARE(driver.keys().CountKeys(), 2);

    const std::vector<KeyEntry> rows = driver.keys().Entries();
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0].number, QStringLiteral("123456"));
    QCOMPARE(rows[0].title, QStringLiteral("Guida pratica al fisco · Edizione 2024"));
    // Below the ten-key limit a new key starts selected.
    QVERIFY(rows[0].selected);
    // The identifier is "MA-" followed by the six digits, so "123456" gives "MA-123456".
    QCOMPARE(rows[0].Identifier(), QStringLiteral("MA-123456"));
    QCOMPARE(rows[0].productCode, QStringLiteral("FISCO24CD"));
    QCOMPARE(rows[1].Identifier(), QStringLiteral("MA-000777"));
    QCOMPARE(rows[1].productCode, QStringLiteral("DEMO1CD"));
    QVERIFY(rows[1].title.isEmpty());

    for (int i = 0; i < 2; ++i) {
        PictureBox* row = driver.row(i);
        QLabel* title = driver.titleLabel(i);
        QLabel* number = driver.numberLabel(i);
        ImageButton* select = driver.selectImage(i);
        ImageButton* remove = driver.deleteImage(i);
        QVERIFY(row && title && number && select && remove);
        QVERIFY(row->isVisible() && title->isVisible() && number->isVisible());
        QVERIFY(select->isVisible() && remove->isVisible());
        QCOMPARE(row->focusPolicy(), Qt::ClickFocus);
        // Rows are stacked 24 pixels apart across the full list width: row 0 at y 0, row 1 at y
        // 24.
        QCOMPARE(row->geometry(), QRect(0, 24 * i, driver.listArea()->width(), 24));
        QCOMPARE(row->Background(), RowBackground(i));
        QCOMPARE(select->Picture(), QString::fromLatin1(picture::kStepDone));
        // The delete image stands on the right edge, the title wraps up to it.
        QCOMPARE(remove->geometry(), QRect(row->width() - 24, 0, 24, 24));
        // The title fills the width up to the delete image, so its right edge meets the image's
        // left edge.
        QCOMPARE(title->x() + title->width(), remove->x());
        QVERIFY(title->wordWrap());
        // Requires the title to be vertically centred in the 24-pixel row to within a pixel: y*2 +
        // height must be 24, e.g. a 14-pixel label sits at y 5.
        QVERIFY(qAbs(title->y() * 2 + title->height() - 24) <= 1);
        // Neither row has focus yet, so neither shows the bold look.
        QVERIFY(!number->font().bold() && !title->font().bold());
    }
    QCOMPARE(driver.listArea()->Background(), palette::kLightGrey);
}

// The rows column is the key count expected after the second add; 1 means the second key was
// refused as a duplicate.
void KeyListTest::duplicates_data() {
    QTest::addColumn<QString>("firstCode");
    QTest::addColumn<QString>("secondCode");
    QTest::addColumn<QString>("secondNumber");
    QTest::addColumn<int>("rows");

    QTest::newRow("same number, same title") << "IVACD"
                                             << "IVACD"
                                             << "123456" << 1;
    // Rows that differ only in product code are kept, even where the titles match, so a refusal
    // needs both the trimmed number and the code to match.
    QTest::newRow("same number, other title") << "IVACD"
                                              << "PREVCD"
                                              << "123456" << 2;
    QTest::newRow("same number, same title under two codes") << "PROCCIVCD"
                                                             << "PROCCIV2CD"
                                                             << "123456" << 2;
    QTest::newRow("same title, other number") << "IVACD"
                                              << "IVACD"
                                              << "654321" << 2;
    // Surrounding blanks are trimmed before the comparison, so " 123456" matches the first key.
    QTest::newRow("same number with blanks around") << "IVACD"
                                                    << "IVACD"
                                                    << " 123456" << 1;
}

void KeyListTest::duplicates() {
    QFETCH(QString, firstCode);
    QFETCH(QString, secondCode);
    QFETCH(QString, secondNumber);
    QFETCH(int, rows);

    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(driver.numberBox() && driver.titles());
    // The first key is always 123456 under firstCode; only the second key varies.
    driver.AddThroughPage(ComboIndexOf(firstCode), QStringLiteral("123456"));
    QCOMPARE(driver.keys().CountKeys(), 1);

    // The box refuses the blank, so a number with blanks around can only come from the list's
    // callers.
    const bool typed = secondNumber.trimmed() == secondNumber;
    // A blank-free number goes through the page; otherwise AddKey is called directly and must
    // return true exactly when a second row is expected.
    if (typed) {
        driver.AddThroughPage(ComboIndexOf(secondCode), secondNumber);
    } else {
        QCOMPARE(driver.keys().AddKey(secondNumber, secondCode), rows == 2);
    }
    QCOMPARE(driver.keys().CountKeys(), rows);
    // A duplicate is refused silently: no message box is shown in any case.
    QVERIFY(driver.messages().shown().empty());
    if (rows == 1 && typed) {
        // A refused key leaves the entry fields as they were.
        QCOMPARE(driver.numberBox()->text(), secondNumber);
        QCOMPARE(driver.titles()->currentIndex(), ComboIndexOf(secondCode));
    }
    if (rows == 2) {
        // The new key is appended as the second entry, with the number trimmed in both the
        // identifier and the row label.
        const KeyEntry& second = driver.keys().Entries().at(1);
        QCOMPARE(second.Identifier(), QStringLiteral("MA-") + secondNumber.trimmed());
        QCOMPARE(second.productCode, secondCode);
        QCOMPARE(driver.numberLabel(1)->text(), secondNumber.trimmed());
        // A key that was accepted through the page clears the number box.
        QVERIFY(driver.numberBox()->text().isEmpty());
    }
}

// The number column holds the trimmed number that should be stored; an empty value means AddKey
// must refuse the text.
void KeyListTest::addKeyTakesSixDigitsOnly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("number");  // empty: refused

    QTest::newRow("six digits") << "123456"
                                << "123456";
    QTest::newRow("blanks around") << "  123456  "
                                   << "123456";
    QTest::newRow("five digits") << "12345"
                                 << "";
    QTest::newRow("seven digits") << "1234567"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("letters") << "12ab56"
                             << "";
    // Besides the length, non-digit characters such as '&' and '=' must also be refused.
    QTest::newRow("query characters") << "1&X=2z"
                                      << "";
}

void KeyListTest::addKeyTakesSixDigitsOnly() {
    QFETCH(QString, text);
    QFETCH(QString, number);

    KeyPageDriver driver;
    QVERIFY(driver.Open());
    // AddKey's result tells whether an entry was added, which must match whether a number is
    // expected.
    QCOMPARE(driver.keys().AddKey(text, QStringLiteral("IVACD")), !number.isEmpty());
    QCOMPARE(driver.keys().CountKeys(), number.isEmpty() ? 0 : 1);
    if (!number.isEmpty()) {
        const KeyEntry& entry = driver.keys().Entries().front();
        QCOMPARE(entry.Identifier(), QStringLiteral("MA-%1").arg(number));
        QCOMPARE(entry.productCode, QStringLiteral("IVACD"));
    }
}

// Pastes text that is no key number into the box, then presses add; the list must stay empty.
void KeyListTest::pastedTextThatIsNoKeyNumberIsRefused() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QLineEdit* box = driver.numberBox();
    QVERIFY(box && driver.addButton() && driver.titles());

    QGuiApplication::clipboard()->setText(QStringLiteral("1&X=2z"));
    QTest::mouseClick(box, Qt::LeftButton);
    // Ctrl+V after a click into the box pastes the clipboard text set above.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // The paste must arrive: an empty box here is the failure this test looks for.
    QCOMPARE(box->text(), QStringLiteral("1&X=2z"));
    // Picks a product, so the only reason to refuse is the number itself.
    driver.titles()->setCurrentIndex(0);
    QTest::mouseClick(driver.addButton(), Qt::LeftButton);
    QCOMPARE(driver.keys().CountKeys(), 0);
    // The refused text stays in the box instead of being cleared as it is after an accepted add.
    QCOMPARE(box->text(), QStringLiteral("1&X=2z"));
}

// Ten keys are selected automatically; the eleventh is added unselected and cannot be selected
// until another key is let go.
void KeyListTest::firstTenKeysAreSelectedTheEleventhIsNot() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    for (int i = 0; i < 11; ++i) {
        // Pads i to two digits, giving numbers 100000 to 100010 (i = 3 gives "100003"), each under
        // a different product.
        driver.AddThroughPage(i, QStringLiteral("1000%1").arg(i, 2, 10, QChar(u'0')));
    }
    QCOMPARE(driver.keys().CountKeys(), 11);
    QCOMPARE(driver.keys().CountSelectedKeys(), 10);
    for (int i = 0; i < 11; ++i) {
        QVERIFY(driver.selectImage(i));
        QCOMPARE(driver.selectImage(i)->Picture(),
                 QString::fromLatin1(i < 10 ? picture::kStepDone : picture::kStepTodo));
    }
    QVERIFY(driver.messages().shown().empty());

    // Selecting an eleventh key shows one information message and leaves the key unselected.
    QTest::mouseClick(driver.selectImage(10), Qt::LeftButton);
    QCOMPARE(driver.messages().prompts(), QStringList{kSelectionLimit});
    QCOMPARE(driver.messages().shown().front().style, (Buttons::Ok | Icon::Information));
    QCOMPARE(driver.messages().shown().front().title, kTitle);
    QCOMPARE(driver.selectImage(10)->Picture(), QString::fromLatin1(picture::kStepTodo));
    QCOMPARE(driver.keys().CountSelectedKeys(), 10);
    // The refused click still moves the focus to the clicked row.
    QCOMPARE(KeyPageDriver::focused(), driver.row(10));
    // Next stays visible, as ten keys are still selected.
    QVERIFY(driver.next()->isVisible());

    // With one key let go, the eleventh can be taken.
    QTest::mouseClick(driver.selectImage(3), Qt::LeftButton);
    // After row 3 is deselected, nine keys are selected, so this click succeeds without a message
    // and the count is back at ten.
    QTest::mouseClick(driver.selectImage(10), Qt::LeftButton);
    QCOMPARE(driver.messages().shown().size(), size_t(1));
    QCOMPARE(driver.selectImage(10)->Picture(), QString::fromLatin1(picture::kStepDone));
    QCOMPARE(driver.keys().CountSelectedKeys(), 10);
}

// The Next button is shown only while at least one key is selected.
void KeyListTest::nextFollowsTheSelection() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(driver.next());
    driver.AddThroughPage(0, QStringLiteral("111111"));
    QVERIFY(driver.next()->isVisible());
    QVERIFY(driver.selectImage(0));

    QTest::mouseClick(driver.selectImage(0), Qt::LeftButton);
    QCOMPARE(driver.keys().CountSelectedKeys(), 0);
    QVERIFY(driver.next()->isHidden());
    // Clicking a select image also focuses its row.
    QCOMPARE(KeyPageDriver::focused(), driver.row(0));

    QTest::mouseClick(driver.selectImage(0), Qt::LeftButton);
    QCOMPARE(driver.keys().CountSelectedKeys(), 1);
    QVERIFY(driver.next()->isVisible());

    driver.AddThroughPage(1, QStringLiteral("222222"));
    QTest::mouseClick(driver.selectImage(0), Qt::LeftButton);
    // With two keys, deselecting one still leaves a selection, so Next stays visible.
    QVERIFY(driver.next()->isVisible());
    QTest::mouseClick(driver.selectImage(1), Qt::LeftButton);
    QVERIFY(driver.next()->isHidden());
    QTest::mouseClick(driver.selectImage(1), Qt::LeftButton);
    QVERIFY(driver.next()->isVisible());
    QVERIFY(driver.messages().shown().empty());
}

// Each row gives the key count, the index deleted, the numbers and selection flags left, and the
// row expected to have focus.
void KeyListTest::deleting_data() {
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QList<bool>>("selected");
    QTest::addColumn<int>("focusedRow");  // -1: the number box

    // The last key is deselected before the deletion, so its selection can be followed.
    QTest::newRow("only key") << 1 << 0 << QStringList{} << QList<bool>{} << -1;
    // Deleting the last row passes the focus to the row above it.
    QTest::newRow("last row") << 3 << 2 << QStringList{"100001", "100002"}
                              << QList<bool>{true, true} << 1;
    QTest::newRow("middle row") << 3 << 1 << QStringList{"100001", "100003"}
                                << QList<bool>{true, false} << 1;
    QTest::newRow("first of two") << 2 << 0 << QStringList{"100002"} << QList<bool>{false} << 0;
    // Deleting from the middle leaves the focus at the same index, which now shows the next key,
    // 100004.
    QTest::newRow("middle of five") << 5 << 2 << QStringList{"100001", "100002", "100004", "100005"}
                                    << QList<bool>{true, true, true, false} << 2;
}

void KeyListTest::deleting() {
    QFETCH(int, keys);
    QFETCH(int, deleted);
    QFETCH(QStringList, numbers);
    QFETCH(QList<bool>, selected);
    QFETCH(int, focusedRow);

    KeyPageDriver driver;
    QVERIFY(driver.Open());
    // AddKeys(n) adds keys numbered from 100001 upward, which the expected numbers rely on.
    QVERIFY(driver.AddKeys(keys));
    if (keys > 1) {
        QTest::mouseClick(driver.selectImage(keys - 1), Qt::LeftButton);
    }
    // A guarded pointer to the current last row turns null once that widget is destroyed, so the
    // test can see that the row was removed.
    QPointer<PictureBox> lastRow = driver.row(keys - 1);
    QVERIFY(driver.deleteImage(deleted));

    // The answer must be queued before the click, because the question is answered while the click
    // is being handled.
    driver.messages().QueueAnswer(Answer::Yes);
    QTest::mouseClick(driver.deleteImage(deleted), Qt::LeftButton);
    QCOMPARE(driver.messages().prompts(), QStringList{kDeleteQuestion});
    QCOMPARE(driver.messages().shown().front().style, MessageStyle(Buttons::YesNo));

    QCOMPARE(driver.keys().CountKeys(), static_cast<int>(numbers.size()));
    QCOMPARE(ShownNumbers(driver), numbers);
    QCOMPARE(driver.keys().CountSelectedKeys(), static_cast<int>(selected.count(true)));
    // Next is visible exactly when some remaining key is selected.
    QCOMPARE(driver.next()->isVisible(), selected.contains(true));
    for (int i = 0; i < numbers.size(); ++i) {
        QCOMPARE(driver.row(i)->Background(), RowBackground(i));
        QCOMPARE(driver.keys().Entries()[static_cast<size_t>(i)].selected, selected.at(i));
        QCOMPARE(driver.selectImage(i)->Picture(),
                 QString::fromLatin1(selected.at(i) ? picture::kStepDone : picture::kStepTodo));
        // Remaining rows close up, so row i sits at 24*i with no gap where the deleted row was.
        QCOMPARE(driver.row(i)->y(), 24 * i);
    }
    // The list area's background follows the new row count; with one key deleted, max(1, keys - 1)
    // keeps the count at 1 because a single hidden row stays behind.
    QCOMPARE(driver.listArea()->Background(), ListAreaBackground(std::max(1, keys - 1)));
    // No row widget remains at the old last index; for the only-key case that is index 1, since
    // row 0 survives hidden.
    QVERIFY(!driver.row(std::max(1, keys - 1)));

    if (focusedRow < 0) {
        // Emptying the list keeps row 0 but hides and blanks it, and the focus goes back to the
        // number box.
        QVERIFY(driver.row(0) && driver.row(0)->isHidden());
        QVERIFY(driver.keys().Entries().empty());
        QVERIFY(driver.numberLabel(0)->text().isEmpty());
        QVERIFY(driver.titleLabel(0)->text().isEmpty());
        QVERIFY(driver.selectImage(0)->Picture().isEmpty());
        QCOMPARE(KeyPageDriver::focused(), driver.numberBox());
    } else {
        QCOMPARE(KeyPageDriver::focused(), driver.row(focusedRow));
        // The focused row shows its number in bold.
        QVERIFY(driver.numberLabel(focusedRow)->font().bold());
        // The removed row's widgets are gone once the click has been handled.
        QTRY_VERIFY(lastRow.isNull());
    }
}

// Answering No to the delete question leaves keys, selection and focus unchanged.
void KeyListTest::answeringNoKeepsTheList() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(driver.AddKeys(3));
    QVERIFY(driver.deleteImage(1));
    // While the question is open, the row to delete is the focused one.
    QWidget* focusedWhileAsking = nullptr;
    // The callback runs when the question is shown, recording which widget had the focus at that
    // moment.
    driver.messages().onShow = [&](const ShownMessage&) {
        focusedWhileAsking = KeyPageDriver::focused();
    };

    driver.messages().QueueAnswer(Answer::No);
    QTest::mouseClick(driver.deleteImage(1), Qt::LeftButton);
    QCOMPARE(driver.messages().prompts(), QStringList{kDeleteQuestion});
    QCOMPARE(focusedWhileAsking, driver.row(1));
    QCOMPARE(driver.keys().CountKeys(), 3);
    QCOMPARE(ShownNumbers(driver), (QStringList{"100001", "100002", "100003"}));
    QCOMPARE(driver.keys().CountSelectedKeys(), 3);
    QCOMPARE(KeyPageDriver::focused(), driver.row(1));
}

// On a focused row, Space, Return and Enter toggle the selection, while Cancel and Delete ask the
// delete question.
void KeyListTest::keysOnAFocusedRow() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(driver.AddKeys(3));
    PictureBox* row = driver.row(1);
    QVERIFY(row);
    row->setFocus(Qt::OtherFocusReason);

    // Space deselects row 1, leaving two of three keys selected; Return reselects it and Enter
    // deselects it again.
    QTest::keyClick(row, Qt::Key_Space);
    QCOMPARE(driver.keys().CountSelectedKeys(), 2);
    QTest::keyClick(row, Qt::Key_Return);
    QCOMPARE(driver.keys().CountSelectedKeys(), 3);
    QTest::keyClick(row, Qt::Key_Enter);
    QCOMPARE(driver.keys().CountSelectedKeys(), 2);
    QVERIFY(!driver.keys().Entries()[1].selected);

    driver.messages().QueueAnswer(Answer::No);
    // Key_Cancel is sent as a raw key event with no text; it raises the same delete question as
    // Delete.
    QTest::sendKeyEvent(QTest::Click, row, Qt::Key_Cancel, QString(), Qt::NoModifier);
    QCOMPARE(driver.messages().prompts(), QStringList{kDeleteQuestion});
    QCOMPARE(driver.keys().CountKeys(), 3);

    // Backspace is no delete key.
    QTest::keyClick(row, Qt::Key_Backspace);
    // Still one shown message: Backspace asked nothing.
    QCOMPARE(driver.messages().shown().size(), size_t(1));

    driver.messages().QueueAnswer(Answer::Yes);
    QTest::keyClick(row, Qt::Key_Delete);
    QCOMPARE(driver.messages().shown().size(), size_t(2));
    QCOMPARE(ShownNumbers(driver), (QStringList{"100001", "100003"}));
    // After the delete, the focus stays at index 1, which now holds 100003.
    QCOMPARE(KeyPageDriver::focused(), driver.row(1));

    // Deleting the last row from the keyboard hands the focus to the row above.
    driver.messages().QueueAnswer(Answer::Yes);
    QTest::keyClick(driver.row(1), Qt::Key_Delete);
    QCOMPARE(ShownNumbers(driver), QStringList{"100001"});
    QCOMPARE(KeyPageDriver::focused(), driver.row(0));
}

// Clicking a row's labels focuses the row and makes it bold without toggling its selection.
void KeyListTest::clickingTheTextsFocusesTheRowWithoutToggling() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(driver.AddKeys(3));
    QVERIFY(driver.titleLabel(1) && driver.numberLabel(2));

    QTest::mouseClick(driver.titleLabel(1), Qt::LeftButton);
    QCOMPARE(KeyPageDriver::focused(), driver.row(1));
    // While a row has focus, the list area's tag holds that row's index as text.
    QCOMPARE(TagOf(driver.listArea()), QStringLiteral("1"));
    QVERIFY(driver.numberLabel(1)->font().bold());
    QVERIFY(driver.titleLabel(1)->font().bold());
    QVERIFY(!driver.numberLabel(0)->font().bold());
    QCOMPARE(driver.keys().CountSelectedKeys(), 3);

    QTest::mouseClick(driver.numberLabel(2), Qt::LeftButton);
    QCOMPARE(KeyPageDriver::focused(), driver.row(2));
    QVERIFY(driver.numberLabel(2)->font().bold());
    // Focus moving to another row takes the bold look from the row it left.
    QVERIFY(!driver.numberLabel(1)->font().bold());
    QVERIFY(!driver.titleLabel(1)->font().bold());
    QCOMPARE(driver.keys().CountSelectedKeys(), 3);

    // Leaving the list takes the bold look away.
    driver.numberBox()->setFocus(Qt::OtherFocusReason);
    // The bold look goes once the focus leaves the list, here for the number box.
    QVERIFY(!driver.numberLabel(2)->font().bold());
}

// Eight rows fit in the list area; from the ninth on, a scroll bar appears and keys or focus
// changes keep the focused row in view.
void KeyListTest::overflowingRowsScrollIntoView() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(driver.AddKeys(8));
    QScrollBar* bar = driver.scrollBar();
    PictureBox* list = driver.listArea();
    QVERIFY(bar && list && driver.page());
    const int pageWidth = driver.page()->width();
    // With eight rows the list area is 8 * 24 = 192 pixels high, and no scroll bar is needed.
    QCOMPARE(list->height(), 8 * 24);
    QVERIFY(bar->isHidden());

    // AddKeys(1, 100009) adds one more key numbered from 100009 on.
    QVERIFY(driver.AddKeys(1, 100009));
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->geometry(),
             QRect(pageWidth - bar->width(), list->y(), bar->width(), list->height()));
    // The scroll bar takes its width from the list's right side, so the list ends where the bar
    // begins.
    QCOMPARE(list->width(), bar->x());
    QCOMPARE(bar->minimum(), 0);
    // The maximum is the number of rows that do not fit: 9 - 8 = 1.
    QCOMPARE(bar->maximum(), 1);
    // The row just added shows in the last visible position.
    QCOMPARE(bar->value(), 1);
    // Scrolling by one shifts every row up 24 pixels, so row 8 sits at 168 and row 0 at -24, just
    // above the area.
    QCOMPARE(driver.row(8)->y(), 7 * 24);
    QCOMPARE(driver.row(0)->y(), -24);
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(driver.row(i)->width(), list->width());
        // Delete images and titles follow the narrowed list width.
        QCOMPARE(driver.deleteImage(i)->x() + 24, list->width());
        QCOMPARE(driver.titleLabel(i)->x() + driver.titleLabel(i)->width(),
                 driver.deleteImage(i)->x());
    }
    bar->setValue(0);
    // At value 0, row 8 lies just below the visible area, at y 192.
    QCOMPARE(driver.row(8)->y(), list->height());

    // Down from the last visible row brings row 8 to the last visible position.
    QTest::mouseClick(driver.numberLabel(7), Qt::LeftButton);
    QCOMPARE(KeyPageDriver::focused(), driver.row(7));
    QCOMPARE(bar->value(), 0);
    // Down moves the focus to row 8 and scrolls by one row to show it.
    QTest::keyClick(driver.row(7), Qt::Key_Down);
    QCOMPARE(KeyPageDriver::focused(), driver.row(8));
    QCOMPARE(bar->value(), 1);
    QCOMPARE(driver.row(8)->y(), 7 * 24);
    QCOMPARE(driver.row(0)->y(), -24);

    // Down on the last row changes neither the focus nor the scroll value.
    QTest::keyClick(driver.row(8), Qt::Key_Down);
    QCOMPARE(KeyPageDriver::focused(), driver.row(8));
    QCOMPARE(bar->value(), 1);

    QTest::keyClick(driver.row(8), Qt::Key_Home);
    QCOMPARE(KeyPageDriver::focused(), driver.row(0));
    QCOMPARE(bar->value(), 0);
    QCOMPARE(driver.row(0)->y(), 0);
    // Up on the first row likewise changes nothing.
    QTest::keyClick(driver.row(0), Qt::Key_Up);
    QCOMPARE(KeyPageDriver::focused(), driver.row(0));
    QCOMPARE(bar->value(), 0);

    // A longer list: End scrolls the last row into the last visible position.
    QVERIFY(driver.AddKeys(3, 100010));
    // Twelve rows with eight visible give a maximum of 12 - 8 = 4.
    QCOMPARE(bar->maximum(), 4);
    bar->setValue(0);
    QTest::keyClick(driver.row(0), Qt::Key_End);
    QCOMPARE(KeyPageDriver::focused(), driver.row(11));
    QCOMPARE(bar->value(), 4);
    QCOMPARE(driver.row(11)->y(), 7 * 24);
    // Row 10 is already visible at y 144, so moving up to it does not scroll.
    QTest::keyClick(driver.row(11), Qt::Key_Up);
    QCOMPARE(bar->value(), 4);
    QCOMPARE(KeyPageDriver::focused(), driver.row(10));

    // Moving the scroll bar moves the rows; the focus stays where it was.
    bar->setValue(2);
    // At value 2 every row is offset by -48, so row 0 sits at -48 and row 10 at 192, below the
    // visible area.
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(driver.row(i)->y(), (i - 2) * 24);
    }
    QCOMPARE(KeyPageDriver::focused(), driver.row(10));
    // Focusing a row above the visible ones brings it to the top.
    QTest::keyClick(driver.row(10), Qt::Key_Home);
    // The jump to row 0 takes the value back to 0.
    QCOMPARE(bar->value(), 0);
}

// Each key added through the page is seen at once, wherever the list was scrolled to: the row
// that holds it lies whole inside the list area.
void KeyListTest::addedKeyIsAlwaysInView() {
    // Adds fourteen keys, sometimes after scrolling back to the top, and checks that each new row
    // lies fully inside the list area.
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QScrollBar* bar = driver.scrollBar();
    PictureBox* list = driver.listArea();
    QVERIFY(bar && list);
    // A row is in view when it exists, is visible and its whole rectangle lies inside the list
    // area's rectangle.
    const auto inView = [&](int i) {
        const PictureBox* row = driver.row(i);
        return row && row->isVisible() && list->rect().contains(row->geometry());
    };
    for (int i = 0; i < 14; ++i) {
        // The user has scrolled back to the first keys before adding the next one.
        if (i % 3 == 2) {
            bar->setValue(0);
        }
        const QString number = QString::number(200001 + i);
        // Products cycle through combo indexes 0 to 4 while the numbers stay distinct, so no add
        // is refused.
        driver.AddThroughPage(i % 5, number);
        QCOMPARE(driver.keys().CountKeys(), i + 1);
        QCOMPARE(driver.numberLabel(i)->text(), number);
        QVERIFY2(inView(i), qPrintable(QString::number(i)));
        // From the ninth key on, the bar scrolls so the new row is the last visible one: the tenth
        // key (i = 9) gives value 2 and sits at y 168.
        QCOMPARE(bar->value(), std::max(0, i - 7));
        // Scrolling moves rows by whole row heights, so every row's y stays a multiple of 24.
        QCOMPARE(driver.row(i)->y() % 24, 0);
        // After an add through the page the focus stays in the number box, ready for the next
        // number.
        QCOMPARE(KeyPageDriver::focused(), driver.numberBox());
    }
    // The eleventh and later keys are added unselected, and shown all the same; a key refused
    // as a duplicate scrolls nothing.
    QVERIFY(!driver.keys().Entries().back().selected);
    bar->setValue(0);
    // Number 200001 under combo index 0 repeats the first key, so it is refused.
    driver.AddThroughPage(0, QStringLiteral("200001"));
    QCOMPARE(driver.keys().CountKeys(), 14);
    QCOMPARE(bar->value(), 0);
}

// Deleting the ninth key lets the rest fit again, so the scroll bar is hidden, reset to 0 and
// gives its width back to the list.
void KeyListTest::removalThatFitsAgainScrollsBackToTheTop() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(driver.AddKeys(9));
    QScrollBar* bar = driver.scrollBar();
    QVERIFY(bar && bar->isVisible() && driver.row(8) && driver.page());
    driver.row(0)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(driver.row(0), Qt::Key_End);
    // End focuses the last row and scrolls by the one row that does not fit.
    QCOMPARE(bar->value(), 1);

    driver.messages().QueueAnswer(Answer::Yes);
    QTest::keyClick(driver.row(8), Qt::Key_Delete);
    QCOMPARE(driver.keys().CountKeys(), 8);
    QVERIFY(bar->isHidden());
    QCOMPARE(bar->value(), 0);
    // With the bar hidden, the list area spans the whole page width again.
    QCOMPARE(driver.listArea()->width(), driver.page()->width());
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(driver.row(i)->y(), i * 24);
        QCOMPARE(driver.row(i)->width(), driver.page()->width());
        QCOMPARE(driver.deleteImage(i)->x() + 24, driver.page()->width());
    }
    // The deleted key was the last row, so the focus moves to the row above it, row 7.
    QCOMPARE(KeyPageDriver::focused(), driver.row(7));
}

// RemoveKey returns false and changes nothing for an index outside 0 to count - 1, including any
// index on an empty list.
void KeyListTest::removeKeyOutsideTheListChangesNothing() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(!driver.keys().RemoveKey(0));
    QVERIFY(!driver.keys().RemoveKey(-1));
    // An empty list still has a row 0, whose select image shows the unselected picture.
    QVERIFY(driver.selectImage(0));
    QCOMPARE(driver.selectImage(0)->Picture(), QString::fromLatin1(picture::kStepTodo));

    QVERIFY(driver.AddKeys(2));
    QVERIFY(!driver.keys().RemoveKey(2));
    QVERIFY(!driver.keys().RemoveKey(-1));
    QCOMPARE(ShownNumbers(driver), (QStringList{"100001", "100002"}));
    QVERIFY(driver.messages().shown().empty());
}

// Adds and removes 300 keys to check that counts, scrolling and widgets stay consistent, and that
// the list can be used again afterwards.
void KeyListTest::hundredsOfKeysComeAndGo() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    constexpr int kKeys = 300;
    QVERIFY(driver.AddKeys(kKeys));
    QCOMPARE(driver.keys().CountKeys(), kKeys);
    QCOMPARE(driver.keys().CountSelectedKeys(), kMaxSelectedKeys);
    // The maximum is the count minus the eight visible rows, and the last add scrolled all the way
    // down.
    QCOMPARE(driver.scrollBar()->maximum(), kKeys - 8);
    QCOMPARE(driver.scrollBar()->value(), kKeys - 8);
    QVERIFY(driver.row(kKeys - 1));
    QCOMPARE(driver.row(kKeys - 1)->y(), 7 * 24);

    // The step of 2 makes 150 removals at index 0, leaving keys 100151 to 100300.
    for (int i = 0; i < kKeys; i += 2) {
        QVERIFY(driver.keys().RemoveKey(0));
    }
    QCOMPARE(driver.keys().CountKeys(), kKeys / 2);
    QCOMPARE(driver.keys().Entries().front().number, QStringLiteral("100151"));
    // Removes from the end until none remain, going through the last-row path every time.
    while (driver.keys().CountKeys() > 0) {
        QVERIFY(driver.keys().RemoveKey(driver.keys().CountKeys() - 1));
    }
    // Only one row widget, the hidden row 0, is left under the list area; every other row is
    // destroyed.
    QCOMPARE(driver.listArea()->findChildren<PictureBox*>().size(), 1);
    QVERIFY(driver.row(0)->isHidden());
    QVERIFY(driver.scrollBar()->isHidden());
    QVERIFY(driver.next()->isHidden());

    // The list is as good as new.
    QVERIFY(driver.AddKeys(2));
    // Numbering and automatic selection start over as on a fresh page.
    QCOMPARE(ShownNumbers(driver), (QStringList{"100001", "100002"}));
    QCOMPARE(driver.keys().CountSelectedKeys(), 2);
    QVERIFY(driver.next()->isVisible());
}

// Rows below a removed one show the entries of the rows under them; each title must wrap as if
// laid out afresh in its new row, whatever the lines of the title it replaces.
void KeyListTest::titlesKeepTheirFitWhenRowsMoveUp() {
    // Builds rows of alternating short and long titles, removes two, and checks that each title's
    // size and position match a fresh layout in its new row.
    KeyPageDriver driver;
    // A narrow screen narrows the page, so that the long titles wrap.
    driver.fixture().fakes().screen.availableSize = QSize(360, 355);
    // The page is opened after the screen size is changed, so it is laid out at the narrow width.
    QVERIFY(driver.Open());
    // Only codes with a title are kept, sorted from the shortest title to the longest.
    QStringList codes = ProductCodeList();
    codes.removeIf([](const QString& code) { return TitleForCode(code).isEmpty(); });
    std::sort(codes.begin(), codes.end(), [](const QString& a, const QString& b) {
        return TitleForCode(a).size() < TitleForCode(b).size();
    });
    // Short and long titles by turns, so that every row that moves up changes its height.
    const QStringList order{codes.front(), codes.back(), codes.at(1), codes.at(codes.size() - 2),
                            codes.front(), codes.back()};
    // AddKey is used directly, with numbers 200001 to 200006, so duplicates cannot arise and the
    // focus is not drawn away.
    for (int i = 0; i < order.size(); ++i) {
        QVERIFY(driver.keys().AddKey(QString::number(200001 + i), order.at(i)));
    }
    // A focused row shows its title in bold, which may wrap differently.
    driver.row(3)->setFocus(Qt::OtherFocusReason);
    // The bold look follows the focus change, so the check polls the event loop until it appears.
    QTRY_VERIFY(driver.numberLabel(3)->font().bold());
    const int tallest = driver.titleLabel(1)->height();
    // The long title wraps to more lines than the short one, so moving rows up must change
    // heights.
    QVERIFY(tallest > driver.titleLabel(0)->height());

    QVERIFY(driver.keys().RemoveKey(0));
    // After the first removal, index 1 holds the third original row, so the rows left show the
    // second, fourth, fifth and sixth titles.
    QVERIFY(driver.keys().RemoveKey(1));
    QCOMPARE(driver.keys().CountKeys(), static_cast<int>(order.size()) - 2);
    for (int i = 0; i < driver.keys().CountKeys(); ++i) {
        QLabel* title = driver.titleLabel(i);
        QVERIFY(title);
        // The focused row turns bold after the move and keeps the fit of its plain look.
        if (title->font().bold()) {
            continue;
        }
        // The space a title may use runs from its left edge to the delete image.
        const int width = driver.deleteImage(i)->x() - title->x();
        QCOMPARE(title->width(), width);
        // The height is what the label needs for that width, and never less than one line of its
        // font.
        QCOMPARE(title->height(),
                 std::max(title->heightForWidth(width), title->fontMetrics().height()));
        const int centre = driver.selectImage(i)->y() + driver.selectImage(i)->height() / 2;
        // The title is centred on the select image's centre to within one pixel.
        QVERIFY(qAbs(title->y() + title->height() / 2 - centre) <= 1);
    }
}

// Creates the application object and runs every test slot of KeyListTest.
QTEST_MAIN(KeyListTest)
#include "test_keylist.moc"

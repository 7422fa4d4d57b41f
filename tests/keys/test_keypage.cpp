/*
 * Qt Test cases for the wizard's key page, each building its own KeyPageDriver so no state carries
 * from one test to the next. Most tests call Open() first and then reach the page's widgets, the
 * key list (keys()), the message recorder (messages()) and the main window through the driver's
 * accessors. The cases cover the strip layout and fonts, the digit filter and zero padding of the
 * number box, adding a key from the combo, the focus handoffs between list, box and combo, and
 * when the Next button shows. The last test starts the fixture on the Presentation step instead,
 * to check list changes made away from the page.
 */
#include "support/KeyPageDriver.h"
#include "support/MessageTexts.h"

#include "rules/Palette.h"

#include <QTest>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// The label's text is drawn with the WindowText role, so this is the colour the headings are
// compared against.
QColor TextColor(const QLabel& label) {
    return label.palette().color(QPalette::WindowText);
}

}  // namespace

// Qt Test runs each private slot as one test function, and a slot ending in _data supplies the
// rows for the same-named test.
class KeyPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsWithAnEmptyListAndNoChoice();
    void comboListsTheCatalogueInListOrder();
    void stripsTileThePageAndColumnsLineUp();
    void listAreaShowsWholeRowsOnly();
    void headingsAndRowTextsUseTheirFonts();
    void digitsFourAndTwoNeedPaddingBeforeTheyAdd();
    void enterWithoutTitleMovesToTheCombo();
    void numberBoxKeepsTypedDigitsOnly_data();
    void numberBoxKeepsTypedDigitsOnly();
    void editingKeysStillWorkInTheNumberBox();
    void numberBoxIsPaddedWhenLeft_data();
    void numberBoxIsPaddedWhenLeft();
    void numberBoxSelectsItsTextWhenEntered();
    void addingNeedsAChosenTitleAndAVisibleButton();
    void deleteInTheComboClearsTheChoice();
    void pageHandsTheFocusToTheListOrTheNumberBox();
    void tabAndShiftTabLeaveTheListBothWays();
    void stepNeedsASelectedKey();
    void everyRowCarriesTooltipsAndPointer();
    void layingOutAgainKeepsTheListAndTheChoice();
    void listChangesOffThePageLeaveNextAlone();
};

// Even with no keys, one hidden template row exists and row(1) is null. The combo has no choice,
// Next is hidden and focus starts in the number box.
void KeyPageTest::startsWithAnEmptyListAndNoChoice() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(driver.row(0));
    QVERIFY(driver.scrollBar());
    QVERIFY(driver.numberBox());
    QVERIFY(driver.titles());
    QVERIFY(driver.next());

    QVERIFY(driver.row(0)->isHidden());
    QVERIFY(!driver.row(1));
    QVERIFY(driver.scrollBar()->isHidden());
    QVERIFY(driver.numberBox()->text().isEmpty());
    // The six-character limit is what makes the seventh typed digit be refused in
    // numberBoxKeepsTypedDigitsOnly.
    QCOMPARE(driver.numberBox()->maxLength(), 6);
    QCOMPARE(driver.titles()->currentIndex(), -1);
    QCOMPARE(driver.keys().CountKeys(), 0);
    QCOMPARE(driver.keys().CountSelectedKeys(), 0);
    QVERIFY(driver.next()->isHidden());
    QCOMPARE(KeyPageDriver::focused(), driver.numberBox());
}

// Items follow ProductCodeList order with each item's data equal to its position. A code whose
// TitleForCode is empty shows the code itself as its text.
void KeyPageTest::comboListsTheCatalogueInListOrder() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QComboBox* titles = driver.titles();
    QVERIFY(titles);

    const QStringList codes = ProductCodeList();
    QCOMPARE(titles->count(), codes.size());
    for (int i = 0; i < titles->count(); ++i) {
        QCOMPARE(titles->itemData(i).toInt(), i);
        const QString title = TitleForCode(codes.at(i));
        QCOMPARE(titles->itemText(i), title.isEmpty() ? codes.at(i) : title);
    }
    QVERIFY(titles->findText(QStringLiteral("DEMO1CD")) >= 0);
}

// The page is three stacked strips: a 26-pixel heading at the top, the insertion line from y 26
// down to the list's top, and the list down to the bottom. For example, with the list at y 100 the
// insertion strip is 74 pixels tall.
void KeyPageTest::stripsTileThePageAndColumnsLineUp() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    PictureBox* page = driver.page();
    auto* heading = driver.Find<PictureBox>(QStringLiteral("picTitoliChiavi"));
    auto* insertion = driver.Find<PictureBox>(QStringLiteral("picInsertChiave"));
    auto* numberHeading = driver.Find<QLabel>(QStringLiteral("lblTitoloNumero"));
    auto* titleHeading = driver.Find<QLabel>(QStringLiteral("lblTitoloOpere"));
    PictureBox* list = driver.listArea();
    QVERIFY(page && heading && insertion && numberHeading && titleHeading && list);
    QVERIFY(driver.addButton() && driver.numberBox() && driver.titles());
    QVERIFY(driver.numberLabel(0) && driver.titleLabel(0) && driver.selectImage(0));

    const int pageWidth = page->width();
    const int pageHeight = page->height();
    QVERIFY(pageWidth > 400 && pageHeight > 200);
    QCOMPARE(heading->geometry(), QRect(0, 0, pageWidth, 26));
    QCOMPARE(heading->Background(), palette::kLightGrey);
    QCOMPARE(insertion->geometry(), QRect(0, 26, pageWidth, list->y() - 26));
    QCOMPARE(insertion->Background(), palette::kWhite);
    QVERIFY(insertion->height() >= driver.addButton()->height() + 5);
    QCOMPARE(list->x(), 0);
    QCOMPARE(list->width(), pageWidth);
    QCOMPARE(list->y() + list->height(), pageHeight);

    // Select column: the add button stands where the rows' select images do.
    QCOMPARE(driver.addButton()->x(), 0);
    QCOMPARE(driver.selectImage(0)->x(), 0);
    // Twice the top plus the height, minus the strip height, is the difference between the top and
    // bottom margins. For example, a 30-pixel button in a 40-pixel strip sits at y 5, giving 0,
    // and one pixel of rounding is allowed.
    QVERIFY(qAbs(driver.addButton()->y() * 2 + driver.addButton()->height() -
                 insertion->height()) <= 1);

    // Number column.
    const QLabel& number = *driver.numberLabel(0);
    // The number column starts where the select image ends, and the box and heading above it share
    // its x and width, so typed and listed numbers line up.
    QCOMPARE(number.x(), driver.selectImage(0)->width());
    QCOMPARE(driver.numberBox()->x(), number.x());
    QCOMPARE(driver.numberBox()->width(), number.width());
    QCOMPARE(numberHeading->x(), number.x());
    QCOMPARE(driver.numberBox()->height(), driver.titles()->height());

    // Title column, up to one pixel before the strip's right edge.
    const QLabel& title = *driver.titleLabel(0);
    // The title column keeps a 5-pixel gap after the number column.
    QCOMPARE(title.x(), number.x() + number.width() + 5);
    QCOMPARE(driver.titles()->x(), title.x());
    QCOMPARE(titleHeading->x(), title.x());
    QCOMPARE(driver.titles()->x() + driver.titles()->width(), insertion->width() - 1);

    // Everything of the insertion line and the headings is centred in its strip.
    for (QWidget* control :
         {static_cast<QWidget*>(driver.numberBox()), static_cast<QWidget*>(driver.titles())}) {
        QVERIFY(qAbs(control->y() * 2 + control->height() - insertion->height()) <= 1);
    }
    for (QLabel* label : {numberHeading, titleHeading}) {
        QVERIFY(label->isVisible());
        QVERIFY(qAbs(label->y() * 2 + label->height() - heading->height()) <= 1);
        QVERIFY(label->x() + label->width() <= heading->width());
    }
    QCOMPARE(numberHeading->text(), QStringLiteral("Numero"));
    QCOMPARE(titleHeading->text(), QStringLiteral("Titolo CD-ROM"));
}

// The list height must be a whole number of 24-pixel rows, so no row is shown cut off.
void KeyPageTest::listAreaShowsWholeRowsOnly() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    PictureBox* list = driver.listArea();
    PictureBox* row = driver.row(0);
    QVERIFY(list && row && driver.selectImage(0));

    const int rowHeight = row->height();
    QCOMPARE(rowHeight, driver.selectImage(0)->height());
    QCOMPARE(rowHeight, 24);
    QVERIFY(list->height() > 0);
    QCOMPARE(list->height() % rowHeight, 0);
    // No whole row more would fit between the insertion line and the page's bottom.
    QVERIFY(driver.page());
    // The free room is the page height less the 26-pixel heading, the add button and its 5-pixel
    // margin. For example, page 400 and button 30 give room 339, so the list must be 336 (14
    // rows), since 339 - 336 = 3 < 24.
    const int room = driver.page()->height() - 26 - driver.addButton()->height() - 5;
    QVERIFY(room - list->height() < rowHeight);
}

// Headings and row texts use 9.75 pt. Headings are bold dark grey, row texts are regular, and
// titles wrap.
void KeyPageTest::headingsAndRowTextsUseTheirFonts() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    auto* numberHeading = driver.Find<QLabel>(QStringLiteral("lblTitoloNumero"));
    auto* titleHeading = driver.Find<QLabel>(QStringLiteral("lblTitoloOpere"));
    QVERIFY(numberHeading && titleHeading && driver.numberLabel(0) && driver.titleLabel(0));

    for (QLabel* heading : {numberHeading, titleHeading}) {
        QCOMPARE(heading->font().pointSizeF(), 9.75);
        QVERIFY(heading->font().bold());
        QCOMPARE(TextColor(*heading), palette::kDarkGrey);
    }
    for (QLabel* text : {driver.numberLabel(0), driver.titleLabel(0)}) {
        QCOMPARE(text->font().pointSizeF(), 9.75);
        QVERIFY(!text->font().bold());
    }
    QVERIFY(driver.titleLabel(0)->wordWrap());
    // The number column holds seven bold zeros.
    QFont bold = driver.numberLabel(0)->font();
    bold.setBold(true);
    QVERIFY(driver.numberLabel(0)->width() >=
            QFontMetrics(bold).horizontalAdvance(QStringLiteral("0000000")));
}

// A number shorter than six digits is only added after leaving the box pads it. For example, "42"
// becomes "000042", and the key's identifier is "MA-000042".
void KeyPageTest::digitsFourAndTwoNeedPaddingBeforeTheyAdd() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QLineEdit* box = driver.numberBox();
    QComboBox* titles = driver.titles();
    QVERIFY(box && titles && driver.next() && driver.row(0) && driver.numberLabel(0));

    titles->setCurrentIndex(1);
    const QString code = driver.CodeOfTitle(1);
    driver.TypeNumber(QStringLiteral("42"));
    // Return with two digits is refused silently: nothing is added, the text and choice stay, and
    // no message is shown.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(driver.keys().CountKeys(), 0);
    QCOMPARE(box->text(), QStringLiteral("42"));
    QCOMPARE(titles->currentIndex(), 1);
    QVERIFY(driver.messages().shown().empty());

    // Tab leaves the box, which pads the text and hands focus to the combo.
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(KeyPageDriver::focused(), titles);
    QCOMPARE(box->text(), QStringLiteral("000042"));

    // After a successful add the new key is selected and drawn in row 0, the box and combo are
    // reset, focus returns to the box and Next appears.
    QTest::keyClick(titles, Qt::Key_Return);
    QCOMPARE(driver.keys().CountKeys(), 1);
    QVERIFY(driver.row(0)->isVisible());
    QCOMPARE(driver.numberLabel(0)->text(), QStringLiteral("000042"));
    QCOMPARE(driver.keys().Entries().front().Identifier(), QStringLiteral("MA-000042"));
    QCOMPARE(driver.keys().Entries().front().productCode, code);
    QCOMPARE(driver.keys().CountSelectedKeys(), 1);
    QVERIFY(box->text().isEmpty());
    QCOMPARE(titles->currentIndex(), -1);
    QCOMPARE(KeyPageDriver::focused(), box);
    QVERIFY(driver.next()->isVisible());
}

// Enter with a full number but no chosen title adds nothing and moves focus to the combo so a
// title can be picked.
void KeyPageTest::enterWithoutTitleMovesToTheCombo() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(driver.numberBox() && driver.titles());

    driver.TypeNumber(QStringLiteral("123456"));
    QTest::keyClick(driver.numberBox(), Qt::Key_Enter);
    QCOMPARE(KeyPageDriver::focused(), driver.titles());
    QCOMPARE(driver.keys().CountKeys(), 0);
    QCOMPARE(driver.numberBox()->text(), QStringLiteral("123456"));
}

// Each row is the text typed and the text the box must keep. Anything but a digit is dropped, and
// the maxLength of 6 stops the seventh digit.
void KeyPageTest::numberBoxKeepsTypedDigitsOnly_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");

    QTest::newRow("digits") << "42"
                            << "42";
    QTest::newRow("letters dropped") << "4a2B"
                                     << "42";
    QTest::newRow("punctuation and blanks dropped") << "1-2/3. 4"
                                                    << "1234";
    QTest::newRow("accented letter dropped") << QStringLiteral("9è8") << "98";
    QTest::newRow("seventh digit refused") << "1234567"
                                           << "123456";
    QTest::newRow("nothing accepted") << "abc"
                                      << "";
}

void KeyPageTest::numberBoxKeepsTypedDigitsOnly() {
    QFETCH(QString, typed);
    QFETCH(QString, text);

    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(driver.numberBox());
    driver.TypeNumber(typed);
    QCOMPARE(driver.numberBox()->text(), text);
}

// The digit filter must not block cursor and editing keys. Home then 9 gives "912", Delete drops
// the "1" after the cursor to give "92", and End, Left, 5 gives "952". Ctrl+A then Backspace
// empties the box.
void KeyPageTest::editingKeysStillWorkInTheNumberBox() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QLineEdit* box = driver.numberBox();
    QVERIFY(box);

    driver.TypeNumber(QStringLiteral("123"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral("12"));
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClicks(box, QStringLiteral("9"));
    QCOMPARE(box->text(), QStringLiteral("912"));
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(box->text(), QStringLiteral("92"));
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClicks(box, QStringLiteral("5"));
    QCOMPARE(box->text(), QStringLiteral("952"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->selectedText(), QStringLiteral("952"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QVERIFY(box->text().isEmpty());
}

// Padding adds leading zeros up to six digits. An empty box is left empty rather than becoming
// "000000".
void KeyPageTest::numberBoxIsPaddedWhenLeft_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");

    QTest::newRow("one digit") << "7"
                               << "000007";
    QTest::newRow("five digits") << "12345"
                                 << "012345";
    QTest::newRow("six digits") << "654321"
                                << "654321";
    QTest::newRow("empty stays empty") << ""
                                       << "";
}

void KeyPageTest::numberBoxIsPaddedWhenLeft() {
    QFETCH(QString, typed);
    QFETCH(QString, left);

    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(driver.numberBox() && driver.titles());
    driver.TypeNumber(typed);
    // Padding must not happen while typing, only when focus leaves the box.
    QCOMPARE(driver.numberBox()->text(), typed);
    QTest::keyClick(driver.numberBox(), Qt::Key_Tab);
    QCOMPARE(KeyPageDriver::focused(), driver.titles());
    QCOMPARE(driver.numberBox()->text(), left);
}

// deselect() clears the selection left by typing, so the full selection checked later can only
// come from focus entering the box.
void KeyPageTest::numberBoxSelectsItsTextWhenEntered() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QLineEdit* box = driver.numberBox();
    QVERIFY(box && driver.titles());

    driver.TypeNumber(QStringLiteral("123456"));
    box->deselect();
    driver.titles()->setFocus(Qt::OtherFocusReason);
    QCOMPARE(KeyPageDriver::focused(), driver.titles());
    box->setFocus(Qt::OtherFocusReason);
    QCOMPARE(box->selectedText(), QStringLiteral("123456"));
    // The next digit replaces the whole number.
    QTest::keyClicks(box, QStringLiteral("5"));
    QCOMPARE(box->text(), QStringLiteral("5"));
}

// Each of the three attempts changes one condition. With no title nothing is added, and with a
// title but the button hidden a direct click() still adds nothing. Only with the button shown is
// one key added, with no message.
void KeyPageTest::addingNeedsAChosenTitleAndAVisibleButton() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(driver.numberBox() && driver.titles() && driver.addButton());

    driver.TypeNumber(QStringLiteral("123456"));
    QTest::mouseClick(driver.addButton(), Qt::LeftButton);
    QCOMPARE(driver.keys().CountKeys(), 0);
    QCOMPARE(driver.numberBox()->text(), QStringLiteral("123456"));

    driver.titles()->setCurrentIndex(0);
    driver.addButton()->hide();
    driver.addButton()->click();
    QCOMPARE(driver.keys().CountKeys(), 0);

    driver.addButton()->show();
    QTest::mouseClick(driver.addButton(), Qt::LeftButton);
    QCOMPARE(driver.keys().CountKeys(), 1);
    QVERIFY(driver.messages().shown().empty());
}

// Both Delete and Key_Cancel clear the combo's choice. They are sent with empty text so only the
// key code matters.
void KeyPageTest::deleteInTheComboClearsTheChoice() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QComboBox* titles = driver.titles();
    QVERIFY(titles);

    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Cancel}) {
        titles->setCurrentIndex(3);
        titles->setFocus(Qt::OtherFocusReason);
        QTest::sendKeyEvent(QTest::Click, titles, key, QString(), Qt::NoModifier);
        QCOMPARE(titles->currentIndex(), -1);
    }
    // Enter in the combo with no valid number adds nothing and keeps the choice.
    titles->setCurrentIndex(2);
    QTest::keyClick(titles, Qt::Key_Return);
    QCOMPARE(driver.keys().CountKeys(), 0);
    QCOMPARE(titles->currentIndex(), 2);
}

// On re-entering the step, focus goes to the row that last held it (row 0 by default) rather than
// to the number box. The list area's tag records that row's index as text.
void KeyPageTest::pageHandsTheFocusToTheListOrTheNumberBox() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QCOMPARE(KeyPageDriver::focused(), driver.numberBox());

    QVERIFY(driver.AddKeys(3));
    QVERIFY(driver.row(0) && driver.row(2));
    driver.window().GoToStep(Step::Presentation);
    driver.window().GoToStep(Step::Keys);
    QCOMPARE(KeyPageDriver::focused(), driver.row(0));

    driver.row(2)->setFocus(Qt::OtherFocusReason);
    driver.window().GoToStep(Step::Presentation);
    QVERIFY(KeyPageDriver::focused() != driver.row(2));
    driver.window().GoToStep(Step::Keys);
    QCOMPARE(KeyPageDriver::focused(), driver.row(2));
    QCOMPARE(TagOf(driver.listArea()), QStringLiteral("2"));
}

// Shift+Tab from a row goes to the combo, and Tab from the combo returns to the same row (row 1,
// not row 0). Tab from a row leaves the list entirely, and Shift+Tab from there comes back to row
// 1.
void KeyPageTest::tabAndShiftTabLeaveTheListBothWays() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(driver.AddKeys(2));
    PictureBox* list = driver.listArea();
    QVERIFY(list && driver.row(1) && driver.titles());
    // True for the list area itself or any widget inside it.
    auto inList = [list](QWidget* widget) {
        return widget && (widget == list || list->isAncestorOf(widget));
    };

    driver.row(1)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(driver.row(1), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(KeyPageDriver::focused(), driver.titles());

    QTest::keyClick(driver.titles(), Qt::Key_Tab);
    QCOMPARE(KeyPageDriver::focused(), driver.row(1));

    QTest::keyClick(driver.row(1), Qt::Key_Tab);
    QWidget* after = KeyPageDriver::focused();
    QVERIFY(after);
    QVERIFY2(!inList(after), qPrintable(after->objectName()));

    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(KeyPageDriver::focused(), driver.row(1));
}

// Leaving the Keys step with no selected key is refused with one information message. Once a
// selected key exists it is allowed, and the message count stays at 1 because no further message
// is shown.
void KeyPageTest::stepNeedsASelectedKey() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(!driver.window().CanLeaveStep(Step::Keys));
    QCOMPARE(driver.messages().shown().size(), size_t(1));
    QCOMPARE(driver.messages().shown().front().prompt, kNoKeySelected);
    QCOMPARE(driver.messages().shown().front().style, (Buttons::Ok | Icon::Information));

    QVERIFY(driver.AddKeys(1));
    QVERIFY(driver.window().CanLeaveStep(Step::Keys));
    QCOMPARE(driver.messages().shown().size(), size_t(1));

    // Right arrow on a focused row is the next-step button.
    QVERIFY(driver.row(0));
    driver.row(0)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(driver.row(0), Qt::Key_Right);
    QCOMPARE(driver.window().CurrentStep(), Step::Customer);

    // Coming back shows Next only while a key is selected.
    driver.window().GoToStep(Step::Keys);
    QVERIFY(driver.next() && driver.next()->isVisible());
    // Next visibility is worked out on entering the step, so the step is left and re-entered after
    // the removal.
    QVERIFY(driver.keys().RemoveKey(0));
    driver.window().GoToStep(Step::Presentation);
    driver.window().GoToStep(Step::Keys);
    QVERIFY(driver.next()->isHidden());
}

// Each row's select and delete images get the fixed tooltips and the same bitmap pointer. An equal
// pixmap cacheKey shows they all share one cursor pixmap.
void KeyPageTest::everyRowCarriesTooltipsAndPointer() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(driver.AddKeys(3));
    QVERIFY(driver.selectImage(0) && driver.deleteImage(0));
    const QCursor pointer = driver.selectImage(0)->cursor();
    QCOMPARE(pointer.shape(), Qt::BitmapCursor);

    for (int i = 0; i < 3; ++i) {
        ImageButton* select = driver.selectImage(i);
        ImageButton* remove = driver.deleteImage(i);
        QVERIFY(select && remove);
        QCOMPARE(select->toolTip(), QStringLiteral("Seleziona/Deseleziona la chiave"));
        QCOMPARE(remove->toolTip(), QStringLiteral("Elimina la chiave dalla lista"));
        QCOMPARE(remove->accessibleName(), remove->toolTip());
        for (ImageButton* image : {select, remove}) {
            // WA_SetCursor is set only when a cursor was given to the widget explicitly, not
            // inherited.
            QVERIFY(image->testAttribute(Qt::WA_SetCursor));
            QCOMPARE(image->cursor().shape(), Qt::BitmapCursor);
            QCOMPARE(image->cursor().pixmap().cacheKey(), pointer.pixmap().cacheKey());
        }
        QCOMPARE(remove->Picture(), QString::fromLatin1(picture::kDeleteKey));
    }
}

// Calling Build() again must keep the entries, row geometries, scroll bar, combo choice and typed
// number. It must also create no extra rows and refill the combo without duplicates.
void KeyPageTest::layingOutAgainKeepsTheListAndTheChoice() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(driver.AddKeys(9));
    QVERIFY(driver.row(8) && driver.selectImage(2) && driver.titles());
    // The click and the End key change the selection and list state before the snapshot, so
    // Build() has something to preserve.
    QTest::mouseClick(driver.selectImage(2), Qt::LeftButton);
    QTest::keyClick(driver.row(2), Qt::Key_End);
    driver.titles()->setCurrentIndex(5);
    driver.numberBox()->setText(QStringLiteral("123"));

    const std::vector<KeyEntry> before = driver.keys().Entries();
    const QList<QRect> rowsBefore = {driver.row(0)->geometry(), driver.row(8)->geometry(),
                                     driver.titleLabel(8)->geometry(),
                                     driver.deleteImage(8)->geometry()};
    const QRect barBefore = driver.scrollBar()->geometry();
    const int scrollBefore = driver.scrollBar()->value();

    driver.keys().Build();

    const std::vector<KeyEntry> after = driver.keys().Entries();
    QCOMPARE(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        QCOMPARE(after[i].productCode, before[i].productCode);
        QCOMPARE(after[i].selected, before[i].selected);
        QCOMPARE(after[i].number, before[i].number);
        QCOMPARE(driver.numberLabel(static_cast<int>(i))->text(), before[i].number);
    }
    QCOMPARE(driver.scrollBar()->value(), scrollBefore);
    QCOMPARE(driver.scrollBar()->geometry(), barBefore);
    const QList<QRect> rowsAfter = {driver.row(0)->geometry(), driver.row(8)->geometry(),
                                    driver.titleLabel(8)->geometry(),
                                    driver.deleteImage(8)->geometry()};
    QCOMPARE(rowsAfter, rowsBefore);
    QVERIFY(driver.numberLabel(8)->font().bold());
    QVERIFY(!driver.row(9));
    QCOMPARE(driver.titles()->count(), ProductCodeList().size());
    QCOMPARE(driver.titles()->currentIndex(), 5);
    QCOMPARE(driver.numberBox()->text(), QStringLiteral("123"));
}

// Start() leaves the window on Presentation, where Next is visible.
void KeyPageTest::listChangesOffThePageLeaveNextAlone() {
    KeyPageDriver driver;
    QVERIFY(driver.fixture().Start());
    QCOMPARE(driver.window().CurrentStep(), Step::Presentation);
    QVERIFY(driver.next() && driver.next()->isVisible());

    // Adding and then removing a key while on another step leaves Next visible even with no
    // selected key. Next visibility is only updated by the Keys page itself.
    QVERIFY(driver.AddKeys(1));
    QVERIFY(driver.keys().RemoveKey(0));
    QCOMPARE(driver.keys().CountSelectedKeys(), 0);
    QVERIFY(driver.next()->isVisible());

    // On its own step the page shows the list as it was left.
    QVERIFY(driver.AddKeys(2));
    driver.window().GoToStep(Step::Keys);
    QCOMPARE(driver.keys().CountKeys(), 2);
    QVERIFY(driver.row(1) && driver.row(1)->isVisible());
    QVERIFY(driver.next()->isVisible());
}

QTEST_MAIN(KeyPageTest)
#include "test_keypage.moc"

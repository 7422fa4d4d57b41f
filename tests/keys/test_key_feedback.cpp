// What the key step says when it does less than the user asked: hints at the control for the
// add button and Enter, and a question for a key number still in the box when the user goes on.
#include "support/KeyPageDriver.h"
#include "support/MessageTexts.h"
#include "support/ShownHint.h"

#include <QAccessible>
#include <QTest>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// The index in the combo of the catalogue's code at codeIndex, as the user sees the titles.
int TitleOf(KeyPageDriver& driver, int codeIndex) {
    return driver.titles()->findData(codeIndex);
}

}  // namespace

class KeyFeedbackTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addingSaysWhyItDidLess_data();
    void addingSaysWhyItDidLess();
    void hintGoesWhenTheUserTypesOn();
    void numberBoxSaysWhatItLeftOut_data();
    void numberBoxSaysWhatItLeftOut();
    void selectionLimitIsStillAMessage();
    void listChangesAreSaid_data();
    void listChangesAreSaid();
    void deleteQuestionNamesTheKey();
    void keyLeftInTheBoxIsOfferedOnNext_data();
    void keyLeftInTheBoxIsOfferedOnNext();
};

void KeyFeedbackTest::addingSaysWhyItDidLess_data() {
    QTest::addColumn<int>("listed");     // keys 100001, ... of the first codes, listed first
    QTest::addColumn<int>("codeIndex");  // the title chosen, by its code; -1 for none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");  // "add button", "Enter in the box", "Enter in the combo"
    QTest::addColumn<QString>("hintAt");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("keys");
    QTest::addColumn<QString>("boxText");

    QTest::newRow("no title, the add button")
        << 0 << -1 << "123456"
        << "add button"
        << "cmbOpere" << kChooseTitleFirstHint << 0 << "123456";
    QTest::newRow("no title, Enter in the box moves to the titles and says why")
        << 0 << -1 << "123456"
        << "Enter in the box"
        << "cmbOpere" << kChooseTitleFirstHint << 0 << "123456";
    QTest::newRow("no title, Enter in the combo")
        << 0 << -1 << "123456"
        << "Enter in the combo"
        << "cmbOpere" << kChooseTitleFirstHint << 0 << "123456";
    QTest::newRow("no number") << 0 << 1 << ""
                               << "add button"
                               << "txtNumeroChiave" << kTypeNumberFirstHint << 0 << "";
    QTest::newRow("two digits, still in the box")
        << 0 << 1 << "42"
        << "Enter in the box"
        << "txtNumeroChiave" << kSixDigitsHint << 0 << "42";
    QTest::newRow("a key already listed with that title")
        << 1 << 0 << "100001"
        << "add button"
        << "txtNumeroChiave" << kAlreadyListedHint << 1 << "100001";
    QTest::newRow("a key already listed, Enter in the combo")
        << 1 << 0 << "100001"
        << "Enter in the combo"
        << "txtNumeroChiave" << kAlreadyListedHint << 1 << "100001";
    QTest::newRow("ten selected: added, unselected, and said so")
        << 10 << 1 << "222222"
        << "add button"
        << "txtNumeroChiave" << kAddedUnselectedHint << 11 << "";
    QTest::newRow("nine selected: added, selected, and said so")
        << 9 << 1 << "222222"
        << "add button"
        << "txtNumeroChiave" << kAddedSelectedHint.arg(QStringLiteral("222222")) << 10 << "";
    QTest::newRow("the same number with another title is added")
        << 1 << 1 << "100001"
        << "Enter in the box"
        << "txtNumeroChiave" << kAddedSelectedHint.arg(QStringLiteral("100001")) << 2 << "";
}

void KeyFeedbackTest::addingSaysWhyItDidLess() {
    QFETCH(int, listed);
    QFETCH(int, codeIndex);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, hintAt);
    QFETCH(QString, hint);
    QFETCH(int, keys);
    QFETCH(QString, boxText);

    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(driver.AddKeys(listed));
    QLineEdit* box = driver.numberBox();
    QComboBox* titles = driver.titles();
    QVERIFY(box && titles && driver.addButton());
    // A code index below zero clears the combo; TitleOf gives -1 too when no title carries that
    // code, which also leaves no title chosen.
    titles->setCurrentIndex(codeIndex < 0 ? -1 : TitleOf(driver, codeIndex));
    // The click gives the box the focus before typing.
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, typed);
    // Makes sure the box took the typed text before the action under test.
    QCOMPARE(box->text(), typed);

    if (how == u"add button") {
        QTest::mouseClick(driver.addButton(), Qt::LeftButton);
    } else if (how == u"Enter in the box") {
        QTest::keyClick(box, Qt::Key_Return);
    } else {
        // The combo gets the focus first; QTRY waits in case the focus change is not immediate.
        titles->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(KeyPageDriver::focused(), titles);
        QTest::keyClick(titles, Qt::Key_Return);
    }

    QCOMPARE(driver.keys().CountKeys(), keys);
    QCOMPARE(box->text(), boxText);
    // ShownHint gives the visible hint label, or null when none shows.
    QLabel* shown = ShownHint(driver.window());
    if (hint.isEmpty()) {
        QVERIFY2(!shown, qPrintable(shown ? shown->text() : QString()));
    } else {
        QVERIFY(shown);
        QCOMPARE(shown->text(), hint);
        QWidget* target = driver.Find<QWidget>(hintAt);
        QVERIFY(target);
        // Screen readers are notified as it shows; the note stands just below the control.
        QCOMPARE(NotifiedHint(driver.window()), hint);
        // The bottom left corner of the target in window coordinates; the hint must lie within 10
        // pixels below it.
        const QPoint below = target->mapTo(&driver.window(), QPoint(0, target->height()));
        QVERIFY(shown->y() >= below.y());
        QVERIFY(shown->y() <= below.y() + 10);
    }
    // Only Enter in the box with no title moves the focus to the titles.
    if (how == u"Enter in the box" && codeIndex < 0) {
        QCOMPARE(KeyPageDriver::focused(), titles);
    }
    // With ten already selected, the eleventh key is listed but not selected.
    if (keys == 11) {
        QVERIFY(!driver.keys().Entries().back().selected);
        QCOMPARE(driver.keys().CountSelectedKeys(), 10);
    }
    // Hints, never a box to close.
    QVERIFY(driver.messages().shown().empty());
}

void KeyFeedbackTest::hintGoesWhenTheUserTypesOn() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QLineEdit* box = driver.numberBox();
    QVERIFY(box && driver.titles() && driver.addButton());
    // The first title is chosen so the only fault left is the short number.
    driver.titles()->setCurrentIndex(0);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, QStringLiteral("42"));
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(ShownHint(driver.window()));
    // Typing on hides the hint; "42" plus "3456" makes six digits, which Enter then adds.
    QTest::keyClicks(box, QStringLiteral("3456"));
    QVERIFY(!ShownHint(driver.window()));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(driver.keys().CountKeys(), 1);
    // numberLabel(0) is the first and only row.
    QCOMPARE(driver.numberLabel(0)->text(), QStringLiteral("423456"));
    QCOMPARE(ShownHintText(driver.window()), kAddedSelectedHint.arg(QStringLiteral("423456")));
}

void KeyFeedbackTest::numberBoxSaysWhatItLeftOut_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");

    // Each row gives what is typed, what the box keeps and the hint it shows, empty when it shows
    // none.
    QTest::newRow("six digits") << "123456"
                                << "123456"
                                << "";
    // The letter is refused and the hint says why.
    QTest::newRow("a letter last") << "12345a"
                                   << "12345"
                                   << "Solo cifre.";
    QTest::newRow("a blank last") << "123 "
                                  << "123"
                                  << "Solo cifre.";
    // The box keeps six digits and refuses the seventh with its own hint.
    QTest::newRow("a seventh digit")
        << "1234567"
        << "123456" << QString::fromUtf8("Il numero della chiave è di sei cifre.");
}

void KeyFeedbackTest::numberBoxSaysWhatItLeftOut() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QLineEdit* box = driver.numberBox();
    QVERIFY(box);
    QTest::mouseClick(box, Qt::LeftButton);

    QTest::keyClicks(box, typed);

    QCOMPARE(box->text(), text);
    QLabel* shown = ShownHint(driver.window());
    QCOMPARE(shown ? shown->text() : QString(), hint);
    // Screen readers are told the same hint, or nothing when none shows.
    QCOMPARE(NotifiedHint(driver.window()), hint);
}

// AddKeys(11) leaves the eleventh key, row index 10, unselected; selecting it would make eleven,
// so a message box with OK and an information icon is shown instead of a hint and the count stays
// at 10.
void KeyFeedbackTest::selectionLimitIsStillAMessage() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(driver.AddKeys(11));
    QVERIFY(driver.selectImage(10));
    QTest::mouseClick(driver.selectImage(10), Qt::LeftButton);
    QCOMPARE(driver.messages().prompts(), QStringList{kSelectionLimit});
    QCOMPARE(driver.messages().shown().front().style, (Buttons::Ok | Icon::Information));
    QCOMPARE(driver.keys().CountSelectedKeys(), 10);
}

// Every change of the list is said at the control that has the focus, and notified to screen
// readers; an unselected row says so in its description, which screen readers read with it.
void KeyFeedbackTest::listChangesAreSaid_data() {
    // Each row toggles the second key, 100002, by one of three means.
    QTest::addColumn<QString>("how");  // "Space", "Enter" on the row, or "click" on its image
    QTest::newRow("Space on the row") << "Space";
    QTest::newRow("Enter on the row") << "Enter";
    QTest::newRow("a click on the select image") << "click";
}

void KeyFeedbackTest::listChangesAreSaid() {
    QFETCH(QString, how);
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(driver.AddKeys(2));
    PictureBox* row = driver.row(1);
    QVERIFY(row);
    // Captures how and row by reference; toggled twice to go there and back.
    const auto toggle = [&] {
        if (how == u"click") {
            QTest::mouseClick(driver.selectImage(1), Qt::LeftButton);
        } else {
            row->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(row, how == u"Space" ? Qt::Key_Space : Qt::Key_Return);
        }
    };
    QAccessibleInterface* rowReading = QAccessible::queryAccessibleInterface(row);
    QVERIFY(rowReading);
    // While the row is selected, its description is empty.
    QVERIFY(rowReading->text(QAccessible::Description).isEmpty());

    // The first toggle unselects 100002, bringing the selected count from 2 to 1.
    toggle();
    QCOMPARE(driver.keys().CountSelectedKeys(), 1);
    QCOMPARE(NotifiedHint(driver.window()), kNowUnselectedHint.arg(QStringLiteral("100002")));
    QCOMPARE(rowReading->text(QAccessible::Description),
             QStringLiteral("Non selezionata: non sarà registrata."));
    QVERIFY(!rowReading->state().checked);

    // The second toggle selects it again and clears the description.
    toggle();
    QCOMPARE(driver.keys().CountSelectedKeys(), 2);
    QCOMPARE(NotifiedHint(driver.window()), kNowSelectedHint.arg(QStringLiteral("100002")));
    QVERIFY(rowReading->text(QAccessible::Description).isEmpty());
    QVERIFY(rowReading->state().checked);
    QVERIFY(driver.messages().shown().empty());
}

// The delete question names the key in the box; once removed, the list says which key went.
void KeyFeedbackTest::deleteQuestionNamesTheKey() {
    KeyPageDriver driver;
    QVERIFY(driver.Open());
    // With three keys, row index 1 is key 100002.
    QVERIFY(driver.AddKeys(3));
    const QString title = driver.titleLabel(1)->text();
    QVERIFY(!title.isEmpty());
    driver.row(1)->setFocus(Qt::OtherFocusReason);
    // Yes is queued for the delete question.
    driver.messages().QueueAnswer(Answer::Yes);

    QTest::keyClick(driver.row(1), Qt::Key_Delete);

    QCOMPARE(driver.messages().prompts(), QStringList{kDeleteQuestion});
    // The detail names the key as its number, " - " and its title.
    QCOMPARE(driver.messages().shown().front().detail, u"100002 - " + title);
    QCOMPARE(driver.keys().CountKeys(), 2);
    // QTRY waits for the hint, which can come after the question is closed.
    QTRY_COMPARE(NotifiedHint(driver.window()), kRemovedHint.arg(QStringLiteral("100002")));
    // At the row that has the focus now, the one that moved up.
    QLabel* shown = ShownHint(driver.window());
    // Row index 1 now holds the key that was third, 100003.
    const QPoint below = driver.row(1)->mapTo(&driver.window(), QPoint(0, driver.row(1)->height()));
    QVERIFY(shown->y() >= below.y());
}

// Each row covers a key number left in the box when the user presses Next, with the answer given
// and what must follow.
void KeyFeedbackTest::keyLeftInTheBoxIsOfferedOnNext_data() {
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("codeIndex");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QStringList>("selected");  // the selected key numbers afterwards
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("focus");  // where the focus stays, when the step does

    const QString question = kUnaddedKeyQuestion.arg(QStringLiteral("222222"));
    QTest::newRow("yes adds the key and goes on")
        << 1 << 1 << "222222" << Answer::Yes << QStringList{question} << Step::Customer
        << QStringList{"100001", "222222"} << ""
        << "";
    QTest::newRow("no leaves it out and goes on")
        << 1 << 1 << "222222" << Answer::No << QStringList{question} << Step::Customer
        << QStringList{"100001"} << ""
        << "";
    // Two digits are padded to six, as leaving the box does, so the question names "000042".
    QTest::newRow("two digits are asked about as six, as leaving the box makes them")
        << 1 << 1 << "42" << Answer::Yes
        << QStringList{kUnaddedKeyQuestion.arg(QStringLiteral("000042"))} << Step::Customer
        << QStringList{"100001", "000042"} << ""
        << "";
    // Yes without a title is followed by an OK box saying why; the step, the box text and the
    // focus on the titles stay.
    QTest::newRow("yes without a title: told, and the step stays")
        << 1 << -1 << "222222" << Answer::Yes
        << QStringList{question, kCannotAddNoTitle.arg(QStringLiteral("222222"))} << Step::Keys
        << QStringList{"100001"} << "222222"
        << "cmbOpere";
    QTest::newRow("no without a title goes on")
        << 1 << -1 << "222222" << Answer::No << QStringList{question} << Step::Customer
        << QStringList{"100001"} << ""
        << "";
    // Yes for a number already listed under the chosen title: told, and the focus stays on the
    // box.
    QTest::newRow("yes for a key already listed: told, and the step stays")
        << 1 << 0 << "100001" << Answer::Yes
        << QStringList{kUnaddedKeyQuestion.arg(QStringLiteral("100001")),
                       kCannotAddListed.arg(QStringLiteral("100001"))}
        << Step::Keys << QStringList{"100001"} << "100001"
        << "txtNumeroChiave";
    QStringList ten;
    for (int i = 1; i <= 10; ++i) {
        ten << QString::number(100000 + i);
    }
    // Ten keys are already selected, so the key could not be added selected; the user is told and
    // the step stays.
    QTest::newRow("yes with ten selected: it would not be registered, so told")
        << 10 << 1 << "222222" << Answer::Yes
        << QStringList{question, kCannotAddSelectionFull.arg(QStringLiteral("222222"))}
        << Step::Keys << ten << "222222"
        << "txtNumeroChiave";
    QTest::newRow("no with ten selected goes on")
        << 10 << 1 << "222222" << Answer::No << QStringList{question} << Step::Customer << ten << ""
        << "";
    // With nothing in the box no question is asked and Next simply goes on.
    QTest::newRow("an empty box asks nothing") << 1 << 1 << "" << Answer::Yes << QStringList{}
                                               << Step::Customer << QStringList{"100001"} << ""
                                               << "";
}

void KeyFeedbackTest::keyLeftInTheBoxIsOfferedOnNext() {
    QFETCH(int, listed);
    QFETCH(int, codeIndex);
    QFETCH(QString, typed);
    QFETCH(Answer, answer);
    QFETCH(QStringList, prompts);
    QFETCH(Step, step);
    QFETCH(QStringList, selected);
    QFETCH(QString, boxText);
    QFETCH(QString, focus);

    KeyPageDriver driver;
    QVERIFY(driver.Open());
    QVERIFY(driver.AddKeys(listed));
    QLineEdit* box = driver.numberBox();
    QVERIFY(box && driver.titles() && driver.next());
    driver.titles()->setCurrentIndex(codeIndex < 0 ? -1 : TitleOf(driver, codeIndex));
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, typed);
    // The answer is queued only when a question is expected.
    if (!prompts.isEmpty()) {
        driver.messages().QueueAnswer(answer);
    }
    // Why the key cannot be added is told in a box with OK.
    for (qsizetype i = 1; i < prompts.size(); ++i) {
        driver.messages().QueueAnswer(Answer::Ok);
    }

    QTest::mouseClick(driver.next(), Qt::LeftButton);

    QCOMPARE(driver.messages().prompts(), prompts);
    if (!prompts.isEmpty()) {
        QCOMPARE(driver.messages().shown().front().style, (Buttons::YesNo | Icon::Question));
    }
    if (prompts.size() > 1) {
        QCOMPARE(driver.messages().shown().back().style, (Buttons::Ok | Icon::Information));
    }
    // Every box shown must have had a queued answer.
    QCOMPARE(driver.messages().unscripted(), 0);
    QCOMPARE(driver.window().CurrentStep(), step);
    QStringList numbers;
    for (const KeyEntry& entry : driver.keys().SelectedEntries()) {
        numbers << entry.number;
    }
    QCOMPARE(numbers, selected);
    QCOMPARE(box->text(), boxText);
    // Focus is checked only in rows that name where it stays.
    if (!focus.isEmpty()) {
        QTRY_COMPARE(KeyPageDriver::focused(), driver.Find<QWidget>(focus));
    }
}

QTEST_MAIN(KeyFeedbackTest)
#include "test_key_feedback.moc"

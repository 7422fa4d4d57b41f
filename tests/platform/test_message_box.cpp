#include "app/Startup.h"
#include "kit/Messages.h"
#include "platform/FreshInput.h"
#include "platform/MessageBox.h"
#include "support/FakeServices.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace orivreg;

namespace {

struct SeenBox {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QString informativeText;
    QStringList buttonTexts;
};

// Answers the next real message box by pressing the button with the given role, once it is
// open, and notes what it showed.
void AnswerNextBox(QMessageBox::StandardButton press, SeenBox& seen) {
    QTimer::singleShot(0, [press, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            AnswerNextBox(press, seen);
            return;
        }
        seen.icon = box->icon();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.informativeText = box->informativeText();
        for (QAbstractButton* button : box->buttons()) {
            seen.buttonTexts << button->text().remove(u'&');
        }
        QAbstractButton* button = box->button(press);
        if (button) {
            button->click();
        } else {
            box->reject();
        }
    });
}

// What reaches an open box before the user presses anything on it.
enum class Early {
    HeldEnter,
    HeldEnterUnmarked,
    HeldEscape,
    HeldLetterOfYes,
    EnterReleasedOnly,
    EnterStampedBefore,
    ClickStampedBefore,
    ButtonReleasedOnly,
};

// What reaches an open box from the user's hands after it appeared.
enum class Fresh { EnterUnstamped, EnterStampedAfter, EnterStampedAfterClockWrap };

// What the user does on a box at once, before they could read it.
enum class Hasty { Enter, Escape, LetterOfYes, LetterOfNo, ClickOnYes, DoubleClickOnNo };

// The user has read the box: the time in which presses do not count is over.
bool WaitUntilRead(QMessageBox& box) {
    return QTest::qWaitFor([&box] { return TakesAnswers(box); }, 5000);
}

// Where a button of the box lies in the box's window, for input that comes as the window
// system brings it.
QPoint CentreInBox(QMessageBox& box, QMessageBox::StandardButton which) {
    QAbstractButton* button = box.button(which);
    return button->mapTo(&box, button->rect().center());
}

// A box that the test's presses failed to answer is closed after a while, as No.
void CloseIfLeftOpen(QMessageBox& box) {
    QTimer::singleShot(3000, &box, [&box] { box.reject(); });
}

QWidget* KeyTarget(QMessageBox& box) {
    QWidget* focused = QApplication::focusWidget();
    return focused && focused->window() == &box ? focused : &box;
}

void SendKey(QMessageBox& box, QEvent::Type type, Qt::Key key, const QString& text, bool autoRepeat,
             quint64 timestamp = 0) {
    QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
    event.setTimestamp(timestamp);
    QApplication::sendEvent(KeyTarget(box), &event);
}

void SendMouse(QWidget& target, QEvent::Type type, quint64 timestamp) {
    const QPointF local(target.width() / 2.0, target.height() / 2.0);
    QMouseEvent event(type, local, target.mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    event.setTimestamp(timestamp);
    QApplication::sendEvent(&target, &event);
}

// Sends what a key held from before, or input from before the box, would bring to it.
void SendEarlyInput(QMessageBox& box, Early early, quint64 before) {
    QAbstractButton* yes = box.button(QMessageBox::Yes);
    switch (early) {
        case Early::HeldEnter:
            for (int i = 0; i < 3; ++i) {
                SendKey(box, QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"), true);
                SendKey(box, QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r"), true);
            }
            break;
        case Early::HeldEnterUnmarked:
            // As X sends a held key without detectable auto-repeat: a release and a press at
            // the same moment, neither marked as a repeat.
            for (quint64 stamp = before + 30; stamp < before + 120; stamp += 30) {
                SendKey(box, QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r"), false,
                        stamp);
                SendKey(box, QEvent::ShortcutOverride, Qt::Key_Return, QStringLiteral("\r"), false,
                        stamp);
                SendKey(box, QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"), false, stamp);
            }
            break;
        case Early::HeldEscape:
            SendKey(box, QEvent::KeyPress, Qt::Key_Escape, QString(), true);
            break;
        case Early::HeldLetterOfYes:
            SendKey(box, QEvent::ShortcutOverride, Qt::Key_S, QStringLiteral("s"), true);
            SendKey(box, QEvent::KeyPress, Qt::Key_S, QStringLiteral("s"), true);
            break;
        case Early::EnterReleasedOnly:
            SendKey(box, QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r"), false);
            break;
        case Early::EnterStampedBefore:
            SendKey(box, QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"), false, before);
            break;
        case Early::ClickStampedBefore:
            SendMouse(*yes, QEvent::MouseButtonPress, before - 1);
            SendMouse(*yes, QEvent::MouseButtonRelease, before);
            break;
        case Early::ButtonReleasedOnly:
            SendMouse(*yes, QEvent::MouseButtonRelease, before + 100);
            break;
    }
}

// The stamps of a click that the application saw before a box came up.
struct EarlierClick {
    quint64 press = 0;
    quint64 release = 0;
};

// Shows the window and clicks into it, so that the application has had input of the user's.
bool ShowAndClick(QWidget& window, EarlierClick& click) {
    window.resize(200, 100);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return false;
    }
    QTest::mousePress(&window, Qt::LeftButton);
    click.press = quint64(QTest::lastMouseTimestamp);
    QTest::mouseRelease(&window, Qt::LeftButton);
    click.release = quint64(QTest::lastMouseTimestamp);
    return click.press > 0;
}

}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { InstallItalianTranslations(*qApp); }

    void emptyPromptShowsNothing() {
        FakeMessageBoxService messages;
        messages.QueueAnswer(Answer::Yes);
        QCOMPARE(ShowMessage(messages, QString(), Buttons::YesNo | Icon::Question),
                 Answer::NothingShown);
        QVERIFY(messages.shown().empty());

        QtMessageBoxService real;
        QCOMPARE(ShowMessage(real, QString(), Buttons::Ok | Icon::Information),
                 Answer::NothingShown);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void passesPromptStyleAndTitle() {
        FakeMessageBoxService messages;
        messages.QueueAnswer(Answer::No);
        QCOMPARE(ShowMessage(messages, QStringLiteral("Domanda?"), Buttons::YesNo | Icon::Question),
                 Answer::No);
        QCOMPARE(messages.shown().size(), size_t(1));
        QCOMPARE(messages.shown().front().prompt, QStringLiteral("Domanda?"));
        QCOMPARE(messages.shown().front().style, (Buttons::YesNo | Icon::Question));
        QCOMPARE(messages.shown().front().title, QStringLiteral("Registrazione nuovo utente"));
        QCOMPARE(messages.unscripted(), 0);
    }

    void realBoxShowsItalianButtonsAndReturnsTheirCodes_data() {
        QTest::addColumn<MessageStyle>("style");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("expectedIcon");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<Answer>("result");
        QTest::newRow("question yes")
            << (Buttons::YesNo | Icon::Question) << int(QMessageBox::Yes)
            << int(QMessageBox::Question) << QStringList{"Sì", "No"} << Answer::Yes;
        QTest::newRow("question no")
            << (Buttons::YesNo | Icon::Question) << int(QMessageBox::No)
            << int(QMessageBox::Question) << QStringList{"Sì", "No"} << Answer::No;
        QTest::newRow("information ok")
            << (Buttons::Ok | Icon::Information) << int(QMessageBox::Ok)
            << int(QMessageBox::Information) << QStringList{"OK"} << Answer::Ok;
        QTest::newRow("critical ok")
            << (Buttons::Ok | Icon::Critical) << int(QMessageBox::Ok) << int(QMessageBox::Critical)
            << QStringList{"OK"} << Answer::Ok;
        QTest::newRow("yes no without icon")
            << MessageStyle(Buttons::YesNo) << int(QMessageBox::Yes) << int(QMessageBox::NoIcon)
            << QStringList{"Sì", "No"} << Answer::Yes;
        QTest::newRow("ok cancel")
            << MessageStyle(Buttons::OkCancel) << int(QMessageBox::Cancel)
            << int(QMessageBox::NoIcon) << QStringList{"OK", "Annulla"} << Answer::Cancel;
        QTest::newRow("escape on yes no")
            << (Buttons::YesNo | Icon::Question) << int(QMessageBox::NoButton)
            << int(QMessageBox::Question) << QStringList{"Sì", "No"} << Answer::No;
    }
    void realBoxShowsItalianButtonsAndReturnsTheirCodes() {
        QFETCH(MessageStyle, style);
        QFETCH(int, press);
        QtMessageBoxService real;
        SeenBox seen;
        AnswerNextBox(QMessageBox::StandardButton(press), seen);
        const Answer result = ShowMessage(real, QStringLiteral("Testo del messaggio"), style);
        QTEST(result, "result");
        QTEST(int(seen.icon), "expectedIcon");
        QCOMPARE(seen.title, QStringLiteral("Registrazione nuovo utente"));
        QCOMPARE(seen.text, QStringLiteral("Testo del messaggio"));
        QFETCH(QStringList, buttons);
        seen.buttonTexts.sort();
        buttons.sort();
        QCOMPARE(seen.buttonTexts, buttons);
    }

    // A question about one thing names it in a paragraph of its own, under the question.
    void detailStandsUnderThePrompt() {
        QtMessageBoxService real;
        SeenBox seen;
        AnswerNextBox(QMessageBox::Yes, seen);
        const Answer result = ShowMessageWithDetail(
            real, QStringLiteral("Confermi l'eliminazione della chiave selezionata?"),
            Buttons::YesNo, QStringLiteral("123456 - Guida pratica al fisco"));
        QCOMPARE(result, Answer::Yes);
        QCOMPARE(seen.text, QStringLiteral("Confermi l'eliminazione della chiave selezionata?"));
        QCOMPARE(seen.informativeText, QStringLiteral("123456 - Guida pratica al fisco"));
        QCOMPARE(seen.title, QStringLiteral("Registrazione nuovo utente"));
    }

    // A question is answered only by a press made after it appeared: held keys, releases of
    // earlier presses and input stamped before the box leave it open; a fresh press answers.
    void onlyPressesMadeOnTheOpenBoxAnswer_data() {
        QTest::addColumn<Early>("early");
        QTest::newRow("held Enter") << Early::HeldEnter;
        QTest::newRow("held Enter, repeats unmarked") << Early::HeldEnterUnmarked;
        QTest::newRow("held Escape") << Early::HeldEscape;
        QTest::newRow("held letter of Si") << Early::HeldLetterOfYes;
        QTest::newRow("release of an earlier Enter") << Early::EnterReleasedOnly;
        QTest::newRow("Enter stamped before the box") << Early::EnterStampedBefore;
        QTest::newRow("click stamped before the box") << Early::ClickStampedBefore;
        QTest::newRow("release of an earlier click") << Early::ButtonReleasedOnly;
    }
    void onlyPressesMadeOnTheOpenBoxAnswer() {
        QFETCH(Early, early);
        QtMessageBoxService real;
        // Some input reaches the application before the box: its stamp marks "before".
        QWidget window;
        EarlierClick click;
        QVERIFY(ShowAndClick(window, click));
        const quint64 before = click.press;

        bool stayedOpen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            CloseIfLeftOpen(*box);
            // Once read, so that only the rule for input from before can keep it open.
            QVERIFY(WaitUntilRead(*box));
            SendEarlyInput(*box, early, before);
            QApplication::processEvents();
            stayedOpen = box->isVisible();
            // The user presses Enter on the box: its default button, Yes, answers.
            QTest::keyClick(KeyTarget(*box), Qt::Key_Return);
        });
        const Answer result =
            ShowMessage(real, QStringLiteral("Domanda?"), Buttons::YesNo | Icon::Question);
        QVERIFY(stayedOpen);
        QCOMPARE(result, Answer::Yes);
    }

    // Presses made on the open box answer it, whatever their stamps say: none, a later one,
    // or a small one after the window system's 32-bit millisecond clock has wrapped.
    void freshPressesAnswer_data() {
        QTest::addColumn<Fresh>("fresh");
        QTest::newRow("unstamped") << Fresh::EnterUnstamped;
        QTest::newRow("stamped after") << Fresh::EnterStampedAfter;
        QTest::newRow("stamped after the clock wrapped") << Fresh::EnterStampedAfterClockWrap;
    }
    void freshPressesAnswer() {
        QFETCH(Fresh, fresh);
        QtMessageBoxService real;
        if (fresh == Fresh::EnterStampedAfterClockWrap) {
            QTest::lastMouseTimestamp = std::max(QTest::lastMouseTimestamp, 2'000'000'000);
        }
        QWidget window;
        EarlierClick click;
        QVERIFY(ShowAndClick(window, click));
        const quint64 last = click.release;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            quint64 stamp = 0;
            if (fresh == Fresh::EnterStampedAfter) {
                stamp = last + 20;
            } else if (fresh == Fresh::EnterStampedAfterClockWrap) {
                stamp = 20;
            }
            CloseIfLeftOpen(*box);
            QVERIFY(WaitUntilRead(*box));
            SendKey(*box, QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"), false, stamp);
        });
        QCOMPARE(ShowMessage(real, QStringLiteral("Domanda?"), Buttons::YesNo | Icon::Question),
                 Answer::Yes);
    }

    // Keys pressed quickly one after the other on the open box: the first answers.
    void quickPressesOnTheOpenBoxAnswer_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Answer>("result");
        QTest::newRow("Enter twice") << int(Qt::Key_Return) << Answer::Yes;
        QTest::newRow("n twice") << int(Qt::Key_N) << Answer::No;
        QTest::newRow("s twice") << int(Qt::Key_S) << Answer::Yes;
    }
    void quickPressesOnTheOpenBoxAnswer() {
        QFETCH(int, key);
        QtMessageBoxService real;
        QTimer::singleShot(0, [key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            CloseIfLeftOpen(*box);
            QVERIFY(WaitUntilRead(*box));
            QTest::keyClick(KeyTarget(*box), Qt::Key(key));
            QTest::keyClick(KeyTarget(*box), Qt::Key(key));
        });
        QTEST(ShowMessage(real, QStringLiteral("Domanda?"), Buttons::YesNo | Icon::Question),
              "result");
    }

    // Keys and clicks that come as the box appears, before it could be read, do not answer
    // it, whichever button they would choose; once it has been read, Enter answers as usual.
    void hastyPressesDoNotAnswer_data() {
        QTest::addColumn<Hasty>("hasty");
        QTest::newRow("Enter") << Hasty::Enter;
        QTest::newRow("Escape") << Hasty::Escape;
        QTest::newRow("letter of Si") << Hasty::LetterOfYes;
        QTest::newRow("letter of No") << Hasty::LetterOfNo;
        QTest::newRow("click on Si") << Hasty::ClickOnYes;
        QTest::newRow("double click on No") << Hasty::DoubleClickOnNo;
    }
    void hastyPressesDoNotAnswer() {
        QFETCH(Hasty, hasty);
        QtMessageBoxService real;
        bool hastyBeforeRead = false;
        bool stayedOpen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            CloseIfLeftOpen(*box);
            QVERIFY(QTest::qWaitForWindowExposed(box));
            hastyBeforeRead = !TakesAnswers(*box);
            switch (hasty) {
                case Hasty::Enter:
                    // Pressed again and again, as an impatient user does.
                    for (int i = 0; i < 3; ++i) {
                        QTest::keyClick(KeyTarget(*box), Qt::Key_Return);
                    }
                    break;
                case Hasty::Escape:
                    QTest::keyClick(KeyTarget(*box), Qt::Key_Escape);
                    break;
                case Hasty::LetterOfYes:
                    QTest::keyClick(KeyTarget(*box), Qt::Key_S);
                    break;
                case Hasty::LetterOfNo:
                    QTest::keyClick(KeyTarget(*box), Qt::Key_N);
                    break;
                case Hasty::ClickOnYes:
                    QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {},
                                      CentreInBox(*box, QMessageBox::Yes));
                    break;
                case Hasty::DoubleClickOnNo:
                    QTest::mouseDClick(box->windowHandle(), Qt::LeftButton, {},
                                       CentreInBox(*box, QMessageBox::No));
                    break;
            }
            QApplication::processEvents();
            stayedOpen = box->isVisible();
            QVERIFY(WaitUntilRead(*box));
            QTest::keyClick(KeyTarget(*box), Qt::Key_Return);
        });
        const Answer result =
            ShowMessage(real, QStringLiteral("Domanda?"), Buttons::YesNo | Icon::Question);
        QVERIFY(hastyBeforeRead);
        QVERIFY(stayedOpen);
        QCOMPARE(result, Answer::Yes);
    }

    // An assistive tool presses a button on purpose: its press action answers at once.
    void accessiblePressAnswersAtOnce() {
        QtMessageBoxService real;
        bool pressedBeforeRead = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            CloseIfLeftOpen(*box);
            QAccessibleInterface* no =
                QAccessible::queryAccessibleInterface(box->button(QMessageBox::No));
            QVERIFY(no && no->actionInterface());
            pressedBeforeRead = !TakesAnswers(*box);
            no->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        });
        const Answer result =
            ShowMessage(real, QStringLiteral("Domanda?"), Buttons::YesNo | Icon::Question);
        QVERIFY(pressedBeforeRead);
        QCOMPARE(result, Answer::No);
    }
};

QTEST_MAIN(MessageBoxTest)
#include "test_message_box.moc"

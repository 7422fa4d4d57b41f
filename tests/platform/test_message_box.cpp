#include "app/Messages.h"
#include "app/Startup.h"
#include "platform/FakeServices.h"
#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace orivreg;

namespace {

struct SeenBox {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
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

}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { InstallItalianTranslations(*qApp); }

    void emptyPromptShowsNothing() {
        FakeMessageBoxService messages;
        messages.QueueAnswer(answer::kYes);
        QCOMPARE(ShowMessage(messages, QString(), 36), answer::kNothingShown);
        QVERIFY(messages.shown().empty());

        QtMessageBoxService real;
        QCOMPARE(ShowMessage(real, QString(), 64), answer::kNothingShown);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void passesPromptStyleAndTitle() {
        FakeMessageBoxService messages;
        messages.QueueAnswer(answer::kNo);
        QCOMPARE(ShowMessage(messages, QStringLiteral("Domanda?"), 36), answer::kNo);
        QCOMPARE(messages.shown().size(), size_t(1));
        QCOMPARE(messages.shown().front().prompt, QStringLiteral("Domanda?"));
        QCOMPARE(messages.shown().front().style, 36);
        QCOMPARE(messages.shown().front().title, QStringLiteral("Registrazione nuovo utente"));
        QCOMPARE(messages.unscripted(), 0);
    }

    void realBoxShowsItalianButtonsAndReturnsTheirCodes_data() {
        QTest::addColumn<int>("styleCode");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("expectedIcon");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("result");
        QTest::newRow("question yes") << 36 << int(QMessageBox::Yes) << int(QMessageBox::Question)
                                      << QStringList{"Sì", "No"} << answer::kYes;
        QTest::newRow("question no") << 36 << int(QMessageBox::No) << int(QMessageBox::Question)
                                     << QStringList{"Sì", "No"} << answer::kNo;
        QTest::newRow("information ok")
            << 64 << int(QMessageBox::Ok) << int(QMessageBox::Information) << QStringList{"OK"}
            << answer::kOk;
        QTest::newRow("critical ok") << 16 << int(QMessageBox::Ok) << int(QMessageBox::Critical)
                                     << QStringList{"OK"} << answer::kOk;
        QTest::newRow("yes no without icon")
            << 4 << int(QMessageBox::Yes) << int(QMessageBox::NoIcon) << QStringList{"Sì", "No"}
            << answer::kYes;
        QTest::newRow("ok cancel") << 1 << int(QMessageBox::Cancel) << int(QMessageBox::NoIcon)
                                   << QStringList{"OK", "Annulla"} << answer::kCancel;
        QTest::newRow("escape on yes no")
            << 36 << int(QMessageBox::NoButton) << int(QMessageBox::Question)
            << QStringList{"Sì", "No"} << answer::kNo;
    }
    void realBoxShowsItalianButtonsAndReturnsTheirCodes() {
        QFETCH(int, styleCode);
        QFETCH(int, press);
        QtMessageBoxService real;
        SeenBox seen;
        AnswerNextBox(QMessageBox::StandardButton(press), seen);
        const int result = ShowMessage(real, QStringLiteral("Testo del messaggio"), styleCode);
        QTEST(result, "result");
        QTEST(int(seen.icon), "expectedIcon");
        QCOMPARE(seen.title, QStringLiteral("Registrazione nuovo utente"));
        QCOMPARE(seen.text, QStringLiteral("Testo del messaggio"));
        QFETCH(QStringList, buttons);
        seen.buttonTexts.sort();
        buttons.sort();
        QCOMPARE(seen.buttonTexts, buttons);
    }
};

QTEST_MAIN(MessageBoxTest)
#include "test_message_box.moc"

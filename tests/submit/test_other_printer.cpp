// After a failed print the user may choose another printer in the print dialog (a stand-in
// here) and print the same card there, with the same questions as on the default printer.
#include "kit/Controls.h"
#include "platform/Printer.h"
#include "support/MessageTexts.h"
#include "support/UserSteps.h"
#include "support/WizardFixture.h"

#include <QTest>

// Registers PrintOutcome with Qt's meta-type system, so it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(orivreg::PrintOutcome)

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// These are the expected looks of the prompts on this path. Each question has Yes/No buttons and a
// question icon; the failed-print notice has only OK and a critical icon.
constexpr MessageStyle kQuestionStyle = Buttons::YesNo | Icon::Question;
constexpr MessageStyle kCriticalStyle = Buttons::Ok | Icon::Critical;

const QString kOffice = QStringLiteral("Ufficio");

// The style is chosen by the prompt's text alone. kOtherPrinter, kPrintQuestion and kSaveInstead
// all expect kQuestionStyle; only kPrintFailed expects kCriticalStyle.
MessageStyle StyleOf(const QString& prompt) {
    return prompt == kPrintFailed ? kCriticalStyle : kQuestionStyle;
}

}  // namespace

class OtherPrinterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void failedPrintOffersAnotherPrinter_data();
    void failedPrintOffersAnotherPrinter();
};

// Each row queues exactly one answer per expected prompt, in order. In "refused, the other
// prints", Ok dismisses the notice, Yes accepts another printer and Yes confirms the print, so
// registration completes.
void OtherPrinterTest::failedPrintOffersAnotherPrinter_data() {
    QTest::addColumn<int>("printers");
    QTest::addColumn<PrintOutcome>("onDefault");
    QTest::addColumn<QString>("chosen");  // empty: the dialog is cancelled
    QTest::addColumn<PrintOutcome>("onChosen");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QStringList>("printedOn");  // empty: the default printer
    QTest::addColumn<int>("choices");            // times the print dialog was opened
    QTest::addColumn<bool>("completed");

    const QString failed = kPrintFailed;
    QTest::newRow("refused, the other prints")
        << 2 << PrintOutcome::Refused << kOffice << PrintOutcome::Accepted
        << QList<Answer>{Answer::Ok, Answer::Yes, Answer::Yes}
        << QStringList{failed, kOtherPrinter, kPrintQuestion} << QStringList{QString(), kOffice}
        << 1 << true;
    QTest::newRow("aborted, the other prints, not confirmed")
        << 3 << PrintOutcome::Aborted << kOffice << PrintOutcome::Accepted
        << QList<Answer>{Answer::Ok, Answer::Yes, Answer::No}
        << QStringList{failed, kOtherPrinter, kPrintQuestion} << QStringList{QString(), kOffice}
        << 1 << false;
    // An empty chosen printer stands for a cancelled dialog. Nothing prints there, printedOn keeps
    // only the default attempt, and the flow moves on to kSaveInstead.
    QTest::newRow("dialog cancelled, the file declined")
        << 2 << PrintOutcome::Refused << QString() << PrintOutcome::Accepted
        << QList<Answer>{Answer::Ok, Answer::Yes, Answer::No}
        << QStringList{failed, kOtherPrinter, kSaveInstead} << QStringList{QString()} << 1 << false;
    // Answering No to kOtherPrinter never opens the print dialog, so there are 0 choices and only
    // the default attempt.
    QTest::newRow("another printer declined")
        << 2 << PrintOutcome::Aborted << kOffice << PrintOutcome::Accepted
        << QList<Answer>{Answer::Ok, Answer::No, Answer::No}
        << QStringList{failed, kOtherPrinter, kSaveInstead} << QStringList{QString()} << 0 << false;
    // The chosen printer aborts too, so the notice and the offer come round again. Declining then
    // leads to kSaveInstead, and the dialog was opened once.
    QTest::newRow("the other fails too, asked again")
        << 2 << PrintOutcome::Refused << kOffice << PrintOutcome::Aborted
        << QList<Answer>{Answer::Ok, Answer::Yes, Answer::Ok, Answer::No, Answer::No}
        << QStringList{failed, kOtherPrinter, failed, kOtherPrinter, kSaveInstead}
        << QStringList{QString(), kOffice} << 1 << false;
    // With printerCount 1 there is no offer of another printer: the flow goes from the notice
    // straight to kSaveInstead.
    QTest::newRow("one printer, no choice")
        << 1 << PrintOutcome::Refused << kOffice << PrintOutcome::Accepted
        << QList<Answer>{Answer::Ok, Answer::No} << QStringList{failed, kSaveInstead}
        << QStringList{QString()} << 0 << false;
}

void OtherPrinterTest::failedPrintOffersAnotherPrinter() {
    QFETCH(int, printers);
    QFETCH(PrintOutcome, onDefault);
    QFETCH(QString, chosen);
    QFETCH(PrintOutcome, onChosen);
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, prompts);
    QFETCH(QStringList, printedOn);
    QFETCH(int, choices);
    QFETCH(bool, completed);
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    // The fakes are scripted only after the summary is reached. The walk therefore cannot consume
    // the queued answers; only PressComplete meets them.
    const Walk walk = ReachSummary(fixture.window(), Way::Fax, ValidCustomerValues());
    QVERIFY2(walk, qPrintable(walk.failure));
    FakeServices& fakes = fixture.fakes();
    fakes.printers.printerCount = printers;
    fakes.printers.answer = onDefault;
    fakes.printers.chosenPrinter = chosen;
    fakes.printers.chosenAnswer = onChosen;
    for (Answer answer : answers) {
        fakes.messages.QueueAnswer(answer);
    }

    PressComplete(fixture.window());

    QCOMPARE(fakes.messages.prompts(), prompts);
    for (const ShownMessage& message : fakes.messages.shown()) {
        QCOMPARE(message.style, StyleOf(message.prompt));
    }
    // A prompt beyond the queued answers counts as unscripted. Zero means the flow asked nothing
    // the row did not expect.
    QCOMPARE(fakes.messages.unscripted(), 0);
    // The default printer is recorded as an empty name, so "refused, the other prints" expects an
    // empty entry followed by kOffice.
    QCOMPARE(fakes.printers.printedOn, printedOn);
    QCOMPARE(fakes.printers.choices, choices);
    // Every attempt prints the same card and is looked at after its own pause.
    QCOMPARE(fakes.printers.documentNames.size(), printedOn.size());
    // The count of the first name equals the total only if every attempt used the same document
    // name.
    QCOMPARE(fakes.printers.documentNames.count(fakes.printers.documentNames.constFirst()),
             printedOn.size());
    QCOMPARE(fakes.clock.waits.size(), static_cast<std::size_t>(printedOn.size()));
    // Even where kSaveInstead is declined, no save location may have been asked for.
    QVERIFY(fakes.saving.asked.isEmpty());
    if (completed) {
        // QTRY_VERIFY polls until the window hides, since the close need not happen within the
        // press itself.
        QTRY_VERIFY(!fixture.window().isVisible());
        QVERIFY(fixture.window().RegistrationCompleted());
    } else {
        QVERIFY(fixture.window().isVisible());
        QCOMPARE(fixture.window().CurrentStep(), Step::Summary);
        QVERIFY(!fixture.window().RegistrationCompleted());
    }
}

QTEST_MAIN(OtherPrinterTest)
#include "test_other_printer.moc"

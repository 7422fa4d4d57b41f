#pragma once

#include "platform/Clock.h"
#include "platform/InstanceGuard.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/SaveDialog.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/UrlLauncher.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

// Stand-ins for the platform services, for tests: they record what the program asked of them
// and answer as the test told them to.
namespace orivreg {

struct ShownMessage {
    QString prompt;
    MessageStyle style;
    QString title;
    QString address;  // shown with the prompt, empty for a plain box
    QString detail;   // the paragraph under the prompt, empty for a plain box
};

class FakeMessageBoxService final : public MessageBoxService {
public:
    Answer Show(const QString& prompt, MessageStyle style, const QString& title) override;
    // Recorded as a box of its own, the address beside it.
    Answer ShowWithAddress(const QString& prompt, MessageStyle style, const QString& title,
                           const QString& address) override;
    Answer ShowWithDetail(const QString& prompt, MessageStyle style, const QString& title,
                          const QString& detail) override;

    // Answers for the next boxes, in order. A box with no scripted answer gets OK on an
    // OK box and No on a question, and is counted in unscripted.
    void QueueAnswer(Answer answer) { m_answers.push_back(answer); }
    // Runs while a box is "open", before it answers: lets a test look at the window then.
    std::function<void(const ShownMessage&)> onShow;

    const std::vector<ShownMessage>& shown() const { return m_shown; }
    QStringList prompts() const;
    int unscripted() const { return m_unscripted; }
    void Clear();

private:
    Answer Record(ShownMessage message);
    std::deque<Answer> m_answers;
    std::vector<ShownMessage> m_shown;
    int m_unscripted = 0;
};

class FakeScreenService final : public ScreenService {
public:
    QSize AvailableSize() const override { return availableSize; }
    double TwipsPerPixelX() const override { return twipsPerPixelX; }
    double TwipsPerPixelY() const override { return twipsPerPixelY; }

    QSize availableSize{1920, 1080};
    double twipsPerPixelX = 15.0;
    double twipsPerPixelY = 15.0;
};

// Prints into a PDF file when a path is given, so a test can read the page back.
class FakePrinterService final : public PrinterService {
public:
    int InstalledPrinterCount() const override { return printerCount; }
    PrintOutcome PrintPage(const QString& documentName, const PagePainter& paintPage) override;
    // Answers as the user told: chosenPrinter, empty for a cancelled dialog.
    QString ChoosePrinter() override {
        ++choices;
        return chosenPrinter;
    }
    PrintOutcome PrintPageOn(const QString& printerName, const QString& documentName,
                             const PagePainter& paintPage) override;
    PrintOutcome LastJobOutcome() override;

    int printerCount = 1;
    QString chosenPrinter;
    int choices = 0;
    // What the print system makes of a job on a printer chosen by name, as answer does for the
    // default printer.
    PrintOutcome chosenAnswer = PrintOutcome::Accepted;
    // The printer of every page handed over, empty for the default one.
    QStringList printedOn;
    // What the print system makes of the job: Refused when it is handed over, Aborted during
    // the pause that follows, or Accepted.
    PrintOutcome answer = PrintOutcome::Accepted;
    // A4 paper that the printer reaches to its edges, in points.
    PrintSheet sheet{600, QSizeF(595, 842), QRectF(0, 0, 595, 842)};
    QString pdfOutputPath;
    int printedPages = 0;
    int outcomeChecks = 0;
    QStringList documentNames;

private:
    PrintOutcome Print(PrintOutcome outcome, const QString& documentName,
                       const PagePainter& paintPage);

    bool m_jobTaken = false;
    PrintOutcome m_lastAnswer = PrintOutcome::Accepted;
};

class FakeUrlLauncher final : public UrlLauncher {
public:
    bool Launch(const QString& url) override;
    bool LastLaunchFailed() const override { return reportFailureAfterStart; }

    bool failToStart = false;
    bool reportFailureAfterStart = false;
    QStringList launchedUrls;
};

class FakeClock final : public Clock {
public:
    QDate Today() const override { return today; }
    QLocale UserLocale() const override { return locale; }
    // Does not really wait: runs pending events once, then the test's hook.
    void WaitSeconds(float seconds) override;

    QDate today{2026, 12, 12};
    QLocale locale{QLocale::Italian, QLocale::Italy};
    std::vector<float> waits;
    std::function<void()> duringWait;
};

// Answers Claim as told and records what was asked of it; a test plays a later start with
// SimulateLaterStart.
class FakeInstanceGuard final : public InstanceGuard {
public:
    InstanceClaim Claim() override {
        ++claims;
        return claim;
    }
    void ListenForLaterStarts(std::function<void()> onLaterStart) override {
        m_onLaterStart = std::move(onLaterStart);
    }
    bool AskRunningInstanceForward() override {
        ++forwardRequests;
        return runningInstanceAnswers;
    }
    // False when nothing listens.
    bool SimulateLaterStart() {
        if (!m_onLaterStart) {
            return false;
        }
        m_onLaterStart();
        return true;
    }

    InstanceClaim claim;
    bool runningInstanceAnswers = true;
    int claims = 0;
    int forwardRequests = 0;

private:
    std::function<void()> m_onLaterStart;
};

// Answers the save dialog as the test told it: the path the "user" accepts, or empty for a
// cancelled dialog (the default). Records what the dialog was opened with.
class FakeSaveDialogService final : public SaveDialogService {
public:
    QString DocumentsFolder() const override { return documentsFolder; }
    QString AskSavePath(const QString& title, const QString& suggestedPath,
                        const QString& filter) override {
        asked << suggestedPath;
        titles << title;
        filters << filter;
        if (onAsk) {
            return onAsk(suggestedPath);
        }
        return answer;
    }

    QString documentsFolder;
    QString answer;
    // When set, answers in place of answer.
    std::function<QString(const QString& suggestedPath)> onAsk;
    QStringList asked;
    QStringList titles;
    QStringList filters;
};

// One of each fake, wired as the services a window takes.
struct FakeServices {
    FakeMessageBoxService messages;
    FakeScreenService screen;
    FakePrinterService printers;
    FakeUrlLauncher browser;
    FakeClock clock;
    FakeSaveDialogService saving;
    QString programDirectory;

    Services services() {
        return {messages, screen, printers, browser, clock, saving, programDirectory};
    }
};

}  // namespace orivreg

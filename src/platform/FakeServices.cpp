/*
 * Scripted test doubles for the platform services. The message box records every message and
 * returns queued answers; the printer records document names and can render the page into a PDF;
 * the URL launcher records URLs; the clock records waits instead of pausing.
 */
#include "platform/FakeServices.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace orivreg {

int FakeMessageBoxService::Show(const QString& prompt, int styleCode, const QString& title) {
    m_shown.push_back({prompt, styleCode, title});
    if (onShow) {
        onShow(m_shown.back());
    }
    // Queued answers go out first in, first out. Once the queue is empty the message is counted as
    // unscripted and gets the declining answer: No for yes/no sets, Cancel for retry or OK with
    // cancel, Abort for abort/retry/ignore, and OK otherwise.
    if (!m_answers.empty()) {
        const int answerCode = m_answers.front();
        m_answers.pop_front();
        return answerCode;
    }
    ++m_unscripted;
    switch (ButtonSetOf(styleCode)) {
        case style::kYesNo:
        case style::kYesNoCancel:
            return answer::kNo;
        case style::kRetryCancel:
        case style::kOkCancel:
            return answer::kCancel;
        case style::kAbortRetryIgnore:
            return answer::kAbort;
        default:
            return answer::kOk;
    }
}

QStringList FakeMessageBoxService::prompts() const {
    QStringList result;
    for (const ShownMessage& message : m_shown) {
        result << message.prompt;
    }
    return result;
}

// Clears the queue, the record and the unscripted count together.
void FakeMessageBoxService::Clear() {
    m_answers.clear();
    m_shown.clear();
    m_unscripted = 0;
}

PrintOutcome FakePrinterService::PrintPage(const QString& documentName,
                                           const PagePainter& paintPage) {
    documentNames << documentName;
    // Reset before each job. A refused job leaves it false, and LastJobOutcome then reports
    // Refused.
    m_jobTaken = false;
    if (answer == PrintOutcome::Refused || printerCount < 1) {
        return PrintOutcome::Refused;
    }
    if (!pdfOutputPath.isEmpty()) {
        QPdfWriter writer(pdfOutputPath);
        writer.setResolution(sheet.resolutionDpi);
        writer.setPageLayout(QPageLayout(QPageSize(sheet.paper, QPageSize::Point),
                                         QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
        QPainter painter;
        // Failing to start painting on the PDF writer counts as a refusal, and the page is not
        // counted as printed.
        if (!painter.begin(&writer)) {
            return PrintOutcome::Refused;
        }
        paintPage(painter, sheet);
        painter.end();
    }
    ++printedPages;
    m_jobTaken = true;
    return PrintOutcome::Accepted;
}

PrintOutcome FakePrinterService::LastJobOutcome() {
    ++outcomeChecks;
    // For example, with answer Accepted but printerCount 0, PrintPage refuses and leaves
    // m_jobTaken false, so this returns Refused.
    return m_jobTaken ? answer : PrintOutcome::Refused;
}

bool FakeUrlLauncher::Launch(const QString& url) {
    launchedUrls << url;
    return !failToStart;
}

void FakeClock::WaitSeconds(float seconds) {
    waits.push_back(seconds);
    // Pending events are handled once, then the test's hook runs; no time passes.
    QCoreApplication::processEvents();
    if (duringWait) {
        duringWait();
    }
}

}  // namespace orivreg

/*
 * The fakes record each request in public lists and counters that a test reads afterwards. Message
 * boxes go through Record, which keeps the box, runs the onShow hook and then gives the next
 * queued answer or a default chosen by the box's buttons. Both print calls note the printer and go
 * through Print, which keeps the outcome for LastJobOutcome and paints into a PDF when
 * pdfOutputPath is set.
 */
#include "support/FakeServices.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace orivreg {

Answer FakeMessageBoxService::Show(const QString& prompt, MessageStyle style,
                                   const QString& title) {
    return Record({prompt, style, title, {}, {}});
}

Answer FakeMessageBoxService::ShowWithAddress(const QString& prompt, MessageStyle style,
                                              const QString& title, const QString& address) {
    return Record({prompt, style, title, address, {}});
}

Answer FakeMessageBoxService::ShowWithDetail(const QString& prompt, MessageStyle style,
                                             const QString& title, const QString& detail) {
    return Record({prompt, style, title, {}, detail});
}

Answer FakeMessageBoxService::Record(ShownMessage message) {
    m_shown.push_back(std::move(message));
    // The hook runs before an answer is taken from the queue, so it sees the box as still open.
    if (onShow) {
        onShow(m_shown.back());
    }
    if (!m_answers.empty()) {
        const Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    ++m_unscripted;
    // Without a queued answer, a YesNoCancel box gets No rather than Cancel, and an OkCancel box
    // gets Cancel.
    switch (m_shown.back().style.buttons) {
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return Answer::No;
        case Buttons::RetryCancel:
        case Buttons::OkCancel:
            return Answer::Cancel;
        case Buttons::AbortRetryIgnore:
            return Answer::Abort;
        default:
            return Answer::Ok;
    }
}

QStringList FakeMessageBoxService::prompts() const {
    QStringList result;
    for (const ShownMessage& message : m_shown) {
        result << message.prompt;
    }
    return result;
}

void FakeMessageBoxService::Clear() {
    m_answers.clear();
    m_shown.clear();
    m_unscripted = 0;
}

PrintOutcome FakePrinterService::PrintPage(const QString& documentName,
                                           const PagePainter& paintPage) {
    printedOn << QString();
    return Print(answer, documentName, paintPage);
}

PrintOutcome FakePrinterService::PrintPageOn(const QString& printerName,
                                             const QString& documentName,
                                             const PagePainter& paintPage) {
    printedOn << printerName;
    return Print(chosenAnswer, documentName, paintPage);
}

PrintOutcome FakePrinterService::Print(PrintOutcome outcome, const QString& documentName,
                                       const PagePainter& paintPage) {
    documentNames << documentName;
    // This resets before the early returns, so a refused job makes LastJobOutcome report Refused
    // even if an earlier job was taken.
    m_jobTaken = false;
    // With answer set to Aborted, Print still returns Accepted, and Aborted shows only through
    // LastJobOutcome.
    m_lastAnswer = outcome;
    if (outcome == PrintOutcome::Refused || printerCount < 1) {
        return PrintOutcome::Refused;
    }
    if (!pdfOutputPath.isEmpty()) {
        QPdfWriter writer(pdfOutputPath);
        writer.setResolution(sheet.resolutionDpi);
        // The page is sheet.paper in points with no margins, 595 by 842 by default.
        writer.setPageLayout(QPageLayout(QPageSize(sheet.paper, QPageSize::Point),
                                         QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
        QPainter painter;
        // If the painter fails to start, no page is counted and m_jobTaken stays false.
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
    return m_jobTaken ? m_lastAnswer : PrintOutcome::Refused;
}

bool FakeUrlLauncher::Launch(const QString& url) {
    // The URL is recorded even when failToStart makes the launch fail.
    launchedUrls << url;
    return !failToStart;
}

void FakeClock::WaitSeconds(float seconds) {
    waits.push_back(seconds);
    QCoreApplication::processEvents();
    if (duringWait) {
        duringWait();
    }
}

}  // namespace orivreg

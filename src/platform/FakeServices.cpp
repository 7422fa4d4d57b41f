#include "platform/FakeServices.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>

namespace orivreg {

int FakeMessageBoxService::Show(const QString& prompt, int styleCode, const QString& title) {
    m_shown.push_back({prompt, styleCode, title});
    if (onShow) {
        onShow(m_shown.back());
    }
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

void FakeMessageBoxService::Clear() {
    m_answers.clear();
    m_shown.clear();
    m_unscripted = 0;
}

bool FakePrinterService::PrintPage(const QString& documentName, const PagePainter& paintPage) {
    documentNames << documentName;
    if (failPrinting || printerCount < 1) {
        return false;
    }
    if (!pdfOutputPath.isEmpty()) {
        QPdfWriter writer(pdfOutputPath);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer)) {
            return false;
        }
        paintPage(painter, writer.resolution());
        painter.end();
    }
    ++printedPages;
    return true;
}

bool FakeUrlLauncher::Launch(const QString& url) {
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

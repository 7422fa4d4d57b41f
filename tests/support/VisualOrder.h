#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace orivreg::testing {

// Whether the characters from..from+length of a line of text laid out left to right, as a
// label or the card draws it, stand on screen from left to right in their own order (not
// reversed by a direction control before them), and to the right of everything before them.
inline bool ShownInOrderAfterTheRest(const QString& text, const QFont& font, qsizetype from,
                                     qsizetype length) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) {
        return false;
    }
    auto leftEdge = [&](qsizetype i) {
        // The edge of character i on the side where reading starts.
        int position = static_cast<int>(i);
        return line.cursorToX(&position, QTextLine::Leading);
    };
    double maxBefore = -1;
    for (qsizetype i = 0; i < from; ++i) {
        int start = static_cast<int>(i);
        int end = static_cast<int>(i + 1);
        maxBefore = std::max({maxBefore, line.cursorToX(&start), line.cursorToX(&end)});
    }
    double previous = -1;
    for (qsizetype i = from; i < from + length; ++i) {
        const double x = leftEdge(i);
        if (x <= previous || x < maxBefore - 0.5) {
            return false;
        }
        previous = x;
    }
    return true;
}

}  // namespace orivreg::testing

/*
 * Parses and pads key numbers, and computes the stripes, scrolling and height of the key list from
 * plain numbers, with no widget. The scrolling methods of ListGeometry build on each other:
 * ScrollValueToShow uses RowTop and ScrollMaximum.
 */
#include "rules/KeyRules.h"

#include "rules/Geometry.h"
#include "rules/Palette.h"

#include <algorithm>

namespace orivreg {
namespace {

constexpr char16_t kKeyIdentifierPrefix[] = u"MA-";
// Space the insertion line keeps below the add button.
constexpr int kInsertionGap = 5;

}  // namespace

std::optional<QString> KeyNumberFromText(QStringView keyText) {
    qsizetype first = 0;
    qsizetype last = keyText.size();
    // Only the space character is trimmed; a tab or other white space stays and makes the text
    // fail the length or digit test.
    while (first < last && keyText.at(first) == u' ') {
        ++first;
    }
    while (last > first && keyText.at(last - 1) == u' ') {
        --last;
    }
    const QStringView number = keyText.mid(first, last - first);
    if (number.size() != kKeyNumberLength) {
        return std::nullopt;
    }
    const bool allDigits =
        std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!allDigits) {
        return std::nullopt;
    }
    return number.toString();
}

QString KeyIdentifierFor(const QString& keyNumber) {
    return QString::fromUtf16(kKeyIdentifierPrefix) + keyNumber;
}

QString PadKeyNumber(const QString& text) {
    if (text.isEmpty() || text.size() >= kKeyNumberLength) {
        return text;
    }
    // "42" becomes "000042"; an empty text, or one of six or more characters, comes back unchanged
    // and unchecked.
    return QString(kKeyNumberLength - text.size(), u'0') + text;
}

QColor RowBackground(int rowIndex) {
    return rowIndex % 2 == 0 ? palette::kLightGrey : palette::kWhite;
}

QColor ListAreaBackground(int rowCount) {
    // rowCount - 2 has the parity of rowCount, so the area takes the colour of the row after the
    // last: three rows end on grey, and the area is white.
    return rowCount >= 2 ? RowBackground(rowCount - 2) : palette::kWhite;
}

bool ListGeometry::Overflows() const {
    return static_cast<float>(rowCount) * static_cast<float>(rowHeight) >
           static_cast<float>(areaHeight);
}

int ListGeometry::ScrollMaximum() const {
    if (rowHeight <= 0) {
        return 0;
    }
    // With an area of 120 and rows of 40, three rows show at once; five rows then give a maximum
    // of 2.
    const long visibleRows = RoundHalfEven(static_cast<double>(areaHeight) / rowHeight);
    return std::max(0, rowCount - static_cast<int>(visibleRows));
}

int ListGeometry::RowTop(int rowIndex, int scrollValue) const {
    return (rowIndex - scrollValue) * rowHeight;
}

int ListGeometry::ScrollValueToShow(int rowIndex, int scrollValue) const {
    int value = scrollValue;
    // A row above the area is brought to the top.
    if (RowTop(rowIndex, value) < 0) {
        value = rowIndex;
    }
    // Area 120, rows 40, row 5 at scroll 0: its top is 200, so firstShown is 2 and the value
    // becomes 3, which puts the row's top at 80, the last whole position. When firstShown is
    // beyond ScrollMaximum the value is kept.
    if (rowHeight > 0 && RowTop(rowIndex, value) >= areaHeight) {
        const double firstShown = rowIndex - static_cast<double>(areaHeight) / rowHeight;
        if (firstShown <= ScrollMaximum()) {
            value = static_cast<int>(RoundHalfEven(firstShown + 1));
        }
    }
    return value;
}

int ListAreaHeight(int pageHeight, int headingHeight, int addButtonHeight, int rowHeight) {
    const int available = pageHeight - headingHeight - addButtonHeight - kInsertionGap;
    if (available <= 0 || rowHeight <= 0) {
        return 0;
    }
    // 230 pixels available with rows of 40 give 200.
    return available - available % rowHeight;
}

}  // namespace orivreg

// What a one-line field keeps of pasted text: every line, joined by blanks, no control character,
// no half of a surrogate pair, and as much as fits without cutting a character as the user sees it.
#include "FuzzText.h"
#include "rules/InputRules.h"

#include <QTextBoundaryFinder>

#include <string>

using namespace orivreg;
using namespace orivreg::fuzz;

namespace {

bool IsLineBreak(QChar c) {
    return QStringView(u"\n\r\v\u0085\u2028\u2029").contains(c);
}

// The oracle works on code points and numeric ranges, not on Qt's character categories: the
// UTF-16 units are decoded by hand, a half of a surrogate pair without its other half is left
// out, the C0 and C1 ranges and DEL are left out, a tab becomes a blank.
QString WithoutControls(const QString& text) {
    std::u32string points;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 < text.size() && text.at(i + 1).unicode() >= 0xDC00 &&
                text.at(i + 1).unicode() <= 0xDFFF) {
                points += char32_t(0x10000 + ((unit - 0xD800) << 10) +
                                   (text.at(i + 1).unicode() - 0xDC00));
                ++i;
            }
            continue;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            continue;
        }
        points += char32_t(unit);
    }
    QString kept;
    for (const char32_t point : points) {
        if (point == U'\t') {
            kept += u' ';
        } else if (point < 0x20 || (point >= 0x7F && point <= 0x9F)) {
            continue;
        } else if (point >= 0x10000) {
            kept += QChar(char16_t(0xD800 + ((point - 0x10000) >> 10)));
            kept += QChar(char16_t(0xDC00 + ((point - 0x10000) & 0x3FF)));
        } else {
            kept += QChar(char16_t(point));
        }
    }
    return kept;
}

bool IsRegionalIndicatorAt(const QString& text, qsizetype i) {
    if (i < 0 || i + 1 >= text.size() || !text.at(i).isHighSurrogate() ||
        !text.at(i + 1).isLowSurrogate()) {
        return false;
    }
    const char32_t code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
    return code >= 0x1F1E6 && code <= 0x1F1FF;
}

// Whether a cut at the position leaves whole characters on both sides: not inside a surrogate
// pair, where Qt finds the end of a character, and not inside a flag.
bool IsCharacterEnd(const QString& text, qsizetype position) {
    if (position == 0 || position == text.size()) {
        return true;
    }
    if (text.at(position - 1).isHighSurrogate() && text.at(position).isLowSurrogate()) {
        return false;
    }
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(position);
    if (!characters.isAtBoundary()) {
        return false;
    }
    // Two regional indicators make one flag, counted from the first of a run.
    qsizetype before = 0;
    while (IsRegionalIndicatorAt(text, position - 2 * (before + 1))) {
        ++before;
    }
    return !(IsRegionalIndicatorAt(text, position) && before % 2 == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = Utf16Text(data, size);

    // Every line kept, each break (CR LF as one) a blank, then cleaned.
    QString joined;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (input.at(i) == u'\r' && i + 1 < input.size() && input.at(i + 1) == u'\n') {
            continue;
        }
        joined += IsLineBreak(input.at(i)) ? QChar(u' ') : input.at(i);
    }
    const QString line = SingleLineText(input);
    Require(line == WithoutControls(joined),
            "pasted text gives its lines joined by blanks, without control characters", input);

    // Control characters out, the cursor moving with the text before it.
    for (const int cursor :
         {0, static_cast<int>(input.size() / 2), static_cast<int>(input.size())}) {
        QString text = input;
        int moved = cursor;
        RemoveControlCharacters(text, moved);
        Require(text == WithoutControls(input), "only control characters go", input);
        Require(moved == WithoutControls(input.left(cursor)).size() ||
                    (cursor > 0 && input.at(cursor - 1).isHighSurrogate() &&
                     moved == WithoutControls(input.left(cursor + 1)).size() - 1),
                "the cursor stays after the same text", input);
    }

    // As much of the line as fits, in whole characters.
    const qsizetype room = input.isEmpty() ? 0 : input.at(0).unicode() % 48;
    const QString start = FittingStart(line, room);
    Require(start.size() <= room || start == line, "the start fits the room", input);
    Require(line.startsWith(start), "the start is the beginning of the line", input);
    Require(IsCharacterEnd(line, start.size()), "the start ends where a character ends", input);
    for (qsizetype longer = start.size() + 1; longer <= std::min(room, line.size()); ++longer) {
        Require(!IsCharacterEnd(line, longer), "no longer start would fit", input);
    }
    return 0;
}

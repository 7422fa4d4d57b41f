// What a one-line field keeps of pasted text: the first line, no control character, no half of
// a surrogate pair, and as much as fits without cutting a character as the user sees it.
#include "FuzzText.h"
#include "customer/InputRules.h"

#include <QTextBoundaryFinder>

using namespace orivreg;
using namespace orivreg::fuzz;

namespace {

bool IsLineBreak(QChar c) {
    return QStringView(u"\n\r\v\u0085\u2028\u2029").contains(c);
}

bool IsLoneSurrogateAt(const QString& text, qsizetype i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate()) {
        return i + 1 == text.size() || !text.at(i + 1).isLowSurrogate();
    }
    return c.isLowSurrogate() && (i == 0 || !text.at(i - 1).isHighSurrogate());
}

// The text without its control characters and lone surrogates, a tab taken as a blank.
QString WithoutControls(const QString& text) {
    QString kept;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\t') {
            kept += u' ';
        } else if (text.at(i).category() != QChar::Other_Control && !IsLoneSurrogateAt(text, i)) {
            kept += text.at(i);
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

    // The first line, cleaned.
    qsizetype lineEnd = 0;
    while (lineEnd < input.size() && !IsLineBreak(input.at(lineEnd))) {
        ++lineEnd;
    }
    const QString line = SingleLineText(input);
    Require(line == WithoutControls(input.left(lineEnd)),
            "pasted text gives its first line without control characters", input);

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

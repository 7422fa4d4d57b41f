/*
 * Shapes what the user types or pastes into the customer boxes. Each key goes through
 * FilterTypedKey, which upper-cases before the numeric filter. FilterInput runs a whole input
 * through it and writes a leading "+" as "00". Pasted text is made one line by JoinLines and then
 * RemoveControlCharacters, each moving a cursor with the text before it. That order matters: most
 * line breaks are control characters and would vanish instead of becoming blanks. FittingStart
 * cuts text to the room left without splitting a character the user sees.
 */
#include "rules/InputRules.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace orivreg {
namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kFormFeed = 12;

bool IsLineBreak(QChar c) {
    switch (c.unicode()) {
        case u'\n':
        case u'\r':
        case u'\v':
        case 0x0085:  // next line
        case 0x2028:  // line separator
        case 0x2029:  // paragraph separator
            return true;
        default:
            return false;
    }
}

bool IsLoneSurrogate(const QString& text, qsizetype i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate()) {
        return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    }
    if (c.isLowSurrogate()) {
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    }
    return false;
}

// Regional indicators (U+1F1E6 to U+1F1FF) pair up into flags, two surrogate pairs each.
bool IsRegionalIndicatorAt(const QString& text, qsizetype i) {
    if (i < 0 || i + 1 >= text.size() || !text.at(i).isHighSurrogate() ||
        !text.at(i + 1).isLowSurrogate()) {
        return false;
    }
    const char32_t code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
    return code >= 0x1F1E6 && code <= 0x1F1FF;
}

// Counts the regional indicators ending at end, stepping back two units each time. With three
// indicators at 0, 2 and 4 and end 4, it finds positions 2 and 0, then stops at -2, giving 2.
qsizetype RegionalIndicatorsBefore(const QString& text, qsizetype end) {
    qsizetype count = 0;
    while (IsRegionalIndicatorAt(text, end - 2 * (count + 1))) {
        ++count;
    }
    return count;
}

// Whether a cut at the position leaves whole characters on both sides. Qt 6.4 takes each
// regional indicator for a character of its own, where a flag is two, and next to some scripts
// finds a boundary between the halves of a surrogate pair.
bool IsBetweenCharacters(const QString& text, QTextBoundaryFinder& characters, qsizetype position) {
    if (position <= 0 || position >= text.size()) {
        return true;
    }
    if (text.at(position - 1).isHighSurrogate() && text.at(position).isLowSurrogate()) {
        return false;
    }
    characters.setPosition(position);
    if (!characters.isAtBoundary()) {
        return false;
    }
    // An odd count before the cut means the indicator at the cut is the second half of a flag.
    // With indicators at 0 and 2, a cut at 2 has one before it and is refused.
    return !(IsRegionalIndicatorAt(text, position) &&
             RegionalIndicatorsBefore(text, position) % 2 == 1);
}

}  // namespace

QChar FilterNumericKey(QChar typed, QStringView extraSet) {
    const char16_t code = typed.unicode();
    const bool digit = code >= u'0' && code <= u'9';
    if (digit || code == kBackspace || code == kFormFeed || extraSet.contains(typed)) {
        return typed;
    }
    return QChar();
}

QChar UpperCaseKey(QChar typed, bool upperCase) {
    return upperCase ? typed.toUpper() : typed;
}

QChar FilterTypedKey(QChar typed, const InputRule& rule) {
    // Upper-casing first lets a typed "a" pass a numeric field whose extra set holds "A".
    const QChar upper = UpperCaseKey(typed, rule.upperCase);
    return rule.numericOnly ? FilterNumericKey(upper, rule.extraSet) : upper;
}

FilteredInput FilterInput(QStringView input, const InputRule& rule, QStringView textBefore) {
    auto isBlank = [](QChar c) { return c == u' '; };
    bool atNumberStart = std::all_of(textBefore.begin(), textBefore.end(), isBlank);
    FilteredInput filtered;
    filtered.text.reserve(input.size());
    for (const QChar c : input) {
        // In such a field a "+" never reaches the filter. In a field that also takes blanks, "+39
        // 06" with nothing before it becomes "0039 06", and any later "+" is left out.
        if (rule.plusAsPrefix && c == u'+') {
            if (atNumberStart) {
                filtered.text += u"00";
                atNumberStart = false;
            } else {
                filtered.leftOut = true;
            }
            continue;
        }
        const QChar kept = FilterTypedKey(c, rule);
        if (kept.isNull()) {
            filtered.leftOut = true;
            continue;
        }
        filtered.text += kept;
        // Blanks keep the start open, so " +39" still becomes " 0039"; any other kept character
        // closes it.
        atNumberStart = atNumberStart && isBlank(kept);
    }
    return filtered;
}

void JoinLines(QString& text, int& cursor) {
    QString joined;
    joined.reserve(text.size());
    int joinedCursor = cursor;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            // CR LF is one line break.
            if (i + 1 < cursor) {
                // Only a CR before the cursor moves it back. "a\r\nb" with the cursor at 4 becomes
                // "a b" with the cursor at 3.
                --joinedCursor;
            }
            continue;
        }
        joined += IsLineBreak(c) ? QChar(u' ') : c;
    }
    text = joined;
    cursor = joinedCursor;
}

void RemoveControlCharacters(QString& text, int& cursor) {
    QString kept;
    kept.reserve(text.size());
    int keptCursor = cursor;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A tab keeps its place as a blank, so the cursor does not move.
        if (c == u'\t') {
            kept += u' ';
        } else if (c.category() == QChar::Other_Control || IsLoneSurrogate(text, i)) {
            if (i < cursor) {
                --keptCursor;
            }
        } else {
            kept += c;
        }
    }
    text = std::move(kept);
    cursor = keptCursor;
}

QString SingleLineText(const QString& pasted) {
    QString line = pasted;
    // The cursor is there only for the helpers; the result does not depend on it.
    int cursor = 0;
    JoinLines(line, cursor);
    RemoveControlCharacters(line, cursor);
    return line;
}

QString FittingStart(const QString& text, qsizetype room) {
    if (text.size() <= room) {
        return text;
    }
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    // A room at or below zero gives the empty text.
    qsizetype end = std::max<qsizetype>(0, room);
    // Steps back to the nearest cut between characters. Position 0 always counts as one, so the
    // loop ends.
    while (end > 0 && !IsBetweenCharacters(text, characters, end)) {
        --end;
    }
    return text.left(end);
}

}  // namespace orivreg

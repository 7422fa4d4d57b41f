#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace orivreg {

// The keyboard filter of the numeric fields: a digit, backspace (8), code 12 or a character
// that occurs literally in the extra set is kept; anything else gives a null QChar, which
// means the character is discarded.
QChar FilterNumericKey(QChar typed, QStringView extraSet);

// The typed character in capitals when asked ("à" -> "À"), otherwise as typed.
QChar UpperCaseKey(QChar typed, bool upperCase);

// How a customer field treats what the user types into it.
struct InputRule {
    int maxLength = 0;
    bool upperCase = false;
    // Only digits, backspace, code 12 and the extra set are accepted.
    bool numericOnly = false;
    QString extraSet;
    bool selectAllOnFocus = false;
    // A "+" that starts the number is the international prefix, written "00".
    bool plusAsPrefix = false;
    // What the field takes, told when it leaves characters out.
    QString takesHint;
    // What a full field holds, where its length alone says too little; empty for the plain
    // "at most so many characters".
    QString fullHint;
};

// The character a field inserts for a typed one: upper-cased first, then filtered; a null
// QChar when the field discards it.
QChar FilterTypedKey(QChar typed, const InputRule& rule);

// What a field takes of text typed or pasted into it.
struct FilteredInput {
    QString text;
    // Some characters were outside the field's set (a "+" inside a number too) and left out.
    bool leftOut = false;
};

// The text a field inserts for what the user typed or pasted: each character as FilterTypedKey
// gives it, and in a field with plusAsPrefix a "+" that starts the number (nothing but blanks
// before it, counting textBefore, what the field holds before the insertion) written "00".
FilteredInput FilterInput(QStringView input, const InputRule& rule, QStringView textBefore = {});

// A single-line box must stay on one line, whatever is pasted into it, and keep every line of
// it: each line break (CR LF counted as one) becomes a blank. The cursor moves with the text
// before it.
void JoinLines(QString& text, int& cursor);

// A one-line box holds no control character: a tab becomes a blank, and every other control
// character (NUL included), as well as half a surrogate pair without its other half, is
// dropped. The cursor moves with the text before it.
void RemoveControlCharacters(QString& text, int& cursor);

// Pasted text as a one-line box takes it: its lines joined with blanks, without control
// characters.
QString SingleLineText(const QString& pasted);

// The longest beginning of the text that takes at most room UTF-16 units and ends between two
// characters as the user sees them: never inside a surrogate pair, a letter with its accents
// or an emoji sequence.
QString FittingStart(const QString& text, qsizetype room);

}  // namespace orivreg

#include "customer/InputRules.h"

#include <QLineEdit>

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

void SelectAllText(QLineEdit& box) {
    box.setSelection(0, static_cast<int>(box.text().size()));
}

QChar FilterTypedKey(QChar typed, const InputRule& rule) {
    const QChar upper = UpperCaseKey(typed, rule.upperCase);
    return rule.numericOnly ? FilterNumericKey(upper, rule.extraSet) : upper;
}

void KeepFirstLineOfInsertion(QString& text, int& cursor) {
    qsizetype breakAt = 0;
    while (breakAt < text.size()) {
        if (!IsLineBreak(text[breakAt])) {
            ++breakAt;
            continue;
        }
        // The inserted part ends at the cursor: cut it from its line break on. A break that
        // does not lie before the cursor ends the text there.
        const qsizetype end = cursor > breakAt ? cursor : text.size();
        text.remove(breakAt, end - breakAt);
        cursor = static_cast<int>(std::min<qsizetype>(cursor, breakAt));
    }
}

}  // namespace orivreg

// EscapeQueryValue: decoding the escaped text gives the input back exactly, and no character
// that is escaped is left raw in it.
#include "FuzzText.h"
#include "submit/QueryEscaping.h"

using namespace orivreg;
using namespace orivreg::fuzz;

namespace {

// The characters that must never reach the address raw.
bool MustBeEscaped(QChar c) {
    return QStringView(u"%\"#&'/:<=?>+\\|^`{}[] ").contains(c) || c.unicode() < 0x20 ||
           c.unicode() == 0x7F;
}

int HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

// Percent-decoding, once, from left to right, as the registration script does: "%" and two
// hexadecimal digits stand for the character of that code.
QString PercentDecoded(const QString& text) {
    QString decoded;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'%' && i + 2 < text.size() && HexValue(text.at(i + 1)) >= 0 &&
            HexValue(text.at(i + 2)) >= 0) {
            decoded += QChar(
                static_cast<char16_t>(HexValue(text.at(i + 1)) * 16 + HexValue(text.at(i + 2))));
            i += 2;
        } else {
            decoded += text.at(i);
        }
    }
    return decoded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = Utf16Text(data, size);
    const QString escaped = EscapeQueryValue(input);

    Require(PercentDecoded(escaped) == input, "decoding the escaped text gives the input back",
            input);
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const QChar c = escaped.at(i);
        if (c == u'%') {
            // Every "%" left is the start of an escape.
            Require(i + 2 < escaped.size() && HexValue(escaped.at(i + 1)) >= 0 &&
                        HexValue(escaped.at(i + 2)) >= 0,
                    "every percent sign starts an escape", input);
            i += 2;
            continue;
        }
        Require(!MustBeEscaped(c), "no character that is escaped stays raw", input);
    }
    // Letters, digits and every non-ASCII character go as typed: the escaped text keeps them,
    // in order.
    QString kept;
    for (const QChar c : input) {
        if (!MustBeEscaped(c)) {
            kept += c;
        }
    }
    QString keptInEscaped;
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        if (escaped.at(i) == u'%') {
            i += 2;
        } else {
            keptInEscaped += escaped.at(i);
        }
    }
    Require(keptInEscaped == kept, "everything not escaped goes as typed", input);
    // Nothing else changes: the escapes account for all the growth.
    Require(escaped.size() == input.size() + 2 * escaped.count(u'%'),
            "every escape replaces exactly one character", input);
    return 0;
}

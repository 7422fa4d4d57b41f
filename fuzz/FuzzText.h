#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every fuzz target needs: turning the fuzzer's bytes into text, and failing loudly.
namespace orivreg::fuzz {

// The bytes as UTF-16 code units, little-endian, so that every code unit can occur (a surrogate
// without its other half too). An odd last byte is left out.
inline QString Utf16Text(const uint8_t* data, size_t size) {
    QString text;
    text.reserve(static_cast<qsizetype>(size / 2));
    for (size_t i = 0; i + 1 < size; i += 2) {
        text += QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    return text;
}

// The text with every code unit outside printable ASCII written as \uXXXX, for a report.
inline QByteArray Printable(const QString& text) {
    QByteArray printable;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'\\') {
            printable += static_cast<char>(c.unicode());
        } else {
            printable += "\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
        }
    }
    return printable;
}

// A property that does not hold ends the run: libFuzzer keeps the input that broke it.
inline void Require(bool holds, const char* property, const QString& input) {
    if (holds) {
        return;
    }
    std::fprintf(stderr, "property broken: %s\ninput: \"%s\"\n", property,
                 Printable(input).constData());
    std::abort();
}

}  // namespace orivreg::fuzz

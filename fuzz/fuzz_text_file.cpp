// DecodeTextFile never fails on any bytes: valid UTF-8 comes back exactly, anything else is
// read as Windows-1252 as ICU's own converter reads it, every line break is one "\n", and the
// other control characters are left out.
#include "FuzzText.h"
#include "texts/TextFile.h"

#include <QStringDecoder>

#include <algorithm>

using namespace orivreg;
using namespace orivreg::fuzz;

namespace {

bool StartsWith(const QByteArray& bytes, QByteArrayView prefix) {
    return bytes.startsWith(prefix);
}

// A byte-order mark of UTF-8, UTF-16 or UTF-32, in either byte order.
bool HasByteOrderMark(const QByteArray& bytes) {
    // The UTF-32 prefix starts with zero bytes, so its length is given; a view built from the
    // literal alone would end at the first zero. A little-endian UTF-32 mark is covered by the
    // "\xFF\xFE" prefix.
    return StartsWith(bytes, "\xEF\xBB\xBF") || StartsWith(bytes, "\xFF\xFE") ||
           StartsWith(bytes, "\xFE\xFF") || StartsWith(bytes, QByteArrayView("\0\0\xFE\xFF", 4));
}

// Past the end it answers false, so a sequence cut short by the end of the input counts as
// malformed.
bool InRange(const QByteArray& bytes, qsizetype i, unsigned char low, unsigned char high) {
    if (i >= bytes.size()) {
        return false;
    }
    const auto byte = static_cast<unsigned char>(bytes.at(i));
    return byte >= low && byte <= high;
}

// Well-formed UTF-8, byte sequence by byte sequence, as the Unicode standard lists them.
bool IsWellFormedUtf8(const QByteArray& bytes) {
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes.at(i));
        // Any lead byte matched by no branch (0x80 to 0xC1, 0xF5 to 0xFF) leaves ok false and ends
        // the check.
        int length = 0;
        bool ok = false;
        if (lead <= 0x7F) {
            length = 1;
            ok = true;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            ok = InRange(bytes, i + 1, 0x80, 0xBF);
        } else if (lead == 0xE0) {
            length = 3;
            ok = InRange(bytes, i + 1, 0xA0, 0xBF) && InRange(bytes, i + 2, 0x80, 0xBF);
        } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
            length = 3;
            ok = InRange(bytes, i + 1, 0x80, 0xBF) && InRange(bytes, i + 2, 0x80, 0xBF);
        } else if (lead == 0xED) {
            length = 3;
            ok = InRange(bytes, i + 1, 0x80, 0x9F) && InRange(bytes, i + 2, 0x80, 0xBF);
        } else if (lead == 0xF0) {
            length = 4;
            ok = InRange(bytes, i + 1, 0x90, 0xBF) && InRange(bytes, i + 2, 0x80, 0xBF) &&
                 InRange(bytes, i + 3, 0x80, 0xBF);
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            length = 4;
            ok = InRange(bytes, i + 1, 0x80, 0xBF) && InRange(bytes, i + 2, 0x80, 0xBF) &&
                 InRange(bytes, i + 3, 0x80, 0xBF);
        } else if (lead == 0xF4) {
            length = 4;
            ok = InRange(bytes, i + 1, 0x80, 0x8F) && InRange(bytes, i + 2, 0x80, 0xBF) &&
                 InRange(bytes, i + 3, 0x80, 0xBF);
        }
        if (!ok) {
            return false;
        }
        i += length;
    }
    return true;
}

// "\r\n" must be replaced first: "a\r\nb" becomes "a\nb", while replacing lone '\r' first would
// give "a\n\nb".
QByteArray OneLineBreakEach(QByteArray text) {
    return text.replace("\r\n", "\n").replace('\r', '\n');
}

QString OneLineBreakEach(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

bool IsControl(char16_t c) {
    return (c <= 0x1F && c != u'\n' && c != u'\t') || (c >= 0x7F && c <= 0x9F);
}

// The text without its control characters (C0 but tab and line feed, DEL, C1).
QString ControlsDropped(const QString& text) {
    QString kept;
    for (const QChar c : text) {
        if (!IsControl(c.unicode())) {
            kept += c;
        }
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString decoded = DecodeTextFile(bytes);
    // Failures show at most the first 64 bytes, in hex, so any input prints as readable text.
    const QString shown = QString::fromLatin1(bytes.left(64).toHex());

    // These two properties are checked on every input, before any branch, marked ones included.
    Require(!decoded.contains(u'\r'), "every line break is one \"\\n\"", shown);
    Require(std::none_of(decoded.begin(), decoded.end(),
                         [](QChar c) { return IsControl(c.unicode()); }),
            "no control character but line feed and tab", shown);
    // Which encoding follows a mark is not modelled here, so only the checks above apply.
    if (HasByteOrderMark(bytes)) {
        return 0;
    }
    if (IsWellFormedUtf8(bytes)) {
        // Normalising breaks on the raw bytes is sound because 0x0D and 0x0A never occur inside a
        // multi-byte UTF-8 sequence; controls are dropped after, since '\r' is itself a control
        // and would otherwise vanish instead of becoming a break.
        Require(decoded == ControlsDropped(QString::fromUtf8(OneLineBreakEach(bytes))),
                "valid UTF-8 comes back exactly", shown);
        return 0;
    }
    QStringDecoder windows1252("windows-1252");
    // Without the codec the comparison below would mean nothing, so its absence fails on its own.
    Require(windows1252.isValid(), "ICU knows Windows-1252", shown);
    Require(decoded == ControlsDropped(OneLineBreakEach(QString(windows1252.decode(bytes)))),
            "anything else is read as Windows-1252", shown);
    return 0;
}

#include "texts/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace orivreg {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; its five unassigned bytes keep
// their own code, as Windows itself reads them.
constexpr std::array<char16_t, 32> kWindows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DecodeWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] =
            (byte >= 0x80 && byte <= 0x9F) ? QChar(kWindows1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

std::optional<QString> DecodeUtf8Strictly(const QByteArray& bytes) {
    // Stateless, so that a sequence cut off at the end counts as an error.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

// In place, in one pass: QString::replace moves the rest of the text once per batch of matches,
// which made a text of many megabytes take a tenth of a second. The runs between breaks are
// found and moved as blocks.
QString NormaliseLineBreaks(QString text) {
    qsizetype carriageReturn = text.indexOf(u'\r');
    if (carriageReturn < 0) {
        return text;
    }
    const qsizetype length = text.size();
    QChar* characters = text.data();
    qsizetype kept = carriageReturn;
    while (carriageReturn >= 0) {
        characters[kept++] = u'\n';
        qsizetype runStart = carriageReturn + 1;
        if (runStart < length && characters[runStart] == u'\n') {
            ++runStart;
        }
        carriageReturn = text.indexOf(u'\r', runStart);
        const qsizetype runEnd = carriageReturn < 0 ? length : carriageReturn;
        std::memmove(characters + kept, characters + runStart, (runEnd - runStart) * sizeof(QChar));
        kept += runEnd - runStart;
    }
    text.truncate(kept);
    return text;
}

bool IsControl(char16_t c) {
    return (c < 0x20 && c != u'\n' && c != u'\t') || (c >= 0x7F && c <= 0x9F);
}

// In place: the control characters go. A DOS end-of-file mark, a form feed between pages or
// the NUL bytes of UTF-16 read without its byte-order mark leave the readable text as it was.
QString DropControls(QString text) {
    const auto first =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return IsControl(c.unicode()); });
    if (first == text.cend()) {
        return text;
    }
    QChar* characters = text.data();
    qsizetype kept = first - text.cbegin();
    for (qsizetype i = kept; i < text.size(); ++i) {
        if (!IsControl(characters[i].unicode())) {
            characters[kept++] = characters[i];
        }
    }
    text.truncate(kept);
    return text;
}

}  // namespace

QString ProgramFilePath(const QString& programDirectory, const QString& fileName) {
    if (programDirectory.endsWith(u'/')) {
        return programDirectory + fileName;
    }
    return programDirectory + u'/' + fileName;
}

QString DecodeTextFile(const QByteArray& bytes) {
    // A byte-order mark is taken at its word; the decoder drops the mark itself.
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        return DropControls(NormaliseLineBreaks(QStringDecoder(*marked).decode(bytes)));
    }
    std::optional<QString> utf8 = DecodeUtf8Strictly(bytes);
    return DropControls(NormaliseLineBreaks(utf8 ? std::move(*utf8) : DecodeWindows1252(bytes)));
}

QString ReadTextFile(const QString& path) {
    // A directory, a pipe or a device of that name gives nothing; a pipe would block on open.
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || info.size() > kMaxTextFileBytes) {
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential()) {
        return {};
    }
    const qint64 length = file.size();
    if (length > kMaxTextFileBytes) {
        return {};
    }
    const QByteArray bytes = file.read(length);
    if (bytes.size() != length || file.error() != QFileDevice::NoError) {
        return {};
    }
    return DecodeTextFile(bytes);
}

}  // namespace orivreg

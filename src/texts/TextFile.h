#pragma once

#include <QByteArray>
#include <QString>

namespace orivreg {

// A file beside the program: its directory, a "/" only when the directory does not already end
// with one, and the name.
QString ProgramFilePath(const QString& programDirectory, const QString& fileName);

// The text of a file's bytes: a byte-order mark names the encoding; otherwise valid UTF-8 is
// read as UTF-8 and anything else as Windows-1252. CR LF, and a lone CR, become one "\n". Other
// control characters (C0 but tab and line break, DEL, C1) are dropped: a box is never handed one
// to draw.
QString DecodeTextFile(const QByteArray& bytes);

// The largest text file the program shows. A presentation or a privacy notice is a few pages,
// some tens of kilobytes; 128 KiB is some fifty pages, twice that of the longest notices and
// room for one saved as UTF-16. A text box lays out a paragraph whole, so one unbroken line as
// large as this takes a few hundred milliseconds; within it, whatever the file holds, the
// window is up in well under half a second (bench/run.sh --texts-only).
inline constexpr qint64 kMaxTextFileBytes = 128 * 1024;

// The whole text of a regular file, or the empty text when it is missing, is not a regular
// file, is larger than kMaxTextFileBytes, or cannot be read to its end: never part of it.
QString ReadTextFile(const QString& path);

}  // namespace orivreg

#pragma once

#include <QByteArray>
#include <QString>

namespace orivreg {

// A file beside the program: its directory, a "/" only when the directory does not already end
// with one, and the name.
QString ProgramFilePath(const QString& programDirectory, const QString& fileName);

// The text of a file's bytes: a byte-order mark names the encoding; otherwise valid UTF-8 is
// read as UTF-8 and anything else as Windows-1252. CR LF, and a lone CR, become one "\n". Every
// run of other control characters (C0 but tab and line break, DEL, C1) becomes one U+FFFD: a
// reader sees that something unreadable stood there, and a box is never handed a control
// character to draw.
QString DecodeTextFile(const QByteArray& bytes);

// The largest text file the program shows. A presentation or a privacy notice is a few pages,
// some tens of kilobytes; 256 KiB is a hundred pages. Within it, whatever the file holds (one
// unbroken line, one word, control bytes), the window is up in a fraction of a second; a text
// box takes seconds and hundreds of megabytes over one line of many megabytes.
inline constexpr qint64 kMaxTextFileBytes = 256 * 1024;

// The whole text of a regular file, or the empty text when it is missing, is not a regular
// file, is larger than kMaxTextFileBytes, or cannot be read to its end: never part of it.
QString ReadTextFile(const QString& path);

}  // namespace orivreg

#pragma once

#include <QByteArray>
#include <QString>

namespace orivreg {

// A file beside the program: its directory, a "/" only when the directory does not already end
// with one, and the name.
QString ProgramFilePath(const QString& programDirectory, const QString& fileName);

// The text of a file's bytes: a byte-order mark names the encoding; otherwise valid UTF-8 is
// read as UTF-8 and anything else as Windows-1252. CR LF, and a lone CR, become one "\n".
QString DecodeTextFile(const QByteArray& bytes);

// The largest text file the program shows. Its texts are a few pages; a ten-megabyte text still
// shows in well under a second, while a file many times that size is not one of them and would
// hold up the window and its memory.
inline constexpr qint64 kMaxTextFileBytes = 16 * 1024 * 1024;

// The whole text of a regular file, or the empty text when it is missing, is not a regular
// file, is larger than kMaxTextFileBytes, or cannot be read to its end: never part of it.
QString ReadTextFile(const QString& path);

}  // namespace orivreg

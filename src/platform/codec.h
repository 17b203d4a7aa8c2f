// The one codec for text at the program's edges: files, level texts, settings, records. Inside
// the program text is QString; outside it is Windows-1251, or UTF-8 when a file came that way.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// How a text file's bytes are encoded. A file keeps its encoding when written back.
enum class TTextEncoding { Cp1251, Utf8, Utf8Bom };

// ReadTextFile refuses larger files before reading them.
inline constexpr qint64 MaxTextFileSize = qint64(64) * 1024 * 1024;

// Bytes in Windows-1251 to text.
QString FromCp1251(const QByteArray& bytes);
// Text to Windows-1251; characters the code page cannot hold become '?'.
QByteArray ToCp1251(const QString& text);

// The index of the first character of text that Windows-1251 cannot hold, or -1 when it holds all.
qsizetype FirstNotInCp1251(const QString& text);

// True when bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(const QByteArray& bytes);
// Bytes with a UTF-8 byte-order mark, or valid UTF-8 with non-ASCII bytes, decode as UTF-8;
// anything else as Windows-1251. encoding (when given) receives which one it was.
QString DecodeText(const QByteArray& bytes, TTextEncoding* encoding = nullptr);
// Text in the given encoding; only Utf8Bom starts with the byte-order mark.
QByteArray EncodeText(const QString& text, TTextEncoding encoding);

// Splits text into lines at CR LF, CR or LF. A final line end does not start an extra line.
QStringList SplitLines(const QString& text);
// Joins lines with CR LF; when finalBreak is true the last line ends with CR LF too.
QString JoinLinesCrLf(const QStringList& lines, bool finalBreak = true);

// Reads a whole text file, decoded as DecodeText does. Refuses, before reading, what is not a
// regular file (a FIFO or a device never blocks or floods it) and a file over MaxTextFileSize.
// false with the reason in error (text untouched) when the file cannot be read.
bool ReadTextFile(const QString& path, QString& text, QString* error = nullptr, TTextEncoding* encoding = nullptr);
// Writes text in the given encoding so that a failure (full disk, file-size limit, no rights)
// leaves the old file whole and puts the system's reason in error. Normally a temporary file
// replaces the old one; when the folder cannot take one but the file itself is writable, the
// file is rewritten in place (its permissions kept), and put back as it was if that fails.
bool WriteTextFile(const QString& path, const QString& text, QString* error = nullptr,
                   TTextEncoding encoding = TTextEncoding::Cp1251);
// Writes bytes as WriteTextFile writes its text (pictures and other files that are not text).
bool WriteFileBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace platform

// The one Windows-1251 codec for text at the program's edges: files, level texts, settings, records.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// Bytes in Windows-1251 to text.
QString FromCp1251(const QByteArray& bytes);
// Text to Windows-1251; characters the code page cannot hold become '?'.
QByteArray ToCp1251(const QString& text);

// Splits text into lines at CR LF, CR or LF. A final line end does not start an extra line.
QStringList SplitLines(const QString& text);
// Joins lines with CR LF; when finalBreak is true the last line ends with CR LF too.
QString JoinLinesCrLf(const QStringList& lines, bool finalBreak = true);

// Reads a whole file as Windows-1251 text; false (and ok untouched text) when it cannot be read.
bool ReadTextFile(const QString& path, QString& text, QString* error = nullptr);
// Writes text as Windows-1251, atomically: the old file stays whole when writing fails.
bool WriteTextFile(const QString& path, const QString& text, QString* error = nullptr);

}  // namespace platform

// Small text rules shared by the editor model's source files.
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace memotext {

inline const QString kCrLf = QStringLiteral("\r\n");

inline bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ');
}

inline QString TrimBlanksRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && IsBlank(s.at(n - 1)))
        --n;
    return s.left(n);
}

inline QString TrimBlanksLeft(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && IsBlank(s.at(i)))
        ++i;
    return s.mid(i);
}

// True when column x of s falls between the two halves of a character outside the basic plane,
// where the caret never stands.
inline bool InsidePair(const QString& s, int x)
{
    return x > 0 && x < s.size() && s.at(x - 1).isHighSurrogate() && s.at(x).isLowSurrogate();
}

// The editor's text as the system's clipboard carries it: lines joined by LF, except on Windows,
// whose programs expect CR LF.
inline QString ClipboardText(QString crLfText)
{
#ifdef Q_OS_WIN
    return crLfText;
#else
    return crLfText.replace(kCrLf, QStringLiteral("\n"));
#endif
}

// Text from elsewhere with every line break (CR, LF or CR LF) made CR LF, the editor's own.
inline QString WithCrLf(QString text)
{
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.replace(QLatin1Char('\n'), kCrLf);
}

inline QClipboard* Clipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// Non-word characters of the double-click word selection.
inline bool IsDblClickDelimiter(QChar ch)
{
    const ushort c = ch.unicode();
    return (c >= 32 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 94) || (c >= 123 && c <= 125);
}

}  // namespace memotext

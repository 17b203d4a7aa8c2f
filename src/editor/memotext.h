// Small text rules shared by the editor model's source files.
#pragma once

#include "platform/codec.h"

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

// The editor's lines hold what Windows-1251 can; anything else arrives as '?'.
inline QString Through1251(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return platform::FromCp1251(platform::ToCp1251(s));
    return s;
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

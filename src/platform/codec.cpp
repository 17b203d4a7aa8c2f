#include "platform/codec.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

QString FromCp1251(const QByteArray& bytes)
{
    QStringDecoder dec("windows-1251");
    if (!dec.isValid())
        return QString::fromLatin1(bytes);
    return dec.decode(bytes);
}

QByteArray ToCp1251(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    // Encode piece by piece so that a character outside the code page becomes one '?'
    // instead of whatever replacement the converter would choose.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            out.append(char(c.unicode()));
            continue;
        }
        qsizetype len = (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
        QStringEncoder one("windows-1251", QStringConverter::Flag::Stateless);
        QByteArray b = one.encode(QStringView(text).mid(i, len));
        if (one.hasError() || b.size() != 1 || (b.at(0) == '?' && c != QLatin1Char('?')))
            out.append('?');
        else
            out.append(b);
        i += len - 1;
    }
    return out;
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    QString cur;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            lines.append(cur);
            cur.clear();
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            lines.append(cur);
            cur.clear();
        } else {
            cur.append(c);
        }
    }
    if (!cur.isEmpty())
        lines.append(cur);
    return lines;
}

QString JoinLinesCrLf(const QStringList& lines, bool finalBreak)
{
    QString s = lines.join(QStringLiteral("\r\n"));
    if (finalBreak && !lines.isEmpty())
        s += QStringLiteral("\r\n");
    return s;
}

bool ReadTextFile(const QString& path, QString& text, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    text = FromCp1251(f.readAll());
    return true;
}

bool WriteTextFile(const QString& path, const QString& text, QString* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray bytes = ToCp1251(text);
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    return true;
}

}  // namespace platform

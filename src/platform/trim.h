// Trimming as the scheme language and the records table need it.
#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// s without the spaces and control characters (code points up to U+0020) at either end; a view,
// so a translator reads its lines with no copies.
inline QStringView TrimmedView(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= u' ')
        ++b;
    while (e > b && s[e - 1].unicode() <= u' ')
        --e;
    return s.sliced(b, e - b);
}

// The same as a string, as QString::mid gives it (s itself when nothing is trimmed).
inline QString TrimControls(const QString& s)
{
    const QStringView t = TrimmedView(s);
    return s.mid(t.isEmpty() ? 0 : t.data() - s.constData(), t.size());
}

}  // namespace platform

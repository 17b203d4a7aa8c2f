// Trimming as the scheme language and the records table need it.
#pragma once

#include <QString>

namespace platform {

// s without the spaces and control characters (code points up to U+0020) at either end.
inline QString TrimControls(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= u' ')
        ++b;
    while (e > b && s[e - 1].unicode() <= u' ')
        --e;
    return s.mid(b, e - b);
}

}  // namespace platform

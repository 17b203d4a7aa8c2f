// The program's fonts, sized in pixels like every layout in it.
#pragma once

#include <QFont>
#include <QString>

namespace platform {

// The family the windows are laid out with.
inline const QString kSansFamily = QStringLiteral("Liberation Sans");

inline QFont PixelFont(int px, bool bold = false, const QString& family = kSansFamily, bool italic = false)
{
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

}  // namespace platform

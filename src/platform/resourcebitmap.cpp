#include "platform/resourcebitmap.h"

#include "platform/errors.h"

#include <QColor>
#include <QHash>

namespace platform {

namespace {

struct TKnown {
    QSize Size;
    QRgb Color;
};

const QHash<QString, TKnown>& Known()
{
    static const QHash<QString, TKnown> table = [] {
        QHash<QString, TKnown> t;
        const QRgb metal = qRgb(150, 150, 160), dark = qRgb(40, 40, 50);
        t.insert("RBACK", {{8, 8}, dark});
        t.insert("RSWITCHOFF", {{27, 28}, qRgb(170, 40, 40)});
        t.insert("RSWITCHON", {{27, 28}, qRgb(40, 170, 40)});
        t.insert("RTUBE", {{65, 36}, metal});
        t.insert("RTUBSEG10", {{10, 36}, metal});
        t.insert("RTUBSEG5", {{5, 36}, metal});
        t.insert("RPILLOW", {{45, 23}, qRgb(120, 90, 60)});
        t.insert("RDIAMOND", {{30, 26}, qRgb(90, 200, 255)});
        for (int k = 1; k <= 4; ++k)
            t.insert(QStringLiteral("RDIACRASH%1").arg(k), {{30, 26}, qRgb(90 + 30 * k, 120, 200 - 30 * k)});
        for (int d = 0; d <= 9; ++d)
            t.insert(QStringLiteral("R%1").arg(d), {{20, 27}, qRgb(200, 200, 60)});
        t.insert("R10", {{40, 27}, qRgb(200, 200, 60)});
        for (int d = 1; d <= 10; ++d)
            t.insert(QStringLiteral("R%1B").arg(d), {{33, 26}, qRgb(40, 60, 160)});
        t.insert("RLEVEL", {{102, 36}, qRgb(200, 200, 200)});
        t.insert("RSCORE", {{65, 33}, qRgb(200, 200, 200)});
        t.insert("RJEMS", {{145, 32}, qRgb(200, 200, 200)});
        t.insert("RLOGEL", {{30, 48}, qRgb(250, 245, 200)});
        t.insert("RLEVLMSG", {{224, 60}, qRgb(40, 60, 160)});
        t.insert("RERRMSG", {{254, 60}, qRgb(170, 30, 30)});
        t.insert("RFINISH", {{224, 97}, qRgb(170, 30, 30)});
        t.insert("RPICTURE", {{599, 460}, qRgb(30, 40, 90)});
        t.insert("RPICEXIT", {{102, 25}, metal});
        t.insert("RPICEXITHOVER", {{102, 25}, qRgb(190, 190, 200)});
        return t;
    }();
    return table;
}

}  // namespace

QStringList KnownBitmapNames()
{
    QStringList names = Known().keys();
    names.sort();
    return names;
}

QSize KnownBitmapSize(const QString& resourceName)
{
    auto it = Known().find(resourceName.toUpper());
    return it == Known().end() ? QSize() : it->Size;
}

QImage LoadResourceBitmap(const QString& resourceName)
{
    const QString name = resourceName.toUpper();
    QImage image(QStringLiteral(":/bitmaps/") + name);
    if (!image.isNull())
        return image.convertToFormat(QImage::Format_RGB32);
    auto it = Known().find(name);
    if (it == Known().end())
        throw EVentilonError(FormatMsg(QStringLiteral("Не найден ресурс '%s'"), name));
    QImage standIn(it->Size, QImage::Format_RGB32);
    standIn.fill(it->Color);
    return standIn;
}

}  // namespace platform

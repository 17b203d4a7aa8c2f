#include "platform/resourcebitmap.h"

#include "platform/errors.h"
#include "platform/language.h"
#include "platform/picturesizes.h"

#include <QColor>
#include <QCoreApplication>
#include <QHash>
#include <algorithm>
#include <exception>
#include <future>
#include <thread>
#include <vector>

namespace platform {

namespace {

struct TKnown {
    QSize Size;
    QRgb Color;
};

// The stand-in colour of a picture not yet in the resources, by its kind.
QRgb StandInColor(std::string_view name)
{
    const QRgb metal = qRgb(150, 150, 160);
    if (name == "RBACK")
        return qRgb(40, 40, 50);
    if (name == "RSWITCHOFF")
        return qRgb(170, 40, 40);
    if (name == "RFINISH" || name == "RERRMSG")
        return qRgb(170, 30, 30);
    if (name == "RPICEXITHOVER")
        return qRgb(190, 190, 200);
    if (name == "RSWITCHON")
        return qRgb(40, 170, 40);
    if (name.starts_with("RTUB") || name == "RPICEXIT")
        return metal;
    if (name == "RPILLOW")
        return qRgb(120, 90, 60);
    if (name.starts_with("RDIACRASH")) {
        const int k = name.back() - '0';
        return qRgb(90 + 30 * k, 120, 200 - 30 * k);
    }
    if (name == "RDIAMOND")
        return qRgb(90, 200, 255);
    if (name == "RLOGEL")
        return qRgb(250, 245, 200);
    if (name == "RPICTURE")
        return qRgb(30, 40, 90);
    if (name.ends_with("B") || name == "RLEVLMSG")
        return qRgb(40, 60, 160);
    if (name.size() <= 3)
        return qRgb(200, 200, 60);  // digits
    return qRgb(200, 200, 200);
}

const QHash<QString, TKnown>& Known()
{
    static const QHash<QString, TKnown> table = [] {
        QHash<QString, TKnown> t;
        for (const TPictureSize& p : kPictureSizes)
            t.insert(QString::fromLatin1(p.Name.data(), qsizetype(p.Name.size())),
                     {QSize(p.Width, p.Height), StandInColor(p.Name)});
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
    // Pictures with words come in each language.
    QImage image(LocalizedResource(QStringLiteral("/bitmaps"), name));
    if (!image.isNull())
        return image.convertToFormat(QImage::Format_RGB32);
    auto it = Known().find(name);
    if (it == Known().end())
        throw EVentilonError(FormatMsg(QCoreApplication::translate("ResourceBitmap", "Не найден ресурс '%s'"), name));
    QImage standIn(it->Size, QImage::Format_RGB32);
    standIn.fill(it->Color);
    return standIn;
}

QList<QImage> LoadResourceBitmaps(const QStringList& resourceNames)
{
    // Decoding is nearly all of the cost and each picture is small: every thread takes every
    // n-th name, this one included, so no thread waits for another's large picture.
    const qsizetype count = resourceNames.size();
    const int threads = int(
        std::clamp<qsizetype>(std::min<qsizetype>(count / 4, qsizetype(std::thread::hardware_concurrency())), 1, 4));
    QList<QImage> pictures(count);
    QImage* out = pictures.data();  // each thread writes only its own elements
    auto decode = [&](int first) {
        for (qsizetype i = first; i < count; i += threads)
            out[i] = LoadResourceBitmap(resourceNames.at(i));
    };
    std::vector<std::future<void>> others;
    for (int t = 1; t < threads; ++t)
        others.push_back(std::async(std::launch::async, decode, t));
    std::exception_ptr failed;
    try {
        decode(0);
    } catch (...) {
        failed = std::current_exception();
    }
    // Every thread is done before the list goes, whatever failed.
    for (std::future<void>& f : others) {
        try {
            f.get();
        } catch (...) {
            if (!failed)
                failed = std::current_exception();
        }
    }
    if (failed)
        std::rethrow_exception(failed);
    return pictures;
}

}  // namespace platform

// ventilon-artgen RESOURCES_DIR: paints every picture of the game into RESOURCES_DIR/images
// (the English set of the pictures with words into images/en) and writes
// RESOURCES_DIR/images.qrc, which names each picture by its resource name; the
// program's icon goes into RESOURCES_DIR/icons in the sizes a desktop asks for.
// Run it with QT_QPA_PLATFORM=offscreen; the lettering needs the DejaVu fonts.
#include "pictures.h"
#include "platform/picturesizes.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>
#include <optional>

static bool WriteIcons(const QDir& root)
{
    if (!root.mkpath(QStringLiteral("icons"))) {
        std::fprintf(stderr, "ventilon-artgen: cannot create the icons folder\n");
        return false;
    }
    for (int size : {32, 48, 64, 128, 256}) {
        const QString file = root.filePath(QStringLiteral("icons/ventilon-%1.png").arg(size));
        if (!artgen::AppIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "ventilon-artgen: cannot write %s\n", qPrintable(file));
            return false;
        }
    }
    return true;
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ventilon-artgen RESOURCES_DIR\n");
        return 2;
    }
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"))) {
        std::fprintf(stderr, "ventilon-artgen: the font DejaVu Sans is not installed\n");
        return 1;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    if (!root.mkpath(QStringLiteral("images/en"))) {
        std::fprintf(stderr, "ventilon-artgen: cannot create %s/images/en\n", argv[1]);
        return 1;
    }
    // One resource prefix per language: the shared pictures, then the English ones.
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n";
    std::optional<QString> open;  // the language of the prefix being written
    for (const artgen::Picture& pic : artgen::AllPictures()) {
        if (!open || *open != pic.language) {
            if (open)
                qrc += "</qresource>\n";
            open = pic.language;
            qrc += "<qresource prefix=\"/bitmaps" + (open->isEmpty() ? QByteArray() : "/" + open->toUtf8()) + "\">\n";
        }
        // Pictures are copied opaquely, so they are written without an alpha channel.
        const QImage img = pic.make().convertToFormat(QImage::Format_RGB32);
        const QByteArray name = pic.name.toLatin1();
        const platform::TPictureSize want = platform::PictureSize(std::string_view(name.data(), name.size()));
        if (img.size() != QSize(want.Width, want.Height)) {
            std::fprintf(stderr, "ventilon-artgen: %s came out %dx%d instead of %dx%d\n", name.data(), img.width(),
                         img.height(), want.Width, want.Height);
            return 1;
        }
        const QString file = pic.language.isEmpty() ? QStringLiteral("images/%1.png").arg(pic.name)
                                                    : QStringLiteral("images/%1/%2.png").arg(pic.language, pic.name);
        if (!img.save(root.filePath(file), "PNG")) {
            std::fprintf(stderr, "ventilon-artgen: cannot write %s\n", qPrintable(root.filePath(file)));
            return 1;
        }
        qrc += "  <file alias=\"" + pic.name.toUtf8() + "\">" + file.toUtf8() + "</file>\n";
    }
    qrc += "</qresource>\n</RCC>\n";
    QSaveFile out(root.filePath(QStringLiteral("images.qrc")));
    if (!out.open(QIODevice::WriteOnly) || out.write(qrc) != qrc.size() || !out.commit()) {
        std::fprintf(stderr, "ventilon-artgen: cannot write images.qrc\n");
        return 1;
    }
    return WriteIcons(root) ? 0 : 1;
}

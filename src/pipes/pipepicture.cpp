#include "pipes/pipepicture.h"

#include "platform/draw.h"

#include <cstring>

bool TPipePicture::Fit(QSize size)
{
    if (FImage.size() == size)
        return false;
    FImage = QImage(size, QImage::Format_RGB32);
    FDrawnAll = true;
    ++FGeneration;
    return true;
}

void TPipePicture::NoteDrawn(const QRect& r)
{
    if (FDrawnAll || r.isEmpty())
        return;
    FDrawnArea += qint64(r.width()) * r.height();
    // Past the picture's own area one copy of the whole is cheaper than the boxes.
    if (FDrawnArea >= qint64(FImage.width()) * FImage.height()) {
        FDrawnAll = true;
        FDrawn.clear();
        return;
    }
    FDrawn.push_back(r);
}

void TPipePicture::Fill(const QImage& tile, const QColor& color)
{
    ++FGeneration;
    const bool tiled = tile.width() != 0;
    const qint64 key = tiled ? tile.cacheKey() : 0;
    const bool rebuilt =
        FBackground.size() != FImage.size() || FBackgroundKey != key || (!tiled && FBackgroundColor != color);
    if (rebuilt) {
        FBackground = QImage(FImage.size(), QImage::Format_RGB32);
        platform::TCanvas c(&FBackground);
        if (tiled)
            c.FillTiled(0, 0, FBackground.width(), FBackground.height(), tile);
        else
            c.FillRect(0, 0, FBackground.width(), FBackground.height(), color);
        FBackgroundKey = key;
        FBackgroundColor = color;
    }
    if (!FBackground.isNull() && FBackground.size() == FImage.size()) {
        uchar* to = FImage.bits();
        const uchar* from = FBackground.constBits();
        if (rebuilt || FDrawnAll) {
            std::memcpy(to, from, size_t(FBackground.sizeInBytes()));
        } else {
            // Both pictures are RGB32 of one size, so they share the line length.
            const qsizetype stride = FBackground.bytesPerLine();
            for (const QRect& r : FDrawn)
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    const qsizetype at = y * stride + qsizetype(r.left()) * 4;
                    std::memcpy(to + at, from + at, size_t(r.width()) * 4);
                }
        }
    }
    FDrawn.clear();
    FDrawnArea = 0;
    FDrawnAll = false;
}

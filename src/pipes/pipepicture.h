// The pipe panel's off-screen picture with its background kept beside it: a fill copies the
// background back only where the picture was drawn on since the last fill.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <vector>

// Holds: outside the boxes noted since the last fill (anywhere, once all is noted), the
// picture shows the background that fill put there.
class TPipePicture {
public:
    QImage& Image() { return FImage; }
    const QImage& Image() const { return FImage; }

    // Makes the picture `size` (32 bits a pixel) unless it is; true when it was made anew,
    // every pixel still to be drawn.
    bool Fit(QSize size);
    // Fills it with the background: `tile` repeated from the top-left corner, or `color`
    // where the tile is empty.
    void Fill(const QImage& tile, const QColor& color);
    // The picture may differ from its background inside r, or anywhere.
    void NoteDrawn(const QRect& r);
    void NoteDrawnAll() { FDrawnAll = true; }

    // Counts the times the picture was drawn from scratch: made anew, filled, or drawn in
    // full (NewGeneration). What was worked out from its pixels holds for one generation.
    quint64 Generation() const { return FGeneration; }
    void NewGeneration() { ++FGeneration; }
    // The network build the last full draw drew, which its boxes and its layout belong to.
    quint64 DrawnBuild() const { return FDrawnBuild; }
    void SetDrawnBuild(quint64 build) { FDrawnBuild = build; }

private:
    QImage FImage;
    // Tiling the whole panel is most of a level's load: the tiled picture is kept until the
    // size, the tile or the colour changes.
    QImage FBackground;
    qint64 FBackgroundKey = 0;
    QColor FBackgroundColor;
    std::vector<QRect> FDrawn;
    qint64 FDrawnArea = 0;
    bool FDrawnAll = true;
    quint64 FDrawnBuild = 0;
    quint64 FGeneration = 0;
};

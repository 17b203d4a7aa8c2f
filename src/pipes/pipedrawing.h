// Drawing a pipe network into the panel's picture: each segment's edge lines and dashed fill,
// the rings and joints stamped over them, and the labels; a full draw also lays out what it drew.
#pragma once

#include "pipes/pipenetwork.h"
#include "pipes/pipepicture.h"
#include "platform/draw.h"

#include <QColor>
#include <QRegion>
#include <vector>

class QFont;

// A segment's band or a joint's box, with the source that colours it.
struct TPipeBand {
    QRect Rect;
    qint32 Source;
    bool Joint;  // its disc changes only with its value; a segment's dashes move on every tick
};

// What the last full draw put where, in the picture's coordinates.
struct TPipeLayout {
    QRegion Region;  // the pipe region: every band, ring and joint disc
    std::vector<TPipeBand> Bands;
    std::vector<QRect> LabelBoxes;  // each label's box, with room for its text's ink
};

// What the pipes are drawn with, as TgwPipeline's properties of those names say.
struct TPipeStyle {
    int PipeWidth;
    QColor Flow, Alt, Joint, Bk;
};

// One drawing pass of every pipe over the picture. A full pass also notes each box it drew in
// the picture and gathers, as it goes, the bands and the rectangles of the pipe region, so a
// pass broken off by an error still says what it drew.
struct TPipePass {
    TPipePass(TPipePicture& picture, const TPipeNetwork& net, const TPipeStyle& style, bool full);

    // Every segment, a ring stamped over the start of the segment after it, then every joint.
    void Draw();

    TPipePicture& Picture;
    const TPipeNetwork& Net;
    platform::TPixelCanvas Canvas;
    QRect Bounds;
    qint64 EdgeOffset;  // from the centre line to each edge line
    qint64 FillHalf;    // half-width of the fill inside the edges
    qint64 Tick;        // half a period of the dash pattern
    qint64 Phase;
    QRgb Black, Flow, Alt, Joint, Bk;
    bool Full;
    std::vector<QRect> Rects;  // the bands, rings and joints, united once at the end
    std::vector<TPipeBand> Bands;
    QRect Band;     // the segment being drawn; its pieces join into one band
    QRect Touched;  // all the segment's drawing, its edges too (not noted yet)

    void Edge(qint64 x1, qint64 y1, qint64 x2, qint64 y2);
    // A ring's or joint's round shape joins the region as the rectangles it is made of.
    void AddRound(int left, int top, int size);
    void Fill(qint64 left, qint64 top, qint64 right, qint64 bottom, QRgb color);
};

// Draws the names of the sources, terminals and joints into the picture, each in a box of the
// joint colour kept inside the picture's width; returns the boxes.
std::vector<QRect> DrawPipeLabels(TPipePicture& picture, const TPipeNetwork& net, const TPipeStyle& style,
                                  const QFont& font);

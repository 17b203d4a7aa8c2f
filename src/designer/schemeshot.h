// A picture of a scheme and what in it each scheme line drew, made from the text alone off-screen
// (no widget), so it can be made on any thread; the designer's live picture shows it.
#pragma once

#include "scheme/schememodel.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct TSchemeShot {
    // The picture is never larger than this, whatever the scheme's extent: the rest is left out.
    static constexpr int MaxWidth = 1600;
    static constexpr int MaxHeight = 4000;

    // A pipe's band, a joint's disc or a gate's box, with the scheme line that made it.
    struct TPiece {
        QRect Box;
        int Line = -1;
    };

    QImage Picture;
    std::vector<TPiece> Pieces;
    // The pen's place after each scheme line.
    std::vector<TPenPlace> Pens;
    // A faulty text: the picture shows what the lines before the error drew.
    bool Ok = true;
    int ErrorLine = -1;  // 0-based, -1 when the fault names no line
    QString Message;

    // The scheme line of the piece under point (a gate before the pipes under it), or -1.
    int LineAt(QPoint point) const;
    // The boxes line drew.
    std::vector<QRect> BoxesOf(int line) const;
};

// Translates lines as the game does and draws the result into shot. cancelled is asked at every
// line; when it says so the work stops and false is returned, shot then undefined.
bool ShootScheme(const QStringList& lines, TSchemeShot& shot, const std::function<bool()>& cancelled = {});

// The crystal, painted in its 30 x 26 picture space.
#pragma once

#include <QImage>
#include <QPainter>

namespace artgen {

// The stone at the painter's origin, in its own 30 x 26 space; sparkle adds the glint.
void PaintGem(QPainter& p, bool sparkle = true);
// The stone alone on a transparent picture scale times its size.
QImage GemLayer(int scale);
// The "RDIAMOND" picture.
QImage Diamond();
// One of the four frames of the breaking crystal ("RDIACRASH1" .. "RDIACRASH4").
QImage CrashFrame(int frame);

}  // namespace artgen

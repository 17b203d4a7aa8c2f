// The covering of a repaint: a region that holds what must be repainted and costs the X path
// less to show, spread over pixels the screen already shows as they are.
#pragma once

#include <QRegion>

// What a repaint costs on the X path, in pixels: each rectangle of its region, and each row of
// each rectangle (measured by the tick benchmark under Xvfb).
struct TCoverCost {
    qint64 Rect = 800;
    qint64 Row = 16;
};
// A region that holds `exact`, lies inside `allowed` (which holds `exact`) and costs less than
// `exact` where it can: exact's bands are widened greedily, gaps between spans of a band filled
// and neighbouring bands joined, each step only when it lowers the cost.
QRegion CoverRegion(const QRegion& exact, const QRegion& allowed, const TCoverCost& cost = {});

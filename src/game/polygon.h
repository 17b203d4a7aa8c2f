// The scheme panel of the game window, set up as the game plays it. Kept in its own unit so the
// window's other code need not see the pipe network's headers.
#pragma once

#include "scheme/schemelayout.h"

#include <QImage>
#include <QStringList>

class QWidget;
class TLogSchemeModel;
class TPipeNetwork;

namespace gamepolygon {

constexpr int Width = schemelayout::GamePanelWidth;

// Creates the scheme panel as a child of parent at (left, 0), with the game's colours and pipe
// settings, the background tile and the gate picture; model receives the scheme model it shows
// (owned by the panel).
QWidget* Create(QWidget* parent, int left, int height, TLogSchemeModel*& model, const QImage& back,
                const QImage& gatePicture);
// Writes scheme text into the model: it translates and rebuilds, throwing on a faulty text.
void SetScheme(TLogSchemeModel& model, const QStringList& lines);
TPipeNetwork& Network(TLogSchemeModel& model);
// Gate labels on or off (shown while the scheme designer is open).
void SetHasLabels(QWidget* panel, bool on);

}  // namespace gamepolygon

// The pipe network panel: draws a TPipeNetwork into an off-screen picture, shows it with its
// frame, and refreshes only the pipes when the current changes or the animation ticks.
#pragma once

#include "pipes/coverregion.h"
#include "pipes/flowregions.h"
#include "pipes/phaseshots.h"
#include "pipes/pipedrawing.h"
#include "pipes/pipenetwork.h"
#include "pipes/pipepicture.h"

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <memory>

class QPainter;

class TgwPipeline : public QWidget, public IPipeView {
    Q_OBJECT
public:
    // Takes the network it shows (a plain TPipeNetwork when none is given).
    explicit TgwPipeline(std::unique_ptr<TPipeNetwork> network = nullptr, QWidget* parent = nullptr);
    ~TgwPipeline() override;

    TPipeNetwork& Network() const { return *FNetwork; }

    // Band width; w = PipeWidth / 2 is the edge distance, h = w - 1 the fill's half-width.
    int PipeWidth() const { return FPipeWidth; }
    void SetPipeWidth(int v);  // at least 1
    const QColor& FlowColor() const { return FFlowColor; }
    void SetFlowColor(const QColor& v);
    const QColor& AltColor() const { return FAltColor; }
    void SetAltColor(const QColor& v);
    const QColor& JointColor() const { return FJointColor; }
    void SetJointColor(const QColor& v);
    const QColor& BkColor() const { return FBkColor; }
    void SetBkColor(const QColor& v);
    // The background tile; a tile of at least 1 x 1 also sets BkColor to its top-left pixel.
    const QImage& BkBitmap() const { return FBkBitmap; }
    void SetBkBitmap(const QImage& v);
    bool HasLabels() const { return FHasLabels; }
    void SetHasLabels(bool v);
    // Colour of the border frame.
    const QColor& Color() const { return FColor; }
    void SetColor(const QColor& v);

    // The off-screen picture (control size) and the pipe region of the last full draw.
    const QImage& Picture() const;
    const QRegion& PipeRegion() const { return FLayout.Region; }
    // Where the flow redraw copies to the screen: the pipe region in control coordinates,
    // without the child controls lying over it.
    QRegion FlowUpdateRegion() const;
    // What the next flow redraw copies: the pipes that carry current (their dashes move) and
    // those whose value changed since the last copy; all of FlowUpdateRegion after a full draw
    // or a colour change. Nothing else can differ from the screen.
    QRegion FlowCopyRegion() const;
    // What a flow redraw asks to be repainted once its copy region is the one of the redraw
    // before (in play from the second tick on; before that the copy region itself):
    // CoverRegion of FlowCopyRegion inside it and the backdrop. Backdrop lies inside the frame
    // and outside the pipe region, the controls over it and the labels: no flow redraw changes
    // a pixel there (pipe edges are drawn the same each time), so the screen already shows it.
    // It is used only while the screen shows the whole of the picture last drawn from scratch.
    QRegion FlowPaintRegion() const { return FlowPaintRegion(FlowCopyRegion()); }
    // The backdrop as FlowPaintRegion last used it.
    const QRegion& Backdrop() const { return FFlow.Backdrop(); }

    void FillBackground() override;
    void DrawNetwork(bool rebuildRegion) override;
    void ShowPicture(bool clipped) override;
    void FrameChanged() override;

    QSize sizeHint() const override { return {50, 50}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRegion FlowPaintRegion(const QRegion& exact) const;
    TPipeStyle Style() const;
    TShotKey ShotKey() const;
    void EnsurePicture();
    void RebuildGuarded();
    bool CopyToDevice(QPainter& p, const QRegion& region, bool tick) const;
    void CopyPixels(QImage& target, const QRegion& writes, const QPoint& from, bool tick) const;
    bool OverlappedFromAbove() const;

    std::unique_ptr<TPipeNetwork> FNetwork;
    int FPipeWidth = 7;
    QColor FFlowColor{0, 128, 0};
    QColor FAltColor{255, 255, 255};
    QColor FJointColor{255, 255, 0};
    QColor FBkColor;
    QImage FBkBitmap;
    bool FHasLabels = false;
    QColor FColor;

    // The view's state in parts, each with its promise in its header. Four counters tie them
    // together: FPicture.Generation() (drawn from scratch) keys the shots and tells whether the
    // screen shows the picture whole (FShown.Generation); FPicture.DrawnBuild() tells whether
    // FLayout still describes the network's elements; TFlowRegions counts the makings of its
    // update region for the regions it works out from it, and TPhaseShots the layouts of its
    // rectangles for its copy plan. Reading the picture settles a pending shot into it, and
    // the flow's regions are kept as they are asked for, so those parts change under const.
    mutable TPipePicture FPicture;
    TPipeLayout FLayout;  // of the last full draw, which FPicture.DrawnBuild() names
    mutable TPhaseShots FShots;
    mutable TFlowRegions FFlow;

    // What the screen was shown of the picture, and what it was asked for since the last
    // paint. Holds: once the paints asked for are done, the screen differs from the picture
    // only inside FlowCopyRegion().
    struct TShown {
        std::array<bool, TPipeNetwork::MaxValues> Values{};  // the source values last shown
        bool CopyAll = true;                                 // the next flow redraw copies all of FlowUpdateRegion
        quint64 Generation = ~quint64(0);                    // the picture generation last shown whole
        QRegion LastCopy;                                    // the copy region of the last flow redraw
        QRegion AskedCover, AskedCopy;                       // the coverings asked for and their copy regions
        bool AskedOther = true;                              // any other repaint asked for
    } FShown;

    // Where the last copy to a device let it write: the region asked for, the device's clip,
    // the shift to it and its bounds, and what they made. A tick paints the same region under
    // the same clip every time, and intersecting two regions of many rectangles costs more
    // than comparing them.
    struct TDeviceWrites {
        QRegion Of, Clip, Writes;
        QPoint Shift;
        QRect Bounds;
    };
    mutable TDeviceWrites FWrites;
};

// The pipe network panel: draws a TPipeNetwork into an off-screen picture, shows it with its
// frame, and refreshes only the pipes when the current changes or the animation ticks.
#pragma once

#include "pipes/pipenetwork.h"

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class QPainter;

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
    const QRegion& PipeRegion() const { return FRegion; }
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
    const QRegion& Backdrop() const { return FBackdrop; }

    void FillBackground() override;
    void DrawNetwork(bool rebuildRegion) override;
    void ShowPicture(bool clipped) override;
    void FrameChanged() override;

    QSize sizeHint() const override { return {50, 50}; }

    struct TPass;  // the state of one DrawNetwork

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRegion FlowPaintRegion(const QRegion& exact) const;
    void EnsurePicture();
    void RebuildGuarded();
    void DrawSegmentsAndRings(TPass& pass);
    void DrawJoints(TPass& pass);
    void DrawLabels();
    void NoteDrawn(const QRect& r);
    bool CopyToDevice(QPainter& p, const QRegion& region) const;
    void CopyPixels(QImage& target, const QRegion& writes, const QPoint& from) const;
    bool OverlappedFromAbove() const;
    struct TShotKey;
    TShotKey ShotKey() const;
    bool RestoreShot();
    void CaptureShot();
    void SettleShot() const;
    bool CopyShotToDevice(uchar* to, qsizetype toStride, const QRegion& writes, const QPoint& from) const;

    std::unique_ptr<TPipeNetwork> FNetwork;
    int FPipeWidth = 7;
    QColor FFlowColor{0, 128, 0};
    QColor FAltColor{255, 255, 255};
    QColor FJointColor{255, 255, 0};
    QColor FBkColor;
    QImage FBkBitmap;
    bool FHasLabels = false;
    QColor FColor;
    mutable QImage FPicture;
    QImage FBackground;  // the picture's background alone, as FillBackground last made it
    qint64 FBackgroundKey = 0;
    QColor FBackgroundColor;
    // Where the picture may differ from FBackground: the boxes drawn since the last fill, or
    // all of it. A fill then copies back only those.
    std::vector<QRect> FDrawn;
    qint64 FDrawnArea = 0;
    bool FDrawnAll = true;
    quint64 FDrawnBuild = 0;  // the network's build those boxes belong to
    QRegion FRegion;
    mutable QRegion FFlowCache;
    mutable std::vector<QRect> FFlowCovered;
    mutable QRect FFlowInner;
    mutable bool FFlowCacheValid = false;
    mutable quint64 FFlowGeneration = 0;

    // Each segment's band and each joint's box, with the source that colours it.
    struct TBand {
        QRect Rect;
        qint32 Source;
        bool Joint;  // its disc changes only with its value; a segment's dashes move on every tick
    };
    std::vector<TBand> FBands;
    std::array<bool, TPipeNetwork::MaxValues> FShownValues{};
    bool FCopyAll = true;
    mutable QRegion FMoving;
    mutable std::array<bool, TPipeNetwork::MaxValues> FMovingValues{};
    mutable std::array<bool, TPipeNetwork::MaxValues> FMovingShown{};
    mutable quint64 FMovingBase = 0;
    mutable bool FMovingValid = false;
    std::vector<QRect> FLabelBoxes;          // where the last full draw put labels, with room for the text
    quint64 FShownGeneration = ~quint64(0);  // the picture generation last shown whole
    mutable QRegion FBackdrop;
    mutable quint64 FBackdropBase = ~quint64(0);
    mutable QRegion FCoverOf, FCover;
    QRegion FLastCopy;  // the copy region of the last flow redraw
    // Since the last paint: the coverings asked for, their copy regions, and whether any other
    // repaint was asked for.
    QRegion FAskedCover, FAskedCopy;
    bool FAskedOther = true;
    mutable quint64 FCoverBase = ~quint64(0);

    // The live pipes' pixels after a flow redraw, one copy for each phase met while nothing but
    // the phase changes: a tick to a phase met before copies them back instead of drawing.
    quint64 FPictureGeneration = 0;  // counts the times the picture was drawn from scratch
    struct TShot {
        int Phase;
        std::vector<QRgb> Pixels;
    };
    std::vector<TShot> FShots;
    std::vector<QRect> FShotRects;  // the live bands inside the picture, in the shots' order
    qint64 FShotArea = -1;          // their pixel count, worked out at the first shot under a key
    quint64 FShotLayout = 0;        // counts the times FShotRects was laid out
    // The shot the picture stands at but does not hold yet over FShotRects (-1: none): a tick's
    // paint copies it straight to the window, and anything else that reads the picture copies
    // it in first.
    mutable qsizetype FPendingShot = -1;
    // How the last region painted from a shot maps onto the shots: window rectangles, each with
    // its first pixel's place in a shot and the shot's row length there.
    struct TShotPiece {
        QRect To;
        qsizetype From;
        int Stride;
    };
    mutable std::vector<TShotPiece> FShotPlan;
    mutable QRegion FShotPlanRegion;  // in the device's coordinates, with the offset to the picture's
    mutable QPoint FShotPlanFrom;
    mutable quint64 FShotPlanLayout = ~quint64(0);
    mutable bool FShotPlanFits = false;
    std::unique_ptr<TShotKey> FShotKey;
    // The last copy to a device: the region asked for, the device's clip, the shift to it and
    // its bounds, and where that let the copy write.
    mutable QRegion FWritesOf, FWritesClip, FWrites;
    mutable QPoint FWritesShift;
    mutable QRect FWritesBounds;
};

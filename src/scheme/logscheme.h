// The scheme panel: shows a TLogSchemeModel as a pipe panel and gives each of its gates a child control.
// A control is made when some of its gate's box shows inside the panel, or when it is asked for:
// a scheme of many gates mostly lies outside or under later gates, where a control could show
// nothing. Qt paints overlapping sibling controls by recursion, one level a control, so the
// controls the panel shows are also bounded in number (MaxGateControls, the topmost gates), and
// the panel draws the gates that show below those itself.
#pragma once

#include "gates/logelement.h"
#include "pipes/pipeline.h"
#include "scheme/schememodel.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <map>
#include <memory>
#include <set>
#include <vector>

class TgwLogScheme : public TgwPipeline, public ISchemeView {
    Q_OBJECT
public:
    explicit TgwLogScheme(QWidget* parent = nullptr);
    ~TgwLogScheme() override;

    // The most gate controls the panel shows of itself: far more than fit in a readable panel,
    // few enough for Qt's paint. Gates that show below the topmost that many the panel draws
    // itself, up to MaxDrawnGates more (they take no pointer); the rest are under those.
    static constexpr int MaxGateControls = 1000;
    static constexpr int MaxDrawnGates = 20000;

    TLogSchemeModel& Model() const { return static_cast<TLogSchemeModel&>(Network()); }

    const QStringList& Scheme() const { return Model().Scheme(); }
    void SetScheme(const QStringList& lines) { Model().SetScheme(lines); }

    // Body colour of every gate; a change recolours the gates there are.
    const QColor& LogElColor() const { return FLogElColor; }
    void SetLogElColor(const QColor& v);
    // Picture in every gate's body; every write retranslates.
    const QImage& LogElPicture() const { return FLogElPicture; }
    void SetLogElPicture(const QImage& v);

    // The gate controls, one per gate in the gates' creation order; asking for one makes it
    // if its gate has none yet. ElementOf is null for a gate not on this panel.
    int LogElementCount() const { return Model().LogElementCount(); }
    TgwLogElement* LogElement(int i);
    TgwLogElement* ElementOf(const TLogGate* gate);

    void GateAdded(TLogGate& gate) override;
    void GatesPlaced() override;
    void GateRemoving(TLogGate& gate) override;
    void AllGatesRemoving() override;
    void PaintGates() override;
    bool GateLabels() const override { return HasLabels(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Gives a control to every gate that shows in the panel, from the topmost down, up to
    // MaxGateControls, and takes it from the others in the panel (not from those asked for).
    void Settle();
    // Draws the gates of FUnder into FUnderPicture.
    void DrawUnder();
    void GateChanged(int index);
    TgwLogElement* MakeElement(int index);
    // A control whose gate goes: kept hidden for the next gate that needs one, or deleted.
    void Release(TgwLogElement* e);
    // Hides the controls put aside this turn that no gate took again.
    void HideAside();
    // Whether the pointer is on box, when it is in the window at all.
    bool PointerOn(const QRect& box);
    void Unhook(TLogGate& gate);

    QColor FLogElColor{255, 255, 255};
    QImage FLogElPicture;
    // The controls made so far, by gate index.
    std::map<int, TgwLogElement*> FElements;
    // Gates whose control was asked for by LogElement: it stays while the gate does.
    std::set<int> FAsked;
    // Each gate's box as last seen: a gate that moves can show or hide others.
    std::vector<QRect> FBoxes;
    // Between a translation's first gate and its end: controls are settled once, at the end.
    bool FPlacing = false;
    // The gates past the controls' bound that the panel draws, topmost first; their picture
    // (transparent elsewhere), where it lies, and whether a gate of them changed since.
    std::vector<int> FUnder;
    QImage FUnderPicture;
    QRegion FUnderRegion;
    bool FUnderDirty = false;
    // The control that paints those, never shown.
    std::unique_ptr<TgwLogElement> FStamp;
    // Hidden controls of gates gone, handed out again before any is made anew: a level load
    // frees every gate and places the next level's at once.
    std::vector<TgwLogElement*> FSpare;
    // Released ones not hidden yet: a load frees the gates and places the next scheme's in one
    // turn of the event loop, and a control handed out again within it need not be hidden and
    // shown. They are put aside (painting nothing, taking no pointer) until the turn's end.
    std::vector<TgwLogElement*> FAside;
    bool FHideAsidePosted = false;
    bool FPointerKnown = false;
    QPoint FPointer;
    // The panel's background and gate picture as they were when the gates were placed: a
    // control made later looks as it would have looked made then.
    QColor FPlacedBkColor;
    QImage FPlacedBkBitmap;
    QImage FPlacedPicture;
};

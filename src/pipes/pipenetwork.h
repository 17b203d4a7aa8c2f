// The pipe network model: reads the pipe map, builds sources, terminals, joints and pipe elements,
// holds the source values, propagates changes through linked gates and keeps the animation state.
#pragma once

#include "platform/bevel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TPipeNetwork;

// Numbers of the pipe map commands; the same numbers are stored in pipe elements.
enum TPipeElementKind : quint8 { pkUp, pkDown, pkLeft, pkRight, pkJoint, pkRing, pkSource, pkTerminal, pkGoto, pkNone };

// One drawable element: a segment, a joint or a ring mark.
struct TPipeElement {
    qint32 X = 0;
    qint32 Y = 0;
    qint32 Length = 0;
    TPipeElementKind Kind = pkNone;
    TPipeElementKind PrevKind = pkNone;
    bool EndsAtTerminal = false;
    qint32 PhaseOrigin = 0;
    qint32 Source = -1;
};

// A source or terminal: its name, packed position x * 10000 + y and the map line that made it.
struct TPipePoint {
    QString Name;
    qint32 Pos = 0;
    int Line = -1;
    qint32 X() const { return Pos / 10000; }
    qint32 Y() const { return Pos % 10000; }
};

// A joint: its name and the index of its element in Elements().
struct TPipeJoint {
    QString Name;
    int Element = -1;
};

// One map line as the build reads it.
struct TPipeMapLine {
    TPipeElementKind Kind = pkNone;
    qint32 A = -1;
    qint32 B = -1;
    QString Name;
};

// Reads one pipe map line: trimming, command letter, two numbers (-1 when missing) and the name.
TPipeMapLine ReadPipeMapLine(const QString& line);

// Packs a position as x * 10000 + y; EOverflowError when it leaves the 32-bit range.
qint32 PackPos(qint32 x, qint32 y);

// What the network asks of a linked gate; declared here so pipes need not know gates.
class IPipeGate {
public:
    IPipeGate() = default;
    // A copy is linked nowhere.
    IPipeGate(const IPipeGate&) {}
    IPipeGate& operator=(const IPipeGate&) { return *this; }
    // A gate freed while still linked leaves the networks' lists.
    virtual ~IPipeGate();
    // Recompute from the inputs; called after each source change and each Rebuild.
    virtual void Recalculate() = 0;
    // The network is going away; drop every reference to it.
    virtual void PipesRemoved(TPipeNetwork* net) = 0;

private:
    friend class TPipeNetwork;
    // The gate's place in the gate list of each network it is linked to, so linking, unlinking
    // and asking need no look-up: a scheme links and unlinks every one of its many gates. Two
    // places hold a gate's in and out network; a gate linked to more keeps the rest aside.
    struct TLinkPlace {
        TPipeNetwork* Net = nullptr;
        size_t Pos = 0;
    };
    std::array<TLinkPlace, 2> FLinks{};
    std::unique_ptr<std::vector<TLinkPlace>> FMoreLinks;
    TLinkPlace* LinkPlace(const TPipeNetwork* net);
    void DropLink(TLinkPlace* place);
    const TLinkPlace* LinkPlace(const TPipeNetwork* net) const { return const_cast<IPipeGate*>(this)->LinkPlace(net); }
};

// The drawing side of Rebuild and RedrawFlow, installed by the widget that shows the network.
class IPipeView {
public:
    virtual ~IPipeView() = default;
    virtual void FillBackground() = 0;
    // rebuildRegion: a full draw (region and labels); otherwise a flow redraw.
    virtual void DrawNetwork(bool rebuildRegion) = 0;
    // clipped: copy only the pipe region to the screen.
    virtual void ShowPicture(bool clipped) = 0;
    // Bevel or border changed the margin; the picture must be shown again.
    virtual void FrameChanged() {}
};

class TPipeNetwork : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxValues = 100;
    // Nested source writes deeper than this mean gates feed each other without settling.
    static constexpr int MaxPropagationDepth = 400;
    // Bevel and border widths beyond this are refused, so twice the margin stays a 32-bit number.
    static constexpr int MaxFrameWidth = 100000;

    explicit TPipeNetwork(QObject* parent = nullptr);
    ~TPipeNetwork() override;

    // The pipe map. Writing it clears all source values and rebuilds.
    const QStringList& MapList() const { return FMapList; }
    void SetMapList(const QStringList& lines);

    // Build, draw, show, recompute the gates, then OnChange (not while loading).
    virtual void Rebuild();
    // The build step only: turns MapList into elements and lists. Throws EPipesError,
    // ERangeError (101st terminal) or EOverflowError; what was built before the error stays.
    void Build();
    // Rebuild after loading from a stored form: OnChange does not fire.
    virtual void Loaded();
    bool Loading() const { return FLoading; }
    // Counts the builds, so a view can tell whether the elements changed since it last drew them.
    quint64 BuildCount() const { return FBuildCount; }

    const std::vector<TPipeElement>& Elements() const { return FElements; }
    const std::vector<TPipePoint>& Sources() const { return FSources; }
    const std::vector<TPipePoint>& Terminals() const { return FTerminals; }
    const std::vector<TPipeJoint>& Joints() const { return FJoints; }
    const TPipeElement& JointElement(int i) const { return FElements[FJoints[i].Element]; }
    // The line to report for map line i: the map line itself here; a scheme translated into a
    // map names the scheme line that made it.
    virtual int LineTag(int mapLine) const { return mapLine; }
    // Index by name, letter case ignored, first match; -1 when absent.
    int SourceIndex(const QString& name) const;
    int TerminalIndex(const QString& name) const;
    int JointIndex(const QString& name) const;

    const std::array<bool, MaxValues>& SourceValues() const { return FSourceValues; }
    const std::array<qint32, MaxValues>& TerminalSources() const { return FTerminalSources; }

    // Source value k (0..99); EPipesError "Неизвестный вход #%d" otherwise.
    bool Inputs(int k) const;
    // Writes source k; on a change: redraw the flow, recompute the linked gates, OnChange.
    void SetInputs(int k, bool v);
    // Puts saved source values back as they were: no redraw, no gate recompute, no OnChange.
    void RestoreSourceValues(const std::array<bool, MaxValues>& values) { FSourceValues = values; }
    // Terminal value k (0..99); EPipesError "Неизвестный выход #%d" otherwise.
    bool Outputs(int k) const;

    void LinkGate(IPipeGate* gate);
    void UnlinkGate(IPipeGate* gate);
    // The gate is being removed: forget it.
    void GateRemoved(IPipeGate* gate) { UnlinkGate(gate); }
    bool IsLinked(const IPipeGate* gate) const;
    std::vector<IPipeGate*> LinkedGates() const;

    // Panel frame; they set Margin.
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut v);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut v);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int v);  // 1 .. MaxFrameWidth, else ERangeError
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int v);  // 0 .. MaxFrameWidth, else ERangeError
    int Margin() const;

    // Animation.
    bool Animate() const { return FAnimate; }
    void SetAnimate(bool v);
    int Period() const { return FPeriod; }
    void SetPeriod(int v);  // negative: ERangeError; 0 stops the ticks, as a zero-interval timer does
    int MoveStep() const { return FMoveStep; }
    void SetMoveStep(int v) { FMoveStep = v; }
    int TickLength() const { return FTickLength; }
    void SetTickLength(int v);  // 1 .. 2^30 - 1, else ERangeError
    int Phase() const { return FPhase; }
    // One animation step, as the timer does it.
    void Tick();
    bool TimerActive() const { return FTimer.isActive(); }
    int TimerInterval() const { return FTimer.interval(); }

    // Redraw the flow (no rebuild) and show it clipped to the pipe region.
    void RedrawFlow();

    IPipeView* View() const { return FView; }
    void SetView(IPipeView* view) { FView = view; }

    std::function<void(TPipeNetwork&)> OnChange;
    std::function<void(TPipeNetwork&, int LineNo)> OnProcessLine;

protected:
    // Called after a bevel or border change; shows the picture again by default.
    virtual void FrameChanged();
    // Calls Recalculate on every linked gate in link order.
    void RecalculateGates();
    // While one lives, unlinking leaves holes in the gate list and the list closes them once at
    // the end: for walks over the list, and for unlinking many gates at once.
    class TGateListHold {
    public:
        explicit TGateListHold(TPipeNetwork& net) : FNet(net) { ++FNet.FGateHolds; }
        ~TGateListHold()
        {
            if (--FNet.FGateHolds == 0 && FNet.FGateHoles > 0)
                FNet.CompactGates();
        }
        TGateListHold(const TGateListHold&) = delete;
        TGateListHold& operator=(const TGateListHold&) = delete;

    private:
        TPipeNetwork& FNet;
    };
    // One drawing pass through the view, stopping the timer around it.
    void DrawPass(bool rebuildRegion);
    // Rebuild's steps; without build, for a network that was just built from its map.
    void RebuildSteps(bool build);
    void RestartTimer();

private:
    // Build's walk over the map, one line at a time.
    struct TBuildWalk;
    void BuildLine(TBuildWalk& walk, const TPipeMapLine& ml, int line, bool endsAtTerminal);
    void BuildSource(TBuildWalk& walk, const TPipeMapLine& ml, int line);
    void BuildTerminal(TBuildWalk& walk, const TPipeMapLine& ml, int line);
    void BuildGoto(TBuildWalk& walk, const TPipeMapLine& ml);

    QStringList FMapList;
    std::vector<TPipeElement> FElements;
    std::vector<TPipePoint> FSources;
    std::vector<TPipePoint> FTerminals;
    std::vector<TPipeJoint> FJoints;
    std::array<bool, MaxValues> FSourceValues{};
    std::array<qint32, MaxValues> FTerminalSources{};

    // Linked gates in link order (the order they recompute in), with holes left by unlinking;
    // each gate keeps its place in this list itself.
    std::vector<IPipeGate*> FGates;
    size_t FGateHoles = 0;
    int FGateHolds = 0;  // >0 while a TGateListHold lives; holes then stay until the last ends
    void CompactGates();

    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvNone;
    int FBevelWidth = 1;
    int FBorderWidth = 0;

    bool FAnimate = false;
    int FPeriod = 1000;
    int FMoveStep = 2;
    int FTickLength = 5;
    int FPhase = 10;
    QTimer FTimer;

    bool FLoading = false;
    quint64 FBuildCount = 0;
    bool FFlowDeferred = false;  // a rebuild's gates are settling: note flow redraws, do them after
    bool FFlowPending = false;
    IPipeView* FView = nullptr;
};

using TLineNotifyEvent = std::function<void(TPipeNetwork& Sender, int LineNo)>;

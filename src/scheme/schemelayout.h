// Where a scheme's picture misleads its player: pipes of different chains that touch or run over
// one another without a joint, gates over gates or pipes, and chains that end short of the mechanisms.
#pragma once

#include <QList>
#include <QPoint>
#include <QString>

class TLogSchemeModel;

namespace schemelayout {

// The game's scheme panel is this wide, and draws its pipes this thick.
constexpr int GamePanelWidth = 341;
constexpr int GamePipeWidth = 7;
// A terminal's pipe reaches the panel's right edge, where the mechanisms stand, when its end
// (half a pipe's width past the terminal) does; the built-in levels end between 338 and 360.
constexpr int MechanismColumnX = GamePanelWidth - GamePipeWidth / 2;

enum class TFaultKind {
    ShortTerminal,  // a named terminal left of MechanismColumnX
    PipesTouch,     // a pipe's end or bend on a pipe of another chain: it looks joined and is not
    PipesOverlap,   // two chains' pipes run along one another, closer than a pipe's width
    PipesCross,     // a right-angle crossing, drawn as one pipe over the other (asked for only)
    GateOverGate,
    GateOverPipe,  // a pipe passes under a gate instead of ending at its pins
};

struct TFault {
    TFaultKind Kind;
    int Line = -1;  // 0-based scheme line: the later pipe's, the terminal's or the gate's
    QPoint At;      // where, in the scheme's coordinates
    QString Text;   // translated, naming the other line or gate
};

// The faults in line order, at most one about pipes per scheme line. Crossings at right angles
// are faults only when crossings is set: the game draws them as one pipe bridging the other.
// Runs in about n log n of the scheme's pipes and gates.
QList<TFault> Faults(const TLogSchemeModel& scheme, bool crossings = false);

}  // namespace schemelayout

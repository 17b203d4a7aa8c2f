// The truth table of the gate under the pointer, shown beside the gate in the game window: after
// the pointer rests on a gate for a moment, or at once on a right click; it follows the values
// while it shows and goes when the pointer leaves the gate.
#pragma once

#include "gates/logelement.h"
#include "gates/truthtable.h"
#include "scheme/logscheme.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class IGameClock;
class TGameTimer;

// Where a table of size goes beside gate: right of it, else left, below, above, each moved along
// the gate's side to lie inside bounds; it never covers the gate while bounds leave room for it.
QRect TruthTipPlace(const QSize& size, const QRect& gate, const QRect& bounds);

class TTruthTableTip : public QWidget, private IPipeGate {
    Q_OBJECT
public:
    static constexpr int HoverDelay = 500;

    // Watches the gates of panel; the table is drawn inside parent (the window's client area),
    // which must contain panel. The hover delay runs on clock.
    TTruthTableTip(TgwLogScheme* panel, QWidget* parent, IGameClock& clock);
    ~TTruthTableTip() override;

    // Shows the table of element at once.
    void ShowFor(TgwLogElement* element);
    // Hides it and forgets a pending hover.
    void HideTable();
    // The pointer has rested long enough on the gate it entered.
    void HoverTimerTimer();

    TgwLogElement* Element() const { return qobject_cast<TgwLogElement*>(FElement.data()); }
    TGameTimer& HoverTimer() { return *FHoverTimer; }
    const truthtable::TTruthTable& Table() const { return FTable; }
    // The highlighted row, -1 for none.
    int HighlightedRow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The network's change notice: the values are followed.
    void Recalculate() override;
    void PipesRemoved(TPipeNetwork* net) override;
    void Link(bool on);
    QSize TableSize() const;
    void Place();
    bool Alive() const;

    // Held as plain widgets: events reach the filter while a gate or the panel is being destroyed,
    // when they are no longer objects of their own classes.
    QPointer<QWidget> FPanel;
    TPipeNetwork* FNetwork = nullptr;
    bool FLinked = false;
    QPointer<QWidget> FElement;
    QPointer<QWidget> FPending;
    std::unique_ptr<TGameTimer> FHoverTimer;
    truthtable::TTruthTable FTable;
    int FShownRow = -2;
};

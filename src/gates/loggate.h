// The gate model: its kind, pins bound to a pipe network and the recompute step.
#pragma once

#include "gates/logkinds.h"
#include "pipes/pipenetwork.h"

#include <QString>
#include <array>
#include <functional>

class TLogGate;

// The truth function of a custom gate: fill sOutVal with one '0'/'1' per output pin.
using TCustomOpEvent =
    std::function<void(TLogGate& Sender, const QString& sOldState, const QString& sInVal, QString& sOutVal)>;

// Pin k (from 1) of n pins on a side of height h: h / n * (k - 1/2), halves to the even neighbour.
int LogPinPos(int height, int count, int pin);

class TLogGate : public IPipeGate {
public:
    static constexpr int MaxPins = LogMaxPins;

    TLogGate();
    ~TLogGate() override;
    TLogGate(const TLogGate&) = delete;
    TLogGate& operator=(const TLogGate&) = delete;

    TLogElementKind Kind() const { return FKind; }
    // The kind's row; nullptr for a custom gate.
    const TLogKind* KindRow() const { return FKindRow; }
    // Sets caption and pin counts from the kind's row (leCustom keeps them).
    void SetKind(TLogElementKind v);
    // The same with the row's caption as translated now, for a caller that places many gates of
    // a kind and translates it once.
    void SetKind(TLogElementKind v, const QString& caption);
    // True once the kind was set to one whose caption is a summation sign (the adders).
    bool SymbolFont() const { return FSymbolFont; }

    int InputCount() const { return FInputCount; }
    void SetInputCount(int v);  // ignored outside 1..10
    int OutputCount() const { return FOutputCount; }
    void SetOutputCount(int v);  // ignored outside 1..10

    // Input pins read terminals of InPipes, output pins write sources of OutPipes.
    TPipeNetwork* InPipes() const { return FInPipes; }
    void SetInPipes(TPipeNetwork* net);
    TPipeNetwork* OutPipes() const { return FOutPipes; }
    void SetOutPipes(TPipeNetwork* net);

    // One character per pin: the index plus the code of '0'.
    const QString& InIndices() const { return FInIndices; }
    void SetInIndices(const QString& v);
    const QString& OutIndices() const { return FOutIndices; }
    void SetOutIndices(const QString& v);

    // A pin that no route reaches: an input that reads no current, an output that sends
    // nowhere, whatever its index says. A pin is routed until told otherwise (a scheme's
    // translation tells which are not).
    bool InputRouted(int pin) const { return !Unrouted(FUnroutedIn, pin); }
    void SetInputRouted(int pin, bool v);
    bool OutputRouted(int pin) const { return !Unrouted(FUnroutedOut, pin); }
    void SetOutputRouted(int pin, bool v);

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& v);
    const QString& Labels() const { return FLabels; }
    void SetLabels(const QString& v);
    bool HasLabels() const { return FHasLabels; }
    void SetHasLabels(bool v);
    const QString& Name() const { return FName; }
    void SetName(const QString& v) { FName = v; }

    // Geometry on the scheme panel; a new gate is 40 x 50.
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    void SetBounds(int left, int top, int width, int height);

    // Pins 1..10.
    bool InValues(int pin) const { return FInValues.at(pin); }
    bool NewOutputs(int pin) const { return FNewOutputs.at(pin); }
    bool OutValues(int pin) const { return FOutValues.at(pin); }
    bool OutputsSent() const { return FOutputsSent; }
    bool Updating() const { return FUpdating; }
    void SetUpdating(bool v) { FUpdating = v; }

    // What a recompute remembers of the last one, packed into StateBits() bits: the output and
    // new values of the output pins, the values of the bound input pins and whether the outputs
    // went out. The pins beyond the counts are left out: no recompute reads them before writing.
    quint32 State() const;
    int StateBits() const;
    // Puts a saved state back as it was, with no recompute and no event.
    void RestoreState(quint32 state);

    // What this gate's kind makes of the inputs in while its outputs are held, as a recompute
    // would; nothing of the gate changes. False for a custom gate: its handler is its logic.
    bool Evaluate(const TPinValues& in, const TPinValues& held, TPinValues& out) const;

    void Recalculate() override;
    void PipesRemoved(TPipeNetwork* net) override;

    // Fired after a recompute that sent its outputs.
    std::function<void(TLogGate&)> OnChange;
    TCustomOpEvent OnCustomOp;
    // The view's hook: something it draws (or the geometry) changed.
    std::function<void(TLogGate&)> OnInvalidate;
    // The view's hook: the gate is being freed.
    std::function<void(TLogGate&)> OnDestroy;

private:
    static bool Unrouted(quint16 mask, int pin) { return pin >= 1 && pin <= MaxPins && (mask >> pin & 1u); }
    void Invalidate();
    bool MapNotEmpty(const TPipeNetwork* net) const;

    TLogElementKind FKind = leCustom;
    const TLogKind* FKindRow = nullptr;
    bool FSymbolFont = false;
    int FInputCount = 2;
    int FOutputCount = 1;
    TPipeNetwork* FInPipes = nullptr;
    TPipeNetwork* FOutPipes = nullptr;
    QString FInIndices;
    QString FOutIndices;
    quint16 FUnroutedIn = 0;  // bit p: pin p is not routed
    quint16 FUnroutedOut = 0;
    QString FCaption;
    QString FLabels;
    bool FHasLabels = false;
    QString FName;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 40;
    int FHeight = 50;
    TPinValues FInValues{};
    TPinValues FNewOutputs{};
    TPinValues FOutValues{};
    bool FOutputsSent = false;
    bool FUpdating = false;
};

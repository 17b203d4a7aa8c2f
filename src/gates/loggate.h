// The gate model: kind, pins bound to a pipe network, the truth functions and the recompute step.
#pragma once

#include "pipes/pipenetwork.h"

#include <QString>
#include <array>
#include <functional>

enum TLogElementKind : quint8 { leNot, leAnd, leOr, leXor, leImp, leEq, leHSum, leSum, leTrig, leCustom };

class TLogGate;

// The truth function of a custom gate: fill sOutVal with one '0'/'1' per output pin.
using TCustomOpEvent =
    std::function<void(TLogGate& Sender, const QString& sOldState, const QString& sInVal, QString& sOutVal)>;

// Pin k (from 1) of n pins on a side of height h: h / n * (k - 1/2), halves to the even neighbour.
int LogPinPos(int height, int count, int pin);

// The fixed caption, input and output counts of a kind (leCustom has none: false).
bool LogKindInfo(TLogElementKind kind, QString* caption, int* inputs, int* outputs);

class TLogGate : public IPipeGate {
public:
    static constexpr int MaxPins = 10;

    TLogGate();
    ~TLogGate() override;
    TLogGate(const TLogGate&) = delete;
    TLogGate& operator=(const TLogGate&) = delete;

    TLogElementKind Kind() const { return FKind; }
    // Sets caption and pin counts from the kind (leCustom keeps them).
    void SetKind(TLogElementKind v);
    // The same with the kind's caption as LogKindInfo gives it now, for a caller that places many
    // gates of a kind and looks it up once.
    void SetKind(TLogElementKind v, const QString& caption);
    // True once the kind was set to an adder: the caption is drawn as a summation sign.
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
    void Invalidate();
    bool MapNotEmpty(const TPipeNetwork* net) const;

    TLogElementKind FKind = leCustom;
    bool FSymbolFont = false;
    int FInputCount = 2;
    int FOutputCount = 1;
    TPipeNetwork* FInPipes = nullptr;
    TPipeNetwork* FOutPipes = nullptr;
    QString FInIndices;
    QString FOutIndices;
    QString FCaption;
    QString FLabels;
    bool FHasLabels = false;
    QString FName;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 40;
    int FHeight = 50;
    std::array<bool, MaxPins + 1> FInValues{};
    std::array<bool, MaxPins + 1> FNewOutputs{};
    std::array<bool, MaxPins + 1> FOutValues{};
    bool FOutputsSent = false;
    bool FUpdating = false;
};

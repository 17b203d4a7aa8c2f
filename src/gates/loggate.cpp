#include "gates/loggate.h"

int LogPinPos(int height, int count, int pin)
{
    if (count <= 0)
        return 0;
    // height * (2 pin - 1) / (2 count), rounded half to even.
    const qint64 num = qint64(height) * (2 * qint64(pin) - 1);
    const qint64 den = 2 * qint64(count);
    qint64 q = num / den;
    qint64 rem = num % den;
    if (rem < 0) {
        rem += den;
        --q;
    }
    if (2 * rem > den || (2 * rem == den && (q & 1)))
        ++q;
    return int(q);
}

TLogGate::TLogGate() = default;

TLogGate::~TLogGate()
{
    if (OnDestroy)
        OnDestroy(*this);
    if (FInPipes)
        FInPipes->UnlinkGate(this);
    if (FOutPipes && FOutPipes != FInPipes)
        FOutPipes->UnlinkGate(this);
}

void TLogGate::Invalidate()
{
    if (OnInvalidate)
        OnInvalidate(*this);
}

bool TLogGate::MapNotEmpty(const TPipeNetwork* net) const
{
    return net && !net->MapList().isEmpty();
}

void TLogGate::SetKind(TLogElementKind v)
{
    if (v == FKind)
        return;
    const TLogKind* row = FindLogKind(v);
    SetKind(v, row ? row->Caption.Text() : QString());
}

void TLogGate::SetKind(TLogElementKind v, const QString& caption)
{
    if (v == FKind)
        return;
    FKind = v;
    FKindRow = FindLogKind(v);
    if (FKindRow) {
        FCaption = caption;
        FInputCount = FKindRow->Inputs;
        FOutputCount = FKindRow->Outputs;
        if (FKindRow->SumSign)
            FSymbolFont = true;
    }
    Invalidate();
}

void TLogGate::SetInputCount(int v)
{
    if (v < 1 || v > MaxPins)
        return;
    FInputCount = v;
    Invalidate();
}

void TLogGate::SetOutputCount(int v)
{
    if (v < 1 || v > MaxPins)
        return;
    FOutputCount = v;
    Invalidate();
}

void TLogGate::SetInPipes(TPipeNetwork* net)
{
    if (net == FInPipes)
        return;
    if (FInPipes)
        FInPipes->UnlinkGate(this);
    FInPipes = net;
    if (net) {
        net->LinkGate(this);
        if (MapNotEmpty(net))
            Recalculate();
    }
}

void TLogGate::SetOutPipes(TPipeNetwork* net)
{
    if (net == FOutPipes)
        return;
    if (FOutPipes)
        FOutPipes->UnlinkGate(this);
    FOutPipes = net;
    if (net) {
        net->LinkGate(this);
        if (MapNotEmpty(net))
            Recalculate();
    }
}

void TLogGate::PipesRemoved(TPipeNetwork* net)
{
    if (net == FInPipes) {
        FInPipes = nullptr;
        Invalidate();
    }
    if (net == FOutPipes)
        FOutPipes = nullptr;
}

void TLogGate::SetInIndices(const QString& v)
{
    if (v == FInIndices)
        return;
    FInIndices = v;
    if (MapNotEmpty(FInPipes))
        Recalculate();
}

void TLogGate::SetOutIndices(const QString& v)
{
    if (v == FOutIndices)
        return;
    FOutIndices = v;
    FOutputsSent = false;
    if (MapNotEmpty(FOutPipes))
        Recalculate();
}

void TLogGate::SetInputRouted(int pin, bool v)
{
    if (pin < 1 || pin > MaxPins || InputRouted(pin) == v)
        return;
    FUnroutedIn ^= quint16(1u << pin);
    if (MapNotEmpty(FInPipes))
        Recalculate();
}

void TLogGate::SetOutputRouted(int pin, bool v)
{
    if (pin < 1 || pin > MaxPins || OutputRouted(pin) == v)
        return;
    FUnroutedOut ^= quint16(1u << pin);
    FOutputsSent = false;
    if (MapNotEmpty(FOutPipes))
        Recalculate();
}

void TLogGate::SetCaption(const QString& v)
{
    if (v == FCaption)
        return;
    FCaption = v;
    Invalidate();
}

void TLogGate::SetLabels(const QString& v)
{
    if (v == FLabels)
        return;
    FLabels = v;
    Invalidate();
}

void TLogGate::SetHasLabels(bool v)
{
    if (v == FHasLabels)
        return;
    FHasLabels = v;
    Invalidate();
}

void TLogGate::SetBounds(int left, int top, int width, int height)
{
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    Invalidate();
}

int TLogGate::StateBits() const
{
    return 2 * FOutputCount + std::min<int>(FInIndices.size(), MaxPins) + 1;
}

quint32 TLogGate::State() const
{
    const int inPins = std::min<int>(FInIndices.size(), MaxPins);
    quint32 s = 0;
    int bit = 0;
    const auto put = [&](bool v) { s |= quint32(v) << bit++; };
    for (int p = 1; p <= FOutputCount; ++p) {
        put(FOutValues[p]);
        put(FNewOutputs[p]);
    }
    for (int p = 1; p <= inPins; ++p)
        put(FInValues[p]);
    put(FOutputsSent);
    return s;
}

void TLogGate::RestoreState(quint32 state)
{
    const int inPins = std::min<int>(FInIndices.size(), MaxPins);
    int bit = 0;
    const auto get = [&] { return ((state >> bit++) & 1u) != 0; };
    for (int p = 1; p <= FOutputCount; ++p) {
        FOutValues[p] = get();
        FNewOutputs[p] = get();
    }
    for (int p = 1; p <= inPins; ++p)
        FInValues[p] = get();
    FOutputsSent = get();
}

bool TLogGate::Evaluate(const TPinValues& in, const TPinValues& held, TPinValues& out) const
{
    if (!FKindRow)
        return false;
    out = held;
    FKindRow->Truth(in, held, out);
    return true;
}

void TLogGate::Recalculate()
{
    if (!FInPipes || FUpdating)
        return;
    // Pins are numbered 1..10; longer index lists are cut there.
    const int inPins = std::min<int>(FInIndices.size(), MaxPins);
    const int outPins = std::min<int>(FOutIndices.size(), MaxPins);

    for (int p = 1; p <= inPins; ++p)
        FInValues[p] = InputRouted(p) && FInPipes->Outputs(FInIndices[p - 1].unicode() - u'0');

    if (FKindRow) {
        FKindRow->Truth(FInValues, FOutValues, FNewOutputs);
    } else if (OnCustomOp) {
        // The strings are built only here: the fixed kinds recompute on every change.
        QString sInVal, sOldState, sOutVal;
        for (int p = 1; p <= inPins; ++p)
            sInVal += FInValues[p] ? u'1' : u'0';
        for (int p = 1; p <= outPins; ++p)
            sOldState += FOutValues[p] ? u'1' : u'0';
        OnCustomOp(*this, sOldState, sInVal, sOutVal);
        // Characters missing from the answer count as false.
        for (int p = 1; p <= FOutputCount; ++p)
            FNewOutputs[p] = p <= sOutVal.size() && sOutVal[p - 1] == u'1';
    }

    bool changed = false;
    for (int p = 1; p <= FOutputCount; ++p) {
        if (FNewOutputs[p] != FOutValues[p]) {
            changed = true;
            FOutputsSent = false;
        }
        FOutValues[p] = FNewOutputs[p];
    }
    if (!changed && FOutputsSent)
        return;
    if (FOutPipes) {
        for (int p = 1; p <= outPins; ++p)
            if (OutputRouted(p))
                FOutPipes->SetInputs(FOutIndices[p - 1].unicode() - u'0', FOutValues[p]);
        FOutputsSent = outPins == FOutputCount;
    }
    if (OnChange)
        OnChange(*this);
}

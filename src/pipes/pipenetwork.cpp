#include "pipes/pipenetwork.h"

#include "platform/errors.h"
#include "platform/translate.h"
#include "platform/trim.h"

#include <QHash>
#include <algorithm>
#include <functional>

namespace {

const platform::TTrText kJointExists{"TPipeNetwork", QT_TRANSLATE_NOOP("TPipeNetwork", "Узел '%s' уже есть в схеме")};
const platform::TTrText kJointNotFound{"TPipeNetwork",
                                       QT_TRANSLATE_NOOP("TPipeNetwork", "Узел '%s' не найден в схеме")};
const platform::TTrText kSourceExists{"TPipeNetwork",
                                      QT_TRANSLATE_NOOP("TPipeNetwork", "Источник '%s' уже есть в схеме")};
const platform::TTrText kTerminalExists{"TPipeNetwork",
                                        QT_TRANSLATE_NOOP("TPipeNetwork", "Терминал '%s' уже есть в схеме")};
const platform::TTrText kUnknownInput{"TPipeNetwork", QT_TRANSLATE_NOOP("TPipeNetwork", "Неизвестный вход #%d")};
const platform::TTrText kUnknownOutput{"TPipeNetwork", QT_TRANSLATE_NOOP("TPipeNetwork", "Неизвестный выход #%d")};
const platform::TTrText kTooManyTerminals{"TPipeNetwork",
                                          QT_TRANSLATE_NOOP("TPipeNetwork", "В схеме больше 100 терминалов")};
const platform::TTrText kCoordOverflow{"TPipeNetwork",
                                       QT_TRANSLATE_NOOP("TPipeNetwork", "Координата трубы вне допустимых пределов")};
const platform::TTrText kBadPeriod{"TPipeNetwork",
                                   QT_TRANSLATE_NOOP("TPipeNetwork", "Недопустимый период анимации: %d")};
const platform::TTrText kBadTickLength{"TPipeNetwork",
                                       QT_TRANSLATE_NOOP("TPipeNetwork", "Недопустимая длина такта анимации: %d")};
const platform::TTrText kBadBevelWidth{"TPipeNetwork",
                                       QT_TRANSLATE_NOOP("TPipeNetwork", "Недопустимая ширина фаски: %d")};
const platform::TTrText kBadBorderWidth{"TPipeNetwork",
                                        QT_TRANSLATE_NOOP("TPipeNetwork", "Недопустимая ширина рамки: %d")};
const platform::TTrText kGateLoop{"TPipeNetwork",
                                  QT_TRANSLATE_NOOP("TPipeNetwork", "Логические элементы схемы зациклились: сигнал "
                                                                    "не устанавливается (вложенность больше %d)")};

// Nesting of source writes across all networks: a gate chain may pass through several. Per
// thread, so a search on a worker thread and the game never count each other's depth.
thread_local int gPropagationDepth = 0;

struct TDepthGuard {
    TDepthGuard()
    {
        if (gPropagationDepth >= TPipeNetwork::MaxPropagationDepth)
            throw EPipesError(FormatMsg(kGateLoop, TPipeNetwork::MaxPropagationDepth));
        ++gPropagationDepth;
    }
    ~TDepthGuard() { --gPropagationDepth; }
};

qint32 Checked(qint64 v)
{
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        throw EOverflowError(kCoordOverflow);
    return qint32(v);
}

// A decimal integer word (optional sign); anything else, or out of range, gives -1.
qint32 ReadInt(QStringView word)
{
    if (word.isEmpty())
        return -1;
    int i = 0;
    bool neg = false;
    if (word[0] == u'+' || word[0] == u'-') {
        neg = word[0] == u'-';
        i = 1;
    }
    if (i >= word.size())
        return -1;
    qint64 v = 0;
    for (; i < word.size(); ++i) {
        const QChar c = word[i];
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c.unicode() - u'0');
        if (v > qint64(std::numeric_limits<qint32>::max()) + 1)
            return -1;
    }
    if (neg)
        v = -v;
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return -1;
    return qint32(v);
}

// Splits off the first word of s (already trimmed); rest gets at most 999 characters after the
// separator, trimmed.
// Views, not copies: a long map reads every line twice (its own and the line before's look ahead).
QStringView TakeWord(QStringView& s)
{
    const qsizetype sp = s.indexOf(u' ');
    if (sp < 0) {
        const QStringView w = s;
        s = {};
        return w;
    }
    const QStringView w = s.first(sp);
    s = platform::TrimmedView(s.sliced(sp + 1).first(std::min<qsizetype>(999, s.size() - sp - 1)));
    return w;
}

TPipeElementKind KindOf(QChar c)
{
    switch (c.unicode()) {
    case u'u': return pkUp;
    case u'd': return pkDown;
    case u'l': return pkLeft;
    case u'r': return pkRight;
    case u'j': return pkJoint;
    case u'h': return pkRing;
    case u's': return pkSource;
    case u't': return pkTerminal;
    case u'g': return pkGoto;
    default: return pkNone;
    }
}

// The key of a name with letter case ignored: its case folding. A name of plain lower-case
// letters, digits and signs is its own (folding changes only A-Z below U+0080), with no copy.
QString FoldedKey(const QString& name)
{
    for (const QChar ch : name)
        if (ch.unicode() >= 0x80 || (ch.unicode() >= u'A' && ch.unicode() <= u'Z'))
            return name.toCaseFolded();
    return name;
}

// Build-time name index: first entry per name, letter case ignored, so big maps build in linear time.
class TNameIndex {
public:
    int Find(const QString& name) const { return FIndex.value(FoldedKey(name), -1); }
    void Add(const QString& name, int i) { FIndex.insert(FoldedKey(name), i); }  // only after Find failed
    // Adds unless present; false when the name was already there.
    bool TryAdd(const QString& name, int i)
    {
        const QString key = FoldedKey(name);
        if (FIndex.contains(key))
            return false;
        FIndex.insert(key, i);
        return true;
    }

private:
    QHash<QString, int> FIndex;
};

template <class List>
int FindName(const List& list, const QString& name)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

}  // namespace

qint32 PackPos(qint32 x, qint32 y)
{
    return Checked(qint64(x) * 10000 + y);
}

TPipeMapLine ReadPipeMapLine(const QString& line)
{
    TPipeMapLine r;
    const QStringView t = platform::TrimmedView(line);
    if (t.isEmpty())
        return r;
    r.Kind = KindOf(t[0]);
    const QStringView after = platform::TrimmedView(t.sliced(1));
    QStringView rest = after;
    r.A = ReadInt(TakeWord(rest));
    r.B = ReadInt(TakeWord(rest));
    const QStringView name = r.Kind == pkJoint || r.Kind == pkTerminal || r.Kind == pkGoto ? after : rest;
    if (!name.isEmpty())
        r.Name = name.toString();
    return r;
}

TPipeNetwork::TPipeNetwork(QObject* parent) : QObject(parent)
{
    FTimer.setInterval(FPeriod);
    connect(&FTimer, &QTimer::timeout, this, [this] { Tick(); });
}

TPipeNetwork::~TPipeNetwork()
{
    FTimer.stop();
    const std::vector<IPipeGate*> gates = LinkedGates();
    for (IPipeGate* g : gates)
        g->DropLink(g->LinkPlace(this));
    FGates.clear();
    FGateHoles = 0;
    for (IPipeGate* g : gates)
        g->PipesRemoved(this);
}

void TPipeNetwork::SetMapList(const QStringList& lines)
{
    FMapList = lines;
    FSourceValues.fill(false);
    Rebuild();
}

void TPipeNetwork::Rebuild()
{
    RebuildSteps(true);
}

void TPipeNetwork::RebuildSteps(bool build)
{
    if (FView)
        FView->FillBackground();
    if (build)
        Build();
    DrawPass(true);
    if (FView)
        FView->ShowPicture(false);
    // The whole picture is about to be shown; the gates settling on the new network redraw the
    // flow once when they are done instead of once per value they change.
    FFlowDeferred = true;
    FFlowPending = false;
    try {
        RecalculateGates();
    } catch (...) {
        FFlowDeferred = false;
        if (FFlowPending)
            RedrawFlow();
        throw;
    }
    FFlowDeferred = false;
    if (FFlowPending)
        RedrawFlow();
    if (!FLoading && OnChange)
        OnChange(*this);
}

void TPipeNetwork::Loaded()
{
    FLoading = true;
    try {
        Rebuild();
    } catch (...) {
        FLoading = false;
        throw;
    }
    FLoading = false;
}

// Where the walk over the map stands: the pen, the source the current pipe starts from, the
// counters and the names met so far.
struct TPipeNetwork::TBuildWalk {
    TPipeElementKind PrevKind = pkNone;
    qint32 Source = -1;
    int SourceCounter = -1;
    int TerminalCounter = -1;
    qint32 PhaseOrigin = 0;
    qint32 X = 0, Y = 0;
    TNameIndex Joints, Sources, Terminals;
};

void TPipeNetwork::Build()
{
    FTimer.stop();
    ++FBuildCount;
    FElements.clear();
    FSources.clear();
    FTerminals.clear();
    FJoints.clear();
    FPhase = 2 * FTickLength;

    TBuildWalk walk;
    const int n = int(FMapList.size());
    for (int i = 0; i < n; ++i) {
        if (OnProcessLine)
            OnProcessLine(*this, i);
        const TPipeMapLine ml = ReadPipeMapLine(FMapList[i]);
        const bool endsAtTerminal = i + 1 < n && platform::TrimmedView(FMapList[i + 1]).startsWith(u't');
        BuildLine(walk, ml, i, endsAtTerminal);
        walk.PrevKind = ml.Kind;
    }
    RestartTimer();
}

void TPipeNetwork::BuildLine(TBuildWalk& w, const TPipeMapLine& ml, int line, bool endsAtTerminal)
{
    switch (ml.Kind) {
    case pkUp:
    case pkDown:
    case pkLeft:
    case pkRight: {
        FElements.push_back({w.X, w.Y, ml.A, ml.Kind, w.PrevKind, endsAtTerminal, w.PhaseOrigin, w.Source});
        const qint64 a = ml.A;
        if (ml.Kind == pkUp)
            w.Y = Checked(w.Y - a);
        else if (ml.Kind == pkDown)
            w.Y = Checked(w.Y + a);
        else if (ml.Kind == pkLeft)
            w.X = Checked(w.X - a);
        else
            w.X = Checked(w.X + a);
        break;
    }
    case pkJoint:
        if (!w.Joints.TryAdd(ml.Name, int(FJoints.size())) && !ml.Name.isEmpty())
            throw EPipesError(FormatMsg(kJointExists, ml.Name));
        FElements.push_back({w.X, w.Y, 0, pkJoint, w.PrevKind, endsAtTerminal, w.PhaseOrigin, w.Source});
        FJoints.push_back({ml.Name, int(FElements.size()) - 1});
        break;
    case pkRing: FElements.push_back({w.X, w.Y, 0, pkRing, w.PrevKind, endsAtTerminal, w.PhaseOrigin, w.Source}); break;
    case pkSource: BuildSource(w, ml, line); break;
    case pkTerminal: BuildTerminal(w, ml, line); break;
    case pkGoto: BuildGoto(w, ml); break;
    case pkNone:
        w.X = ml.A;
        w.Y = ml.B;
        break;
    }
}

void TPipeNetwork::BuildSource(TBuildWalk& w, const TPipeMapLine& ml, int line)
{
    if (!ml.Name.isEmpty() && w.Sources.Find(ml.Name) >= 0)
        throw EPipesError(FormatMsg(kSourceExists, ml.Name));
    const qint32 packed = PackPos(ml.A, ml.B);
    if (!ml.Name.isEmpty())
        w.Sources.Add(ml.Name, int(FSources.size()));
    w.X = ml.A;
    w.Y = ml.B;
    ++w.SourceCounter;
    FSources.push_back({ml.Name, packed, line});
    w.Source = w.SourceCounter;
    w.PhaseOrigin = FPhase;
}

void TPipeNetwork::BuildTerminal(TBuildWalk& w, const TPipeMapLine& ml, int line)
{
    if (!ml.Name.isEmpty() && w.Terminals.Find(ml.Name) >= 0)
        throw EPipesError(FormatMsg(kTerminalExists, ml.Name));
    if (w.TerminalCounter + 1 >= MaxValues)
        throw ERangeError(kTooManyTerminals);
    const qint32 packed = PackPos(w.X, w.Y);
    if (!ml.Name.isEmpty())
        w.Terminals.Add(ml.Name, int(FTerminals.size()));
    ++w.TerminalCounter;
    FTerminalSources[w.TerminalCounter] = w.Source;
    FTerminals.push_back({ml.Name, packed, line});
}

// A jump to a point, or back to a joint, where the pipe goes on from the joint's source.
void TPipeNetwork::BuildGoto(TBuildWalk& w, const TPipeMapLine& ml)
{
    if (ml.A >= 0) {
        w.X = ml.A;
        w.Y = ml.B;
        return;
    }
    const int j = w.Joints.Find(ml.Name);
    if (j < 0)
        throw EPipesError(FormatMsg(kJointNotFound, ml.Name));
    const TPipeElement& e = FElements[FJoints[j].Element];
    w.X = e.X;
    w.Y = e.Y;
    w.Source = e.Source;
    w.PhaseOrigin = e.PhaseOrigin;
}

int TPipeNetwork::SourceIndex(const QString& name) const
{
    return FindName(FSources, name);
}
int TPipeNetwork::TerminalIndex(const QString& name) const
{
    return FindName(FTerminals, name);
}
int TPipeNetwork::JointIndex(const QString& name) const
{
    return FindName(FJoints, name);
}

bool TPipeNetwork::Inputs(int k) const
{
    if (k < 0 || k >= MaxValues)
        throw EPipesError(FormatMsg(kUnknownInput, k));
    return FSourceValues[k];
}

void TPipeNetwork::SetInputs(int k, bool v)
{
    if (k < 0 || k >= MaxValues)
        throw EPipesError(FormatMsg(kUnknownInput, k));
    if (FSourceValues[k] == v)
        return;
    TDepthGuard guard;
    FSourceValues[k] = v;
    if (FFlowDeferred)
        FFlowPending = true;
    else
        RedrawFlow();
    RecalculateGates();
    if (OnChange)
        OnChange(*this);
}

bool TPipeNetwork::Outputs(int k) const
{
    if (k < 0 || k >= MaxValues)
        throw EPipesError(FormatMsg(kUnknownOutput, k));
    const qint32 s = FTerminalSources[k];
    return s >= 0 && s < MaxValues && FSourceValues[s];
}

IPipeGate::~IPipeGate()
{
    for (const TLinkPlace& l : FLinks)
        if (l.Net)
            l.Net->UnlinkGate(this);
    while (FMoreLinks && !FMoreLinks->empty())
        FMoreLinks->back().Net->UnlinkGate(this);
}

IPipeGate::TLinkPlace* IPipeGate::LinkPlace(const TPipeNetwork* net)
{
    for (TLinkPlace& l : FLinks)
        if (l.Net == net)
            return &l;
    if (FMoreLinks)
        for (TLinkPlace& l : *FMoreLinks)
            if (l.Net == net)
                return &l;
    return nullptr;
}

void IPipeGate::DropLink(TLinkPlace* place)
{
    const std::less<const TLinkPlace*> before;
    if (FMoreLinks && !before(place, FMoreLinks->data()) && before(place, FMoreLinks->data() + FMoreLinks->size())) {
        *place = FMoreLinks->back();
        FMoreLinks->pop_back();
    } else {
        *place = {};
    }
}

void TPipeNetwork::LinkGate(IPipeGate* gate)
{
    if (!gate || IsLinked(gate))
        return;
    IPipeGate::TLinkPlace* place = gate->LinkPlace(nullptr);
    if (!place) {
        if (!gate->FMoreLinks)
            gate->FMoreLinks = std::make_unique<std::vector<IPipeGate::TLinkPlace>>();
        place = &gate->FMoreLinks->emplace_back();
    }
    *place = {this, FGates.size()};
    FGates.push_back(gate);
}

void TPipeNetwork::UnlinkGate(IPipeGate* gate)
{
    IPipeGate::TLinkPlace* place = gate ? gate->LinkPlace(this) : nullptr;
    if (!place)
        return;
    // A hole keeps the other gates' places (and a running walk's indices) as they are; the
    // holes go once they are half the list, so a scheme's many gates unlink in linear time.
    FGates[place->Pos] = nullptr;
    gate->DropLink(place);
    ++FGateHoles;
    if (FGateHolds == 0 && 2 * FGateHoles > FGates.size())
        CompactGates();
}

void TPipeNetwork::CompactGates()
{
    FGates.erase(std::remove(FGates.begin(), FGates.end(), nullptr), FGates.end());
    FGateHoles = 0;
    for (size_t i = 0; i < FGates.size(); ++i)
        FGates[i]->LinkPlace(this)->Pos = i;
}

bool TPipeNetwork::IsLinked(const IPipeGate* gate) const
{
    return gate && gate->LinkPlace(this);
}

std::vector<IPipeGate*> TPipeNetwork::LinkedGates() const
{
    std::vector<IPipeGate*> r;
    r.reserve(FGates.size() - FGateHoles);
    for (IPipeGate* g : FGates)
        if (g)
            r.push_back(g);
    return r;
}

void TPipeNetwork::RecalculateGates()
{
    const TGateListHold hold(*this);
    // Index loop: gates linked during the walk are appended and reached too.
    for (size_t i = 0; i < FGates.size(); ++i)
        if (IPipeGate* g = FGates[i])
            g->Recalculate();
}

void TPipeNetwork::SetBevelInner(TBevelCut v)
{
    if (v == FBevelInner)
        return;
    FBevelInner = v;
    FrameChanged();
}

void TPipeNetwork::SetBevelOuter(TBevelCut v)
{
    if (v == FBevelOuter)
        return;
    FBevelOuter = v;
    FrameChanged();
}

void TPipeNetwork::SetBevelWidth(int v)
{
    if (v < 1 || v > TPipeNetwork::MaxFrameWidth)
        throw ERangeError(FormatMsg(kBadBevelWidth, v));
    if (v == FBevelWidth)
        return;
    FBevelWidth = v;
    FrameChanged();
}

void TPipeNetwork::SetBorderWidth(int v)
{
    if (v < 0 || v > TPipeNetwork::MaxFrameWidth)
        throw ERangeError(FormatMsg(kBadBorderWidth, v));
    if (v == FBorderWidth)
        return;
    FBorderWidth = v;
    FrameChanged();
}

int TPipeNetwork::Margin() const
{
    return (FBevelOuter != bvNone ? FBevelWidth : 0) + (FBevelInner != bvNone ? FBevelWidth : 0) + FBorderWidth;
}

void TPipeNetwork::FrameChanged()
{
    if (FView)
        FView->FrameChanged();
}

void TPipeNetwork::SetAnimate(bool v)
{
    if (v == FAnimate)
        return;
    FAnimate = v;
    if (FAnimate)
        RestartTimer();
    else
        FTimer.stop();
}

void TPipeNetwork::SetPeriod(int v)
{
    if (v < 0)
        throw ERangeError(FormatMsg(kBadPeriod, v));
    if (v == FPeriod)
        return;
    FPeriod = v;
    FTimer.setInterval(v);
    if (FAnimate)
        RestartTimer();
}

void TPipeNetwork::SetTickLength(int v)
{
    // The phase runs up to 2 * TickLength and is kept in 32 bits.
    if (v < 1 || v > std::numeric_limits<qint32>::max() / 2)
        throw ERangeError(FormatMsg(kBadTickLength, v));
    if (v == FTickLength)
        return;
    FTickLength = v;
    FPhase = 2 * v;
    RedrawFlow();
}

void TPipeNetwork::Tick()
{
    const qint64 period = 2 * qint64(FTickLength);
    qint64 p = (qint64(FPhase) + FMoveStep) % period;
    if (p < 0)
        p += period;
    FPhase = int(p);
    RedrawFlow();
}

void TPipeNetwork::RedrawFlow()
{
    DrawPass(false);
    if (FView)
        FView->ShowPicture(true);
}

void TPipeNetwork::DrawPass(bool rebuildRegion)
{
    FTimer.stop();
    if (FView)
        FView->DrawNetwork(rebuildRegion);
    RestartTimer();
}

void TPipeNetwork::RestartTimer()
{
    // A zero interval never fires, like the window timer it stands for.
    if (FAnimate && FPeriod > 0)
        FTimer.start(FPeriod);
    else
        FTimer.stop();
}

#include "scheme/schemelayout.h"

#include "scheme/schememodel.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace schemelayout {

namespace {

// Within this distance a pipe's end meets another pipe in the picture.
constexpr qint64 Reach = GamePipeWidth / 2;
// A chain folded over itself many times gives many pipes at one place; past this many of them,
// a search takes the place as clear rather than take time without bound.
constexpr int MaxLooks = 256;
// A gate's pins lie on its edges: a pipe may end there, not pass further inside.
constexpr int PinMargin = 2;

// A straight pipe: along its axis from A to B (A <= B), at Fixed across it.
struct TSeg {
    qint64 Fixed, A, B;
    bool Vertical;
    int Chain;  // the source whose value it carries
    int Element;
    int Line;

    QPoint Point(qint64 along) const
    {
        return Vertical ? QPoint(int(Fixed), int(along)) : QPoint(int(along), int(Fixed));
    }
};

// The pipes of one direction grouped by their place across, each group sorted along the axis
// with the farthest end reached so far: the pipes over a stretch are a binary search away.
class TSegIndex {
public:
    void Add(const TSeg& s) { FGroups[s.Fixed].Segs.push_back(&s); }
    void Finish()
    {
        for (auto& [fixed, g] : FGroups) {
            std::sort(g.Segs.begin(), g.Segs.end(), [](const TSeg* x, const TSeg* y) { return x->A < y->A; });
            qint64 far = std::numeric_limits<qint64>::min();
            for (const TSeg* s : g.Segs)
                g.MaxB.push_back(far = std::max(far, s->B));
        }
    }
    // The first pipe across lo..hi that meets a..b along the axis and satisfies take.
    template <class F>
    const TSeg* Find(qint64 lo, qint64 hi, qint64 a, qint64 b, F take) const
    {
        int looked = 0;
        for (auto it = FGroups.lower_bound(lo); it != FGroups.end() && it->first <= hi; ++it) {
            const TGroup& g = it->second;
            const auto end =
                std::upper_bound(g.Segs.begin(), g.Segs.end(), b, [](qint64 v, const TSeg* s) { return v < s->A; });
            for (size_t i = size_t(end - g.Segs.begin()); i-- > 0;) {
                if (g.MaxB[i] < a || ++looked > MaxLooks)
                    break;
                if (g.Segs[i]->B >= a && take(*g.Segs[i]))
                    return g.Segs[i];
            }
        }
        return nullptr;
    }

private:
    struct TGroup {
        std::vector<const TSeg*> Segs;
        std::vector<qint64> MaxB;
    };
    std::map<qint64, TGroup> FGroups;
};

// Gates by the square cells of the scheme they cover, by rows and by columns, so a straight
// pipe looks only at the cells along it that hold a gate.
class TGateIndex {
public:
    struct TBox {
        qint64 L, T, R, B;  // inclusive
        bool Meets(const TBox& o) const { return L <= o.R && o.L <= R && T <= o.B && o.T <= B; }
    };

    void Add(int gate, const TBox& box)
    {
        FBoxes.push_back(box);
        for (qint64 cy = Cell(box.T); cy <= Cell(box.B); ++cy)
            for (qint64 cx = Cell(box.L); cx <= Cell(box.R); ++cx) {
                FRows[cy][cx].push_back(gate);
                FColumns[cx][cy].push_back(gate);
            }
    }
    const TBox& Box(int gate) const { return FBoxes[size_t(gate)]; }

    // Each gate in the cells that box covers, once.
    template <class F>
    void Visit(const TBox& box, F f) const
    {
        std::unordered_set<int> seen;
        const bool wide = box.R - box.L >= box.B - box.T;
        const auto& lines = wide ? FRows : FColumns;
        const qint64 lo = Cell(wide ? box.T : box.L), hi = Cell(wide ? box.B : box.R);
        const qint64 from = Cell(wide ? box.L : box.T), to = Cell(wide ? box.R : box.B);
        for (qint64 c = lo; c <= hi; ++c) {
            const auto line = lines.find(c);
            if (line == lines.end())
                continue;
            for (auto it = line->second.lower_bound(from); it != line->second.end() && it->first <= to; ++it)
                for (int g : it->second)
                    if (seen.insert(g).second)
                        f(g);
        }
    }

private:
    static constexpr qint64 CellSize = 64;
    static qint64 Cell(qint64 v) { return v >= 0 ? v / CellSize : -((-v + CellSize - 1) / CellSize); }

    std::vector<TBox> FBoxes;
    std::unordered_map<qint64, std::map<qint64, std::vector<int>>> FRows, FColumns;
};

// The pipes of the scheme with the scheme line of each: every pipe, joint and ring command of
// the map makes one element, in order.
std::vector<TSeg> Pipes(const TLogSchemeModel& scheme)
{
    std::vector<TSeg> segs;
    const auto& elements = scheme.Elements();
    const QStringList& map = scheme.MapList();
    size_t e = 0;
    for (int i = 0; i < map.size() && e < elements.size(); ++i) {
        const TPipeElementKind kind = ReadPipeMapLine(map[i]).Kind;
        if (kind > pkRing)
            continue;
        const TPipeElement& el = elements[e++];
        if (kind > pkRight || el.Length <= 0)
            continue;
        const bool vertical = kind == pkUp || kind == pkDown;
        const qint64 from = vertical ? el.Y : el.X;
        const qint64 to = kind == pkUp || kind == pkLeft ? from - el.Length : from + el.Length;
        segs.push_back({vertical ? el.X : el.Y, std::min(from, to), std::max(from, to), vertical, el.Source, int(e - 1),
                        scheme.MapTag(i)});
    }
    return segs;
}

void PipeFaults(const std::vector<TSeg>& segs, bool crossings, QList<TFault>& faults)
{
    TSegIndex across[2];  // horizontal, vertical
    for (const TSeg& s : segs)
        across[s.Vertical].Add(s);
    across[0].Finish();
    across[1].Finish();

    std::vector<TFault> found;
    const auto other = [](const TSeg& s) { return [&s](const TSeg& o) { return o.Chain != s.Chain; }; };
    for (const TSeg& s : segs) {
        // An end (or bend) on another chain's pipe, in either direction.
        for (const qint64 end : {s.A, s.B}) {
            const QPoint p = s.Point(end);
            const TSeg* hit = nullptr;
            for (int v = 0; v < 2 && !hit; ++v) {
                const qint64 fixed = v ? p.x() : p.y(), along = v ? p.y() : p.x();
                hit = across[v].Find(fixed - Reach, fixed + Reach, along - Reach, along + Reach, other(s));
            }
            if (hit) {
                found.push_back(
                    {TFaultKind::PipesTouch, s.Line, p,
                     QCoreApplication::translate(
                         "schemelayout", "труба упирается в трубу другой цепи (строка %1) в точке (%2, %3); без узла "
                                         "они не соединены")
                         .arg(hit->Line + 1)
                         .arg(p.x())
                         .arg(p.y())});
                break;
            }
        }
        // Running along an earlier pipe of another chain, closer than a pipe's width.
        const TSeg* along = across[s.Vertical].Find(
            s.Fixed - (GamePipeWidth - 1), s.Fixed + (GamePipeWidth - 1), s.A, s.B, [&s](const TSeg& o) {
                return o.Chain != s.Chain && o.Element < s.Element && std::min(o.B, s.B) > std::max(o.A, s.A);
            });
        if (along) {
            const QPoint p = s.Point(std::max(along->A, s.A));
            found.push_back({TFaultKind::PipesOverlap, s.Line, p,
                             QCoreApplication::translate(
                                 "schemelayout",
                                 "труба идёт вдоль трубы другой цепи (строка %1) от точки (%2, %3): их не различить")
                                 .arg(along->Line + 1)
                                 .arg(p.x())
                                 .arg(p.y())});
        }
        if (crossings && s.Vertical) {
            const TSeg* h = across[0].Find(s.A, s.B, s.Fixed, s.Fixed, other(s));
            if (h) {
                const TSeg& later = h->Element > s.Element ? *h : s;
                const TSeg& earlier = &later == h ? s : *h;
                const QPoint p(int(s.Fixed), int(h->Fixed));
                found.push_back({TFaultKind::PipesCross, later.Line, p,
                                 QCoreApplication::translate(
                                     "schemelayout", "труба пересекает трубу другой цепи (строка %1) в точке (%2, %3)")
                                     .arg(earlier.Line + 1)
                                     .arg(p.x())
                                     .arg(p.y())});
            }
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const TFault& x, const TFault& y) { return x.Line < y.Line; });
    for (size_t i = 0; i < found.size(); ++i)
        if (i == 0 || found[i].Line != found[i - 1].Line)
            faults << found[i];
}

void GateFaults(const TLogSchemeModel& scheme, const std::vector<TSeg>& segs, QList<TFault>& faults)
{
    TGateIndex gates;
    const qint64 margin = scheme.Margin();
    for (int i = 0; i < scheme.LogElementCount(); ++i) {
        const TLogGate& g = *scheme.LogElement(i);
        const qint64 l = g.Left() - margin, t = g.Top() - margin;
        const TGateIndex::TBox box{l, t, l + std::max(1, g.Width()) - 1, t + std::max(1, g.Height()) - 1};
        int over = -1;
        gates.Visit(box, [&](int o) {
            if (over < 0 && gates.Box(o).Meets(box))
                over = o;
        });
        if (over >= 0)
            faults << TFault{TFaultKind::GateOverGate, scheme.LogElementLine(i), QPoint(int(l), int(t)),
                             QCoreApplication::translate("schemelayout", "элемент '%1' заходит на элемент '%2'")
                                 .arg(g.Name(), scheme.LogElement(over)->Name())};
        gates.Add(i, box);
    }
    // One fault per gate: the first pipe, in line order, that passes inside it.
    std::vector<const TSeg*> under(size_t(scheme.LogElementCount()), nullptr);
    for (const TSeg& s : segs) {
        const TGateIndex::TBox line =
            s.Vertical ? TGateIndex::TBox{s.Fixed, s.A, s.Fixed, s.B} : TGateIndex::TBox{s.A, s.Fixed, s.B, s.Fixed};
        gates.Visit(line, [&](int g) {
            const TGateIndex::TBox& b = gates.Box(g);
            const TGateIndex::TBox inside{b.L + PinMargin, b.T + PinMargin, b.R - PinMargin, b.B - PinMargin};
            if (!under[size_t(g)] && inside.L <= inside.R && inside.T <= inside.B && inside.Meets(line))
                under[size_t(g)] = &s;
        });
    }
    for (int i = 0; i < scheme.LogElementCount(); ++i)
        if (const TSeg* s = under[size_t(i)])
            faults << TFault{
                TFaultKind::GateOverPipe, scheme.LogElementLine(i), s->Point(s->A),
                QCoreApplication::translate(
                    "schemelayout", "элемент '%1' лежит на трубе (строка %2): труба должна кончаться у его выводов")
                    .arg(scheme.LogElement(i)->Name())
                    .arg(s->Line + 1)};
}

}  // namespace

QList<TFault> Faults(const TLogSchemeModel& scheme, bool crossings)
{
    QList<TFault> faults;
    for (const TPipePoint& t : scheme.Terminals())
        if (!t.Name.trimmed().isEmpty() && t.X() < MechanismColumnX)
            faults << TFault{TFaultKind::ShortTerminal, scheme.MapTag(t.Line), QPoint(t.X(), t.Y()),
                             QCoreApplication::translate(
                                 "schemelayout",
                                 "терминал '%1' кончается на x = %2 и не доходит до механизмов: цепь должна дойти "
                                 "хотя бы до x = %3, края поля")
                                 .arg(t.Name.trimmed())
                                 .arg(t.X())
                                 .arg(MechanismColumnX)};
    const std::vector<TSeg> segs = Pipes(scheme);
    PipeFaults(segs, crossings, faults);
    GateFaults(scheme, segs, faults);
    std::stable_sort(faults.begin(), faults.end(), [](const TFault& x, const TFault& y) { return x.Line < y.Line; });
    return faults;
}

}  // namespace schemelayout

#include "game/levelgen.h"

#include "game/solver.h"
#include "scheme/schemecheck.h"
#include "scheme/schemelayout.h"
#include "scheme/schememodel.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QRect>
#include <algorithm>
#include <bit>

namespace levelgen {

namespace {

// The built-in levels' geometry: every chain ends at the mechanism column, gates are 40 pixels
// wide, and the field is 341 x 383 pixels.
constexpr int TerminalX = TPenPlace::MechanismX;
constexpr int FieldWidth = 346;
constexpr int FieldHeight = 383;
constexpr int FirstY = 40;
constexpr int LastY = 372;
constexpr int MaxAttempts = 4000;
// A mechanism's tube is 36 pixels high.
constexpr int MechanismSpacing = 36;
// A chain from a gate's second output starts a pixel left of one that goes on from its first.
constexpr int SecondOutputX = 69;

// One row of the level: the gates and mechanisms that hang on one, two or three switches next to
// one another in the column. Rows are written out as scheme lines, with any one gate left out when
// asked (its input joined straight to its output), to see whether the level needs that gate.
enum class TRowKind { Wire, Not, Gate2, Tap, HalfAdder, FullAdder, Trigger };

struct TRow {
    TRowKind Kind = TRowKind::Not;
    TLogElementKind Gate = leNot;  // the two-input gate of Gate2 and Tap
    int Nots = 1;                  // Not: inverters in the chain
    bool NotBefore = false;        // Gate2: an inverter before its first input
    bool NotAfter = false;         // Gate2: an inverter after its output
    int Column = 0;                // Not with one inverter: 0 or 1, so neighbours' gates stand apart

    QString Key() const
    {
        return QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(int(Kind))
            .arg(int(Gate))
            .arg(Nots)
            .arg(int(NotBefore))
            .arg(int(NotAfter))
            .arg(Column);
    }
};

int SwitchesOf(const TRow& r)
{
    switch (r.Kind) {
    case TRowKind::Wire:
    case TRowKind::Not: return 1;
    case TRowKind::FullAdder: return 3;
    default: return 2;
    }
}

// The farthest two rows' first switches need lie apart, whatever the rows.
constexpr int MaxGap = 160;

class TWriter {
public:
    explicit TWriter(int skip) : FSkip(skip) {}
    QStringList Lines;
    int Switches = 0, Gates = 0, Mechanisms = 0;

    QString Switch(int y)
    {
        const QString name = QStringLiteral("s%1").arg(++Switches);
        Lines << QStringLiteral("s 0 %1 %2").arg(y).arg(name);
        return name;
    }
    QString Mechanism() { return QStringLiteral("t t%1").arg(++Mechanisms); }
    void Pipe(char dir, int length)
    {
        if (length > 0)
            Lines << QStringLiteral("%1 %2").arg(QLatin1Char(dir)).arg(length);
    }
    // A gate at the cursor, or, when it is the one left out, a pipe as long as it is wide. The
    // name is returned either way; empty when left out.
    QString Gate(TLogElementKind kind)
    {
        const QString name = QStringLiteral("g%1").arg(++Gates);
        if (Gates == FSkip) {
            Pipe('r', 40);
            return {};
        }
        Lines << QStringLiteral("@ %1 %2").arg(name, FindLogKind(kind)->Keyword);
        return name;
    }
    // The open chain to input pin of gate; a chain whose gate was left out ends where it is.
    void Route(const QString& gate, int pin)
    {
        Lines << (gate.isEmpty() ? QStringLiteral("t") : QStringLiteral("# %1 %2").arg(gate).arg(pin));
    }
    // A new chain from output pin of gate; from an unnamed source at (x, y) when it was left out.
    void From(const QString& gate, int pin, int x, int y)
    {
        Lines << (gate.isEmpty() ? QStringLiteral("s %1 %2").arg(x).arg(y)
                                 : QStringLiteral("$ %1 %2").arg(gate).arg(pin));
    }

private:
    int FSkip;
};

// A two-input gate's inputs lie 26 pixels apart and its output 13 below the first.
void WriteRow(TWriter& w, const TRow& r, int y)
{
    switch (r.Kind) {
    case TRowKind::Wire:
        w.Switch(y);
        w.Pipe('r', TerminalX);
        w.Lines << w.Mechanism();
        return;
    case TRowKind::Not: {
        w.Switch(y);
        int used = r.Column == 1 ? 90 : 30;
        w.Pipe('r', used);
        for (int i = 0; i < r.Nots; ++i) {
            if (i > 0) {
                w.Pipe('r', 20);
                used += 20;
            }
            w.Gate(leNot);
            used += 40;
        }
        w.Pipe('r', TerminalX - used);
        w.Lines << w.Mechanism();
        return;
    }
    case TRowKind::Gate2:
    case TRowKind::Tap: {
        w.Switch(y);
        int used = 0;
        if (r.NotBefore) {
            w.Pipe('r', 10);
            w.Gate(leNot);
            w.Pipe('r', 10);
            used = 60;
        } else {
            w.Pipe('r', 30);
            used = 30;
        }
        const QString g = w.Gate(r.Gate);
        used += 40;
        if (r.NotAfter) {
            w.Pipe('r', 20);
            w.Gate(leNot);
            used += 60;
        }
        w.Pipe('r', TerminalX - used);
        w.Lines << w.Mechanism();
        w.Switch(y + 26);
        if (r.Kind == TRowKind::Gate2) {
            w.Route(g, 2);
            return;
        }
        // The second switch also drives a mechanism of its own, straight through a joint.
        const QString joint = QStringLiteral("j%1").arg(w.Switches);
        w.Pipe('r', 10);
        w.Lines << QStringLiteral("j %1").arg(joint);
        w.Route(g, 2);
        w.Lines << QStringLiteral("g %1").arg(joint);
        w.Pipe('d', 40);
        w.Pipe('r', TerminalX - 10);
        w.Lines << w.Mechanism();
        return;
    }
    case TRowKind::HalfAdder: {
        w.Switch(y);
        w.Pipe('r', 30);
        const QString g = w.Gate(leHSum);
        w.Pipe('r', TerminalX - 70);
        w.Lines << w.Mechanism();
        w.Switch(y + 26);
        w.Route(g, 2);
        w.From(g, 2, SecondOutputX, y + 26);
        w.Pipe('r', 20);
        w.Pipe('d', 40);
        w.Pipe('r', TerminalX - SecondOutputX - 20);
        w.Lines << w.Mechanism();
        return;
    }
    case TRowKind::FullAdder: {
        // Inputs 8, 25 and 42 pixels below the top: the lower switches climb to theirs.
        w.Switch(y);
        w.Pipe('r', 30);
        const QString g = w.Gate(leSum);
        w.Pipe('r', TerminalX - 70);
        w.Lines << w.Mechanism();
        w.Switch(y + 26);
        w.Pipe('r', 15);
        w.Pipe('u', 9);
        w.Route(g, 2);
        w.Switch(y + 52);
        w.Pipe('r', 20);
        w.Pipe('u', 18);
        w.Route(g, 3);
        w.From(g, 2, SecondOutputX, y + 26);
        w.Pipe('r', 20);
        w.Pipe('d', 66);
        w.Pipe('r', TerminalX - SecondOutputX - 20);
        w.Lines << w.Mechanism();
        return;
    }
    case TRowKind::Trigger: {
        // The set switch drives a mechanism of its own above the trigger's: the trigger must hold
        // its output while the switch is off again.
        const QString set = w.Switch(y + 65);
        const QString joint = QStringLiteral("j%1").arg(w.Switches);
        w.Pipe('r', 10);
        w.Lines << QStringLiteral("j %1").arg(joint);
        w.Pipe('r', 20);
        const QString g = w.Gate(leTrig);
        w.Pipe('r', TerminalX - 70);
        const QString held = w.Mechanism();
        w.Lines << QStringLiteral("g %1").arg(joint);
        w.Pipe('u', 65);
        w.Pipe('r', TerminalX - 10);
        w.Lines << w.Mechanism() << held;
        w.Switch(y + 91);
        w.Route(g, 2);
        w.From(g, 2, SecondOutputX, y + 91);
        w.Pipe('r', 10);
        w.Lines << QStringLiteral("t");
        return;
    }
    }
}

int Gap(const TRow& a, const TRow& b);

QStringList Write(const std::vector<TRow>& rows, int skip)
{
    TWriter w(skip);
    int y = FirstY;
    for (size_t i = 0; i < rows.size(); ++i) {
        WriteRow(w, rows[i], y);
        if (i + 1 < rows.size())
            y += Gap(rows[i], rows[i + 1]);
    }
    return w.Lines;
}

// The least distance between two rows' first switches at which the pair is laid out cleanly,
// found by trying it, once for each pair of rows.
int Gap(const TRow& a, const TRow& b)
{
    static QHash<QString, int> known;
    static QMutex guard;
    const QString key = a.Key() + u'|' + b.Key();
    {
        const QMutexLocker lock(&guard);
        if (const auto k = known.constFind(key); k != known.constEnd())
            return *k;
    }
    int gap = MaxGap;
    for (int g = 30; g < MaxGap; g += 2) {
        TWriter w(0);
        WriteRow(w, a, FirstY);
        WriteRow(w, b, FirstY + g);
        try {
            TLogSchemeModel m;
            m.SetScheme(w.Lines);
            if (LayoutFaults(m).isEmpty()) {
                gap = g;
                break;
            }
        } catch (const std::exception&) {
        }
    }
    const QMutexLocker lock(&guard);
    known.insert(key, gap);
    return gap;
}

// How far below its first switch a row still draws.
int Bottom(const TRow& r)
{
    switch (r.Kind) {
    case TRowKind::Wire: return 0;
    case TRowKind::Not: return 25;
    case TRowKind::Gate2: return 38;
    case TRowKind::Tap: return 66;
    case TRowKind::HalfAdder: return 66;
    case TRowKind::FullAdder: return 92;
    case TRowKind::Trigger: return 129;
    }
    return 0;
}

int GateCount(const std::vector<TRow>& rows)
{
    int n = 0;
    for (const TRow& r : rows) {
        switch (r.Kind) {
        case TRowKind::Wire: break;
        case TRowKind::Not: n += r.Nots; break;
        case TRowKind::Gate2:
        case TRowKind::Tap: n += 1 + int(r.NotBefore) + int(r.NotAfter); break;
        default: n += 1; break;
        }
    }
    return n;
}

class TDraw {
public:
    TDraw(const TGenOptions& o) : FRandom(o.Seed), FOptions(o)
    {
        for (TLogElementKind k : o.Kinds)
            if (k == leAnd || k == leOr || k == leXor || k == leImp || k == leEq)
                FTwoInput.push_back(k);
    }

    std::vector<TRow> Rows()
    {
        std::vector<TRow> rows;
        int switches = 0;
        while (switches < FOptions.Switches) {
            const int left = FOptions.Switches - switches;
            std::vector<TRow> choices{{TRowKind::Wire}};
            if (Has(leNot))
                for (int n = 1; n <= 3; ++n)
                    choices.push_back({TRowKind::Not, leNot, n, false, false});
            if (left >= 2) {
                for (TLogElementKind k : FTwoInput) {
                    choices.push_back({TRowKind::Gate2, k, 0, false, false});
                    choices.push_back({TRowKind::Tap, k, 0, false, false});
                    if (Has(leNot)) {
                        choices.push_back({TRowKind::Gate2, k, 0, true, false});
                        choices.push_back({TRowKind::Gate2, k, 0, false, true});
                    }
                }
                if (Has(leHSum))
                    choices.push_back({TRowKind::HalfAdder});
                if (Has(leTrig))
                    choices.push_back({TRowKind::Trigger});
            }
            if (left >= 3 && Has(leSum))
                choices.push_back({TRowKind::FullAdder});
            if (choices.empty())
                return {};
            // Kinds asked for but not drawn yet come first, so a level shows what it was made for.
            std::vector<TRow> fresh;
            for (const TRow& c : choices)
                if (!Used(rows, c))
                    fresh.push_back(c);
            const std::vector<TRow>& from = fresh.empty() || FRandom.bounded(3) == 0 ? choices : fresh;
            const TRow r = from[size_t(FRandom.bounded(int(from.size())))];
            rows.push_back(r);
            switches += SwitchesOf(r);
        }
        // Shuffled, so the first row is not always the same kind; single inverters in
        // neighbouring rows stand in different columns, so the rows can lie close.
        for (size_t i = rows.size(); i > 1; --i)
            std::swap(rows[i - 1], rows[size_t(FRandom.bounded(int(i)))]);
        for (size_t i = 1; i < rows.size(); ++i)
            if (rows[i].Kind == TRowKind::Not && rows[i].Nots == 1 && rows[i - 1].Kind == TRowKind::Not &&
                rows[i - 1].Nots == 1)
                rows[i].Column = 1 - rows[i - 1].Column;
        int y = FirstY;
        for (size_t i = 0; i + 1 < rows.size(); ++i)
            y += Gap(rows[i], rows[i + 1]);
        if (y + Bottom(rows.back()) > LastY)
            return {};
        return rows;
    }

private:
    bool Has(TLogElementKind k) const { return FOptions.Kinds.contains(k); }
    static bool Used(const std::vector<TRow>& rows, const TRow& c)
    {
        for (const TRow& r : rows)
            if (r.Kind == c.Kind && (r.Kind != TRowKind::Gate2 && r.Kind != TRowKind::Tap ? true : r.Gate == c.Gate))
                return true;
        return false;
    }

    QRandomGenerator FRandom;
    const TGenOptions& FOptions;
    std::vector<TLogElementKind> FTwoInput;
};

// The shortest solution's length, or -1 when there is none.
int Shortest(const QStringList& lines, QStringList* clicks = nullptr)
{
    try {
        const gamesolver::TSolveResult r = gamesolver::SolveLevel(lines);
        if (r.outcome != gamesolver::TSolveOutcome::Solved)
            return -1;
        if (clicks)
            *clicks = r.clicks;
        return int(r.clicks.size());
    } catch (const std::exception&) {
        return -1;
    }
}

// The level's mechanisms that change along the solution: at least two, or the crystal had
// nothing to wait for.
bool TwoMechanismsMove(const QStringList& lines, const QStringList& solution)
{
    gamesolver::TGameSession play(lines);
    const quint32 start = play.Game().RestState().Mechanisms;
    quint32 moved = 0;
    for (const QString& name : solution) {
        play.Click(name);
        moved |= play.Game().RestState().Mechanisms ^ start;
    }
    return std::popcount(moved) >= 2;
}

bool LaidOutCleanly(const QStringList& lines)
{
    try {
        TLogSchemeModel m;
        m.SetScheme(lines);
        return LayoutFaults(m).isEmpty() && schemecheck::Warnings(m).isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

bool TopPlatformOut(const QStringList& lines)
{
    try {
        gamesolver::TGameSession play(lines);
        TGameModel& game = play.Game();
        const int top = game.MechanismAt(0);
        return top >= 0 && game.Mechanisms(top).Value;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool ParseKinds(const QString& list, QList<TLogElementKind>& kinds, QString& error)
{
    kinds.clear();
    for (const QString& word : list.split(u',', Qt::SkipEmptyParts)) {
        const QString w = word.trimmed().toLower();
        if (w == QLatin1String("all")) {
            for (const TLogKind& k : LogKinds())
                kinds << k.Kind;
            continue;
        }
        // The adder is "sum" in the scheme language; "fsum" is the name a teacher may look for.
        const TLogKind* k = LogKindOfWord(w == QLatin1String("fsum") ? QStringLiteral("sum") : w);
        if (!k) {
            error = QCoreApplication::translate("levelgen", "Неизвестный вид элемента: '%1'").arg(word.trimmed());
            return false;
        }
        if (!kinds.contains(k->Kind))
            kinds << k->Kind;
    }
    return true;
}

QString Refusal(const TGenOptions& options)
{
    if (options.Switches < MinSwitches || options.Switches > MaxSwitches)
        return QCoreApplication::translate("levelgen", "Переключателей должно быть от 3 до 8");
    // The crystal starts on the top platform, which must then be out: only an inverter, an
    // implication or an equivalence gives current while every switch is off.
    if (!options.Kinds.contains(leNot) && !options.Kinds.contains(leImp) && !options.Kinds.contains(leEq))
        return QCoreApplication::translate("levelgen", "Нужен хотя бы один из видов not, imp, eq: иначе в начале "
                                                       "не выдвинута ни одна платформа");
    if (options.MinMoves < 1 || options.MinMoves > options.MaxMoves)
        return QCoreApplication::translate("levelgen", "Неверный диапазон длины решения: %1-%2")
            .arg(options.MinMoves)
            .arg(options.MaxMoves);
    return {};
}

TGenResult Generate(const TGenOptions& options)
{
    TGenResult result;
    const auto fail = [&](const QString& why) {
        result.Error = why;
        return result;
    };
    if (const QString why = Refusal(options); !why.isEmpty())
        return fail(why);
    TDraw draw(options);
    for (result.Attempts = 1; result.Attempts <= MaxAttempts; ++result.Attempts) {
        const std::vector<TRow> rows = draw.Rows();
        if (rows.empty())
            continue;
        const QStringList lines = Write(rows, 0);
        if (!TopPlatformOut(lines) || !LaidOutCleanly(lines))
            continue;
        QStringList solution;
        const int moves = Shortest(lines, &solution);
        if (moves < options.MinMoves || moves > options.MaxMoves)
            continue;
        if (!TwoMechanismsMove(lines, solution))
            continue;
        bool everyGateMatters = true;
        for (int g = 1; g <= GateCount(rows) && everyGateMatters; ++g)
            everyGateMatters = Shortest(Write(rows, g)) != moves;
        if (!everyGateMatters)
            continue;
        result.Ok = true;
        result.Solution = solution;
        result.Lines = QStringList{QStringLiteral("; seed %1, shortest solution %2 clicks: %3")
                                       .arg(options.Seed)
                                       .arg(moves)
                                       .arg(solution.join(u' '))} +
                       lines;
        return result;
    }
    return fail(QCoreApplication::translate("levelgen", "Не удалось составить схему с такими условиями"));
}

QStringList LayoutFaults(const TLogSchemeModel& scheme)
{
    QStringList faults;
    // What misleads in any scheme, and here crossings too: a generated level has none.
    for (const schemelayout::TFault& f : schemelayout::Faults(scheme, true))
        faults << QStringLiteral("line %1: %2").arg(f.Line + 1).arg(f.Text);
    for (const TPipeElement& e : scheme.Elements()) {
        const QPoint a(e.X, e.Y);
        QPoint b = a;
        switch (e.Kind) {
        case pkUp: b.ry() -= e.Length; break;
        case pkDown: b.ry() += e.Length; break;
        case pkLeft: b.rx() -= e.Length; break;
        case pkRight: b.rx() += e.Length; break;
        default: continue;
        }
        if (a.x() < 0 || b.x() < 0 || a.y() < 0 || b.y() < 0 || std::max(a.x(), b.x()) > FieldWidth ||
            std::max(a.y(), b.y()) > FieldHeight)
            faults << QStringLiteral("pipe outside the field at (%1, %2)").arg(a.x()).arg(a.y());
    }
    for (int g = 0; g < scheme.LogElementCount(); ++g) {
        const TLogGate* gate = scheme.LogElement(g);
        const QRect r(gate->Left(), gate->Top(), gate->Width(), gate->Height());
        if (r.left() < 0 || r.top() < 0 || r.right() > FieldWidth || r.bottom() > FieldHeight)
            faults << QStringLiteral("gate %1 outside the field").arg(gate->Name());
    }
    std::vector<int> switchY;
    for (const TPipePoint& s : scheme.Sources())
        if (!s.Name.trimmed().isEmpty())
            switchY.push_back(s.Y());
    std::sort(switchY.begin(), switchY.end());
    for (size_t i = 1; i < switchY.size(); ++i)
        if (switchY[i] - switchY[i - 1] < 26)
            faults << QStringLiteral("switches at %1 and %2 less than 26 pixels apart")
                          .arg(switchY[i - 1])
                          .arg(switchY[i]);
    std::vector<int> mechanismY;
    for (const TPipePoint& t : scheme.Terminals())
        if (!t.Name.trimmed().isEmpty())
            mechanismY.push_back(t.Y());
    std::sort(mechanismY.begin(), mechanismY.end());
    for (size_t i = 1; i < mechanismY.size(); ++i)
        if (mechanismY[i] - mechanismY[i - 1] < MechanismSpacing)
            faults << QStringLiteral("mechanisms at %1 and %2 overlap").arg(mechanismY[i - 1]).arg(mechanismY[i]);
    return faults;
}

}  // namespace levelgen

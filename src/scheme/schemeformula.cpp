#include "scheme/schemeformula.h"

#include "scheme/schememodel.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace schemeformula {

namespace {

// Deeper chains are left unwritten: their text would be past reading anyway.
constexpr int MaxDepth = 200;

class TWalk {
public:
    TWalk(const TLogSchemeModel& scheme, logformula::TFormula& f) : FScheme(scheme), FF(f)
    {
        for (int g = 0; g < scheme.LogElementCount(); ++g) {
            const TLogGate* gate = scheme.LogElement(g);
            const QString& out = gate->OutIndices();
            for (int p = 1; p <= std::min<int>(out.size(), TLogGate::MaxPins); ++p) {
                if (!gate->OutputRouted(p))
                    continue;
                const int k = out[p - 1].unicode() - u'0';
                if (!FWriter.contains(k))
                    FWriter.insert(k, {g, p});
            }
        }
    }

    int Terminal(int t, int depth)
    {
        const auto& fed = FScheme.TerminalSources();
        if (t < 0 || t >= int(FScheme.Terminals().size()))
            return FF.Const(false);
        return Source(fed[size_t(t)], depth);
    }

private:
    struct TPin {
        int Gate;
        int Pin;
    };

    int Source(int k, int depth)
    {
        const auto& sources = FScheme.Sources();
        if (k < 0 || k >= int(sources.size()))
            return FF.Const(false);
        const auto writer = FWriter.constFind(k);
        if (writer == FWriter.constEnd()) {
            const QString name = sources[size_t(k)].Name.trimmed();
            return name.isEmpty() ? FF.Const(FScheme.SourceValues()[size_t(k)]) : FF.Var(name);
        }
        const quint64 key = quint64(writer->Gate) << 8 | quint64(writer->Pin);
        if (const auto done = FDone.constFind(key); done != FDone.constEnd())
            return *done;
        if (depth > MaxDepth || FOnTheWay.contains(key))
            return -1;
        FOnTheWay.insert(key);
        const int node = Gate(*FScheme.LogElement(writer->Gate), writer->Pin, depth + 1);
        FOnTheWay.remove(key);
        if (node >= 0)
            FDone.insert(key, node);
        return node;
    }

    int Gate(const TLogGate& gate, int pin, int depth)
    {
        const TLogKind* kind = gate.KindRow();
        if (!kind)
            return -1;
        TPinNodes in{};
        TPinValues held{};
        const QString& pins = gate.InIndices();
        for (int p = 1; p <= std::min(gate.InputCount(), TLogGate::MaxPins); ++p) {
            const int node = p <= pins.size() && gate.InputRouted(p) ? Terminal(pins[p - 1].unicode() - u'0', depth)
                                                                     : FF.Const(false);
            if (node < 0)
                return -1;
            in[size_t(p)] = node;
        }
        for (int p = 1; p <= std::min(gate.OutputCount(), TLogGate::MaxPins); ++p)
            held[size_t(p)] = gate.OutValues(p);
        return kind->Formula(FF, in, pin, held);
    }

    const TLogSchemeModel& FScheme;
    logformula::TFormula& FF;
    QHash<int, TPin> FWriter;
    QHash<quint64, int> FDone;
    QSet<quint64> FOnTheWay;
};

}  // namespace

int TerminalFormula(const TLogSchemeModel& scheme, int terminal, logformula::TFormula& f)
{
    return TWalk(scheme, f).Terminal(terminal, 0);
}

}  // namespace schemeformula

#include "scheme/schemecheck.h"

#include "platform/errors.h"
#include "scheme/schemeformula.h"
#include "scheme/schemelayout.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <algorithm>
#include <vector>

namespace schemecheck {

namespace {

// The game's switches and mechanisms, at most this many of each.
constexpr int gameMaxInOuts = 20;

// Records the last reported line while forwarding to whatever handler was there.
class TLineRecorder {
public:
    TLineRecorder(TLogSchemeModel& model, int& line) : FModel(model), FSaved(model.OnProcessLine)
    {
        FModel.OnProcessLine = [&line, saved = FSaved](TPipeNetwork& sender, int lineNo) {
            line = lineNo;
            if (saved)
                saved(sender, lineNo);
        };
    }
    ~TLineRecorder() { FModel.OnProcessLine = FSaved; }

private:
    TLogSchemeModel& FModel;
    TLineNotifyEvent FSaved;
};

QString Bits(const TLogGate& g, int count, bool outputs)
{
    QString s;
    for (int p = 1; p <= count; ++p)
        s += (outputs ? g.OutValues(p) : g.InValues(p)) ? u'1' : u'0';
    return s;
}

// Terminal k's formula in the plain ASCII notation; null when it has none to show.
QJsonValue Formula(const TLogSchemeModel& model, int k)
{
    logformula::TFormula f;
    const int root = schemeformula::TerminalFormula(model, k, f);
    const QString text = root >= 0 ? f.Text(root, logformula::TNotation::Ascii) : QString();
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

}  // namespace

void ApplyGameSettings(TLogSchemeModel& model)
{
    model.SetAnimate(false);
    model.SetBevelInner(bvNone);
    model.SetBevelOuter(bvNone);
    model.SetBevelWidth(1);
    model.SetBorderWidth(0);
    model.SetLogElWidth(40);
    model.SetLogElHeight(50);
}

TLoadResult LoadLikeGame(TLogSchemeModel& model, const QStringList& lines)
{
    TLoadResult r;
    TLineRecorder recorder(model, r.Line);
    try {
        model.SetScheme({});
        model.SetScheme(lines);
    } catch (const EVentilonError& e) {
        r.Ok = false;
        r.Message = e.Message();
    }
    return r;
}

bool Click(TLogSchemeModel& model, const QString& name, TLoadResult& result)
{
    const int k = model.SourceIndex(name);
    if (k < 0)
        return false;
    TLineRecorder recorder(model, result.Line);
    try {
        model.SetInputs(k, !model.Inputs(k));
    } catch (const EVentilonError& e) {
        result.Ok = false;
        result.Message = e.Message();
    }
    return true;
}

QString KindName(TLogElementKind kind)
{
    return LogKindMember(kind);
}

QJsonObject Report(const TLogSchemeModel& model, const TLoadResult& result)
{
    QJsonObject o;
    if (result.Ok)
        o[u"error"] = QJsonValue::Null;
    else
        o[u"error"] =
            QJsonObject{{QStringLiteral("line"), result.Line + 1}, {QStringLiteral("message"), result.Message}};
    o[u"counts"] = QJsonObject{{QStringLiteral("switches"), SwitchCount(model)},
                               {QStringLiteral("mechanisms"), MechanismCount(model)},
                               {QStringLiteral("gates"), model.LogElementCount()},
                               {QStringLiteral("sources"), int(model.Sources().size())},
                               {QStringLiteral("terminals"), int(model.Terminals().size())}};

    QJsonArray map;
    const QStringList& lines = model.MapList();
    for (int i = 0; i < lines.size(); ++i)
        map.append(QJsonArray{model.MapTag(i), lines[i]});
    o[u"map"] = map;

    QJsonArray sources;
    for (size_t k = 0; k < model.Sources().size(); ++k) {
        const TPipePoint& p = model.Sources()[k];
        const bool value = k < size_t(TPipeNetwork::MaxValues) && model.SourceValues()[k];
        sources.append(QJsonObject{{QStringLiteral("name"), p.Name},
                                   {QStringLiteral("x"), p.X()},
                                   {QStringLiteral("y"), p.Y()},
                                   {QStringLiteral("value"), value}});
    }
    o[u"sources"] = sources;

    QJsonArray terminals;
    for (size_t k = 0; k < model.Terminals().size(); ++k) {
        const TPipePoint& p = model.Terminals()[k];
        terminals.append(QJsonObject{{QStringLiteral("name"), p.Name},
                                     {QStringLiteral("x"), p.X()},
                                     {QStringLiteral("y"), p.Y()},
                                     {QStringLiteral("source"), model.TerminalSources()[k]},
                                     {QStringLiteral("value"), model.Outputs(int(k))},
                                     {QStringLiteral("formula"), Formula(model, int(k))}});
    }
    o[u"terminals"] = terminals;

    QJsonArray joints;
    for (int j = 0; j < int(model.Joints().size()); ++j) {
        const TPipeElement& e = model.JointElement(j);
        joints.append(QJsonObject{{QStringLiteral("name"), model.Joints()[size_t(j)].Name},
                                  {QStringLiteral("x"), e.X},
                                  {QStringLiteral("y"), e.Y}});
    }
    o[u"joints"] = joints;

    QJsonArray gates;
    for (int i = 0; i < model.LogElementCount(); ++i) {
        const TLogGate& g = *model.LogElement(i);
        const int inPins = std::min<int>(g.InIndices().size(), TLogGate::MaxPins);
        gates.append(QJsonObject{{QStringLiteral("name"), g.Name()},
                                 {QStringLiteral("kind"), KindName(g.Kind())},
                                 {QStringLiteral("caption"), g.Caption()},
                                 {QStringLiteral("left"), g.Left()},
                                 {QStringLiteral("top"), g.Top()},
                                 {QStringLiteral("width"), g.Width()},
                                 {QStringLiteral("height"), g.Height()},
                                 {QStringLiteral("in"), g.InIndices()},
                                 {QStringLiteral("out"), g.OutIndices()},
                                 {QStringLiteral("inputs"), Bits(g, inPins, false)},
                                 {QStringLiteral("outputs"), Bits(g, g.OutputCount(), true)}});
    }
    o[u"gates"] = gates;
    return o;
}

QList<TWarning> Warnings(const TLogSchemeModel& model)
{
    QList<TWarning> warnings;
    const auto tr = [](const char* text) { return QCoreApplication::translate("schemecheck", text); };

    if (model.Sources().empty() && model.Terminals().empty() && model.LogElementCount() == 0)
        return {TWarning{0, tr("схема пуста: в ней нет ни переключателей, ни механизмов, ни элементов")}};

    for (int i = 0; i < model.LogElementCount(); ++i) {
        const TLogGate& g = *model.LogElement(i);
        const int line = model.LogElementLine(i);
        if (!g.KindRow()) {
            const QString word = model.LogElementKindWord(i);
            warnings << TWarning{
                line, word.isEmpty()
                          ? tr("у элемента '%1' не указан вид: в игре он без логики, его выходы всегда 0").arg(g.Name())
                          : tr("неизвестный вид элемента '%1' у '%2': в игре он без логики, его выходы всегда 0")
                                .arg(word, g.Name())};
        }
        for (int p = 1; p <= g.InputCount(); ++p)
            if (!g.InputRouted(p))
                warnings << TWarning{line, tr("вход %1 элемента '%2' ни к чему не подключён").arg(p).arg(g.Name())};
        for (int p = 1; p <= g.OutputCount(); ++p)
            if (!g.OutputRouted(p))
                warnings << TWarning{line, tr("выход %1 элемента '%2' никуда не ведёт").arg(p).arg(g.Name())};
    }

    int named = 0;
    for (const TPipePoint& t : model.Terminals()) {
        const QString name = t.Name.trimmed();
        if (name.isEmpty())
            continue;
        if (++named > gameMaxInOuts)
            warnings << TWarning{model.MapTag(t.Line),
                                 tr("терминал '%1' не достанется механизму: механизмов в игре не больше %2")
                                     .arg(name)
                                     .arg(gameMaxInOuts)};
    }

    // The switches as the game takes them: named sources, the name without blanks around it.
    std::vector<const TPipePoint*> switches;
    for (const TPipePoint& s : model.Sources())
        if (!s.Name.trimmed().isEmpty())
            switches.push_back(&s);
    for (size_t b = 0; b < switches.size(); ++b) {
        const TPipePoint& second = *switches[b];
        for (size_t a = 0; a < b; ++a) {
            const TPipePoint& first = *switches[a];
            if (first.Y() == second.Y()) {
                warnings << TWarning{model.MapTag(second.Line),
                                     tr("переключатели '%1' и '%2' на одной высоте %3: в игре один закроет другой")
                                         .arg(first.Name.trimmed(), second.Name.trimmed())
                                         .arg(second.Y())};
                break;
            }
        }
        for (size_t a = 0; a < b; ++a) {
            const TPipePoint& first = *switches[a];
            if (first.Name.trimmed().compare(second.Name.trimmed(), Qt::CaseInsensitive) == 0) {
                warnings << TWarning{model.MapTag(second.Line),
                                     tr("имена переключателей '%1' и '%2' различаются только регистром букв или "
                                        "пробелами: игра их не различает")
                                         .arg(first.Name, second.Name)};
                break;
            }
        }
    }
    for (const schemelayout::TFault& f : schemelayout::Faults(model))
        warnings << TWarning{f.Line, f.Text};
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const TWarning& x, const TWarning& y) { return x.Line < y.Line; });
    return warnings;
}

int SwitchCount(const TLogSchemeModel& model)
{
    return int(std::count_if(model.Sources().begin(), model.Sources().end(),
                             [](const TPipePoint& p) { return !p.Name.trimmed().isEmpty(); }));
}

int MechanismCount(const TLogSchemeModel& model)
{
    return int(std::count_if(model.Terminals().begin(), model.Terminals().end(),
                             [](const TPipePoint& p) { return !p.Name.trimmed().isEmpty(); }));
}

QString Summary(const TLogSchemeModel& model)
{
    // Russian counts: 1, 21 ... one form; 2-4, 22-24 ... another; the rest a third.
    const auto count = [](int n, const char* one, const char* few, const char* many) {
        const int tens = n % 100, units = n % 10;
        const char* form = (units == 1 && tens != 11)                               ? one
                           : (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) ? few
                                                                                    : many;
        return QStringLiteral("%1 %2").arg(n).arg(QCoreApplication::translate("schemecheck", form));
    };
    return count(SwitchCount(model), QT_TRANSLATE_NOOP("schemecheck", "переключатель"),
                 QT_TRANSLATE_NOOP("schemecheck", "переключателя"),
                 QT_TRANSLATE_NOOP("schemecheck", "переключателей")) +
           QStringLiteral(", ") +
           count(MechanismCount(model), QT_TRANSLATE_NOOP("schemecheck", "механизм"),
                 QT_TRANSLATE_NOOP("schemecheck", "механизма"), QT_TRANSLATE_NOOP("schemecheck", "механизмов")) +
           QStringLiteral(", ") +
           count(model.LogElementCount(), QT_TRANSLATE_NOOP("schemecheck", "элемент"),
                 QT_TRANSLATE_NOOP("schemecheck", "элемента"), QT_TRANSLATE_NOOP("schemecheck", "элементов"));
}

}  // namespace schemecheck

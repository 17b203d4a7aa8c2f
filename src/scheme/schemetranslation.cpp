#include "scheme/schemetranslation.h"

#include "platform/errors.h"
#include "platform/trim.h"
#include "platform/translate.h"
#include "scheme/schememodel.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <optional>

namespace {

const platform::TTrText kNoGateName{"TLogSchemeModel",
                                    QT_TRANSLATE_NOOP("TLogSchemeModel", "Не задано имя логического элемента")};
const platform::TTrText kGateExists{"TLogSchemeModel",
                                    QT_TRANSLATE_NOOP("TLogSchemeModel", "Логический элемент с именем '%s' уже есть")};
const platform::TTrText kGateNotFound{"TLogSchemeModel",
                                      QT_TRANSLATE_NOOP("TLogSchemeModel", "Не найден элемент с именем '%s'")};
const platform::TTrText kNoInput{"TLogSchemeModel", QT_TRANSLATE_NOOP("TLogSchemeModel", "Не найден вход номер %d")};
const platform::TTrText kNoOutput{"TLogSchemeModel", QT_TRANSLATE_NOOP("TLogSchemeModel", "Не найден выход номер %d")};
const platform::TTrText kSourcePlace{"TLogSchemeModel",
                                     QT_TRANSLATE_NOOP("TLogSchemeModel", "Источник в неожиданном месте!")};
const platform::TTrText kGotoPlace{"TLogSchemeModel",
                                   QT_TRANSLATE_NOOP("TLogSchemeModel", "Переход в неожиданном месте!")};
const platform::TTrText kUnknownJoint{"TLogSchemeModel", QT_TRANSLATE_NOOP("TLogSchemeModel", "Неизвестный узел '%s'")};
const platform::TTrText kCoordOverflow{
    "TLogSchemeModel", QT_TRANSLATE_NOOP("TLogSchemeModel", "Координата схемы вне допустимых пределов")};

qint32 Checked(qint64 v)
{
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        throw EOverflowError(kCoordOverflow);
    return qint32(v);
}

// Splits the first word off rest: words are separated by spaces, the rest is trimmed each step.
// A view: a line's words are read with no copies.
QStringView TakeWord(QStringView& rest)
{
    rest = platform::TrimmedView(rest);
    // Words are short: a plain walk finds the blank sooner than a call that searches.
    qsizetype sp = 0;
    while (sp < rest.size() && rest[sp] != u' ')
        ++sp;
    const QStringView word = rest.first(sp);
    rest = sp < rest.size() ? platform::TrimmedView(rest.sliced(sp + 1)) : QStringView();
    return word;
}

// The scheme language ignores letter case in names and words by reading them in lower case.
// Lower-casing a word alone gives what lower-casing its whole line gave: case mapping works
// character by character and makes or takes no blank or control character.
bool IsLowerAscii(QStringView word)
{
    for (const QChar ch : word)
        if (ch.unicode() >= 0x80 || (ch.unicode() >= u'A' && ch.unicode() <= u'Z'))
            return false;
    return true;
}

QString Lowered(QStringView word)
{
    // Plain letters are lowered as they are copied; anything else takes the full case mapping.
    for (const QChar ch : word)
        if (ch.unicode() >= 0x80)
            return word.toString().toLower();
    QString s(word.size(), Qt::Uninitialized);
    QChar* d = s.data();
    for (const QChar ch : word)
        *d++ = ch.unicode() >= u'A' && ch.unicode() <= u'Z' ? QChar(char16_t(ch.unicode() + 32)) : ch;
    return s;
}

// word as a look-up key: itself when lower case already, else its lower case kept in store.
QStringView LowerKey(QStringView word, QString& store)
{
    if (IsLowerAscii(word))
        return word;
    store = Lowered(word);
    return store;
}

// A decimal integer with an optional sign that fits 32 bits; anything else gives def.
int ReadNumber(QStringView word, int def)
{
    qsizetype i = 0;
    bool neg = false;
    if (!word.isEmpty() && (word[0] == u'+' || word[0] == u'-')) {
        neg = word[0] == u'-';
        i = 1;
    }
    if (i >= word.size())
        return def;
    qint64 v = 0;
    for (; i < word.size(); ++i) {
        const char16_t c = word[i].unicode();
        if (c < u'0' || c > u'9')
            return def;
        v = v * 10 + (c - u'0');
        if (v > qint64(std::numeric_limits<qint32>::max()) + 1)
            return def;
    }
    if (neg)
        v = -v;
    if (v > std::numeric_limits<qint32>::max())
        return def;
    return int(v);
}

// The index character of a pin: the index plus the code of '0'.
QChar IndexChar(int index)
{
    return QChar(char16_t(std::clamp(index + int(u'0'), 0, 0xFFFF)));
}

// Index strings of one character, shared: most gates have one input or one output, and every
// index a scheme can use fits.
const QString& OneIndex(QChar c)
{
    static const std::array<QString, 256> strings = [] {
        std::array<QString, 256> a;
        for (size_t k = 0; k < a.size(); ++k)
            a[k] = QString(QChar(char16_t(k)));
        return a;
    }();
    return strings[c.unicode()];
}

// Replaces character pin (from 1) of an index string, padding with "0" if it is short.
QString WithIndex(QString s, int pin, int index)
{
    const QChar c = IndexChar(index);
    if (pin == 1 && s.size() <= 1 && c.unicode() < 256)
        return OneIndex(c);
    while (s.size() < pin)
        s += u'0';
    s[pin - 1] = c;
    return s;
}

// count characters '0', shared.
QString Zeros(int count)
{
    static const std::array<QString, TLogGate::MaxPins + 1> strings = [] {
        std::array<QString, TLogGate::MaxPins + 1> a;
        for (size_t k = 0; k < a.size(); ++k)
            a[k] = QString(qsizetype(k), u'0');
        return a;
    }();
    return count >= 0 && count <= TLogGate::MaxPins ? strings[size_t(count)] : QString(count, u'0');
}

}  // namespace

// One run of the translation; fresh state every time. The working map is kept as the lines done
// so far, the line in hand, the lines queued to be read next (inserted ones first) and the rest of
// the scheme, so each insertion costs nothing however long the scheme is.
class TSchemeTranslation {
public:
    TSchemeTranslation(TLogSchemeModel& model, const QStringList& scheme, std::vector<TPenPlace>& pens)
        : m(model), FScheme(scheme), FPens(pens)
    {
    }

    void Run()
    {
        const qsizetype n = FScheme.size();
        FPens.assign(size_t(n), TPenPlace{});
        FDone.reserve(n);
        FDoneTags.reserve(size_t(n));
        while (!FPending.empty() || FNext < n) {
            if (FPending.empty()) {
                FCurrent = TLine{FScheme[FNext], int(FNext)};
                ++FNext;
            } else {
                FCurrent = std::move(FPending.front());
                FPending.pop_front();
            }
            const qsizetype i = FDone.size();
            const qsizetype size = i + 1 + qsizetype(FPending.size()) + (n - FNext);
            if (m.OnProcessLine)
                m.OnProcessLine(m, int(i + n - size));
            const QString line = platform::TrimControls(FCurrent->Text);
            // The lines a scheme line stands for carry its tag and come before the next one's:
            // the place after the last of them is the place after that scheme line.
            const int tag = FCurrent->Tag;
            if (line.isEmpty()) {
                FCurrent.reset();
                NotePen(tag);
                continue;
            }
            const char16_t c = line[0].unicode();
            if (c == u'u' || c == u'd' || c == u'l' || c == u'r' || c == u's')
                Pipe(c, QStringView(line).sliced(1));  // numbers only: no lower case needed
            else if (c == u'@' || c == u'#' || c == u'$' || c == u'g' || c == u'j')
                Step(c, platform::TrimmedView(QStringView(line).sliced(1)));  // names lower-cased as read
            else
                Step(c, {});  // t, rings, comments and the rest read nothing after the letter
            if (FCurrent) {
                FDone << FCurrent->Text;
                FDoneTags.push_back(FCurrent->Tag);
                FCurrent.reset();
            }
            NotePen(tag);
        }
    }

    // The working map as it stands, also after an error.
    void TakeMap(QStringList& map, std::vector<int>& tags)
    {
        if (FCurrent)
            FPending.push_front(std::move(*FCurrent));
        for (TLine& l : FPending) {
            FDone << std::move(l.Text);
            FDoneTags.push_back(l.Tag);
        }
        for (qsizetype k = FNext; k < FScheme.size(); ++k) {
            FDone << FScheme[k];
            FDoneTags.push_back(int(k));
        }
        map = std::move(FDone);
        tags = std::move(FDoneTags);
    }

private:
    struct TLine {
        QString Text;
        int Tag = 0;
    };

    void NotePen(int tag)
    {
        if (tag >= 0 && size_t(tag) < FPens.size())
            FPens[size_t(tag)] = TPenPlace{FX, FY, true, !FAtChainStart};
    }

    // Every command but the pipe letters, with its rest trimmed.
    void Step(char16_t c, QStringView rest)
    {
        switch (c) {
        case u'@': PlaceGate(rest); break;
        case u'#': RouteToInput(rest); break;
        case u'$': ContinueFromOutput(rest); break;
        case u'g': GoToJoint(rest); break;
        case u'j': {
            // The first joint of each name is the one a go-to finds.
            QString lower;
            const QStringView name = LowerKey(rest, lower);
            const TNameIndex::TProbe probe = FJointIndex.Probe(name, TJointNames{this});
            if (probe.Found < 0) {
                FJointIndex.Insert(probe, int(FJointNames.size()));
                FJointNames.push_back({lower.isNull() ? name.toString() : std::move(lower), FJoints.size()});
            }
            FJoints.push_back({FX, FY});
            FAtChainStart = false;
            FGateJustPlaced = false;
            break;
        }
        case u't':
            FAtChainStart = true;
            ++FTerminalCounter;
            break;
        default: break;
        }
    }

    // The line in hand is replaced by lines, which are read next and carry its tag, so errors
    // they meet are reported where they came from; with keep, the line in hand follows them and
    // is read again after them.
    void ReadNext(const QStringList& lines, bool keep)
    {
        const int tag = FCurrent->Tag;
        if (keep)
            FPending.push_front(std::move(*FCurrent));
        for (qsizetype k = lines.size(); k-- > 0;)
            FPending.push_front(TLine{lines[k], tag});
        FCurrent.reset();
    }
    void ReadNext(const QString& line, bool keep)
    {
        const int tag = FCurrent->Tag;
        if (keep)
            FPending.push_front(std::move(*FCurrent));
        FPending.push_front(TLine{line, tag});
        FCurrent.reset();
    }

    // The gate a route or continuation names (its word as written).
    TLogGate& FindGate(QStringView word)
    {
        QString lower;
        const QStringView name = LowerKey(word, lower);
        const int i = m.FGateIndex.Find(name, TLogSchemeModel::TGateNames{&m});
        if (i < 0)
            throw ELogSchemeError(FormatMsg(kGateNotFound, name.toString()));
        return m.FGates[size_t(i)];
    }

    // The caption of a fixed kind in the language now in force, looked up once per translation.
    const QString& Caption(const TLogKind& kind)
    {
        if (FCaptions.empty())
            FCaptions.resize(LogKinds().size());
        QString& c = FCaptions[size_t(kind.Kind)];
        if (c.isNull())
            c = kind.Caption.Text();
        return c;
    }

    static QString SourceLine(qint32 x, qint32 y) { return QStringLiteral("s %1 %2").arg(x).arg(y); }

    void PlaceGate(QStringView rest)
    {
        const QStringView nameWord = TakeWord(rest);
        const QString name = Lowered(nameWord);
        // The name's slot is fetched while the rest of the line is read.
        const quint32 nameHash = TNameIndex::HashOf(name);
        m.FGateIndex.Prefetch(nameHash);
        const QStringView kindView = TakeWord(rest);
        const int pin = ReadNumber(TakeWord(rest), 1);
        const int w = ReadNumber(TakeWord(rest), 0);
        const int h = ReadNumber(TakeWord(rest), 0);
        const int inputs = ReadNumber(TakeWord(rest), 2);
        const int outputs = ReadNumber(TakeWord(rest), 1);
        if (name.isEmpty())
            throw ELogSchemeError(kNoGateName);

        QString lowerKind;
        const TLogKind* const kind = LogKindOfWord(LowerKey(kindView, lowerKind));
        // The fixed kinds' words are shared; another is kept as written, in lower case.
        const QString kindWord = kind ? kind->Keyword : lowerKind.isNull() ? kindView.toString() : lowerKind;
        // A draft until it is listed: an error below frees it.
        struct TDraft {
            TLogSchemeModel::TGateStore& Store;
            TLogGate& Gate;
            bool Listed = false;
            ~TDraft()
            {
                if (!Listed)
                    Store.DropDraft();
            }
        } draft{m.FGates, m.FGates.Draft()};
        TLogGate* const gate = &draft.Gate;
        gate->SetUpdating(true);
        if (kind) {
            gate->SetKind(kind->Kind, Caption(*kind));
        } else {
            gate->SetCaption(name);
            gate->SetInputCount(inputs);
            gate->SetOutputCount(outputs);
        }
        // One look-up both refuses a name in use and finds the new name's place in the index;
        // nothing above can fail, so the errors come in their order.
        const TNameIndex::TProbe place = m.FGateIndex.Probe(name, nameHash, TLogSchemeModel::TGateNames{&m});
        if (place.Found >= 0)
            throw ELogSchemeError(FormatMsg(kGateExists, name));
        if (pin < 1 || pin > gate->InputCount())
            throw ELogSchemeError(FormatMsg(kNoInput, pin));

        // Everything that can fail is worked out before the gate goes on the panel.
        const int width = w > 0 ? w : m.FLogElWidth;
        const int height = h > 0 ? h : m.FLogElHeight;
        const qint64 margin = m.Margin();
        const qint32 left = Checked(margin + FX - 1);
        const qint32 top = Checked(qint64(FY) - LogPinPos(height, gate->InputCount(), pin) + margin);
        const qint32 nextX = Checked(qint64(FX) + m.FLogElWidth);
        const qint32 nextY = Checked(qint64(top) - margin + LogPinPos(height, gate->OutputCount(), 1));
        // The gate's far edges must be coordinates too.
        Checked(qint64(left) + width);
        Checked(qint64(top) + height);

        gate->SetName(name);
        gate->SetBounds(left, top, width, height);
        gate->SetInIndices(WithIndex(Zeros(gate->InputCount()), pin, FTerminalCounter + 1));
        gate->SetOutIndices(Zeros(gate->OutputCount()));
        // Only the pin at the cursor has a route yet; the index "0" of the others is no route.
        for (int p = 1; p <= gate->InputCount(); ++p)
            gate->SetInputRouted(p, p == pin);
        for (int p = 1; p <= gate->OutputCount(); ++p)
            gate->SetOutputRouted(p, false);
        gate->OnCustomOp = m.FOnCustomOp;
        draft.Listed = true;
        TLogGate& g = m.AddGate(*gate, FCurrent->Tag, kindWord, place);
        g.SetInPipes(&m);
        g.SetOutPipes(&m);
        g.SetUpdating(false);
        FLastGate = &g;

        FX = nextX;
        FY = nextY;
        ReadNext(QStringLiteral("t"), false);
        FAtChainStart = false;
        FGateJustPlaced = true;
    }

    void RouteToInput(QStringView rest)
    {
        const QStringView name = TakeWord(rest);
        const int pin = ReadNumber(TakeWord(rest), 1);
        TLogGate& g = FindGate(name);
        // Left set when the pin is wrong: that gate then stays out of the computation.
        g.SetUpdating(true);
        if (pin < 1 || pin > g.InputCount())
            throw ELogSchemeError(FormatMsg(kNoInput, pin));
        const qint64 margin = m.Margin();
        const qint32 tx = Checked(qint64(g.Left()) - margin);
        const qint32 ty = Checked(qint64(g.Top()) - margin + LogPinPos(g.Height(), g.InputCount(), pin));
        QStringList route;
        if (FY > ty)
            route << QStringLiteral("u %1").arg(Checked(qint64(FY) - ty));
        else if (FY < ty)
            route << QStringLiteral("d %1").arg(Checked(qint64(ty) - FY));
        if (FX > tx)
            route << QStringLiteral("l %1").arg(Checked(qint64(FX) - tx));
        else if (FX < tx)
            route << QStringLiteral("r %1").arg(Checked(qint64(tx) - FX));
        route << QStringLiteral("t");
        g.SetInIndices(WithIndex(g.InIndices(), pin, FTerminalCounter + 1));
        g.SetInputRouted(pin, true);
        g.SetUpdating(false);

        ReadNext(route, false);
        FAtChainStart = false;
        FGateJustPlaced = false;
    }

    void ContinueFromOutput(QStringView rest)
    {
        const QStringView name = TakeWord(rest);
        const int pin = ReadNumber(TakeWord(rest), 1);
        TLogGate& g = FindGate(name);
        g.SetUpdating(true);
        if (pin < 1 || pin > g.OutputCount())
            throw ELogSchemeError(FormatMsg(kNoOutput, pin));
        const qint64 margin = m.Margin();
        const qint32 x = Checked(qint64(g.Left()) + g.Width() - margin);
        const qint32 y = Checked(qint64(g.Top()) - margin + LogPinPos(g.Height(), g.OutputCount(), pin));
        g.SetOutIndices(WithIndex(g.OutIndices(), pin, FSourceCounter + 1));
        g.SetOutputRouted(pin, true);
        g.SetUpdating(false);

        FX = x;
        FY = y;
        ReadNext(SourceLine(x, y), false);
        FAtChainStart = true;
        FGateJustPlaced = false;
    }

    // u, d, l, r and s.
    void Pipe(char16_t c, QStringView rest)
    {
        if (FAtChainStart && c != u's') {
            ReadNext(SourceLine(FX, FY), true);
            if (FGateJustPlaced && FLastGate) {
                FLastGate->SetUpdating(true);
                FLastGate->SetOutIndices(WithIndex(FLastGate->OutIndices(), 1, FSourceCounter + 1));
                FLastGate->SetOutputRouted(1, true);
                FLastGate->SetUpdating(false);
            }
            FGateJustPlaced = false;
            return;
        }
        const int a = ReadNumber(TakeWord(rest), 0);
        const int b = ReadNumber(TakeWord(rest), 0);
        switch (c) {
        case u'u': FY = Checked(qint64(FY) - a); break;
        case u'd': FY = Checked(qint64(FY) + a); break;
        case u'l': FX = Checked(qint64(FX) - a); break;
        case u'r': FX = Checked(qint64(FX) + a); break;
        default:
            if (!FAtChainStart)
                throw ELogSchemeError(kSourcePlace);
            FX = a;
            FY = b;
            ++FSourceCounter;
            break;
        }
        FAtChainStart = false;
        FGateJustPlaced = false;
    }

    void GoToJoint(QStringView rest)
    {
        if (!FAtChainStart)
            throw ELogSchemeError(kGotoPlace);
        QString lower;
        const QStringView name = LowerKey(rest, lower);
        const int i = FJointIndex.Find(name, TJointNames{this});
        if (i < 0)
            throw ELogSchemeError(FormatMsg(kUnknownJoint, name.toString()));
        // The position is kept whole rather than packed, so the cursor lands where the
        // network's own joint is even outside the packable range.
        const auto& [x, y] = FJoints[FJointNames[size_t(i)].Joint];
        FX = x;
        FY = y;
        FAtChainStart = false;
        FGateJustPlaced = false;
    }

    TLogSchemeModel& m;
    const QStringList& FScheme;
    std::vector<TPenPlace>& FPens;
    qsizetype FNext = 0;  // next scheme line not yet read
    std::optional<TLine> FCurrent;
    std::deque<TLine> FPending;
    QStringList FDone;
    std::vector<int> FDoneTags;

    qint32 FX = -1;
    qint32 FY = -1;
    bool FAtChainStart = true;
    bool FGateJustPlaced = false;
    int FSourceCounter = -1;
    int FTerminalCounter = -1;
    std::vector<std::pair<qint32, qint32>> FJoints;
    // The first joint of each name: its lower-case name and its place in FJoints.
    struct TJointName {
        QString Name;
        size_t Joint = 0;
    };
    std::vector<TJointName> FJointNames;
    struct TJointNames {
        const TSchemeTranslation* T;
        const QString& operator()(int i) const { return T->FJointNames[size_t(i)].Name; }
    };
    TNameIndex FJointIndex;
    TLogGate* FLastGate = nullptr;
    std::vector<QString> FCaptions;  // by kind, filled as used
};

void TranslateScheme(TLogSchemeModel& model, const QStringList& scheme, QStringList& map, std::vector<int>& tags,
                     std::vector<TPenPlace>& pens)
{
    TSchemeTranslation translation(model, scheme, pens);
    try {
        translation.Run();
    } catch (...) {
        translation.TakeMap(map, tags);
        throw;
    }
    translation.TakeMap(map, tags);
}

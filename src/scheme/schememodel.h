// The scheme model: a pipe network that translates scheme text into a pipe map and owns the gates it places.
#pragma once

#include "gates/loggate.h"
#include "pipes/pipenetwork.h"
#include "scheme/nameindex.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <memory>
#include <vector>

// What the widget showing the scheme must hear of the gates.
class ISchemeView {
public:
    virtual ~ISchemeView() = default;
    // A gate has just been put on the panel (its geometry and bindings follow).
    virtual void GateAdded(TLogGate& gate) = 0;
    // The translation has placed all the gates it will, whether it went through or failed.
    virtual void GatesPlaced() {}
    // The gate is about to be freed: drop everything that refers to it.
    virtual void GateRemoving(TLogGate& gate) = 0;
    // Every gate is about to be freed, each then reported by GateRemoving in turn.
    virtual void AllGatesRemoving() {}
    // A full redraw has painted over the gates; paint them again.
    virtual void PaintGates() = 0;
    // Whether gates show their name labels.
    virtual bool GateLabels() const = 0;
};

// Where the translation's pen stood after a scheme line: the cursor the next pipe command moves
// from, and whether a chain is open there (false after a terminal, before any source).
struct TPenPlace {
    // The built-in levels end every chain at this column, where the game's mechanisms hang.
    static constexpr qint32 MechanismX = 345;

    qint32 X = -1;
    qint32 Y = -1;
    bool Known = false;  // false for a line the translation did not reach
    bool ChainOpen = false;
    // How far right the pen still has to go to reach the mechanisms (negative: past them).
    qint64 ToMechanisms() const { return qint64(MechanismX) - X; }
};

class TLogSchemeModel : public TPipeNetwork {
    Q_OBJECT
public:
    static constexpr int MinLogElSize = 1;
    static constexpr int MaxLogElSize = 400;

    explicit TLogSchemeModel(QObject* parent = nullptr);
    ~TLogSchemeModel() override;

    // The scheme text. Writing it translates and rebuilds; errors propagate (ELogSchemeError
    // from the translation, EPipesError/ERangeError/EOverflowError from the builds).
    const QStringList& Scheme() const { return FScheme; }
    void SetScheme(const QStringList& lines);

    // Translates Scheme into MapList, placing new gates, then builds the network once.
    void Translate();

    // The scheme line that produced map line i; a line the translation inserted carries the
    // line that made it (the gate's @, the # or $ line, the pipe line a source went before).
    int MapTag(int i) const;
    int LineTag(int mapLine) const override { return MapTag(mapLine); }
    const std::vector<int>& MapTags() const { return FTags; }

    // The pen's place after each line of Scheme as the last translation left it; lines past an
    // error are not Known.
    const std::vector<TPenPlace>& PenPlaces() const { return FPenPlaces; }

    // The gates in creation order; names are lowercase and looked up ignoring case.
    int LogElementCount() const { return int(FGates.Size()); }
    // std::out_of_range for a place with no gate.
    TLogGate* LogElement(int i) const;
    TLogGate* FindLogElement(const QString& name) const;
    // The scheme line of gate i's @ command, and the kind word written there (lower case).
    int LogElementLine(int i) const { return FGateLines.at(size_t(i)); }
    const QString& LogElementKindWord(int i) const { return FGateKindWords.at(i); }

    // Default gate size, kept within 1..400; a change retranslates.
    int LogElWidth() const { return FLogElWidth; }
    void SetLogElWidth(int v);
    int LogElHeight() const { return FLogElHeight; }
    void SetLogElHeight(int v);

    // The truth function of custom gates, handed to every gate now and later.
    const TCustomOpEvent& OnCustomOp() const { return FOnCustomOp; }
    void SetOnCustomOp(const TCustomOpEvent& handler);

    // Build, draw, recompute and OnChange with line reports by scheme line, then label the gates.
    void Rebuild() override;
    void Loaded() override;

    ISchemeView* SchemeView() const { return FSchemeView; }
    void SetSchemeView(ISchemeView* view) { FSchemeView = view; }

protected:
    // Bevel and border move the gates: retranslate.
    void FrameChanged() override;

private:
    class TTagReports;

    // The gates' names as the name index reads them.
    struct TGateNames {
        const TLogSchemeModel* Model;
        const QString& operator()(int i) const { return Model->FGates[size_t(i)].Name(); }
    };
    // The gates in creation order, in blocks kept from one scheme to the next: a scheme of many
    // gates loaded again places them in the same memory, with no allocation per gate.
    class TGateStore {
    public:
        TGateStore() = default;
        TGateStore(const TGateStore&) = delete;
        TGateStore& operator=(const TGateStore&) = delete;
        ~TGateStore();

        size_t Size() const { return FSize; }
        TLogGate& operator[](size_t i) const { return *Slot(i); }
        // A new gate after the last, not listed until Commit; DropDraft frees it instead.
        TLogGate& Draft();
        void Commit();
        void DropDraft();
        // Frees the gates front to back, before(gate) ahead of each; none is listed meanwhile.
        template <class Before>
        void Clear(const Before& before)
        {
            const size_t n = FSize;
            FSize = 0;
            for (size_t i = 0; i < n; ++i) {
                TLogGate& g = *Slot(i);
                before(g);
                g.~TLogGate();
            }
        }
        // Room for this many gates; with none listed, the blocks beyond it are given back.
        void Reserve(size_t gates);

    private:
        static constexpr size_t BlockGates = 128;
        struct TBlock {
            alignas(TLogGate) std::byte Bytes[BlockGates * sizeof(TLogGate)];
        };
        TLogGate* Slot(size_t i) const;

        std::vector<std::unique_ptr<TBlock>> FBlocks;
        size_t FSize = 0;
        bool FDraft = false;
    };

    // Lists the draft gate, whose name a probe of the index just did not find.
    TLogGate& AddGate(TLogGate& draft, int line, const QString& kindWord, const TNameIndex::TProbe& name);
    void RemoveGates();
    void StoreMap(const QStringList& lines);
    // Translate, then Rebuild without building the network a second time.
    void Retranslate();
    void RebuildSteps(bool build);

    QStringList FScheme;
    std::vector<int> FTags;
    std::vector<TPenPlace> FPenPlaces;
    QStringList FStoredMap;   // the map the tags belong to
    bool FTagsValid = false;  // MapList is still that map
    TGateStore FGates;
    TNameIndex FGateIndex;  // gate places by their (lower case) names
    std::vector<int> FGateLines;
    QStringList FGateKindWords;
    int FLogElWidth = 40;
    int FLogElHeight = 50;
    TCustomOpEvent FOnCustomOp;
    ISchemeView* FSchemeView = nullptr;
    bool FStoringMap = false;

    friend class TSchemeTranslation;
};

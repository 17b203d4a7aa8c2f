#include "scheme/schememodel.h"

#include "scheme/schemetranslation.h"

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>

// Turns the network's map line reports into scheme line reports while it builds.
class TLogSchemeModel::TTagReports {
public:
    struct TReporter {
        TLogSchemeModel* Model;
        TLineNotifyEvent User;
        void operator()(TPipeNetwork& sender, int lineNo) const
        {
            if (User)
                User(sender, Model->MapTag(lineNo));
        }
    };

    explicit TTagReports(TLogSchemeModel& model) : FModel(model), FSaved(model.OnProcessLine)
    {
        FModel.FTagsValid = FModel.MapList() == FModel.FStoredMap;
        if (FSaved)
            FModel.OnProcessLine = TReporter{&FModel, FSaved};
    }
    ~TTagReports()
    {
        // A handler may have installed a new one meanwhile; keep that.
        if (FSaved && FModel.OnProcessLine.target<TReporter>())
            FModel.OnProcessLine = FSaved;
    }

private:
    TLogSchemeModel& FModel;
    TLineNotifyEvent FSaved;
};

TLogSchemeModel::TGateStore::~TGateStore()
{
    Clear([](TLogGate&) {});
}

TLogGate* TLogSchemeModel::TGateStore::Slot(size_t i) const
{
    return std::launder(
        reinterpret_cast<TLogGate*>(FBlocks[i / BlockGates]->Bytes + (i % BlockGates) * sizeof(TLogGate)));
}

TLogGate& TLogSchemeModel::TGateStore::Draft()
{
    Q_ASSERT(!FDraft);
    if (FSize / BlockGates >= FBlocks.size())
        FBlocks.push_back(std::unique_ptr<TBlock>(new TBlock));  // left unset: gates are made in it
    TLogGate* g = new (FBlocks[FSize / BlockGates]->Bytes + (FSize % BlockGates) * sizeof(TLogGate)) TLogGate;
    FDraft = true;
    return *g;
}

void TLogSchemeModel::TGateStore::Commit()
{
    Q_ASSERT(FDraft);
    FDraft = false;
    ++FSize;
}

void TLogSchemeModel::TGateStore::DropDraft()
{
    Q_ASSERT(FDraft);
    FDraft = false;
    Slot(FSize)->~TLogGate();
}

void TLogSchemeModel::TGateStore::Reserve(size_t gates)
{
    const size_t blocks = (gates + BlockGates - 1) / BlockGates;
    if (FSize == 0 && !FDraft && FBlocks.size() > blocks)
        FBlocks.resize(blocks);
    FBlocks.reserve(blocks);
    while (FBlocks.size() < blocks)
        FBlocks.push_back(std::unique_ptr<TBlock>(new TBlock));
}

TLogSchemeModel::TLogSchemeModel(QObject* parent) : TPipeNetwork(parent)
{
}

TLogSchemeModel::~TLogSchemeModel()
{
    RemoveGates();
}

void TLogSchemeModel::SetScheme(const QStringList& lines)
{
    FScheme = lines;
    Retranslate();
}

void TLogSchemeModel::Translate()
{
    RemoveGates();
    // Room for each gate line's gate up front: growing the name index hashes every name again.
    qsizetype gateLines = 0;
    for (const QString& line : FScheme) {
        qsizetype k = 0;
        while (k < line.size() && line[k].unicode() <= u' ')
            ++k;
        gateLines += k < line.size() && line[k] == u'@';
    }
    FGateIndex.Reserve(gateLines);
    FGates.Reserve(size_t(gateLines));
    FGateLines.reserve(size_t(gateLines));
    FGateKindWords.reserve(gateLines);
    QStringList map;
    try {
        TranslateScheme(*this, FScheme, map, FTags, FPenPlaces);
    } catch (...) {
        if (FSchemeView)
            FSchemeView->GatesPlaced();
        StoreMap(map);
        throw;
    }
    if (FSchemeView)
        FSchemeView->GatesPlaced();
    StoreMap(map);
    TTagReports reports(*this);
    Build();
}

int TLogSchemeModel::MapTag(int i) const
{
    if (FTagsValid && i >= 0 && size_t(i) < FTags.size())
        return FTags[size_t(i)];
    return i;
}

TLogGate* TLogSchemeModel::FindLogElement(const QString& name) const
{
    const int i = FGateIndex.Find(name.toLower(), TGateNames{this});
    return i < 0 ? nullptr : &FGates[size_t(i)];
}

TLogGate* TLogSchemeModel::LogElement(int i) const
{
    if (i < 0 || size_t(i) >= FGates.Size())
        throw std::out_of_range("TLogSchemeModel::LogElement");
    return &FGates[size_t(i)];
}

TLogGate& TLogSchemeModel::AddGate(TLogGate& g, int line, const QString& kindWord, const TNameIndex::TProbe& name)
{
    FGates.Commit();
    FGateIndex.Insert(name, int(FGates.Size() - 1));
    FGateLines.push_back(line);
    FGateKindWords << kindWord;
    if (FSchemeView)
        FSchemeView->GateAdded(g);
    return g;
}

void TLogSchemeModel::RemoveGates()
{
    if (FGates.Size() == 0)
        return;
    if (FSchemeView)
        FSchemeView->AllGatesRemoving();
    // No name is looked up while the gates go: the index goes at once.
    FGateIndex.Clear();
    // The gates leave the network's list together: its holes are closed once, at the end.
    const TGateListHold hold(*this);
    // Front to back as always; the model lists none of them meanwhile.
    FGates.Clear([this](TLogGate& g) {
        if (FSchemeView)
            FSchemeView->GateRemoving(g);
        // The gate's destructor unlinks it from its networks, this one among them as a rule.
        if (g.InPipes() != this && g.OutPipes() != this)
            UnlinkGate(&g);
    });
    FGateLines.clear();
    FGateKindWords.clear();
}

void TLogSchemeModel::StoreMap(const QStringList& lines)
{
    // The network's map setter clears the source values and rebuilds; a scheme load must do
    // neither (the values survive a new scheme, and a failed translation keeps the last network).
    const std::array<bool, MaxValues> values = SourceValues();
    FStoringMap = true;
    try {
        SetMapList(lines);
    } catch (...) {
        FStoringMap = false;
        throw;
    }
    FStoringMap = false;
    FStoredMap = lines;
    if (values == SourceValues())
        return;

    // Put the values back quietly: no drawing, no gate recompute, no OnChange.
    IPipeView* view = View();
    auto onChange = std::move(OnChange);
    OnChange = nullptr;
    SetView(nullptr);
    const std::vector<IPipeGate*> gates = LinkedGates();
    for (IPipeGate* g : gates)
        UnlinkGate(g);
    auto restore = [&] {
        for (IPipeGate* g : gates)
            LinkGate(g);
        SetView(view);
        OnChange = std::move(onChange);
    };
    try {
        for (int k = 0; k < MaxValues; ++k)
            if (values[size_t(k)])
                SetInputs(k, true);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TLogSchemeModel::Rebuild()
{
    RebuildSteps(true);
}

void TLogSchemeModel::RebuildSteps(bool build)
{
    if (FStoringMap)
        return;
    {
        TTagReports reports(*this);
        TPipeNetwork::RebuildSteps(build);
    }
    const bool labels = FSchemeView && FSchemeView->GateLabels();
    for (size_t i = 0; i < FGates.Size(); ++i) {
        FGates[i].SetHasLabels(labels);
        FGates[i].SetLabels(FGates[i].Name());
    }
    if (FSchemeView)
        FSchemeView->PaintGates();
}

void TLogSchemeModel::Loaded()
{
    TPipeNetwork::Loaded();
    Translate();
    Rebuild();
}

void TLogSchemeModel::Retranslate()
{
    // Translate has built the network from the new map; nothing can have changed it since.
    Translate();
    RebuildSteps(false);
}

void TLogSchemeModel::SetLogElWidth(int v)
{
    v = std::clamp(v, MinLogElSize, MaxLogElSize);
    if (v == FLogElWidth)
        return;
    FLogElWidth = v;
    Retranslate();
}

void TLogSchemeModel::SetLogElHeight(int v)
{
    v = std::clamp(v, MinLogElSize, MaxLogElSize);
    if (v == FLogElHeight)
        return;
    FLogElHeight = v;
    Retranslate();
}

void TLogSchemeModel::SetOnCustomOp(const TCustomOpEvent& handler)
{
    FOnCustomOp = handler;
    for (size_t i = 0; i < FGates.Size(); ++i)
        FGates[i].OnCustomOp = handler;
}

void TLogSchemeModel::FrameChanged()
{
    TPipeNetwork::FrameChanged();
    Retranslate();
}

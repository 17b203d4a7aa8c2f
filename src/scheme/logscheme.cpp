#include "scheme/logscheme.h"

#include <QCursor>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>

#include <algorithm>

TgwLogScheme::TgwLogScheme(QWidget* parent) : TgwPipeline(std::make_unique<TLogSchemeModel>(), parent)
{
    Model().SetSchemeView(this);
}

TgwLogScheme::~TgwLogScheme()
{
    // The model outlives this part of the object; neither it nor its gates may call back into it.
    Model().SetSchemeView(nullptr);
    for (int i = 0; i < Model().LogElementCount(); ++i)
        Unhook(*Model().LogElement(i));
    for (const auto& [index, e] : FElements)
        delete e;
    FElements.clear();
    for (TgwLogElement* e : FSpare)
        delete e;
    FSpare.clear();
    for (TgwLogElement* e : FAside)
        delete e;
    FAside.clear();
}

namespace {

bool IsAside(const QWidget* w)
{
    const auto* e = qobject_cast<const TgwLogElement*>(w);
    return e && e->Aside();
}

QRect BoxOf(const TLogGate& gate)
{
    return QRect(gate.Left(), gate.Top(), std::max(gate.Width(), 0), std::max(gate.Height(), 0));
}

// Whether region holds all of box.
bool Holds(const QRegion& region, const QRect& box)
{
    if (!region.boundingRect().contains(box))
        return false;
    return region.rectCount() == 1 || QRegion(box).subtracted(region).isEmpty();
}

}  // namespace

TgwLogElement* TgwLogScheme::LogElement(int i)
{
    Model().LogElement(i);  // out of range throws, as for the gates
    const auto it = FElements.find(i);
    if (it != FElements.end())
        return it->second;
    FAsked.insert(i);
    return MakeElement(i);
}

void TgwLogScheme::Settle()
{
    // Every control is opaque over its whole box, so a gate whose box later gates' boxes cover
    // shows nothing.
    const QRect panel = rect();
    const int count = std::min(Model().LogElementCount(), int(FBoxes.size()));
    QRegion covered;
    int shown = 0;
    bool full = false;
    std::vector<int> make;
    int i = count;
    while (i-- > 0 && shown < MaxGateControls && !full) {
        const QRect box = FBoxes[size_t(i)].intersected(panel);
        if (box.isEmpty())
            continue;
        const auto it = FElements.find(i);
        if (!Holds(covered, box)) {
            ++shown;
            covered += box;
            full = Holds(covered, panel);
            if (it == FElements.end())
                make.push_back(i);
        } else if (it != FElements.end() && !FAsked.count(i)) {
            TgwLogElement* e = it->second;
            FElements.erase(it);
            Release(e);
        }
    }
    // Past the controls' bound, the panel draws the gates that still show itself, under all
    // controls as they lie under the controls' gates.
    std::vector<int> under;
    if (shown == MaxGateControls)
        for (int k = i; k >= 0 && !full && int(under.size()) < MaxDrawnGates; --k) {
            const QRect box = FBoxes[size_t(k)].intersected(panel);
            if (box.isEmpty() || Holds(covered, box))
                continue;
            under.push_back(k);
            covered += box;
            full = Holds(covered, panel);
        }
    if (under != FUnder || !under.empty()) {
        FUnder = std::move(under);
        DrawUnder();
    }
    // Below those, nothing in the panel shows or may have a control of its own.
    for (auto it = FElements.begin(); it != FElements.end() && it->first <= i;) {
        if (size_t(it->first) < FBoxes.size() && FBoxes[size_t(it->first)].intersects(panel) &&
            !FAsked.count(it->first)) {
            TgwLogElement* e = it->second;
            it = FElements.erase(it);
            Release(e);
        } else {
            ++it;
        }
    }
    // Made from the bottom up, as the gates were placed: the control released last, that of
    // the lowest gate before, goes to the lowest gate now.
    for (auto it = make.rbegin(); it != make.rend(); ++it)
        MakeElement(*it);
}

void TgwLogScheme::DrawUnder()
{
    update(FUnderRegion);
    FUnderRegion = QRegion();
    FUnderDirty = false;
    if (FUnder.empty()) {
        FUnderPicture = QImage();
        return;
    }
    if (!FStamp)
        FStamp = std::make_unique<TgwLogElement>(nullptr, nullptr, false);
    FStamp->setFont(font());
    FStamp->SetColor(FLogElColor);
    FStamp->SetBkColor(FPlacedBkColor);
    FStamp->SetBkBitmap(FPlacedBkBitmap);
    FStamp->SetPicture(FPlacedPicture);
    FUnderPicture = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    FUnderPicture.fill(Qt::transparent);
    const QRect panel = rect();
    const int m = Network().Margin();
    // Bottom to top, each as its control would paint it, only where it lies in the panel.
    for (auto it = FUnder.rbegin(); it != FUnder.rend(); ++it) {
        TLogGate* gate = Model().LogElement(*it);
        const QRect box = BoxOf(*gate);
        FStamp->SetGate(gate);
        // Placed where a control's background tile starts: at the panel's margin.
        FStamp->move(box.topLeft() - QPoint(m, m));
        const QRect part = box.intersected(panel);
        FStamp->render(&FUnderPicture, part.topLeft(), QRegion(part.translated(-box.topLeft())),
                       QWidget::RenderFlags());
        FUnderRegion += part;
    }
    FStamp->SetGate(nullptr);
    update(FUnderRegion);
}

void TgwLogScheme::paintEvent(QPaintEvent* event)
{
    TgwPipeline::paintEvent(event);
    if (FUnder.empty())
        return;
    if (FUnderDirty)
        DrawUnder();
    QPainter p(this);
    p.setClipRegion(event->region() & FUnderRegion);
    p.drawImage(0, 0, FUnderPicture);
}

TgwLogElement* TgwLogScheme::ElementOf(const TLogGate* gate)
{
    for (int i = 0; i < Model().LogElementCount(); ++i)
        if (Model().LogElement(i) == gate)
            return LogElement(i);
    return nullptr;
}

TgwLogElement* TgwLogScheme::MakeElement(int index)
{
    TgwLogElement* e = nullptr;
    std::vector<TgwLogElement*>& from = FAside.empty() ? FSpare : FAside;
    if (!from.empty()) {
        e = from.back();
        from.pop_back();
        const bool aside = e->Aside();
        e->SetAside(false);
        e->SetGate(Model().LogElement(index));
        // Shown where the pointer rests, it is entered at once (Qt does that on a show).
        if (aside && PointerOn(e->geometry()))
            e->hide();
        // On top of the shown controls, as one made now would be. Those released after it
        // wait hidden or aside above it as a rule, and then it is on top already.
        const QObjectList& children = this->children();
        for (auto it = children.crbegin(); it != children.crend() && *it != e; ++it)
            if (const auto* w = qobject_cast<const QWidget*>(*it); w && !w->isHidden() && !IsAside(w)) {
                e->raise();
                break;
            }
    } else {
        e = new TgwLogElement(Model().LogElement(index), this, false);
    }
    e->SetColor(FLogElColor);
    e->SetBkColor(FPlacedBkColor);
    e->SetBkBitmap(FPlacedBkBitmap);
    e->SetPicture(FPlacedPicture);
    // Overlapping gates show the later one on top, as when every control was made in order.
    const auto next = FElements.upper_bound(index);
    if (next != FElements.end())
        e->stackUnder(next->second);
    e->show();
    FElements.emplace_hint(next, index, e);
    return e;
}

void TgwLogScheme::GateChanged(int index)
{
    // While the gates are being freed the model lists none, and the boxes are gone.
    if (index >= Model().LogElementCount() || size_t(index) >= FBoxes.size())
        return;
    const QRect box = BoxOf(*Model().LogElement(index));
    const bool moved = box != FBoxes[size_t(index)];
    FBoxes[size_t(index)] = box;
    const auto it = FElements.find(index);
    if (it != FElements.end())
        it->second->GateChanged();
    if (moved && !FPlacing) {
        Settle();
    } else if (!FUnderDirty && std::binary_search(FUnder.rbegin(), FUnder.rend(), index)) {
        // Drawn again at the next paint, once for all the gates that change meanwhile.
        FUnderDirty = true;
        update(box);
    }
}

void TgwLogScheme::Unhook(TLogGate& gate)
{
    gate.OnInvalidate = nullptr;
    gate.OnDestroy = nullptr;
}

void TgwLogScheme::GateAdded(TLogGate& gate)
{
    // The model lists the gate before it tells of it.
    const int index = Model().LogElementCount() - 1;
    // The gates of one scheme are placed together, with nothing changed between them.
    if (index == 0) {
        FPlacedBkColor = BkColor();
        FPlacedBkBitmap = BkBitmap();
        FPlacedPicture = FLogElPicture;
        FBoxes.clear();
        FPlacing = true;
    }
    FBoxes.push_back(BoxOf(gate));
    // The panel holds the gate's hooks, so a control made from within one replaces nothing.
    gate.OnInvalidate = [this, index](TLogGate&) { GateChanged(index); };
    gate.OnDestroy = [this, index](TLogGate&) {
        const auto it = FElements.find(index);
        if (it != FElements.end())
            it->second->GateDestroyed();
    };
}

void TgwLogScheme::GatesPlaced()
{
    FPlacing = false;
    Settle();
}

void TgwLogScheme::Release(TgwLogElement* e)
{
    // A control the pointer is on, or that holds it, would go on as the same one under the
    // pointer for another gate; made anew it is entered afresh, as before.
    constexpr size_t MaxSpare = 256;
    if (FSpare.size() + FAside.size() >= MaxSpare || e->testAttribute(Qt::WA_UnderMouse) ||
        QWidget::mouseGrabber() == e) {
        delete e;
        return;
    }
    if (e->isHidden()) {
        e->SetGate(nullptr);
        FSpare.push_back(e);
        return;
    }
    e->SetAside(true);
    FAside.push_back(e);
    if (!FHideAsidePosted) {
        FHideAsidePosted = true;
        QMetaObject::invokeMethod(this, &TgwLogScheme::HideAside, Qt::QueuedConnection);
    }
}

bool TgwLogScheme::PointerOn(const QRect& box)
{
    if (!window()->underMouse())
        return false;
    // The pointer stays put within the turn; asking the window system once is enough.
    if (!FPointerKnown) {
        FPointer = mapFromGlobal(QCursor::pos());
        FPointerKnown = true;
    }
    return box.contains(FPointer);
}

void TgwLogScheme::HideAside()
{
    FHideAsidePosted = false;
    FPointerKnown = false;
    // Hidden first: a control made opaque again while shown would cover the panel unpainted.
    for (TgwLogElement* e : FAside) {
        e->hide();
        e->SetAside(false);
        FSpare.push_back(e);  // in the order released, so the last released is still first out
    }
    FAside.clear();
}

void TgwLogScheme::GateRemoving(TLogGate& gate)
{
    Unhook(gate);
    for (auto it = FElements.begin(); it != FElements.end(); ++it) {
        if (it->second->Gate() == &gate) {
            TgwLogElement* e = it->second;
            FElements.erase(it);
            Release(e);
            return;
        }
    }
}

void TgwLogScheme::AllGatesRemoving()
{
    // All at once: the gates' own notices find nothing left to look through. The last
    // released is handed out first, so the oldest gate's control goes to the next scheme's
    // first gate.
    std::map<int, TgwLogElement*> elements = std::move(FElements);
    FElements.clear();
    FAsked.clear();
    FBoxes.clear();
    FPlacing = false;
    if (!FUnder.empty()) {
        FUnder.clear();
        DrawUnder();
    }
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        Release(it->second);
}

void TgwLogScheme::PaintGates()
{
    // A control wholly outside the panel cannot show; asking it to repaint would only make
    // the next paint pass look through it.
    const QRect panel = rect();
    for (const auto& [index, e] : FElements)
        if (e->geometry().intersects(panel))
            e->update();
}

void TgwLogScheme::resizeEvent(QResizeEvent* event)
{
    TgwPipeline::resizeEvent(event);
    // Gates the larger panel now shows get their controls.
    if (!FPlacing)
        Settle();
}

void TgwLogScheme::SetLogElColor(const QColor& v)
{
    if (v == FLogElColor)
        return;
    FLogElColor = v;
    for (const auto& [index, e] : FElements)
        e->SetColor(v);
}

void TgwLogScheme::SetLogElPicture(const QImage& v)
{
    FLogElPicture = v;
    Model().Translate();
    Model().Rebuild();
}

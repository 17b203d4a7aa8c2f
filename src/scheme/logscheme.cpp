#include "scheme/logscheme.h"

#include <algorithm>

TgwLogScheme::TgwLogScheme(QWidget* parent) : TgwPipeline(std::make_unique<TLogSchemeModel>(), parent)
{
    Model().SetSchemeView(this);
}

TgwLogScheme::~TgwLogScheme()
{
    // The model outlives this part of the object; it must not call back into it.
    Model().SetSchemeView(nullptr);
    for (TgwLogElement* e : FElements)
        delete e;
    FElements.clear();
}

TgwLogElement* TgwLogScheme::ElementOf(const TLogGate* gate) const
{
    for (TgwLogElement* e : FElements)
        if (e->Gate() == gate)
            return e;
    return nullptr;
}

void TgwLogScheme::GateAdded(TLogGate& gate)
{
    auto* e = new TgwLogElement(&gate, this);
    e->SetColor(FLogElColor);
    e->SetBkColor(BkColor());
    e->SetBkBitmap(BkBitmap());
    e->SetPicture(FLogElPicture);
    e->show();
    FElements.push_back(e);
}

void TgwLogScheme::GateRemoving(TLogGate& gate)
{
    const auto it =
        std::find_if(FElements.begin(), FElements.end(), [&](TgwLogElement* e) { return e->Gate() == &gate; });
    if (it == FElements.end())
        return;
    TgwLogElement* e = *it;
    FElements.erase(it);
    delete e;
}

void TgwLogScheme::AllGatesRemoving()
{
    // All at once, oldest first: each control then leaves the front of its parent's list, and
    // the gates' own notices find nothing left to look through.
    std::vector<TgwLogElement*> elements = std::move(FElements);
    FElements.clear();
    for (TgwLogElement* e : elements)
        delete e;
}

void TgwLogScheme::PaintGates()
{
    // A control wholly outside the panel cannot show; asking it to repaint would only make
    // the next paint pass look through it.
    const QRect panel = rect();
    for (TgwLogElement* e : FElements)
        if (e->geometry().intersects(panel))
            e->update();
}

void TgwLogScheme::SetLogElColor(const QColor& v)
{
    if (v == FLogElColor)
        return;
    FLogElColor = v;
    for (TgwLogElement* e : FElements)
        e->SetColor(v);
}

void TgwLogScheme::SetLogElPicture(const QImage& v)
{
    FLogElPicture = v;
    Model().Translate();
    Model().Rebuild();
}

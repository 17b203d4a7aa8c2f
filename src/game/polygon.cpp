#include "game/polygon.h"

#include "scheme/logscheme.h"
#include "scheme/schemecheck.h"

namespace gamepolygon {

QWidget* Create(QWidget* parent, int left, int height, TLogSchemeModel*& model, const QImage& back,
                const QImage& gatePicture)
{
    auto* panel = new TgwLogScheme(parent);
    panel->setGeometry(left, 0, Width, height);
    TLogSchemeModel& m = panel->Model();
    // The checking tool applies the same settings, so it translates a scheme as the game does.
    schemecheck::ApplyGameSettings(m);
    m.SetTickLength(5);
    m.SetMoveStep(2);
    m.SetPeriod(1000);
    panel->SetAltColor(Qt::white);
    panel->SetFlowColor(QColor(0, 128, 0));
    panel->SetBkColor(QColor(213, 210, 205));
    panel->SetColor(QColor(0, 128, 0));
    panel->SetJointColor(QColor(255, 255, 0));
    panel->SetPipeWidth(schemelayout::GamePipeWidth);
    panel->SetHasLabels(false);
    panel->SetLogElColor(Qt::white);
    panel->SetLogElPicture(gatePicture);
    panel->SetBkBitmap(back);
    model = &m;
    return panel;
}

void SetScheme(TLogSchemeModel& model, const QStringList& lines)
{
    model.SetScheme(lines);
}

TPipeNetwork& Network(TLogSchemeModel& model)
{
    return model;
}

void SetHasLabels(QWidget* panel, bool on)
{
    static_cast<TgwLogScheme*>(panel)->SetHasLabels(on);
}

}  // namespace gamepolygon

#include "game/polygon.h"

#include "scheme/schememodel.h"

#include <QPainter>
#include <QWidget>

namespace gamepolygon {

namespace {

// Shows the scheme's background until the scheme panel draws pipes and gates itself.
class TPlainPanel : public QWidget {
public:
    TPlainPanel(QWidget* parent, const QImage& back) : QWidget(parent), FBack(back) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QBrush(FBack));
    }

private:
    QImage FBack;
};

}  // namespace

void TModelDeleter::operator()(TLogSchemeModel* model) const
{
    delete model;
}

QWidget* Create(QWidget* parent, int left, int height, TModelPtr& model,
                const QImage& back, const QImage& /*gatePicture*/)
{
    model.reset(new TLogSchemeModel());
    model->SetTickLength(5);
    model->SetMoveStep(2);
    model->SetPeriod(1000);
    model->SetAnimate(false);
    model->SetLogElWidth(40);
    model->SetLogElHeight(50);
    auto* panel = new TPlainPanel(parent, back);
    panel->setGeometry(left, 0, Width, height);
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

}  // namespace gamepolygon

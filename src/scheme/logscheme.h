// The scheme panel: shows a TLogSchemeModel as a pipe panel and gives each of its gates a child control.
#pragma once

#include "gates/logelement.h"
#include "pipes/pipeline.h"
#include "scheme/schememodel.h"

#include <QColor>
#include <QImage>
#include <vector>

class TgwLogScheme : public TgwPipeline, public ISchemeView {
    Q_OBJECT
public:
    explicit TgwLogScheme(QWidget* parent = nullptr);
    ~TgwLogScheme() override;

    TLogSchemeModel& Model() const { return static_cast<TLogSchemeModel&>(Network()); }

    const QStringList& Scheme() const { return Model().Scheme(); }
    void SetScheme(const QStringList& lines) { Model().SetScheme(lines); }

    // Body colour of every gate; a change recolours the gates there are.
    const QColor& LogElColor() const { return FLogElColor; }
    void SetLogElColor(const QColor& v);
    // Picture in every gate's body; every write retranslates.
    const QImage& LogElPicture() const { return FLogElPicture; }
    void SetLogElPicture(const QImage& v);

    // The gate controls, in the gates' creation order.
    int LogElementCount() const { return int(FElements.size()); }
    TgwLogElement* LogElement(int i) const { return FElements.at(size_t(i)); }
    TgwLogElement* ElementOf(const TLogGate* gate) const;

    void GateAdded(TLogGate& gate) override;
    void GateRemoving(TLogGate& gate) override;
    void AllGatesRemoving() override;
    void PaintGates() override;
    bool GateLabels() const override { return HasLabels(); }

private:
    QColor FLogElColor{255, 255, 255};
    QImage FLogElPicture;
    std::vector<TgwLogElement*> FElements;
};

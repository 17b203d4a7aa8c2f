#include "game/statusstrip.h"

#include "platform/language.h"

#include <QPainter>
#include <functional>

namespace {
// The captions have words, so they come in the language set up.
QImage Bitmap(const char* name)
{
    return QImage(platform::LocalizedResource(QStringLiteral("/bitmaps"), QString::fromLatin1(name)));
}

// A drawing area without a look of its own: what it does not paint shows the strip.
class TStripBox : public QWidget {
public:
    TStripBox(QWidget* parent, const char* name, QRect geometry, std::function<void(QPainter&)> paint)
        : QWidget(parent), FPaint(std::move(paint))
    {
        setObjectName(QString::fromLatin1(name));
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        FPaint(p);
    }

private:
    std::function<void(QPainter&)> FPaint;
};
}  // namespace

TStatusBitmaps TStatusBitmaps::Load()
{
    TStatusBitmaps b;
    b.Back = Bitmap("RBACK");
    for (int i = 0; i <= 10; ++i)
        b.Digits[i] = QImage(QStringLiteral(":/bitmaps/R%1").arg(i));
    b.LevelMark = Bitmap("RLEVEL");
    b.ScoreMark = Bitmap("RSCORE");
    b.JemsMark = Bitmap("RJEMS");
    b.Crystal = Bitmap("RDIAMOND");
    return b;
}

TStatusStrip::TStatusStrip(const TStatusBitmaps& bitmaps, QWidget* parent)
    : TgwPalettePanel(parent), FBitmaps(bitmaps), FPalette(bitmaps.Crystal.colorTable())
{
    setObjectName(QStringLiteral("PanelUp"));
    setFixedHeight(41);
    SetBevelOuter(TBevelCut::bvNone);
    SetBevelInner(TBevelCut::bvNone);
    SetBorderWidth(0);
    SetColor(QColor(213, 210, 205));
    SetBitmap(FBitmaps.Back);
    SetPalette(&FPalette);

    struct Box {
        const char* Name;
        QRect Geometry;
    };
    static const Box boxes[6] = {
        {"LevelMarkPB", QRect(6, 7, 105, 36)},  {"LevelPB", QRect(115, 10, 36, 28)},
        {"ScoreMarkPB", QRect(160, 6, 69, 33)}, {"ScorePB", QRect(232, 10, 61, 30)},
        {"JemsMarkPB", QRect(307, 8, 147, 27)}, {"JemsPB", QRect(461, 8, 129, 30)},
    };
    for (int i = 0; i < 6; ++i)
        FBoxes[i] = new TStripBox(this, boxes[i].Name, boxes[i].Geometry, [this, i](QPainter& p) { PaintBox(i, p); });
}

void TStatusStrip::PaintBox(int box, QPainter& p)
{
    switch (box) {
    case 0: p.drawImage(0, 0, FBitmaps.LevelMark); break;
    case 1: p.drawImage(0, 0, FBitmaps.Digits[qBound(1, FLevel, 10)]); break;
    case 2: p.drawImage(0, 0, FBitmaps.ScoreMark); break;
    case 3: p.drawImage(QRect(QPoint(0, 0), FScoreImage.size()), FScoreImage); break;
    case 4: p.drawImage(0, 0, FBitmaps.JemsMark); break;
    case 5: {
        QWidget* jems = FBoxes[5];
        // The tile lines up with the strip's own, so the box shows no seam.
        if (!FBitmaps.Back.isNull())
            p.drawTiledPixmap(jems->rect(), QPixmap::fromImage(FBitmaps.Back),
                              QPoint(jems->x() % FBitmaps.Back.width(), jems->y() % FBitmaps.Back.height()));
        const int w = FBitmaps.Crystal.width();
        for (int k = 0; k < FSpareCrystals; ++k)
            p.drawImage(k * w, 0, FBitmaps.Crystal);
        break;
    }
    }
}

void TStatusStrip::SetLevel(int level)
{
    const int previous = FLevel;
    FLevel = qBound(1, level, 10);
    if (previous == 10 && FLevel < 10)
        LevelPB()->update();
    else
        LevelPB()->repaint();
}

void TStatusStrip::UpdateScoreImage(int score)
{
    const QString s = QString::number(qMax(0, score));
    const QImage& digit0 = FBitmaps.Digits[0];
    FScoreImage = QImage(int(s.size()) * digit0.width(), digit0.height(), QImage::Format_RGB32);
    if (!FScoreImage.isNull()) {
        QPainter p(&FScoreImage);
        if (!FBitmaps.Back.isNull())
            p.drawTiledPixmap(FScoreImage.rect(), QPixmap::fromImage(FBitmaps.Back), QPoint(0, 0));
        else
            p.fillRect(FScoreImage.rect(), Color());
        for (int i = 0; i < s.size(); ++i)
            p.drawImage(i * digit0.width(), 0, FBitmaps.Digits[s[i].digitValue()]);
    }
    if (s.size() == FPrevScoreLength)
        ScorePB()->repaint();
    else
        ScorePB()->update();
    FPrevScoreLength = int(s.size());
}

void TStatusStrip::SetSpareCrystals(int count)
{
    FSpareCrystals = qMax(0, count);
    JemsPB()->repaint();
}

void TStatusStrip::SetBoxesVisible(bool visible)
{
    for (QWidget* box : FBoxes)
        box->setVisible(visible);
}

QList<QRgb> RealizeGamePalette(QWidget& window, bool rewardShown, const QImage& rewardPicture, const QImage& crystal)
{
    QList<QRgb> palette = rewardShown ? rewardPicture.colorTable() : crystal.colorTable();
    window.repaint();
    // A repaint stops at children that paint their whole area themselves, so those are
    // repainted one by one; each takes its own see-through children along.
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool opaque = w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent);
        if (opaque && w->isVisible() && !w->isWindow())
            w->repaint();
    }
    return palette;
}

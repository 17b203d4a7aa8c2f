// The game window's drawing: its pictures, the switch and mechanism columns and the crystal,
// painted into the columns' kept images for the model's view hooks.
#include "game/mainform.h"

#include "platform/resourcebitmap.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>
#include <vector>

using namespace gamegeo;

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
    if (!OnPaint)
        return;
    QPainter p(this);
    OnPaint(p, event->rect());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp)
        OnMouseUp(event->button(), int(event->position().x()), int(event->position().y()));
}

namespace {
QString GameBitmapName(const QString& name)
{
    return QStringLiteral("R") + name.toUpper();
}
}  // namespace

QImage TMainForm::LoadGameBitmap(const QString& name)
{
    return platform::LoadResourceBitmap(GameBitmapName(name));
}

QList<QImage> TMainForm::LoadGameBitmaps(const QStringList& names)
{
    QStringList resources;
    for (const QString& name : names)
        resources << GameBitmapName(name);
    return platform::LoadResourceBitmaps(resources);
}

void TMainForm::DrawGameBitmap(QPainter& target, int x, int y, const QImage& bitmap)
{
    // True colour: the game palette has nothing to select; the copy is opaque.
    const auto mode = target.compositionMode();
    target.setCompositionMode(QPainter::CompositionMode_Source);
    target.drawImage(x, y, bitmap);
    target.setCompositionMode(mode);
}

void TMainForm::LoadPictures()
{
    // The pictures of the first frame, decoded side by side: they were the largest part of
    // making this window. The crash frames, the notices' digits and the reward panel's pictures
    // wait for their first use.
    std::vector<std::pair<QImage*, QString>> wanted = {
        {&FPics.BackBitmap, "back"},       {&FPics.SwitchOffBitmap, "switchoff"}, {&FPics.SwitchOnBitmap, "switchon"},
        {&FPics.TubeBitmap, "tube"},       {&FPics.Segment10Bitmap, "tubseg10"},  {&FPics.Segment5Bitmap, "tubseg5"},
        {&FPics.PillowBitmap, "pillow"},   {&FPics.CrystalBitmap, "diamond"},     {&FPics.LevelMarkBitmap, "level"},
        {&FPics.ScoreMarkBitmap, "score"}, {&FPics.JemsMarkBitmap, "jems"},
    };
    for (int d = 0; d <= 10; ++d)
        wanted.emplace_back(&FPics.DigitBitmaps[d], QString::number(d));
    QStringList names;
    for (const auto& [picture, name] : wanted)
        names << name;
    const QList<QImage> pictures = LoadGameBitmaps(names);
    for (size_t i = 0; i < wanted.size(); ++i)
        *wanted[i].first = pictures[qsizetype(i)];
}

void TMainForm::FillTile(QImage& image, const QRect& r) const
{
    QPainter p(&image);
    p.fillRect(r, QBrush(FPics.BackBitmap));
}

void TMainForm::PaintSwitchColumn()
{
    if (FPics.SwitchColumnImage.width() == 0)
        FPics.SwitchColumnImage = QImage(FUi.SrcPB->size(), QImage::Format_RGB32);
    FillTile(FPics.SwitchColumnImage, FPics.SwitchColumnImage.rect());
    {
        QPainter p(&FPics.SwitchColumnImage);
        for (int i = 0; i < FGame->SwitchCount(); ++i)
            if (FGame->Switches(i).Changed)
                p.drawImage(FUi.SrcPB->width() - FPics.SwitchOffBitmap.width(), FGame->SwitchPictureTop(i),
                            FGame->Switches(i).Value ? FPics.SwitchOnBitmap : FPics.SwitchOffBitmap);
    }
    FUi.SrcPB->update();
}

void TMainForm::PaintSwitch(int i)
{
    const QImage& pic = FGame->Switches(i).Value ? FPics.SwitchOnBitmap : FPics.SwitchOffBitmap;
    const QPoint at(FUi.SrcPB->width() - FPics.SwitchOffBitmap.width(), FGame->SwitchPictureTop(i));
    if (FPics.SwitchColumnImage.width() == 0)
        return;
    QPainter p(&FPics.SwitchColumnImage);
    p.drawImage(at, pic);
    FUi.SrcPB->update(QRect(at, pic.size()));
}

void TMainForm::DrawMechanismInto(QPainter& p, int i) const
{
    const TInOut& m = FGame->Mechanisms(i);
    const int bodyTop = TGameModel::MechanismTop(m.Y);
    const int platformTop = TGameModel::PlatformTop(m.Y);
    const int armEnd = BodyWidth + 4 * PieceWidth;
    DrawGameBitmap(p, 0, bodyTop, FPics.TubeBitmap);
    p.fillRect(QRect(BodyWidth, bodyTop, 4 * PieceWidth, BodyHeight), QBrush(FPics.BackBitmap));
    // The tip of a full arm reaches past the arm area over the body's rows; clear it as well.
    p.fillRect(QRect(armEnd, bodyTop, TipWidth, BodyHeight), QBrush(FPics.BackBitmap));
    p.fillRect(QRect(armEnd, platformTop, TipWidth + PlatformWidth, PlatformHeight), QBrush(FPics.BackBitmap));
    for (int k = 0; k < m.Extension; ++k)
        DrawGameBitmap(p, BodyWidth + k * PieceWidth, bodyTop, FPics.Segment10Bitmap);
    DrawGameBitmap(p, BodyWidth + m.Extension * PieceWidth, bodyTop, FPics.Segment5Bitmap);
    DrawGameBitmap(p, BodyWidth + m.Extension * PieceWidth + TipWidth, platformTop, FPics.PillowBitmap);
}

void TMainForm::PaintMechanismColumn()
{
    if (FPics.MechanismColumnImage.width() == 0)
        FPics.MechanismColumnImage = QImage(FUi.TermPB->size(), QImage::Format_RGB32);
    FillTile(FPics.MechanismColumnImage, FPics.MechanismColumnImage.rect());
    {
        QPainter p(&FPics.MechanismColumnImage);
        for (int i = 0; i < FGame->MechanismCount(); ++i)
            DrawMechanismInto(p, i);
        p.drawImage(CushionLeft, FPics.MechanismColumnImage.height() - FPics.PillowBitmap.height(), FPics.PillowBitmap);
    }
    FUi.TermPB->update();
}

void TMainForm::PaintMechanism(int i, bool step)
{
    if (FPics.MechanismColumnImage.width() == 0)
        return;
    {
        QPainter p(&FPics.MechanismColumnImage);
        DrawMechanismInto(p, i);
    }
    const int left = step ? BodyWidth : 0;
    FUi.TermPB->update(QRect(left, TGameModel::MechanismTop(FGame->Mechanisms(i).Y), StripWidth - left, BodyHeight));
}

void TMainForm::PaintCrystal(int x, int y, int picture, bool wider)
{
    if (FPics.MechanismColumnImage.width() == 0)
        return;
    const QRect r(x, y, FPics.CrystalBitmap.width() + (wider ? 1 : 0), FPics.CrystalBitmap.height());
    FillTile(FPics.MechanismColumnImage, r);
    if (picture >= 0) {
        if (picture > 0 && FPics.CrashFrames[picture].isNull())
            FPics.CrashFrames[picture] = LoadGameBitmap(QStringLiteral("diacrash%1").arg(picture));
        QPainter p(&FPics.MechanismColumnImage);
        DrawGameBitmap(p, x, y, picture == 0 ? FPics.CrystalBitmap : FPics.CrashFrames[picture]);
    }
    FUi.TermPB->update(r);
}

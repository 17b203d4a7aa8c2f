#include "windows/finishform.h"

#include "controls/zoomview.h"
#include "platform/resourcebitmap.h"
#include "windows/msgform.h"

#include <QPixmap>

TFinishForm::TFinishForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), FOwner(owner), FImage1(this), FNewBtn(tr("Ещё раз!"), this),
      FExitBtn(tr("Выход"), this)
{
    setModal(true);
    FPlate = platform::LoadResourceBitmap("RFINISH");
    FButtonFont = FNewBtn.font();
    SetZoom(1);
    FNewBtn.setDefault(true);
    FNewBtn.setAutoDefault(true);
    FExitBtn.setAutoDefault(false);
    connect(&FNewBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(&FExitBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TFinishForm::SetZoom(int zoom)
{
    zoom = std::max(1, zoom);
    if (zoom == FZoom)
        return;
    FZoom = zoom;
    setFixedSize(224 * zoom, 96 * zoom);
    // The plate is a row taller than the window; the last row is cut off.
    FImage1.setPixmap(QPixmap::fromImage(TgwZoomView::Enlarged(FPlate, zoom)));
    FImage1.setGeometry(0, 0, FPlate.width() * zoom, FPlate.height() * zoom);
    FNewBtn.setGeometry(31 * zoom, 61 * zoom, 75 * zoom, 25 * zoom);
    FExitBtn.setGeometry(119 * zoom, 61 * zoom, 75 * zoom, 25 * zoom);
    QFont font = FButtonFont;
    if (zoom > 1) {
        if (font.pixelSize() > 0)
            font.setPixelSize(font.pixelSize() * zoom);
        else
            font.setPointSizeF(font.pointSizeF() * zoom);
    }
    FNewBtn.setFont(font);
    FExitBtn.setFont(font);
    if (isVisible())
        CentreOver(*this, FOwner);
}

void TFinishForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOver(*this, FOwner);
    // Enter and Escape must reach this window, not the game window behind it.
    raise();
    activateWindow();
    FNewBtn.setFocus();
}

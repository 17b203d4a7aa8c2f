#include "windows/finishform.h"

#include "platform/resourcebitmap.h"
#include "windows/msgform.h"

#include <QPixmap>

TFinishForm::TFinishForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), FOwner(owner), FImage1(this), FNewBtn(tr("Ещё раз!"), this),
      FExitBtn(tr("Выход"), this)
{
    setModal(true);
    setFixedSize(224, 96);
    // The plate is a row taller than the window; the last row is cut off.
    const QImage plate = platform::LoadResourceBitmap("RFINISH");
    FImage1.setPixmap(QPixmap::fromImage(plate));
    FImage1.setGeometry(0, 0, plate.width(), plate.height());
    FNewBtn.setGeometry(31, 61, 75, 25);
    FExitBtn.setGeometry(119, 61, 75, 25);
    FNewBtn.setDefault(true);
    FNewBtn.setAutoDefault(true);
    FExitBtn.setAutoDefault(false);
    connect(&FNewBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(&FExitBtn, &QPushButton::clicked, this, &QDialog::reject);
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

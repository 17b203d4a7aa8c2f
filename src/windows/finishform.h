// The end-of-game window: "Игра окончена" with the choice to play again or to leave.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

class TFinishForm : public QDialog {
    Q_OBJECT
public:
    // owner: the window the dialog is centred over.
    explicit TFinishForm(QWidget* owner);

    QPushButton& NewBtn() { return FNewBtn; }
    QPushButton& ExitBtn() { return FExitBtn; }
    QLabel& Image1() { return FImage1; }
    // Enlarged with the game window's picture: the plate pixel by pixel, the buttons and their
    // letters in proportion.
    void SetZoom(int zoom);
    int Zoom() const { return FZoom; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* FOwner;
    QImage FPlate;
    QFont FButtonFont;
    int FZoom = 0;
    QLabel FImage1;
    QPushButton FNewBtn;
    QPushButton FExitBtn;
};

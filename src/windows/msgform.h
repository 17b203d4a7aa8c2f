// The notice window over the game window: "Уровень N" for a second or "Кристалл разбился" for
// two; it closes itself and never holds up the game.
#pragma once

#include <QImage>
#include <QLabel>
#include <QList>
#include <QTimer>
#include <QWidget>

class TMsgForm : public QWidget {
    Q_OBJECT
public:
    // owner: the window the notice is centred over (not its parent, the notice is top-level).
    explicit TMsgForm(QWidget* owner);

    // The level pictures 1..10 (index 0 unused); the game window hands over its own.
    void SetLevelDigitBitmaps(const QList<QImage>& pictures) { FLevelDigits = pictures; }

    void ShowLevelMessage(int level);
    void ShowCrashMessage();
    // A line of text on the crash plate's red, for three seconds; the plate widens to the text.
    void ShowTextMessage(const QString& text);
    // Shown enlarged as many times as the game window's picture, each pixel a square of pixels.
    void SetZoom(int zoom);
    int Zoom() const { return FZoom; }
    // The text of the last text notice.
    const QString& Text() const { return FText; }

    QLabel& Image1() { return FImage1; }
    QLabel& LevelImage() { return FLevelImage; }
    QTimer& Timer1() { return FTimer1; }
    // Hides the notice; the tick of Timer1.
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowPlate(const QImage& plate, int interval, int width = 0);
    // The plate and the level's number at the zoom, from the pictures last shown.
    void Layout();
    QWidget* FOwner;
    QImage FErrPlate;
    QImage FLevelPlate;
    QList<QImage> FLevelDigits;
    QLabel FImage1;
    QLabel FLevelImage;
    QString FText;
    QImage FPlate;  // the plate shown, at 1
    QImage FDigit;  // the level's number shown on it, at 1
    int FZoom = 1;
    int FWidth = 254;  // the notice's width at 1
    QTimer FTimer1;
};

// Places a top-level window over the centre of owner, with outer sizes and screen coordinates.
void CentreOver(QWidget& window, const QWidget* owner);

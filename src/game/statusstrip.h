// The status strip across the top of the game window: the level, the score and the spare
// crystals, all drawn from pictures (numbers are never drawn as text).
#pragma once

#include "controls/palettepanel.h"

#include <QImage>
#include <array>

// The pictures the strip draws with.
struct TStatusBitmaps {
    QImage Back;                    // 8 × 8 background tile
    std::array<QImage, 11> Digits;  // 0..9, 20 × 27 each, and 10 as one 40 × 27 picture
    QImage LevelMark;               // "Уровень"
    QImage ScoreMark;               // "Счет"
    QImage JemsMark;                // "Кристаллы"
    QImage Crystal;                 // one crystal, 30 × 26

    // The program's own pictures.
    static TStatusBitmaps Load();
};

class TStatusStrip : public TgwPalettePanel {
    Q_OBJECT
public:
    explicit TStatusStrip(const TStatusBitmaps& bitmaps, QWidget* parent = nullptr);

    QWidget* LevelMarkPB() const { return FBoxes[0]; }
    QWidget* LevelPB() const { return FBoxes[1]; }
    QWidget* ScoreMarkPB() const { return FBoxes[2]; }
    QWidget* ScorePB() const { return FBoxes[3]; }
    QWidget* JemsMarkPB() const { return FBoxes[4]; }
    QWidget* JemsPB() const { return FBoxes[5]; }

    int Level() const { return FLevel; }
    // Shows level 1..10. Going from 10 to a lower level leaves the box to be repainted whole
    // later (the wider picture of 10 must go); otherwise the box is painted at once.
    void SetLevel(int level);

    // Rebuilds the score picture. A score of the same number of digits as before is painted at
    // once; otherwise the box is left to be repainted whole, background first, so nothing of a
    // longer old score stays.
    void UpdateScoreImage(int score);
    const QImage& ScoreImage() const { return FScoreImage; }
    int PrevScoreLength() const { return FPrevScoreLength; }

    int SpareCrystals() const { return FSpareCrystals; }
    // Shows this many spare crystals and paints the box at once.
    void SetSpareCrystals(int count);

    // Hides or shows the six boxes (hidden while the scheme designer is open).
    void SetBoxesVisible(bool visible);

    const TStatusBitmaps& Bitmaps() const { return FBitmaps; }

private:
    void PaintBox(int box, class QPainter& p);

    TStatusBitmaps FBitmaps;
    QList<QRgb> FPalette;  // the game palette as it stood when the strip was made
    std::array<QWidget*, 6> FBoxes{};
    int FLevel = 1;
    int FSpareCrystals = 0;
    QImage FScoreImage;
    int FPrevScoreLength = 0;
};

// Chooses the game palette (the reward picture's while it is shown, else the crystal's),
// realizes it and repaints the whole window with all its children at once. Returns the palette
// chosen. On a true-colour display only the repaint shows.
QList<QRgb> RealizeGamePalette(QWidget& window, bool rewardShown, const QImage& rewardPicture, const QImage& crystal);

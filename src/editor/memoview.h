// How the editor shows itself: styles, font cell, painting, caret, gutter, scroll bars and wheel.
// TgwMemo owns one and hands it its paint, resize, focus, wheel and scroll-bar mouse events.
#pragma once

#include "editor/gutter.h"
#include "editor/intscroll.h"
#include "editor/memopaint.h"
#include "editor/stylelist.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QTimer>
#include <functional>

class QPainter;
class TgwMemo;
class TgwCustomMemo;

using TGetLineAttrsEvent = std::function<void(TgwMemo& sender, int lineNo, QString& attrs)>;
using TGutterDrawEvent = std::function<void(TgwMemo& sender, QPainter& canvas, int lineNo, const QRect& rct)>;
using TGutterClickEvent = std::function<void(TgwMemo& sender, int lineNo)>;

// Lines per wheel notch: the desktop's setting read once; outside 0..100 it is 3.
int WheelLinesPerNotch();
int NormalizeWheelLines(int lines);
// The wheel's accumulator, one for all editors: adds delta and gives the scroll steps it completes
// (each step is -1 for a notch away from the user, +1 toward him).
int WheelSteps(int delta);
void ResetWheelAccumulator();

class TgwMemoView : public IScrollBarHost {
public:
    explicit TgwMemoView(TgwMemo& owner);
    TgwMemoView(const TgwMemoView&) = delete;
    TgwMemoView& operator=(const TgwMemoView&) = delete;

    // ---- properties
    TStyleList& Styles() { return FStyles; }
    QColor BkColor() const { return FPainter.BkColor; }
    void SetBkColor(const QColor& c);
    QColor SelColor() const { return FPainter.SelColor; }
    void SetSelColor(const QColor& c);
    QColor SelBkColor() const { return FPainter.SelBkColor; }
    void SetSelBkColor(const QColor& c);
    QColor GutterColor() const { return FGutter.Color; }
    void SetGutterColor(const QColor& c);
    bool HiddenCaret() const { return FHiddenCaret; }
    void SetHiddenCaret(bool v);
    // The colour of the text in style 0 (a Qt font carries no colour of its own).
    QColor FontColor() const { return FFontColor; }
    void SetFontColor(const QColor& c);

    // The fixed-pitch test and the cell: raises EAbort (and changes nothing) for a proportional font.
    void SetFont(const QFont& f);
    const QFont& Font() const { return FPainter.Font(); }
    // Measures the current font when the cell size is still unknown.
    void MeasureIfNeeded();

    TgwGutter& Gutter() { return FGutter; }
    TgwIntScrollBar& VertBar() { return FVert; }
    TgwIntScrollBar& HorzBar() { return FHorz; }

    // ---- painting
    void Paint(QPainter& p, const QRect& clip);
    void PaintLine(QPainter& p, int line);

    // ---- scrolling
    void Scroll(TgwIntScrollBar& bar, int delta) override;
    void ScrollPage(TgwIntScrollBar& bar, int pages) override;
    void InvalidateRect(const QRect& r) override;
    void UpdateScrollBars();
    void UpdateLayout();
    void Wheel(int delta);

    // ---- mouse: the scroll bars first, then the gutter; true when taken
    bool BarsMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    bool BarsMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    bool BarsMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    bool GutterMouseDown(int x, int y);

    // ---- caret, drawn by the control and blinking
    void ShowCaret(bool show);
    bool CaretShown() const { return FCaretShown; }
    void FocusIn();
    void FocusOut();
    bool CaretCreated() const { return FCaretCreated; }
    QRect CaretRect() const { return FCaretRect; }
    bool CaretBlinkOn() const { return FBlinkOn; }
    // One tick of the blink timer (the timer calls it; tests may too).
    void Blink();
    const QTimer& BlinkTimer() const { return FBlinkTimer; }

private:
    TgwCustomMemo& Model();
    const TgwCustomMemo& Model() const;
    void RepaintGutter();
    void DrawCaret(QPainter& p, const QRect& text);

    TgwMemo& FOwner;
    TStyleList FStyles;
    TMemoPainter FPainter;
    TgwGutter FGutter;
    TgwIntScrollBar FVert;
    TgwIntScrollBar FHorz;
    QColor FFontColor = Qt::black;
    bool FHiddenCaret = false;
    bool FCaretCreated = false;
    bool FCaretShown = false;
    QRect FCaretRect;
    bool FBlinkOn = true;
    QTimer FBlinkTimer;
    bool FInPaint = false;
};

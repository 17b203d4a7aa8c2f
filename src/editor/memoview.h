// How the editor shows itself: styles, font cell, painting, caret, gutter, scroll bars and wheel.
// It reads the model, is told of its changes through IMemoView and draws on a widget's surface;
// TgwMemo owns one and hands it its paint, resize, focus, wheel and scroll-bar mouse events.
#pragma once

#include "editor/custommemo.h"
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
class QWidget;

// The events that painting and gutter clicks fire, answered by the control that shows the view.
class IMemoViewEvents {
public:
    virtual ~IMemoViewEvents() = default;
    virtual bool HasGetLineAttrs() const = 0;
    virtual void GetLineAttrs(int lineNo, QString& attrs) = 0;
    virtual bool HasGutterDraw() const = 0;
    virtual void GutterDraw(QPainter& canvas, int lineNo, const QRect& rct) = 0;
    virtual bool HasGutterPaint() const = 0;
    virtual void GutterPaint(QPainter& canvas, int first, int count, const QRect& rows) = 0;
    virtual bool HasGutterClick() const = 0;
    virtual void GutterClick(int lineNo) = 0;
};

// Lines per wheel notch: the desktop's setting read once; outside 0..100 it is 3.
int WheelLinesPerNotch();
int NormalizeWheelLines(int lines);
// The wheel's accumulator, one for all editors: adds delta and gives the scroll steps it completes
// (each step is -1 for a notch away from the user, +1 toward him).
int WheelSteps(int delta);
void ResetWheelAccumulator();

class TgwMemoView : public IScrollBarHost, public IMemoView {
public:
    // surface: the widget drawn on; events: who answers the drawing and click events.
    TgwMemoView(TgwCustomMemo& model, QWidget& surface, IMemoViewEvents& events);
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

    // ---- IMemoView: what the model tells of its changes
    void MeasureFont() override { MeasureIfNeeded(); }
    void RepaintLines(int first, int last) override;
    void RepaintText() override;
    void RepaintAll() override;
    // The rectangle of text lines first..last on the control (a last below first: to the end).
    QRect LinesRect(int first, int last) const;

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
    void UpdateScrollBars() override;
    void UpdateLayout();
    void Wheel(int delta);

    // ---- mouse: the scroll bars first, then the gutter; true when taken
    bool BarsMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    bool BarsMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    bool BarsMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    bool GutterMouseDown(int x, int y);

    // ---- caret, drawn by the control and blinking
    void ShowCaret(bool show) override;
    bool CaretShown() const override { return FCaretShown; }
    void FocusIn();
    void FocusOut();
    bool CaretCreated() const { return FCaretCreated; }
    QRect CaretRect() const { return FCaretRect; }
    bool CaretBlinkOn() const { return FBlinkOn; }
    // One tick of the blink timer (the timer calls it; tests may too).
    void Blink();
    const QTimer& BlinkTimer() const { return FBlinkTimer; }

private:
    TgwCustomMemo& Model() { return FModel; }
    const TgwCustomMemo& Model() const { return FModel; }
    void RepaintGutter();
    void DrawCaret(QPainter& p, const QRect& text);

    TgwCustomMemo& FModel;
    QWidget& FOwner;
    IMemoViewEvents& FEvents;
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

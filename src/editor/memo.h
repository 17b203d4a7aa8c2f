// TgwMemo: the designer's text editor control. It owns the editor model, shows it and turns the
// window's key, mouse and focus events into calls on it.
#pragma once

#include "editor/custommemo.h"
#include "editor/memoview.h"

#include <QFont>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class TgwMemo;
using TGetLineAttrsEvent = std::function<void(TgwMemo& sender, int lineNo, QString& attrs)>;
using TGutterDrawEvent = std::function<void(TgwMemo& sender, QPainter& canvas, int lineNo, const QRect& rct)>;
// Draws the gutter's part of count lines from first at once, one row of the line height a line
// from the top of rows; it paints all of rows, the gutter's colour below the last line included.
using TGutterPaintEvent =
    std::function<void(TgwMemo& sender, QPainter& canvas, int first, int count, const QRect& rows)>;
using TGutterClickEvent = std::function<void(TgwMemo& sender, int lineNo)>;

class TgwMemo : public QWidget, private IMemoViewEvents {
    Q_OBJECT
public:
    explicit TgwMemo(QWidget* parent = nullptr);
    ~TgwMemo() override;

    // The model: text, caret, selection, editing commands, undo and events.
    TgwCustomMemo& Memo() { return FMemo; }
    const TgwCustomMemo& Memo() const { return FMemo; }

    // Shortcuts to the model for the common properties.
    TgwMemoLines& Lines() { return FMemo.Lines(); }
    void SetLines(const QStringList& lines) { FMemo.SetLines(lines); }
    QString Selection() const { return FMemo.GetSelection(); }
    void SetSelection(const QString& text) { FMemo.SetSelection(text); }
    void Clear() { FMemo.Clear(); }
    void SelectAll() { FMemo.SelectAll(); }

    QFont Font() const { return FView.Font(); }
    void SetFont(const QFont& f);
    int GutterWidth() const { return FMemo.GutterWidth(); }
    void SetGutterWidth(int w);
    TScrollStyle ScrollBars() const { return FMemo.ScrollBars(); }
    void SetScrollBars(TScrollStyle s);

    // Scroll bars, gutter height, caret in view, repaint; after a resize and layout changes.
    void UpdateLayout();

    // How the editor shows itself: styles, colours, caret, gutter and scroll bars.
    TgwMemoView& View() { return FView; }
    TStyleList& Styles() { return FView.Styles(); }
    QColor BkColor() const { return FView.BkColor(); }
    void SetBkColor(const QColor& c) { FView.SetBkColor(c); }
    QColor SelColor() const { return FView.SelColor(); }
    void SetSelColor(const QColor& c) { FView.SetSelColor(c); }
    QColor SelBkColor() const { return FView.SelBkColor(); }
    void SetSelBkColor(const QColor& c) { FView.SetSelBkColor(c); }
    QColor GutterColor() const { return FView.GutterColor(); }
    void SetGutterColor(const QColor& c) { FView.SetGutterColor(c); }
    bool HiddenCaret() const { return FView.HiddenCaret(); }
    void SetHiddenCaret(bool v) { FView.SetHiddenCaret(v); }
    void Scroll(TgwIntScrollBar& bar, int delta) { FView.Scroll(bar, delta); }
    void ScrollPage(TgwIntScrollBar& bar, int pages) { FView.ScrollPage(bar, pages); }

    TGetLineAttrsEvent OnGetLineAttrs;
    TGutterDrawEvent OnGutterDraw;
    // When set, called in place of OnGutterDraw: the owner may keep what the rows show.
    TGutterPaintEvent OnGutterPaint;
    TGutterClickEvent OnGutterClick;

    QSize sizeHint() const override { return QSize(100, 40); }

protected:
    // Draws the whole control; the one place painting happens.
    virtual void Paint(QPainter& p, const QRect& clip);

    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent* e) override;

    // Where the system has a selection of its own (X11's primary selection), a new non-empty
    // selection of the editor becomes it, once the key or mouse event that made it is done.
    void PublishSelection();

    // The scroll bars may claim mouse events first; true when taken.
    virtual bool ScrollBarsMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual bool ScrollBarsMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    virtual bool ScrollBarsMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    TgwCustomMemo FMemo;
    TgwMemoView FView{FMemo, *this, *this};
    QFont FFont;
    // The ends of the selection published last; none while the selection is empty.
    std::optional<std::array<int, 4>> FPublished;

private:
    // IMemoViewEvents: the view's drawing and click events, fired as this control's own.
    bool HasGetLineAttrs() const override { return bool(OnGetLineAttrs); }
    void GetLineAttrs(int lineNo, QString& attrs) override { OnGetLineAttrs(*this, lineNo, attrs); }
    bool HasGutterDraw() const override { return bool(OnGutterDraw); }
    void GutterDraw(QPainter& canvas, int lineNo, const QRect& rct) override
    {
        OnGutterDraw(*this, canvas, lineNo, rct);
    }
    bool HasGutterPaint() const override { return bool(OnGutterPaint); }
    void GutterPaint(QPainter& canvas, int first, int count, const QRect& rows) override
    {
        OnGutterPaint(*this, canvas, first, count, rows);
    }
    bool HasGutterClick() const override { return bool(OnGutterClick); }
    void GutterClick(int lineNo) override { OnGutterClick(*this, lineNo); }
};

// The editor model's caret and selection: placing and moving the caret, and the selection's ends.
#include "editor/custommemo.h"
#include "editor/memotext.h"

#include <algorithm>

using namespace memotext;

// ---------------------------------------------------------------- caret

void TgwCustomMemo::SetCaretX(int c)
{
    TCaretHider hide(*this);
    if (c < 0) {
        if (FCaretY > 0) {
            SetCaretY(FCaretY - 1);
            c = int(Line(FCaretY).size());
        } else {
            c = 0;
        }
    }
    // Moving onto the middle of a character outside the basic plane goes on past it.
    if (InsidePair(Line(FCaretY), c))
        c += c > FCaretX ? 1 : -1;
    PadLine(FCaretY, c);
    FCaretX = c;
    EnsureCaretVisible();
    if (View)
        View->UpdateScrollBars();
    StatusChanged();
}

void TgwCustomMemo::SetCaretY(int l)
{
    TCaretHider hide(*this);
    l = std::clamp(l, 0, LineCount() - 1);
    if (l != FCaretY && !FCaretLineGone && FCaretY < LineCount())
        TrimLine(FCaretY);
    FCaretLineGone = false;
    FCaretY = l;
    SetCaretX(FCaretX);
    EnsureCaretVisible();
    if (View)
        View->UpdateScrollBars();
    StatusChanged();
}

void TgwCustomMemo::MoveCaretTo(int x, int y, bool trimOld)
{
    TCaretHider hide(*this);
    y = std::clamp(y, 0, LineCount() - 1);
    x = std::max(0, x);
    if (trimOld && y != FCaretY && !FCaretLineGone && FCaretY < LineCount())
        TrimLine(FCaretY);
    FCaretLineGone = false;
    FCaretY = y;
    if (InsidePair(Line(y), x))
        --x;
    PadLine(y, x);
    FCaretX = x;
    EnsureCaretVisible();
    if (View)
        View->UpdateScrollBars();
    StatusChanged();
}

void TgwCustomMemo::PlaceCaret(int x, int y)
{
    MoveCaretTo(x, y, true);
}

void TgwCustomMemo::EnsureCaretVisible()
{
    // Without a cell size there is no view to keep the caret in; the strict mode may call back once.
    if (FEnsureDepth > 1 || !MeasureIfNeeded())
        return;
    ++FEnsureDepth;
    bool changed = false;
    const int pageCols = std::max(1, PageCols());
    const int pageRows = std::max(1, PageRows());
    if (FCaretX < FLeftCol) {
        FLeftCol = std::max(0, FCaretX - 2);
        changed = true;
    }
    if (FCaretX > FLeftCol + pageCols - 1) {
        if (!HasHorzBar() && FScrollMode == smStrict) {
            SetCaretX(FLeftCol + pageCols - 1);
        } else {
            FLeftCol += FCaretX - (FLeftCol + pageCols - 1) + 2;
            changed = true;
        }
    }
    if (FCaretY < FTopLine) {
        FTopLine = std::max(0, FCaretY);
        changed = true;
    }
    if (FCaretY > FTopLine + pageRows - 1) {
        if (!HasVertBar() && FScrollMode == smStrict) {
            SetCaretY(FTopLine + pageRows - 1);
        } else {
            FTopLine += FCaretY - (FTopLine + pageRows - 1);
            changed = true;
        }
    }
    --FEnsureDepth;
    if (changed)
        RepaintAll();
}

// ---------------------------------------------------------------- selection

void TgwCustomMemo::OrderedSelection(int& x1, int& y1, int& x2, int& y2) const
{
    x1 = FSelStartX;
    y1 = FSelStartY;
    x2 = FSelEndX;
    y2 = FSelEndY;
    if (y1 > y2 || (y1 == y2 && x1 > x2)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int last = LineCount() - 1;
    y1 = std::clamp(y1, 0, last);
    y2 = std::clamp(y2, 0, last);
    x1 = std::max(0, x1);
    x2 = std::max(0, x2);
    if (y1 == y2 && x2 < x1)
        x2 = x1;
}

void TgwCustomMemo::SetSelBounds(int startX, int startY, int endX, int endY)
{
    const int last = LineCount() - 1;
    const int oldTop = std::min(FSelStartY, FSelEndY), oldBottom = std::max(FSelStartY, FSelEndY);
    FSelStartX = std::max(0, startX);
    FSelStartY = std::clamp(startY, 0, last);
    FSelEndX = std::max(0, endX);
    FSelEndY = std::clamp(endY, 0, last);
    Repaint(oldTop, oldBottom);
    Repaint(std::min(FSelStartY, FSelEndY), std::max(FSelStartY, FSelEndY));
}

void TgwCustomMemo::CollapseSelection()
{
    const bool wasSelected = !SelectionEmpty();
    const int top = std::min(FSelStartY, FSelEndY), bottom = std::max(FSelStartY, FSelEndY);
    FSelStartX = FSelEndX = FSelCaretX = FCaretX;
    FSelStartY = FSelEndY = FSelCaretY = FCaretY;
    if (wasSelected) {
        SelectionChanged();
        Repaint(top, bottom);
    }
    if (OnMoveCursor)
        OnMoveCursor(*this);
}

void TgwCustomMemo::ExtendSelection()
{
    const int top = std::min(FSelCaretY, FCaretY), bottom = std::max(FSelCaretY, FCaretY);
    FSelEndX = FSelCaretX = FCaretX;
    FSelEndY = FSelCaretY = FCaretY;
    SelectionChanged();
    Repaint(top, bottom);
    if (OnMoveCursor)
        OnMoveCursor(*this);
}

void TgwCustomMemo::MoveCaret(int dx, int dy, Qt::KeyboardModifiers shift)
{
    TCaretHider hide(*this);
    const bool extend = ShiftExtends(shift);
    if (shift & Qt::ControlModifier) {
        if (dx > 0)
            WordRight();
        else if (dx < 0)
            WordLeft();
    } else {
        if (dy != 0)
            SetCaretY(FCaretY + dy);
        SetCaretX(FCaretX + dx);
    }
    if (extend)
        ExtendSelection();
    else
        CollapseSelection();
}

void TgwCustomMemo::WordLeft()
{
    SetCaretX(FCaretX - 1);
    const QString s = TrimBlanksRight(Line(FCaretY));
    while (FCaretX > 0 && IsDelimiter(CharAt(s, FCaretX - 1)) == IsDelimiter(CharAt(s, FCaretX)))
        SetCaretX(FCaretX - 1);
}

void TgwCustomMemo::WordRight()
{
    const QString s = TrimBlanksRight(Line(FCaretY));
    const int n = int(s.size());
    SetCaretX(FCaretX + 1);
    while (FCaretX < n && IsDelimiter(CharAt(s, FCaretX - 1)) == IsDelimiter(CharAt(s, FCaretX)))
        SetCaretX(FCaretX + 1);
    if (FCaretX > n && FCaretY < LineCount() - 1)
        PlaceCaret(0, FCaretY + 1);
}

void TgwCustomMemo::PageMove(int direction, Qt::KeyboardModifiers shift)
{
    if (!MeasureIfNeeded())
        return;
    TCaretHider hide(*this);
    const bool extend = ShiftExtends(shift);
    // At least one line, so that a view lower than two rows still pages.
    const int page = std::max(1, TextRect().height() / FLineHeight - 1);
    SetCaretY(FCaretY + direction * page);
    if (shift & Qt::ControlModifier) {
        if (direction < 0)
            PlaceCaret(0, 0);
        else
            PlaceCaret(int(Line(LineCount() - 1).size()), LineCount() - 1);
    }
    if (extend)
        ExtendSelection();
    else
        CollapseSelection();
}

void TgwCustomMemo::CaretHome(Qt::KeyboardModifiers shift)
{
    TCaretHider hide(*this);
    const bool extend = ShiftExtends(shift);
    SetCaretX(0);
    if (FLeftCol != 0) {
        FLeftCol = 0;
        RepaintAll();
    }
    if (extend)
        ExtendSelection();
    else
        CollapseSelection();
}

void TgwCustomMemo::CaretEnd(Qt::KeyboardModifiers shift)
{
    TCaretHider hide(*this);
    const bool extend = ShiftExtends(shift);
    QString s = Line(FCaretY);
    if (!extend)
        s = TrimBlanksRight(s);
    s = s.left(FCaretX) + TrimBlanksRight(s.mid(FCaretX));
    if (s != Line(FCaretY)) {
        FBuffer.RawPut(FCaretY, s);
        FBuffer.InvalidateAttrs(FCaretY, FCaretY);
        Repaint(FCaretY, FCaretY);
    }
    SetCaretX(int(s.size()));
    if (extend)
        ExtendSelection();
    else
        CollapseSelection();
}

void TgwCustomMemo::SelectAll()
{
    const int last = LineCount() - 1;
    FSelStartX = 0;
    FSelStartY = 0;
    FSelEndX = int(Line(last).size());
    FSelEndY = last;
    if (View)
        View->RepaintText();
}

QString TgwCustomMemo::GetSelection() const
{
    if (SelectionEmpty())
        return QString();
    int x1, y1, x2, y2;
    OrderedSelection(x1, y1, x2, y2);
    if (y1 == y2)
        return Line(y1).mid(x1, x2 - x1);
    QString out = Line(y1).mid(x1);
    for (int y = y1 + 1; y < y2; ++y) {
        out += kCrLf;
        out += Line(y);
    }
    out += kCrLf;
    out += Line(y2).left(x2);
    return out;
}

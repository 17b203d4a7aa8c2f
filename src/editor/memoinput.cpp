// The editor model's keys and mouse: what each key and press does to the text and caret.
#include "editor/custommemo.h"
#include "editor/memotext.h"

#include <utility>

using namespace memotext;

// ---------------------------------------------------------------- keyboard

bool TgwCustomMemo::KeyDown(int key, Qt::KeyboardModifiers shift)
{
    TCaretHider hide(*this);
    const bool ctrl = shift & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Left: MoveCaret(-1, 0, shift); break;
    case Qt::Key_Right: MoveCaret(1, 0, shift); break;
    case Qt::Key_Up: MoveCaret(0, -1, shift); break;
    case Qt::Key_Down: MoveCaret(0, 1, shift); break;
    case Qt::Key_PageUp: PageMove(-1, shift); break;
    case Qt::Key_PageDown: PageMove(1, shift); break;
    case Qt::Key_Home: CaretHome(shift); break;
    case Qt::Key_End: CaretEnd(shift); break;
    case Qt::Key_Insert:
        if ((shift & Qt::ShiftModifier) && !FReadOnly)
            PasteFromClipboard();
        if (ctrl)
            CopyToClipboard();
        break;
    case Qt::Key_Delete:
        if (FReadOnly)
            break;
        if (shift & Qt::ShiftModifier)
            CutToClipboard();
        else if (FDelErase && !SelectionEmpty())
            DeleteSelection(true);
        else
            DeleteChar(-1, 0);
        break;
    case Qt::Key_Z:
        if (!ctrl)
            return false;
        if (!FReadOnly) {
            if (shift & Qt::ShiftModifier)
                Redo();
            else
                Undo();
        }
        break;
    default: return false;
    }
    return true;
}

void TgwCustomMemo::KeyPress(char16_t ch)
{
    // A character outside the basic plane comes as its two halves and goes in as one.
    const char16_t high = std::exchange(FPendingHigh, 0);
    if (QChar::isHighSurrogate(ch)) {
        FPendingHigh = ch;
        return;
    }
    if (QChar::isLowSurrogate(ch) && !high)
        return;
    if (FReadOnly)
        return;
    TCaretHider hide(*this);
    switch (ch) {
    case 3: CopyToClipboard(); return;
    case 8: Backspace(); return;
    case 13: NewLine(); return;
    case 22: PasteFromClipboard(); return;
    case 24: CutToClipboard(); return;
    case 25: DeleteLine(FCaretY); return;
    case 127: DeleteWordLeft(); return;
    default: break;
    }
    if (ch != 9 && ch < 32)
        return;
    if (FDelErase && !SelectionEmpty())
        DeleteSelection(true);
    InsertChar(high ? QString(QChar(high)) + QChar(ch) : QString(QChar(ch)));
}

// ---------------------------------------------------------------- mouse

bool TgwCustomMemo::TakeSkipNextMouseDown()
{
    const bool skip = FSkipNextMouseDown;
    FSkipNextMouseDown = false;
    return skip;
}

void TgwCustomMemo::MouseDownText(int x, int y, Qt::KeyboardModifiers shift)
{
    if (!TextRect().contains(x, y))
        return;
    TCaretHider hide(*this);
    const QPoint c = CellAt(x, y);
    MoveCaretTo(FLeftCol + c.x(), FTopLine + c.y(), true);
    if (OnMoveCursor)
        OnMoveCursor(*this);
    if (shift & Qt::ShiftModifier)
        ExtendSelection();
    else
        CollapseSelection();
    FMouseSelecting = true;
}

void TgwCustomMemo::MouseMoveText(int x, int y, bool leftHeld)
{
    if (!leftHeld || !FMouseSelecting || !TextRect().contains(x, y))
        return;
    TCaretHider hide(*this);
    const QPoint c = CellAt(x, y);
    MoveCaretTo(FLeftCol + c.x(), FTopLine + c.y(), true);
    ExtendSelection();
}

void TgwCustomMemo::MouseUpText(Qt::MouseButton, int x, int y)
{
    FMouseSelecting = false;
    FLastMouseUpX = x;
    FLastMouseUpY = y;
}

void TgwCustomMemo::DblClick()
{
    if (!TextRect().contains(FLastMouseUpX, FLastMouseUpY))
        return;
    TCaretHider hide(*this);
    const QPoint c = CellAt(FLastMouseUpX, FLastMouseUpY);
    const int cx = FLeftCol + c.x(), cy = FTopLine + c.y();
    MoveCaretTo(cx, cy, true);
    if (FCaretX != cx || FCaretY != cy)
        return;
    const QString& s = Line(cy);
    if (cx >= s.size() || IsBlank(s.at(cx)))
        return;
    int start = cx;
    while (start >= 0 && !IsDblClickDelimiter(s.at(start)))
        --start;
    ++start;
    int end = cx;
    while (end < s.size() && !IsDblClickDelimiter(s.at(end)))
        ++end;
    if (end <= start)
        return;
    FSelStartX = start;
    FSelStartY = cy;
    FSelEndX = end;
    FSelEndY = cy;
    FSkipNextMouseDown = true;
    Repaint(cy, cy);
    SelectionChanged();
}

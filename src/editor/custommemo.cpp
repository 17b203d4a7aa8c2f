// The editor model: its life, the cell geometry, line styles and the change notifications.
#include "editor/custommemo.h"
#include "editor/memotext.h"

#include <algorithm>

using namespace memotext;

// ---------------------------------------------------------------- life

TgwCustomMemo::TgwCustomMemo() : FUndoList(std::make_unique<TgwUndoList>())
{
    FUndoList->OnChange = [this](TgwUndoList&, bool canUndo, bool canRedo) {
        if (OnUndoChange)
            OnUndoChange(*this, canUndo, canRedo);
    };
}

TgwCustomMemo::~TgwCustomMemo()
{
    FUndoList->OnChange = nullptr;
}

TgwCustomMemo::TCaretHider::TCaretHider(TgwCustomMemo& m) : FMemo(m), FWasShown(m.View && m.View->CaretShown())
{
    if (FWasShown)
        m.View->ShowCaret(false);
}

TgwCustomMemo::TCaretHider::~TCaretHider()
{
    if (FWasShown && FMemo.View)
        FMemo.View->ShowCaret(true);
}

// ---------------------------------------------------------------- helpers

bool TgwCustomMemo::MeasureIfNeeded()
{
    if ((FCharWidth <= 0 || FLineHeight <= 0) && View)
        View->MeasureFont();
    return FCharWidth > 0 && FLineHeight > 0;
}

void TgwCustomMemo::SetCellSize(int charWidth, int lineHeight)
{
    FCharWidth = std::max(0, charWidth);
    FLineHeight = std::max(0, lineHeight);
}

void TgwCustomMemo::Repaint(int first, int last)
{
    if (View)
        View->RepaintLines(first, last);
}

void TgwCustomMemo::RepaintAll()
{
    if (View)
        View->RepaintAll();
}

void TgwCustomMemo::PadLine(int y, int x)
{
    const QString& s = Line(y);
    if (s.size() >= x)
        return;
    FBuffer.RawPut(y, s + QString(x - s.size(), QLatin1Char(' ')));
    FBuffer.InvalidateAttrs(y, y);
    Repaint(y, y);
}

void TgwCustomMemo::TrimLine(int y)
{
    const QString& s = Line(y);
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).unicode() <= 32)
        --n;
    if (n == s.size())
        return;
    FBuffer.RawPut(y, s.left(n));
    FBuffer.InvalidateAttrs(y, y);
    Repaint(y, y);
}

void TgwCustomMemo::AdjustCaretForRemoval(int first, int count)
{
    if (count <= 0)
        return;
    if (FCaretY >= first + count) {
        FCaretY -= count;
    } else if (FCaretY >= first) {
        FCaretY = first;
        FCaretLineGone = true;
    }
    if (FCaretY > LineCount() - 1) {
        FCaretY = LineCount() - 1;
        FCaretLineGone = true;
    }
}

bool TgwCustomMemo::ShiftExtends(Qt::KeyboardModifiers shift) const
{
    return (shift & Qt::ShiftModifier) && FCaretX == FSelCaretX && FCaretY == FSelCaretY;
}

void TgwCustomMemo::Record(std::unique_ptr<TUndo> r)
{
    FUndoList->Add(std::move(r));
}

bool TgwCustomMemo::IsDelimiter(QChar c)
{
    static const QString delims = QStringLiteral(" .,;:/?!@#$%^&*(){}[]<>-+=|\\");
    return delims.contains(c);
}

QChar TgwCustomMemo::CharAt(const QString& s, int i) const
{
    return i >= 0 && i < s.size() ? s.at(i) : QChar(0);
}

// ---------------------------------------------------------------- geometry

QRect TgwCustomMemo::TextRect() const
{
    const int left = (FGutterWidth >= 3 ? FGutterWidth + 2 : 2) + FMargin;
    const int top = 2;
    const int right = FClientWidth - 2 - (HasVertBar() ? FScrollBarSize : 0);
    const int bottom = FClientHeight - 2 - (HasHorzBar() ? FScrollBarSize : 0);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect TgwCustomMemo::CellRect(int col, int row) const
{
    const QRect t = TextRect();
    return QRect(t.left() + col * FCharWidth, t.top() + row * FLineHeight, FCharWidth, FLineHeight);
}

QPoint TgwCustomMemo::CellAt(int x, int y)
{
    if (!MeasureIfNeeded())
        return QPoint(0, 0);
    const QRect t = TextRect();
    return QPoint((x - t.left()) / FCharWidth, (y - t.top()) / FLineHeight);
}

int TgwCustomMemo::PageCols()
{
    const QRect t = TextRect();
    return std::max(0, CellAt(t.left() + t.width() - 1, t.top() + t.height() - 1).x());
}

int TgwCustomMemo::PageRows()
{
    const QRect t = TextRect();
    return std::max(0, CellAt(t.left() + t.width() - 1, t.top() + t.height() - 1).y());
}

void TgwCustomMemo::SetLineStyle(int line, int style)
{
    FBuffer.SetLineStyle(line, style);
    MeasureIfNeeded();
    if (line >= FTopLine && line <= LastLine() + 1)
        LineAttrsChanged(line);
}

void TgwCustomMemo::SetLineAttrs(int line, const QString& attrs)
{
    FBuffer.SetLineAttrs(line, attrs);
    MeasureIfNeeded();
    if (line >= FTopLine && line <= LastLine() + 1)
        LineAttrsChanged(line);
}

void TgwCustomMemo::LinesChanged(int first, int last)
{
    if (last < first)
        last = LineCount() - 1;
    const TLinesChange change = FPendingChange.value_or(TLinesChange{first, last, 0});
    FPendingChange.reset();
    FBuffer.InvalidateAttrs(first, last);
    Repaint(first, last);
    if (OnLinesChange)
        OnLinesChange(*this, change);
    if (OnChange)
        OnChange(*this);
}

void TgwCustomMemo::LineAttrsChanged(int line)
{
    FBuffer.InvalidateAttrs(line, line);
    Repaint(line, line);
    if (OnAttrChange)
        OnAttrChange(*this);
}

void TgwCustomMemo::SelectionChanged()
{
    if (OnSelectionChange)
        OnSelectionChange(*this);
}

void TgwCustomMemo::StatusChanged()
{
    if (OnStatusChange)
        OnStatusChange(*this);
}

// ---------------------------------------------------------------- undo

void TgwCustomMemo::SetUndoLimit(int n)
{
    if (n == FUndoLimit)
        return;
    FUndoLimit = std::clamp(n, 1, 100);
    FUndoList->SetLimit(FUndoLimit);
}

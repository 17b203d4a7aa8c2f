#include "editor/custommemo.h"

#include "platform/codec.h"
#include "platform/errors.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool IsBlank(QChar c) { return c == QLatin1Char(' '); }

QString TrimBlanksRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && IsBlank(s.at(n - 1)))
        --n;
    return s.left(n);
}

QString TrimBlanksLeft(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && IsBlank(s.at(i)))
        ++i;
    return s.mid(i);
}

// The editor's lines hold what Windows-1251 can; anything else arrives as '?'.
QString Through1251(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return platform::FromCp1251(platform::ToCp1251(s));
    return s;
}

QClipboard* Clipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// Non-word characters of the double-click word selection.
bool IsDblClickDelimiter(QChar ch)
{
    const ushort c = ch.unicode();
    return (c >= 32 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 94) || (c >= 123 && c <= 125);
}

}  // namespace

// ---------------------------------------------------------------- life

TgwCustomMemo::TgwCustomMemo()
    : FUndoList(std::make_unique<TgwUndoList>())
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

TgwCustomMemo::TCaretHider::TCaretHider(TgwCustomMemo& m)
    : FMemo(m), FWasShown(m.View && m.View->CaretShown())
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

// ---------------------------------------------------------------- editing

void TgwCustomMemo::InsertChar(QChar ch)
{
    TCaretHider hide(*this);
    const int x0 = FCaretX, y0 = FCaretY;
    int c = FCaretX + 1;
    QString text;
    if (ch == QLatin1Char('\t')) {
        while (c % FTabSize != 0)
            ++c;
        text = QString(c - FCaretX, QLatin1Char(' '));
    } else {
        text = ch;
    }
    PadLine(y0, x0);
    const QString oldLine = Line(y0);
    FBuffer.RawPut(y0, QString(oldLine).insert(x0, text));
    SetCaretX(c);
    CollapseSelection();
    LinesChanged(y0, y0);
    Record(std::make_unique<TInsertCharUndo>(x0, y0, FCaretX, FCaretY, text, oldLine));
}

void TgwCustomMemo::NewLine()
{
    NewLineImpl(FAutoIndent);
}

int TgwCustomMemo::NewLineImpl(bool autoIndent)
{
    TCaretHider hide(*this);
    const int x0 = FCaretX, y0 = FCaretY;
    PadLine(y0, x0);
    const QString oldLine = Line(y0);
    int indent = 0;
    if (autoIndent) {
        const int lim = std::min(x0, int(oldLine.size()));
        while (indent < lim && IsBlank(oldLine.at(indent)))
            ++indent;
    }
    QString rest = TrimBlanksRight(oldLine.mid(x0));
    if (autoIndent)
        rest = TrimBlanksLeft(rest);
    FBuffer.RawPut(y0, oldLine.left(x0));
    FBuffer.RawInsert(y0 + 1, QString(indent, QLatin1Char(' ')) + rest);
    FLeftCol = 0;
    PlaceCaret(indent, y0 + 1);
    CollapseSelection();
    auto r = std::make_unique<TInsertCharUndo>(x0, y0, FCaretX, FCaretY,
                                               QLatin1Char('\r') + QString(indent, QLatin1Char(' ')), oldLine);
    r->Breaks.push_back({autoIndent, indent});
    Record(std::move(r));
    RepaintAll();
    LinesChanged(y0, -1);
    return indent;
}

void TgwCustomMemo::DeleteChar(int x, int y)
{
    if (FReadOnly)
        return;
    TCaretHider hide(*this);
    const bool byBackspace = x >= 0;
    if (!byBackspace) {
        x = FCaretX;
        y = FCaretY;
    }
    CollapseSelection();
    const int cy = FCaretY;
    PadLine(cy, FCaretX);
    const QString before = Line(cy);
    QString after = before.mid(FCaretX);
    if (!byBackspace)
        after = TrimBlanksRight(after);
    QString line = before.left(FCaretX) + after;
    if (FCaretX < line.size()) {
        const QChar removed = line.at(FCaretX);
        line.remove(FCaretX, 1);
        FBuffer.RawPut(cy, line);
        LinesChanged(cy, cy);
        Record(std::make_unique<TDeleteCharUndo>(x, y, FCaretX, FCaretY, QString(removed), byBackspace, false));
    } else if (cy < LineCount() - 1) {
        line += Line(cy + 1);
        FBuffer.RawPut(cy, line);
        FBuffer.RawRemove(cy + 1, 1);
        LinesChanged(cy, -1);
        Record(std::make_unique<TDeleteCharUndo>(x, y, FCaretX, FCaretY, QStringLiteral("\r"), byBackspace, true));
        RepaintAll();
    } else if (line != before) {
        // Only trailing blanks went: not a change of the text.
        FBuffer.RawPut(cy, line);
        FBuffer.InvalidateAttrs(cy, cy);
        Repaint(cy, cy);
    }
    CollapseSelection();
}

void TgwCustomMemo::Backspace()
{
    TCaretHider hide(*this);
    const int x = FCaretX, y = FCaretY;
    MoveCaret(-1, 0, Qt::NoModifier);
    if (FCaretX != x || FCaretY != y)
        DeleteChar(x, y);
}

void TgwCustomMemo::DeleteWordLeft()
{
    TCaretHider hide(*this);
    CollapseSelection();
    MoveCaret(-1, 0, Qt::ShiftModifier | Qt::ControlModifier);
    DeleteSelection(true);
}

void TgwCustomMemo::DeleteLine(int line, const TDeleteLineOptions& options)
{
    if (line < 0 || line >= LineCount())
        return;
    TCaretHider hide(*this);
    const QPoint before = options.RecordedCaret.value_or(QPoint(FCaretX, FCaretY));
    const QString text = Line(line);
    const bool onlyLine = LineCount() == 1;
    if (onlyLine) {
        FBuffer.RawPut(0, QString());
    } else {
        FBuffer.RawRemove(line, 1);
        AdjustCaretForRemoval(line, 1);
    }
    const int target = line < LineCount() ? line : line - 1;
    LinesChanged(target, -1);
    if (View)
        View->RepaintText();
    if (options.CaretTo)
        MoveCaretTo(options.CaretTo->x(), options.CaretTo->y(), true);
    else
        MoveCaretTo(std::min(FCaretX, int(Line(target).size())), target, true);
    CollapseSelection();
    if (options.Record)
        Record(std::make_unique<TDeleteLineUndo>(line, text, before.x(), before.y(), FCaretX, FCaretY, onlyLine));
}

void TgwCustomMemo::DeleteSelection(bool repaint)
{
    if (SelectionEmpty())
        return;
    TCaretHider hide(*this);
    const int x0 = FCaretX, y0 = FCaretY;
    int x1, y1, x2, y2;
    OrderedSelection(x1, y1, x2, y2);
    const QString removed = GetSelection();
    QString head = Line(y1).left(x1);
    if (y2 > y1 && head.size() < x1)
        head.append(QString(x1 - head.size(), QLatin1Char(' ')));
    FBuffer.RawPut(y1, head + Line(y2).mid(x2));
    FBuffer.RawRemove(y1 + 1, y2 - y1);
    AdjustCaretForRemoval(y1 + 1, y2 - y1);
    MoveCaretTo(x1, y1, true);
    CollapseSelection();
    LinesChanged(y1, -1);
    SelectionChanged();
    if (repaint)
        RepaintAll();
    Record(std::make_unique<TDeleteBufUndo>(x0, y0, FCaretX, FCaretY, removed, x1, y1, x2, y2));
}

void TgwCustomMemo::InsertPieces(const QStringList& pieces, const QString& recordText)
{
    const int x1 = FCaretX, y1 = FCaretY;
    PadLine(y1, x1);
    const QString line = Line(y1);
    const QString head = line.left(x1), rest = line.mid(x1);
    int cx, cy;
    if (pieces.size() <= 1) {
        const QString& p = pieces.isEmpty() ? QString() : pieces.first();
        FBuffer.RawPut(y1, head + p + rest);
        cx = x1 + int(p.size());
        cy = y1;
    } else {
        FBuffer.RawPut(y1, head + pieces.first());
        QStringList add = pieces.mid(1);
        cx = int(add.last().size());
        add.last() += rest;
        FBuffer.RawInsert(y1 + 1, add);
        cy = y1 + int(add.size());
    }
    // The pasted text is kept as given: the first line is not trimmed when the caret leaves it.
    MoveCaretTo(cx, cy, false);
    CollapseSelection();
    LinesChanged(y1, -1);
    Record(std::make_unique<TPasteUndo>(x1, y1, FCaretX, FCaretY, recordText));
    RepaintAll();
}

void TgwCustomMemo::SetSelection(const QString& text)
{
    TCaretHider hide(*this);
    DeleteSelection(false);
    InsertPieces(text.split(kCrLf), text);
}

void TgwCustomMemo::InsertRaw(int x, int y, const QStringList& pieces)
{
    TCaretHider hide(*this);
    MoveCaretTo(x, y, true);
    CollapseSelection();
    InsertPieces(pieces, pieces.join(kCrLf));
}

void TgwCustomMemo::DeleteRange(int x1, int y1, int x2, int y2)
{
    TCaretHider hide(*this);
    SetSelBounds(x1, y1, x2, y2);
    if (SelectionEmpty()) {
        MoveCaretTo(x1, y1, true);
        CollapseSelection();
        return;
    }
    DeleteSelection(true);
}

void TgwCustomMemo::RestoreLine(int y1, int y2, const QString& s, int x)
{
    TCaretHider hide(*this);
    y1 = std::clamp(y1, 0, LineCount() - 1);
    y2 = std::clamp(y2, y1, LineCount() - 1);
    FBuffer.RawPut(y1, s);
    FBuffer.RawRemove(y1 + 1, y2 - y1);
    AdjustCaretForRemoval(y1 + 1, y2 - y1);
    MoveCaretTo(x, y1, true);
    CollapseSelection();
    LinesChanged(y1, -1);
    RepaintAll();
}

void TgwCustomMemo::CopyToClipboard()
{
    if (QClipboard* cb = Clipboard())
        cb->setText(Through1251(GetSelection()));
}

void TgwCustomMemo::CutToClipboard()
{
    CopyToClipboard();
    DeleteSelection(true);
}

void TgwCustomMemo::PasteFromClipboard()
{
    QClipboard* cb = Clipboard();
    if (!cb)
        return;
    const QMimeData* data = cb->mimeData();
    if (!data || !data->hasText())
        return;
    QString text = cb->text();
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), kCrLf);
    SetSelection(Through1251(text));
}

int TgwCustomMemo::AppendText(const QString& s)
{
    TCaretHider hide(*this);
    if (LineCount() == 0)
        FBuffer.RawInsert(0, QString());
    const int last = LineCount() - 1;
    if (LineCount() == 1 && Line(0).isEmpty()) {
        MoveCaretTo(0, 0, true);
        CollapseSelection();
        SetSelection(s);
    } else {
        // One record for the new line and its text, so that undo leaves no empty line behind.
        MoveCaretTo(int(Line(last).size()), last, true);
        CollapseSelection();
        SetSelection(kCrLf + s);
    }
    return LineCount() - 1;
}

void TgwCustomMemo::InsertLineText(int i, const QString& s)
{
    if (i >= LineCount()) {
        AppendText(s);
        return;
    }
    TCaretHider hide(*this);
    MoveCaretTo(0, std::max(0, i), true);
    CollapseSelection();
    const bool single = LineCount() == 1 && Line(0).isEmpty();
    SetSelection(single ? s : s + kCrLf);
}

void TgwCustomMemo::Clear()
{
    TCaretHider hide(*this);
    FBuffer.RawClear();
    FBuffer.RawInsert(0, QString());
    FCaretX = FCaretY = 0;
    FCaretLineGone = false;
    FLeftCol = FTopLine = 0;
    FSelStartX = FSelStartY = FSelEndX = FSelEndY = 0;
    LinesChanged(0, -1);
    CollapseSelection();
    ClearUndo();
    if (View)
        View->UpdateScrollBars();
    StatusChanged();
    RepaintAll();
}

void TgwCustomMemo::LoadFromFile(const QString& fileName)
{
    Clear();
    QString text, error;
    if (!platform::ReadTextFile(fileName, text, &error))
        throw EVentilonError(error);
    FBuffer.BeginUpdate();
    FBuffer.RawClear();
    FBuffer.RawInsert(0, platform::SplitLines(text));
    if (LineCount() == 0)
        FBuffer.RawInsert(0, QString());
    FBuffer.EndUpdate();
    // The loaded text is where undo starts.
    LinesChanged(0, -1);
    ClearUndo();
    if (View)
        View->UpdateScrollBars();
    RepaintAll();
}

void TgwCustomMemo::SetLines(const QStringList& lines)
{
    TCaretHider hide(*this);
    FBuffer.RawAssign(lines);
    // The caret stays on its line and column as far as the new text has them.
    FCaretLineGone = true;
    const int y = std::min(FCaretY, LineCount() - 1);
    MoveCaretTo(std::min(FCaretX, int(Line(y).size())), y, false);
    CollapseSelection();
    ClearUndo();
    LinesChanged(0, -1);
    SelectionChanged();
    RepaintAll();
}

void TgwCustomMemo::ReplaceLine(int i, const QString& s)
{
    TCaretHider hide(*this);
    const int cx = FCaretX, cy = FCaretY;
    DeleteRange(0, i, int(Line(i).size()), i);
    InsertRaw(0, i, QStringList{s});
    PlaceCaret(cx, cy);
    CollapseSelection();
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
    FBuffer.InvalidateAttrs(first, last);
    Repaint(first, last);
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
    default:
        return false;
    }
    return true;
}

void TgwCustomMemo::KeyPress(char16_t ch)
{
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
    InsertChar(Through1251(QString(QChar(ch))).at(0));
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

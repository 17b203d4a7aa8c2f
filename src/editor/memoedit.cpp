// The editor model's editing commands, the exact edits that undo uses, the clipboard, and the
// editor's Lines that route the buffer's list operations through them.
#include "editor/custommemo.h"
#include "editor/memotext.h"
#include "platform/codec.h"
#include "platform/errors.h"

#include <QMimeData>
#include <algorithm>

using namespace memotext;

// ---------------------------------------------------------------- editing

void TgwCustomMemo::InsertChar(const QString& ch)
{
    TCaretHider hide(*this);
    const int x0 = FCaretX, y0 = FCaretY;
    int c = FCaretX + int(ch.size());
    QString text;
    if (ch == QLatin1String("\t")) {
        c = FCaretX + 1;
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
    NoteChange(y0, y0 + 1, 1);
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
        // Both halves of a character outside the basic plane go together.
        const int n = InsidePair(line, FCaretX + 1) ? 2 : 1;
        QString removed = line.mid(FCaretX, n);
        // A Delete record keeps its run last character first (see TDeleteCharUndo::Pieces).
        if (!byBackspace)
            std::reverse(removed.begin(), removed.end());
        line.remove(FCaretX, n);
        FBuffer.RawPut(cy, line);
        LinesChanged(cy, cy);
        Record(std::make_unique<TDeleteCharUndo>(x, y, FCaretX, FCaretY, removed, byBackspace, false));
    } else if (cy < LineCount() - 1) {
        line += Line(cy + 1);
        FBuffer.RawPut(cy, line);
        FBuffer.RawRemove(cy + 1, 1);
        NoteChange(cy, cy, -1);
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
    NoteChange(target, target, onlyLine ? 0 : -1);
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
    NoteChange(y1, y1, y1 - y2);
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
    NoteChange(y1, cy, cy - y1);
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
    NoteChange(y1, y1, y1 - y2);
    LinesChanged(y1, -1);
    RepaintAll();
}

void TgwCustomMemo::CopyToClipboard()
{
    if (QClipboard* cb = Clipboard())
        cb->setText(ClipboardText(GetSelection()));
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
    SetSelection(WithCrLf(cb->text()));
}

void TgwCustomMemo::PasteAt(int x, int y, const QString& text)
{
    if (FReadOnly || !TextRect().contains(x, y))
        return;
    TCaretHider hide(*this);
    const QPoint c = CellAt(x, y);
    MoveCaretTo(FLeftCol + c.x(), FTopLine + c.y(), true);
    CollapseSelection();
    if (!text.isEmpty())
        SetSelection(WithCrLf(text));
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
    platform::TTextEncoding encoding = platform::TTextEncoding::Cp1251;
    if (!platform::ReadTextFile(fileName, text, &error, &encoding))
        throw EVentilonError(error);
    FBuffer.SetEncoding(encoding);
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

// ---------------------------------------------------------------- the editor's Lines

void TgwMemoLines::SetStrings(int i, const QString& s)
{
    if (FBuffer.Strings(i) == s)
        return;
    FMemo.ReplaceLine(i, s);
}

int TgwMemoLines::Add(const QString& s)
{
    return FMemo.AppendText(s);
}

void TgwMemoLines::Insert(int i, const QString& s)
{
    FMemo.InsertLineText(i, s);
}

void TgwMemoLines::Delete(int i)
{
    if (i < 0 || i >= Count())
        return;
    FMemo.DeleteLine(i);
}

void TgwMemoLines::Clear()
{
    // One undoable step rather than a record per line; the text ends as a single empty line.
    const int last = Count() - 1;
    FMemo.DeleteRange(0, 0, int(FBuffer.Strings(last).size()), last);
    if (Count() != 1 || !FBuffer.Strings(0).isEmpty()) {
        FBuffer.RawClear();
        FBuffer.RawInsert(0, QString());
    }
}

void TgwMemoLines::Assign(const QStringList& lines)
{
    FMemo.SetLines(lines);
}

void TgwMemoLines::LoadFromFile(const QString& fileName)
{
    FMemo.LoadFromFile(fileName);
}

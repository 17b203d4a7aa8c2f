// How the editor applies its undo records: back (undo) and again (redo).
#include "editor/custommemo.h"

namespace {

// The run touched only line OldY and the lines its Enters made; putting that line back is exact,
// where deleting the typed characters would lose the blanks that Enter strips.
void RevertInsertChar(TgwCustomMemo& m, const TInsertCharUndo& r)
{
    m.RestoreLine(r.OldY, r.NewY, r.OldLine, r.OldX);
}

void ReapplyInsertChar(TgwCustomMemo& m, const TInsertCharUndo& r)
{
    m.PlaceCaret(r.OldX, r.OldY);
    m.CollapseSelection();
    size_t brk = 0;
    qsizetype i = 0;
    const QString& text = r.Text;
    while (i < text.size()) {
        if (text.at(i) == QLatin1Char('\r')) {
            const TInsertCharUndo::TBreak b =
                brk < r.Breaks.size() ? r.Breaks[brk] : TInsertCharUndo::TBreak{m.AutoIndent(), 0};
            ++brk;
            // Enter makes the indentation itself; the blanks after CR in Text are that indentation.
            m.NewLineImpl(b.AutoIndent);
            i += 1 + b.Indent;
            continue;
        }
        qsizetype j = i;
        while (j < text.size() && text.at(j) != QLatin1Char('\r'))
            ++j;
        m.InsertRaw(m.CaretX(), m.CaretY(), QStringList{text.mid(i, j - i)});
        i = j;
    }
    m.PlaceCaret(r.NewX, r.NewY);
    m.CollapseSelection();
}

// Text holds the characters with the newest first: for Backspace that is their order in the line,
// for Delete the reverse. A joined line end is put back as a plain split (no indentation).
void RevertDeleteChar(TgwCustomMemo& m, const TDeleteCharUndo& r)
{
    if (r.ByBackspace)
        m.InsertRaw(r.NewX, r.NewY, r.Pieces(false));
    else
        m.InsertRaw(r.OldX, r.OldY, r.Pieces(true));
    m.PlaceCaret(r.OldX, r.OldY);
    m.CollapseSelection();
}

// The removed characters are one stretch of the text: from the run's end to its start for
// Backspace, from its start forwards for Delete.
void ReapplyDeleteChar(TgwCustomMemo& m, const TDeleteCharUndo& r)
{
    if (r.ByBackspace) {
        m.DeleteRange(r.NewX, r.NewY, r.OldX, r.OldY);
        return;
    }
    int x, y;
    r.RemovedEnd(x, y);
    m.DeleteRange(r.OldX, r.OldY, x, y);
    m.PlaceCaret(r.NewX, r.NewY);
    m.CollapseSelection();
}

void RevertDeleteLine(TgwCustomMemo& m, const TDeleteLineUndo& r)
{
    m.CollapseSelection();
    const int count = m.LineCount();
    if (r.OnlyLine && count == 1)
        m.InsertRaw(0, 0, QStringList{r.Text});
    else if (r.LineIndex < count)
        m.InsertRaw(0, r.LineIndex, QStringList{r.Text, QString()});
    else
        m.InsertRaw(int(m.Line(count - 1).size()), count - 1, QStringList{QString(), r.Text});
    m.PlaceCaret(r.OldX, r.OldY);
    m.CollapseSelection();
}

void ReapplyDeleteLine(TgwCustomMemo& m, const TDeleteLineUndo& r)
{
    TDeleteLineOptions o;
    o.CaretTo = QPoint(r.NewX, r.NewY);
    o.RecordedCaret = QPoint(r.OldX, r.OldY);
    m.DeleteLine(r.LineIndex, o);
}

void RevertDeleteBuf(TgwCustomMemo& m, const TDeleteBufUndo& r)
{
    m.PlaceCaret(r.SelX1, r.SelY1);
    m.CollapseSelection();
    m.SetSelection(r.Text);
    m.PlaceCaret(r.OldX, r.OldY);
    m.CollapseSelection();
}

void ReapplyDeleteBuf(TgwCustomMemo& m, const TDeleteBufUndo& r)
{
    m.SetSelBounds(r.SelX1, r.SelY1, r.SelX2, r.SelY2);
    m.DeleteSelection(true);
}

void RevertPaste(TgwCustomMemo& m, const TPasteUndo& r)
{
    m.DeleteRange(r.OldX, r.OldY, r.NewX, r.NewY);
}

void ReapplyPaste(TgwCustomMemo& m, const TPasteUndo& r)
{
    m.PlaceCaret(r.OldX, r.OldY);
    m.CollapseSelection();
    m.SetSelection(r.Text);
}

}  // namespace

void TgwCustomMemo::Revert(const TUndo& r)
{
    switch (r.Kind) {
    case TUndoKind::InsertChar: RevertInsertChar(*this, static_cast<const TInsertCharUndo&>(r)); break;
    case TUndoKind::DeleteChar: RevertDeleteChar(*this, static_cast<const TDeleteCharUndo&>(r)); break;
    case TUndoKind::DeleteLine: RevertDeleteLine(*this, static_cast<const TDeleteLineUndo&>(r)); break;
    case TUndoKind::DeleteBuf: RevertDeleteBuf(*this, static_cast<const TDeleteBufUndo&>(r)); break;
    case TUndoKind::Paste: RevertPaste(*this, static_cast<const TPasteUndo&>(r)); break;
    }
}

void TgwCustomMemo::Reapply(const TUndo& r)
{
    switch (r.Kind) {
    case TUndoKind::InsertChar: ReapplyInsertChar(*this, static_cast<const TInsertCharUndo&>(r)); break;
    case TUndoKind::DeleteChar: ReapplyDeleteChar(*this, static_cast<const TDeleteCharUndo&>(r)); break;
    case TUndoKind::DeleteLine: ReapplyDeleteLine(*this, static_cast<const TDeleteLineUndo&>(r)); break;
    case TUndoKind::DeleteBuf: ReapplyDeleteBuf(*this, static_cast<const TDeleteBufUndo&>(r)); break;
    case TUndoKind::Paste: ReapplyPaste(*this, static_cast<const TPasteUndo&>(r)); break;
    }
}

bool TgwCustomMemo::Undo()
{
    TCaretHider hide(*this);
    return FUndoList->Undo([this](const TUndo& r) { Revert(r); });
}

bool TgwCustomMemo::Redo()
{
    TCaretHider hide(*this);
    return FUndoList->Redo([this](const TUndo& r) { Reapply(r); });
}

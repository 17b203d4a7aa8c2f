#include "editor/undo.h"

#include "editor/custommemo.h"

#include <algorithm>

bool TUndo::Merge(const TUndo&)
{
    return false;
}

// ---------------------------------------------------------------- typing

bool TInsertCharUndo::Merge(const TUndo& next)
{
    const auto* m = dynamic_cast<const TInsertCharUndo*>(&next);
    if (!m || m->OldX != NewX || m->OldY != NewY)
        return false;
    Text += m->Text;
    NewX = m->NewX;
    NewY = m->NewY;
    Breaks.insert(Breaks.end(), m->Breaks.begin(), m->Breaks.end());
    return true;
}

// The run touched only line OldY and the lines its Enters made; putting that line back is exact,
// where deleting the typed characters would lose the blanks that Enter strips.
void TInsertCharUndo::Undo()
{
    Memo->RestoreLine(OldY, NewY, OldLine, OldX);
}

void TInsertCharUndo::Redo()
{
    Memo->PlaceCaret(OldX, OldY);
    Memo->CollapseSelection();
    size_t brk = 0;
    qsizetype i = 0;
    while (i < Text.size()) {
        if (Text.at(i) == QLatin1Char('\r')) {
            const TBreak b = brk < Breaks.size() ? Breaks[brk] : TBreak{Memo->AutoIndent(), 0};
            ++brk;
            // Enter makes the indentation itself; the blanks after CR in Text are that indentation.
            Memo->NewLineImpl(b.AutoIndent);
            i += 1 + b.Indent;
            continue;
        }
        qsizetype j = i;
        while (j < Text.size() && Text.at(j) != QLatin1Char('\r'))
            ++j;
        Memo->InsertRaw(Memo->CaretX(), Memo->CaretY(), QStringList{Text.mid(i, j - i)});
        i = j;
    }
    Memo->PlaceCaret(NewX, NewY);
    Memo->CollapseSelection();
}

// ---------------------------------------------------------------- Delete and Backspace

bool TDeleteCharUndo::Merge(const TUndo& next)
{
    const auto* m = dynamic_cast<const TDeleteCharUndo*>(&next);
    if (!m || m->OldX != NewX || m->OldY != NewY || m->ByBackspace != ByBackspace)
        return false;
    Text = m->Text + Text;
    Joins.insert(Joins.begin(), m->Joins.begin(), m->Joins.end());
    NewX = m->NewX;
    NewY = m->NewY;
    return true;
}

// The characters of Text in the given order, cut into lines at the joined line ends.
QStringList TDeleteCharUndo::Pieces(bool reversed) const
{
    QStringList out{QString()};
    const qsizetype n = Text.size();
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype i = reversed ? n - 1 - k : k;
        if (Joined(i))
            out.append(QString());
        else
            out.last().append(Text.at(i));
    }
    return out;
}

bool TDeleteCharUndo::Joined(qsizetype i) const
{
    return size_t(i) < Joins.size() ? Joins[size_t(i)] : Text.at(i) == QLatin1Char('\r');
}

// Text holds the characters with the newest first: for Backspace that is their order in the line,
// for Delete the reverse. A joined line end is put back as a plain split (no indentation).
void TDeleteCharUndo::Undo()
{
    if (ByBackspace)
        Memo->InsertRaw(NewX, NewY, Pieces(false));
    else
        Memo->InsertRaw(OldX, OldY, Pieces(true));
    Memo->PlaceCaret(OldX, OldY);
    Memo->CollapseSelection();
}

void TDeleteCharUndo::Redo()
{
    // The removed characters are one stretch of the text: from the run's end to its start for
    // Backspace, from its start forwards for Delete.
    if (ByBackspace) {
        Memo->DeleteRange(NewX, NewY, OldX, OldY);
        return;
    }
    int x = OldX, y = OldY;
    for (qsizetype i = Text.size() - 1; i >= 0; --i) {
        if (Joined(i)) {
            ++y;
            x = 0;
        } else {
            ++x;
        }
    }
    Memo->DeleteRange(OldX, OldY, x, y);
    Memo->PlaceCaret(NewX, NewY);
    Memo->CollapseSelection();
}

// ---------------------------------------------------------------- lines

void TDeleteLineUndo::Undo()
{
    Memo->CollapseSelection();
    const int count = Memo->LineCount();
    if (OnlyLine && count == 1)
        Memo->InsertRaw(0, 0, QStringList{Text});
    else if (LineIndex < count)
        Memo->InsertRaw(0, LineIndex, QStringList{Text, QString()});
    else
        Memo->InsertRaw(int(Memo->Line(count - 1).size()), count - 1, QStringList{QString(), Text});
    Memo->PlaceCaret(OldX, OldY);
    Memo->CollapseSelection();
}

void TDeleteLineUndo::Redo()
{
    Memo->DeleteLine(LineIndex, OldX, true, NewY, NewX, OldY);
}

// ---------------------------------------------------------------- blocks

void TDeleteBufUndo::Undo()
{
    Memo->PlaceCaret(SelX1, SelY1);
    Memo->CollapseSelection();
    Memo->SetSelection(Text);
    Memo->PlaceCaret(OldX, OldY);
    Memo->CollapseSelection();
}

void TDeleteBufUndo::Redo()
{
    Memo->SetSelBounds(SelX1, SelY1, SelX2, SelY2);
    Memo->DeleteSelection(true);
}

void TPasteUndo::Undo()
{
    Memo->DeleteRange(OldX, OldY, NewX, NewY);
}

void TPasteUndo::Redo()
{
    Memo->PlaceCaret(OldX, OldY);
    Memo->CollapseSelection();
    Memo->SetSelection(Text);
}

// ---------------------------------------------------------------- the list

TgwUndoList::~TgwUndoList()
{
    FDestroying = true;
    OnChange = nullptr;
}

void TgwUndoList::Notify()
{
    if (!FDestroying && OnChange)
        OnChange(*this, CanUndo(), CanRedo());
}

int TgwUndoList::Add(std::unique_ptr<TUndo> r)
{
    if (Locked || !r)
        return -1;
    // An undone record is on its way out: nothing may be folded into it.
    if (!FItems.empty() && FUndoneCount == 0 && FItems.front()->Merge(*r))
        return -1;
    r->Memo = Memo;
    while (FUndoneCount > 0) {
        FItems.pop_front();
        --FUndoneCount;
    }
    FItems.push_front(std::move(r));
    if (Count() > FLimit)
        FItems.pop_back();
    Notify();
    return 0;
}

void TgwUndoList::Clear()
{
    FItems.clear();
    FUndoneCount = 0;
    Notify();
}

void TgwUndoList::SetLimit(int n)
{
    if (n == FLimit)
        return;
    if (n <= 0)
        n = 10;
    else if (n > 100)
        n = 100;
    FLimit = n;
    Clear();
}

namespace {
struct TLock {
    explicit TLock(bool& b) : F(b) { F = true; }
    ~TLock() { F = false; }
    bool& F;
};
}  // namespace

bool TgwUndoList::Undo()
{
    if (!CanUndo())
        return false;
    {
        TLock lock(Locked);
        FItems[size_t(FUndoneCount)]->Undo();
    }
    ++FUndoneCount;
    Notify();
    return true;
}

bool TgwUndoList::Redo()
{
    if (!CanRedo())
        return false;
    {
        TLock lock(Locked);
        FItems[size_t(FUndoneCount - 1)]->Redo();
    }
    --FUndoneCount;
    Notify();
    return true;
}

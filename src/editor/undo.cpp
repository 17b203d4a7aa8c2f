#include "editor/undo.h"

bool TUndo::Merge(const TUndo&)
{
    return false;
}

// ---------------------------------------------------------------- typing

bool TInsertCharUndo::Merge(const TUndo& next)
{
    if (next.Kind != TUndoKind::InsertChar || next.OldX != NewX || next.OldY != NewY)
        return false;
    const auto& m = static_cast<const TInsertCharUndo&>(next);
    Text += m.Text;
    NewX = m.NewX;
    NewY = m.NewY;
    Breaks.insert(Breaks.end(), m.Breaks.begin(), m.Breaks.end());
    return true;
}

// ---------------------------------------------------------------- Delete and Backspace

bool TDeleteCharUndo::Merge(const TUndo& next)
{
    if (next.Kind != TUndoKind::DeleteChar || next.OldX != NewX || next.OldY != NewY)
        return false;
    const auto& m = static_cast<const TDeleteCharUndo&>(next);
    if (m.ByBackspace != ByBackspace)
        return false;
    Text = m.Text + Text;
    Joins.insert(Joins.begin(), m.Joins.begin(), m.Joins.end());
    NewX = m.NewX;
    NewY = m.NewY;
    return true;
}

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

void TDeleteCharUndo::RemovedEnd(int& x, int& y) const
{
    x = OldX;
    y = OldY;
    for (qsizetype i = Text.size() - 1; i >= 0; --i) {
        if (Joined(i)) {
            ++y;
            x = 0;
        } else {
            ++x;
        }
    }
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

bool TgwUndoList::Undo(const TApply& revert)
{
    if (!CanUndo())
        return false;
    {
        TLock lock(Locked);
        revert(*FItems[size_t(FUndoneCount)]);
    }
    ++FUndoneCount;
    Notify();
    return true;
}

bool TgwUndoList::Redo(const TApply& reapply)
{
    if (!CanRedo())
        return false;
    {
        TLock lock(Locked);
        reapply(*FItems[size_t(FUndoneCount - 1)]);
    }
    --FUndoneCount;
    Notify();
    return true;
}

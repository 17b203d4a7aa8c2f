#include "editor/memolines.h"

#include "editor/custommemo.h"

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

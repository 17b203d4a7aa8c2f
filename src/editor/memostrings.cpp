#include "editor/memostrings.h"

#include "editor/custommemo.h"
#include "platform/codec.h"
#include "platform/errors.h"

#include <algorithm>

namespace {
const QString kEmpty;
}

TgwMemoStrings::TgwMemoStrings()
{
    FLines.emplace_back();
}

void TgwMemoStrings::Check(int i) const
{
    if (i < 0 || i >= Count())
        throw ERangeError(QStringLiteral("Incorrect index of list item ") + QString::number(i));
}

TLineProp& TgwMemoStrings::MakeProp(int i)
{
    Check(i);
    auto& p = FLines[size_t(i)].Prop;
    if (!p)
        p = std::make_unique<TLineProp>();
    return *p;
}

const QString& TgwMemoStrings::Strings(int i) const
{
    Check(i);
    return FLines[size_t(i)].S;
}

void TgwMemoStrings::SetStrings(int i, const QString& s)
{
    Check(i);
    if (FLines[size_t(i)].S == s)
        return;
    if (Memo)
        Memo->ReplaceLine(i, s);
    else
        FLines[size_t(i)].S = s;
}

QStringList TgwMemoStrings::ToStringList() const
{
    QStringList out;
    out.reserve(Count());
    for (const auto& l : FLines)
        out.append(l.S);
    return out;
}

QString TgwMemoStrings::Text() const
{
    return platform::JoinLinesCrLf(ToStringList(), true);
}

QObject* TgwMemoStrings::Objects(int i) const
{
    Check(i);
    const auto& p = FLines[size_t(i)].Prop;
    return p ? p->Data : nullptr;
}

void TgwMemoStrings::SetObjects(int i, QObject* obj)
{
    MakeProp(i).Data = obj;
}

int TgwMemoStrings::LineStyle(int i) const
{
    Check(i);
    const auto& p = FLines[size_t(i)].Prop;
    return p ? p->Style : 0;
}

void TgwMemoStrings::SetLineStyle(int i, int style)
{
    MakeProp(i).Style = style;
}

const QString& TgwMemoStrings::LineAttrs(int i) const
{
    Check(i);
    const auto& p = FLines[size_t(i)].Prop;
    return p ? p->Attrs : kEmpty;
}

void TgwMemoStrings::SetLineAttrs(int i, const QString& attrs)
{
    MakeProp(i).Attrs = attrs;
}

bool TgwMemoStrings::LineAttrsValid(int i) const
{
    Check(i);
    const auto& p = FLines[size_t(i)].Prop;
    return p && p->AttrsValid;
}

void TgwMemoStrings::SetLineAttrsValid(int i, bool valid)
{
    MakeProp(i).AttrsValid = valid;
}

const TLineProp* TgwMemoStrings::Prop(int i) const
{
    Check(i);
    return FLines[size_t(i)].Prop.get();
}

int TgwMemoStrings::Add(const QString& s)
{
    if (Memo)
        return Memo->AppendText(s);
    FLines.push_back(TLine{s, nullptr});
    return Count() - 1;
}

void TgwMemoStrings::AddObject(const QString& s, QObject* obj)
{
    if (obj)
        throw EVentilonError(QStringLiteral("Связанные объекты не поддерживаются"));
    FLines.push_back(TLine{s, nullptr});
}

void TgwMemoStrings::Insert(int i, const QString& s)
{
    if (Memo) {
        Memo->InsertLineText(i, s);
        return;
    }
    i = std::clamp(i, 0, Count());
    FLines.insert(FLines.begin() + i, TLine{s, nullptr});
}

void TgwMemoStrings::Delete(int i)
{
    if (i < 0 || i >= Count())
        return;
    if (InternalDelete || !Memo) {
        InternalDelete = false;
        if (Count() == 1) {
            FLines[0].S.clear();
            FLines[0].Prop.reset();
        } else {
            FLines.erase(FLines.begin() + i);
        }
        return;
    }
    Memo->DeleteLine(i, -1, true);
}

void TgwMemoStrings::Clear()
{
    if (Memo) {
        // One undoable step rather than a record per line; the text ends as a single empty line.
        const int last = Count() - 1;
        Memo->DeleteRange(0, 0, int(FLines[size_t(last)].S.size()), last);
        if (Count() != 1 || !FLines[0].S.isEmpty()) {
            RawClear();
            FLines.emplace_back();
        }
        return;
    }
    RawClear();
    FLines.emplace_back();
}

void TgwMemoStrings::Assign(const QStringList& lines)
{
    if (Memo)
        Memo->SetLines(lines);
    else
        RawAssign(lines);
}

void TgwMemoStrings::RawAssign(const QStringList& lines)
{
    BeginUpdate();
    FLines.clear();
    FLines.reserve(size_t(lines.size()));
    for (const QString& s : lines)
        FLines.push_back(TLine{s, nullptr});
    if (FLines.empty())
        FLines.emplace_back();
    EndUpdate();
}

void TgwMemoStrings::LoadFromFile(const QString& fileName)
{
    if (Memo) {
        Memo->LoadFromFile(fileName);
        return;
    }
    QString text, error;
    if (!platform::ReadTextFile(fileName, text, &error))
        throw EVentilonError(error);
    Assign(platform::SplitLines(text));
}

void TgwMemoStrings::SaveToFile(const QString& fileName) const
{
    QString error;
    if (!platform::WriteTextFile(fileName, Text(), &error))
        throw EVentilonError(error);
}

void TgwMemoStrings::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
}

void TgwMemoStrings::RawInsert(int i, const QStringList& lines)
{
    i = std::clamp(i, 0, Count());
    std::vector<TLine> add;
    add.reserve(size_t(lines.size()));
    for (const QString& s : lines)
        add.push_back(TLine{s, nullptr});
    FLines.insert(FLines.begin() + i, std::make_move_iterator(add.begin()), std::make_move_iterator(add.end()));
}

void TgwMemoStrings::RawRemove(int first, int count)
{
    first = std::clamp(first, 0, Count());
    count = std::clamp(count, 0, Count() - first);
    FLines.erase(FLines.begin() + first, FLines.begin() + first + count);
}

void TgwMemoStrings::RawClear()
{
    FLines.clear();
}

void TgwMemoStrings::RawPut(int i, const QString& s)
{
    FLines[size_t(i)].S = s;
}

void TgwMemoStrings::InvalidateAttrs(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, Count() - 1);
    for (int i = first; i <= last; ++i)
        if (auto& p = FLines[size_t(i)].Prop)
            p->AttrsValid = false;
}

int TgwMemoStrings::MaxLength() const
{
    qsizetype n = 0;
    for (const auto& l : FLines)
        n = std::max(n, l.S.size());
    return int(n);
}

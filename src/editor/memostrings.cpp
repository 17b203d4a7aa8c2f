#include "editor/memostrings.h"

#include "platform/errors.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
const QString kEmpty;
}

// ---------------------------------------------------------------- the gap store

void TgwMemoStrings::TStore::MoveGap(size_t pos)
{
    const size_t gap = Gap();
    if (pos < FGapStart) {
        std::move_backward(FItems.begin() + pos, FItems.begin() + FGapStart, FItems.begin() + FGapEnd);
    } else if (pos > FGapStart) {
        std::move(FItems.begin() + FGapEnd, FItems.begin() + pos + gap, FItems.begin() + FGapStart);
    }
    FGapStart = pos;
    FGapEnd = pos + gap;
}

void TgwMemoStrings::TStore::Insert(int pos, std::vector<TLine>&& lines)
{
    const size_t n = lines.size();
    if (n == 0)
        return;
    MoveGap(size_t(pos));
    if (Gap() < n) {
        // Grow the gap: a new vector with the gap at pos, big enough for this and later inserts.
        const size_t size = size_t(Size());
        const size_t gap = n + std::max<size_t>(64, size / 2);
        std::vector<TLine> items(size + gap);
        std::move(FItems.begin(), FItems.begin() + FGapStart, items.begin());
        std::move(FItems.begin() + FGapEnd, FItems.end(), items.begin() + FGapStart + gap);
        FItems.swap(items);
        FGapEnd = FGapStart + gap;
    }
    std::move(lines.begin(), lines.end(), FItems.begin() + FGapStart);
    FGapStart += n;
}

void TgwMemoStrings::TStore::Erase(int pos, int count)
{
    if (count <= 0)
        return;
    MoveGap(size_t(pos));
    for (size_t i = FGapEnd; i < FGapEnd + size_t(count); ++i)
        FItems[i] = TLine();
    FGapEnd += size_t(count);
}

void TgwMemoStrings::TStore::Clear()
{
    FItems.clear();
    FGapStart = FGapEnd = 0;
}

// ---------------------------------------------------------------- the buffer

TgwMemoStrings::TgwMemoStrings()
{
    InsertLines(0, QStringList{QString()});
}

void TgwMemoStrings::Check(int i) const
{
    if (i < 0 || i >= Count())
        throw ERangeError(QStringLiteral("Incorrect index of list item ") + QString::number(i));
}

void TgwMemoStrings::Uncounted(const QString& s)
{
    auto it = FLengths.find(int(s.size()));
    if (it != FLengths.end() && --it->second == 0)
        FLengths.erase(it);
}

void TgwMemoStrings::Put(int i, const QString& s)
{
    QString& line = FLines.At(i).S;
    if (line.size() != s.size()) {
        Uncounted(line);
        Counted(s);
    }
    line = s;
}

void TgwMemoStrings::InsertLines(int i, const QStringList& lines)
{
    std::vector<TLine> add;
    add.reserve(size_t(lines.size()));
    for (const QString& s : lines) {
        add.push_back(TLine{s, nullptr});
        Counted(s);
    }
    i = std::clamp(i, 0, Count());
    if (FInvalidFrom != kNone && i < FInvalidFrom)
        FInvalidFrom += int(add.size());
    FLines.Insert(i, std::move(add));
}

void TgwMemoStrings::RemoveLines(int first, int count)
{
    first = std::clamp(first, 0, Count());
    count = std::clamp(count, 0, Count() - first);
    for (int i = first; i < first + count; ++i)
        Uncounted(FLines.At(i).S);
    if (FInvalidFrom != kNone && FInvalidFrom > first)
        FInvalidFrom = std::max(first, FInvalidFrom - count);
    FLines.Erase(first, count);
}

TLineProp& TgwMemoStrings::MakeProp(int i)
{
    Check(i);
    auto& p = FLines.At(i).Prop;
    if (!p)
        p = std::make_unique<TLineProp>();
    return *p;
}

const QString& TgwMemoStrings::Strings(int i) const
{
    Check(i);
    return FLines.At(i).S;
}

void TgwMemoStrings::SetStrings(int i, const QString& s)
{
    Check(i);
    Put(i, s);
}

QStringList TgwMemoStrings::ToStringList() const
{
    QStringList out;
    out.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        out.append(FLines.At(i).S);
    return out;
}

QString TgwMemoStrings::Text() const
{
    return platform::JoinLinesCrLf(ToStringList(), true);
}

QObject* TgwMemoStrings::Objects(int i) const
{
    Check(i);
    const auto& p = FLines.At(i).Prop;
    return p ? p->Data : nullptr;
}

void TgwMemoStrings::SetObjects(int i, QObject* obj)
{
    MakeProp(i).Data = obj;
}

int TgwMemoStrings::LineStyle(int i) const
{
    Check(i);
    const auto& p = FLines.At(i).Prop;
    return p ? p->Style : 0;
}

void TgwMemoStrings::SetLineStyle(int i, int style)
{
    MakeProp(i).Style = style;
}

const QString& TgwMemoStrings::LineAttrs(int i) const
{
    Check(i);
    const auto& p = FLines.At(i).Prop;
    return p ? p->Attrs : kEmpty;
}

void TgwMemoStrings::SetLineAttrs(int i, const QString& attrs)
{
    MakeProp(i).Attrs = attrs;
}

bool TgwMemoStrings::LineAttrsValid(int i) const
{
    Check(i);
    const auto& p = FLines.At(i).Prop;
    return p && p->AttrsValid && i < FInvalidFrom;
}

void TgwMemoStrings::SetLineAttrsValid(int i, bool valid)
{
    Check(i);
    if (i >= FInvalidFrom)
        SettleInvalid();
    MakeProp(i).AttrsValid = valid;
}

void TgwMemoStrings::SettleInvalid()
{
    for (int i = FInvalidFrom; i < Count(); ++i)
        if (auto& p = FLines.At(i).Prop)
            p->AttrsValid = false;
    FInvalidFrom = kNone;
}

const TLineProp* TgwMemoStrings::Prop(int i) const
{
    Check(i);
    return FLines.At(i).Prop.get();
}

int TgwMemoStrings::Add(const QString& s)
{
    InsertLines(Count(), QStringList{s});
    return Count() - 1;
}

void TgwMemoStrings::AddObject(const QString& s, QObject* obj)
{
    if (obj)
        throw EVentilonError(QCoreApplication::translate("TgwMemo", "Связанные объекты не поддерживаются"));
    InsertLines(Count(), QStringList{s});
}

void TgwMemoStrings::Insert(int i, const QString& s)
{
    InsertLines(i, QStringList{s});
}

void TgwMemoStrings::Delete(int i)
{
    if (i < 0 || i >= Count())
        return;
    if (Count() == 1) {
        Put(0, QString());
        FLines.At(0).Prop.reset();
    } else {
        RemoveLines(i, 1);
    }
}

void TgwMemoStrings::Clear()
{
    RawClear();
    InsertLines(0, QStringList{QString()});
}

void TgwMemoStrings::Assign(const QStringList& lines)
{
    RawAssign(lines);
}

void TgwMemoStrings::RawAssign(const QStringList& lines)
{
    BeginUpdate();
    RawClear();
    InsertLines(0, lines.isEmpty() ? QStringList{QString()} : lines);
    EndUpdate();
}

void TgwMemoStrings::LoadFromFile(const QString& fileName)
{
    QString text, error;
    platform::TTextEncoding encoding = platform::TTextEncoding::Cp1251;
    if (!platform::ReadTextFile(fileName, text, &error, &encoding))
        throw EVentilonError(error);
    RawAssign(platform::SplitLines(text));
    FEncoding = encoding;
}

void TgwMemoStrings::SaveToFile(const QString& fileName) const
{
    const QString text = Text();
    if (FEncoding == platform::TTextEncoding::Cp1251) {
        if (const qsizetype at = platform::FirstNotInCp1251(text); at >= 0) {
            const qsizetype width = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
            throw EVentilonError(QCoreApplication::translate("TgwMemo",
                                                             "Знак «%1» в строке %2 нельзя записать в кодировке "
                                                             "Windows-1251")
                                     .arg(text.mid(at, width))
                                     .arg(QStringView(text).left(at).count(u'\n') + 1));
        }
    }
    QString error;
    if (!platform::WriteTextFile(fileName, text, &error, FEncoding))
        throw EVentilonError(error);
}

void TgwMemoStrings::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
}

void TgwMemoStrings::RawInsert(int i, const QStringList& lines)
{
    InsertLines(i, lines);
}

void TgwMemoStrings::RawRemove(int first, int count)
{
    RemoveLines(first, count);
}

void TgwMemoStrings::RawClear()
{
    FLines.Clear();
    FLengths.clear();
    FInvalidFrom = kNone;
}

void TgwMemoStrings::RawPut(int i, const QString& s)
{
    Check(i);
    Put(i, s);
}

void TgwMemoStrings::InvalidateAttrs(int first, int last)
{
    first = std::max(first, 0);
    if (last >= Count() - 1) {
        FInvalidFrom = std::min(FInvalidFrom, first);
        return;
    }
    for (int i = first; i <= last; ++i)
        if (auto& p = FLines.At(i).Prop)
            p->AttrsValid = false;
}

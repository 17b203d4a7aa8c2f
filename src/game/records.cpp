#include "game/records.h"

#include "platform/codec.h"
#include "platform/dialogs.h"
#include "platform/errorreport.h"
#include "platform/recordstore.h"
#include "platform/trim.h"
#include "windows/recform.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Fixed for good: a table written with other values cannot be read back.
constexpr quint32 kScrambleSeed = 0x56454E54u;
constexpr quint32 kScrambleMultiplier = 0x2C9277B5u;

class TScrambleGenerator {
public:
    // A value 0 .. n-1 from the upper half of the product of the new state and n.
    quint32 Below(quint32 n)
    {
        FState = FState * kScrambleMultiplier + 1u;
        return quint32((quint64(FState) * n) >> 32);
    }

private:
    quint32 FState = kScrambleSeed;
};

int ScoreOf(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok ? v : 0;
}

}  // namespace

QByteArray ScrambleText(const QByteArray& text)
{
    TScrambleGenerator gen;
    QByteArray out(text.size(), '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = char(uchar(text.at(i)) ^ uchar(gen.Below(255) + 1));
    return out;
}

TRecord ParseRecord(const QByteArray& plain)
{
    const QString text = platform::FromCp1251(plain);
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    if (space < 0)
        return {};
    return {ScoreOf(text.left(space)), platform::TrimControls(text.mid(space + 1, 999))};
}

int FindRecordPlace(const TRecords& records, int score)
{
    for (int i = 1; i <= RecordCount; ++i) {
        const QByteArray plain = ScrambleText(records[i]);
        if (plain.isEmpty() || score > ParseRecord(plain).Score)
            return i;
    }
    return RecordCount + 1;
}

int EnterResult(TRecords& records, int score)
{
    const int place = FindRecordPlace(records, score);
    if (place > RecordCount)
        return place;
    for (int i = RecordCount - 1; i >= place; --i)
        records[i + 1] = records[i];
    records[place] = ScrambleText(platform::ToCp1251(QString::number(score) + QLatin1Char(' ')));
    return place;
}

void LoadRecords(TRecords& records, const platform::TRecordStore& store)
{
    const platform::TRecordStore::TValues values = store.Read();
    for (int i = 1; i <= RecordCount; ++i)
        records[i] = values[i - 1];
}

void SaveRecords(const TRecords& records, const platform::TRecordStore& store)
{
    platform::TRecordStore::TValues values;
    for (int i = 1; i <= RecordCount; ++i)
        values[i - 1] = records[i];
    store.Write(values);
}

TRecords MergeRecords(const TRecords& stored, const TRecords& read, const TRecords& mine)
{
    const auto shown = [](const QByteArray& row) { return ParseRecord(ScrambleText(row)); };
    std::vector<TRecord> known;
    for (int i = 1; i <= RecordCount; ++i)
        if (const TRecord r = shown(read[i]); r.Score >= 1)
            known.push_back(r);
    TRecords result = stored;
    for (int i = 1; i <= RecordCount; ++i) {
        const TRecord r = shown(mine[i]);
        if (r.Score < 1)
            continue;
        const auto seen = std::find_if(known.begin(), known.end(),
                                       [&](const TRecord& k) { return k.Score == r.Score && k.Name == r.Name; });
        if (seen != known.end()) {
            known.erase(seen);
            continue;
        }
        const int place = FindRecordPlace(result, r.Score);
        if (place > RecordCount)
            continue;
        for (int k = RecordCount - 1; k >= place; --k)
            result[k + 1] = result[k];
        result[place] = mine[i];
    }
    for (int i = 1; i <= RecordCount; ++i)
        if (shown(result[i]).Score < 1 && shown(mine[i]).Score < 1)
            result[i] = mine[i];
    return result;
}

void SaveRecords(TRecords& records, TRecords& read, const platform::TRecordStore& store)
{
    platform::TRecordStore::TValues written = store.Update([&](const platform::TRecordStore::TValues& values) {
        TRecords stored;
        for (int i = 1; i <= RecordCount; ++i)
            stored[i] = values[i - 1];
        const TRecords merged = MergeRecords(stored, read, records);
        platform::TRecordStore::TValues out;
        for (int i = 1; i <= RecordCount; ++i)
            out[i - 1] = merged[i];
        return out;
    });
    for (int i = 1; i <= RecordCount; ++i)
        records[i] = read[i] = written[i - 1];
}

void RefreshRecords(TRecords& records, TRecords& read, const platform::TRecordStore& store)
{
    TRecords stored;
    LoadRecords(stored, store);
    records = MergeRecords(stored, read, records);
    read = stored;
}

void ShowRecords(TRecForm& form, TRecords& records, int row, const std::function<void()>& save)
{
    form.SetFocusEdit(0);
    for (int i = 1; i <= RecordCount; ++i) {
        const TRecord r = ParseRecord(ScrambleText(records[i]));
        if (r.Score < 1)
            form.HideRow(i);
        else
            form.ShowRow(i, QString::number(r.Score), r.Name, i == row);
    }
    platform::Dialogs().Exec(&form);

    for (int i = 1; i <= RecordCount; ++i) {
        const QString text =
            platform::TrimControls(form.ScoreText(i)) + QLatin1Char(' ') + platform::TrimControls(form.NameText(i));
        records[i] = ScrambleText(platform::ToCp1251(text));
    }
    // The dialog has closed either way; a store that cannot be written is reported here so
    // that the end of a game still goes on.
    platform::Guarded(save);
}

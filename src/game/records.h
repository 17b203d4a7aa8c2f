// The table of the ten best results, held as the scrambled byte strings the records store keeps.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

class TRecForm;
namespace platform {
class TRecordStore;
}

constexpr int RecordCount = 10;
// Records[i] for row 1..10 ([0] unused), row 1 the best; each slot scrambled, empty when never
// written.
using TRecords = std::array<QByteArray, RecordCount + 1>;

// XOR of every byte with a key byte 1..255 from a generator of its own, restarted from the same
// seed at every call: the same call unscrambles, and equal texts give equal bytes.
QByteArray ScrambleText(const QByteArray& text);

// A record unscrambled: the score before the first space (0 without a space or when it is not a
// number) and the name after it, at most 999 characters, trimmed. A score below 1 is an empty row.
struct TRecord {
    int Score = 0;
    QString Name;
};
TRecord ParseRecord(const QByteArray& plain);

// The row 1..10 at which a score enters the table: above the first row that is empty or holds a
// lower score; below equal scores; 11 when it does not enter.
int FindRecordPlace(const TRecords& records, int score);

// Enters a finished game's score at its place, moving the rows below it down (the old row 10 is
// lost) and storing the score with one space; returns the place, or 11 with the table unchanged.
int EnterResult(TRecords& records, int score);

// Reads the table from the store; rows that are missing or unreadable come back empty.
void LoadRecords(TRecords& records, const platform::TRecordStore& store);
// Writes the whole table; throws when the store cannot be written.
void SaveRecords(const TRecords& records, const platform::TRecordStore& store);

// The table another copy of the program may have written meanwhile (stored) with what this copy
// added since it read the table (read): every row of mine that read does not hold, compared as
// shown (score and trimmed name), enters stored at its place as EnterResult puts it. Empty rows
// of mine stay in the form mine gives them where the result has none either.
TRecords MergeRecords(const TRecords& stored, const TRecords& read, const TRecords& mine);
// Writes what this copy added into the store as it is now, with the store locked against the
// other copies; records and read both become the table written. Throws when the store cannot
// be written, both left as they were.
void SaveRecords(TRecords& records, TRecords& read, const platform::TRecordStore& store);
// Takes in what other copies wrote to the store since this copy read it, keeping what this copy
// added and has not written yet; read becomes the table the store holds.
void RefreshRecords(TRecords& records, TRecords& read, const platform::TRecordStore& store);

// Shows the records dialog modally with row `row` (0 for none) open for the player's name. Its
// closing, whichever way, stores every row back as the shown score, one space and the trimmed
// name (hidden rows as a single space) and calls save, which writes the settings and the store;
// a failure there is reported and the game goes on.
void ShowRecords(TRecForm& form, TRecords& records, int row, const std::function<void()>& save);

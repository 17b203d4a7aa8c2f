// The editor's line buffer: the text as lines, each with an optional record of style and attributes.
#pragma once

#include "platform/codec.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

// Per-line record, made on the first write of a line's style or attributes.
struct TLineProp {
    QObject* Data = nullptr;  // the user's object of the line's slot; not owned
    int Style = 0;            // line style, an index into the style list; 0 = none
    bool AttrsValid = false;
    QString Attrs;  // one character per column, its code a style index
};

// A plain buffer: it knows nothing of an editor, and its list operations are plain ones. The
// editor's Lines (TgwMemoLines) gives the same surface as undoable changes on top of it.
// Invariant: at least one line (an empty text is one empty line), except transiently between a
// RawClear and the insert that follows it. Line indexes outside the lines raise ERangeError.
class TgwMemoStrings {
public:
    TgwMemoStrings();
    TgwMemoStrings(const TgwMemoStrings&) = delete;
    TgwMemoStrings& operator=(const TgwMemoStrings&) = delete;

    int Count() const { return FLines.Size(); }
    const QString& Strings(int i) const;
    const QString& operator[](int i) const { return Strings(i); }
    void SetStrings(int i, const QString& s);
    QStringList ToStringList() const;
    QString Text() const;  // lines each followed by CR LF

    QObject* Objects(int i) const;
    void SetObjects(int i, QObject* obj);
    int LineStyle(int i) const;
    void SetLineStyle(int i, int style);  // plain store; the editor's SetLineStyle repaints
    const QString& LineAttrs(int i) const;
    void SetLineAttrs(int i, const QString& attrs);
    bool LineAttrsValid(int i) const;
    void SetLineAttrsValid(int i, bool valid);
    // The record of a line, or null when it has none. Its AttrsValid may lag behind a change of
    // the lines below an edit; LineAttrsValid is the one to ask.
    const TLineProp* Prop(int i) const;

    int Add(const QString& s);                       // the index of the new line
    void AddObject(const QString& s, QObject* obj);  // a non-null object raises EVentilonError
    void Insert(int i, const QString& s);
    void Delete(int i);  // an index outside the lines is ignored; the only line is emptied
    void Clear();        // leaves a single empty line
    // Copies the lines (objects not carried); an empty list leaves one empty line.
    void Assign(const QStringList& lines);

    // Reads Windows-1251 or UTF-8 text with CR, LF or CR LF line ends; EVentilonError when unreadable.
    void LoadFromFile(const QString& fileName);
    // Writes each line followed by CR LF, atomically, in the encoding of the file read last
    // (Windows-1251 before any); EVentilonError when it fails, or when a character cannot be
    // written in that encoding (it is never turned into '?').
    void SaveToFile(const QString& fileName) const;
    platform::TTextEncoding Encoding() const { return FEncoding; }
    void SetEncoding(platform::TTextEncoding e) { FEncoding = e; }

    int UpdateCount() const { return FUpdateCount; }
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    // Direct edits for the editor: no notification, no undo record.
    void RawInsert(int i, const QStringList& lines);
    void RawInsert(int i, const QString& s) { RawInsert(i, QStringList{s}); }
    void RawRemove(int first, int count);
    void RawClear();                           // no lines at all; the caller restores the invariant
    void RawAssign(const QStringList& lines);  // as Assign, without the editor
    void RawPut(int i, const QString& s);
    // Marks the attributes of lines first..last (inclusive, clamped) invalid. To the last line
    // this costs nothing: the lines from first on are marked as a whole.
    void InvalidateAttrs(int first, int last);
    // Length of the longest line; kept up to date with every change, so it costs nothing to ask.
    int MaxLength() const { return FLengths.empty() ? 0 : FLengths.rbegin()->first; }

private:
    struct TLine {
        QString S;
        std::unique_ptr<TLineProp> Prop;
    };
    // The lines in a vector with a gap at the last edit, so that edits near each other (typing
    // Enter, pasting, deleting lines) move only the lines between them, not the rest of the text.
    class TStore {
    public:
        int Size() const { return int(FItems.size() - Gap()); }
        TLine& At(int i) { return FItems[Phys(i)]; }
        const TLine& At(int i) const { return FItems[Phys(i)]; }
        void Insert(int pos, std::vector<TLine>&& lines);
        void Erase(int pos, int count);
        void Clear();

    private:
        size_t Gap() const { return FGapEnd - FGapStart; }
        size_t Phys(int i) const { return size_t(i) < FGapStart ? size_t(i) : size_t(i) + Gap(); }
        void MoveGap(size_t pos);
        std::vector<TLine> FItems;
        size_t FGapStart = 0, FGapEnd = 0;
    };
    void Check(int i) const;
    TLineProp& MakeProp(int i);
    void Counted(const QString& s) { ++FLengths[int(s.size())]; }
    void Uncounted(const QString& s);
    void Put(int i, const QString& s);
    void InsertLines(int i, const QStringList& lines);
    void RemoveLines(int first, int count);
    // Writes the marks of the lines from FInvalidFrom on into their records.
    void SettleInvalid();

    TStore FLines;
    std::map<int, int> FLengths;  // line length -> how many lines have it
    static constexpr int kNone = 0x7fffffff;
    int FInvalidFrom = kNone;  // every line from this one on has invalid attributes
    int FUpdateCount = 0;
    platform::TTextEncoding FEncoding = platform::TTextEncoding::Cp1251;
};

// The editor's undo records and the list that keeps and merges them. A record is data: what was
// inserted or removed where, and the caret before and after; the editor applies it.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

enum class TUndoKind { InsertChar, DeleteChar, DeleteLine, DeleteBuf, Paste };

// One change of the text. Applying it back or again first puts the caret where the change ended
// or began, so it may run whatever the user did with the caret since.
class TUndo {
public:
    TUndo(TUndoKind kind, int oldX, int oldY, int newX, int newY, const QString& text)
        : Kind(kind), OldX(oldX), OldY(oldY), NewX(newX), NewY(newY), Text(text)
    {
    }
    virtual ~TUndo() = default;

    const TUndoKind Kind;
    int OldX, OldY;  // the caret before the change
    int NewX, NewY;  // the caret after it
    QString Text;    // CR stands for a line break in the character records, CR LF in the block ones

    // True when next was folded into this record (the list then drops next).
    virtual bool Merge(const TUndo& next);
};

// Typing, Tab and Enter; a run at the advancing caret is one record.
class TInsertCharUndo : public TUndo {
public:
    // How each Enter of the run split its line, so that it can be made again and taken back exactly.
    struct TBreak {
        bool AutoIndent = false;
        int Indent = 0;  // blanks of the indentation that follow the CR in Text
    };
    TInsertCharUndo(int oldX, int oldY, int newX, int newY, const QString& text, const QString& oldLine)
        : TUndo(TUndoKind::InsertChar, oldX, oldY, newX, newY, text), OldLine(oldLine)
    {
    }
    QString OldLine;  // line OldY before the run
    std::vector<TBreak> Breaks;
    bool Merge(const TUndo& next) override;
};

// Delete and Backspace; a run of either at one place is one record.
class TDeleteCharUndo : public TUndo {
public:
    // joined: the removed text is a line end (Text a CR); a CR of the line itself is not.
    TDeleteCharUndo(int oldX, int oldY, int newX, int newY, const QString& text, bool byBackspace, bool joined)
        : TUndo(TUndoKind::DeleteChar, oldX, oldY, newX, newY, text), ByBackspace(byBackspace),
          Joins(size_t(text.size()), joined)
    {
    }
    bool ByBackspace;
    std::vector<bool> Joins;  // per character of Text: true where it stands for a joined line end
    bool Merge(const TUndo& next) override;

    bool Joined(qsizetype i) const;
    // The characters of Text in the given order, cut into lines at the joined line ends.
    QStringList Pieces(bool reversed) const;
    // Where the removed stretch ends when it starts at (OldX, OldY) (a run of Delete presses).
    void RemovedEnd(int& x, int& y) const;
};

// A whole line removed (Ctrl+Y, the buffer's Delete).
class TDeleteLineUndo : public TUndo {
public:
    TDeleteLineUndo(int lineIndex, const QString& text, int oldX, int oldY, int newX, int newY, bool onlyLine)
        : TUndo(TUndoKind::DeleteLine, oldX, oldY, newX, newY, text), LineIndex(lineIndex), OnlyLine(onlyLine)
    {
    }
    int LineIndex;
    bool OnlyLine;  // the text had this one line, which was emptied rather than removed
};

// Base of the records that carry an ordered selection.
class TSelUndo : public TUndo {
public:
    TSelUndo(TUndoKind kind, int oldX, int oldY, int newX, int newY, const QString& text, int x1, int y1, int x2,
             int y2)
        : TUndo(kind, oldX, oldY, newX, newY, text), SelX1(x1), SelY1(y1), SelX2(x2), SelY2(y2)
    {
    }
    int SelX1, SelY1, SelX2, SelY2;
};

// A selection deleted.
class TDeleteBufUndo : public TSelUndo {
public:
    TDeleteBufUndo(int oldX, int oldY, int newX, int newY, const QString& text, int x1, int y1, int x2, int y2)
        : TSelUndo(TUndoKind::DeleteBuf, oldX, oldY, newX, newY, text, x1, y1, x2, y2)
    {
    }
};

// Text inserted at (OldX, OldY): paste, Selection, the buffer's Add and Insert.
class TPasteUndo : public TUndo {
public:
    TPasteUndo(int oldX, int oldY, int newX, int newY, const QString& text)
        : TUndo(TUndoKind::Paste, oldX, oldY, newX, newY, text)
    {
    }
};

// The records, newest first. The newest UndoneCount of them are undone and may be redone.
class TgwUndoList {
public:
    // Applies one record back (undo) or again (redo); the editor gives it.
    using TApply = std::function<void(const TUndo&)>;

    TgwUndoList() = default;
    TgwUndoList(const TgwUndoList&) = delete;
    TgwUndoList& operator=(const TgwUndoList&) = delete;
    ~TgwUndoList();

    bool Locked = false;  // set while a record replays, so the replay's own edits are not recorded
    // (sender, can undo, can redo); fired when a record is stored, undone or redone, and on Clear.
    std::function<void(TgwUndoList&, bool, bool)> OnChange;

    // 0 when stored, -1 when refused (Locked) or merged; the list takes the record either way.
    int Add(std::unique_ptr<TUndo> r);
    void Clear();
    int Limit() const { return FLimit; }
    // 0 or less becomes 10, above 100 becomes 100; a new limit drops all records.
    void SetLimit(int n);
    int Count() const { return int(FItems.size()); }
    int UndoneCount() const { return FUndoneCount; }
    TUndo& Items(int i) const { return *FItems.at(size_t(i)); }
    bool CanUndo() const { return FUndoneCount < Count(); }
    bool CanRedo() const { return FUndoneCount > 0; }

    // Hands the newest record not undone / the oldest undone one to revert / reapply, Locked
    // meanwhile; false when there is none.
    bool Undo(const TApply& revert);
    bool Redo(const TApply& reapply);

private:
    void Notify();
    std::deque<std::unique_ptr<TUndo>> FItems;  // front = newest
    int FUndoneCount = 0;
    int FLimit = 100;
    bool FDestroying = false;
};

// The editor's model: line buffer, caret, selection, editing commands, undo and the cell geometry.
// It paints nothing; the widget that shows it installs an IMemoView and is told what to redraw.
#pragma once

#include "editor/memostrings.h"
#include "editor/undo.h"

#include <QPoint>
#include <optional>
#include <QRect>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <memory>

enum TScrollMode { smAuto, smStrict };

// How DeleteLine places the caret and what it records.
struct TDeleteLineOptions {
    bool Record = true;
    // Where the caret goes; none: it stays on the line's place, its column limited by that line.
    std::optional<QPoint> CaretTo;
    // The caret the record names as before the change; none: where the caret stands now.
    std::optional<QPoint> RecordedCaret;
};
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// What the model asks of the widget that shows it. Line numbers are text lines, not rows.
class IMemoView {
public:
    virtual ~IMemoView() = default;
    // Sets CharWidth and LineHeight from the font (SetCellSize); called while they are 0.
    virtual void MeasureFont() = 0;
    // Lines first..last; a last below first stands for the last line.
    virtual void RepaintLines(int first, int last) = 0;
    virtual void RepaintText() = 0;  // the text rectangle
    virtual void RepaintAll() = 0;   // the whole control
    virtual void UpdateScrollBars() = 0;
    virtual void ShowCaret(bool show) = 0;
    virtual bool CaretShown() const = 0;
};

// The lines one change of the text touched: lines First..Last of the new text hold new text, and
// the lines after them moved by Moved places (lines inserted; below 0, lines removed).
struct TLinesChange {
    int First = 0;
    int Last = 0;
    int Moved = 0;
};

class TgwCustomMemo;

// The editor's Lines: the line buffer's surface, with every change of the text made through the
// editor, so that it is undoable, keeps the caret and selection right and fires OnChange.
class TgwMemoLines {
public:
    TgwMemoLines(TgwCustomMemo& memo, TgwMemoStrings& buffer) : FMemo(memo), FBuffer(buffer) {}
    TgwMemoLines(const TgwMemoLines&) = delete;
    TgwMemoLines& operator=(const TgwMemoLines&) = delete;

    // ---- reading, and the stores that are no change of the text
    int Count() const { return FBuffer.Count(); }
    const QString& Strings(int i) const { return FBuffer.Strings(i); }
    const QString& operator[](int i) const { return FBuffer.Strings(i); }
    QStringList ToStringList() const { return FBuffer.ToStringList(); }
    QString Text() const { return FBuffer.Text(); }
    QObject* Objects(int i) const { return FBuffer.Objects(i); }
    void SetObjects(int i, QObject* obj) { FBuffer.SetObjects(i, obj); }
    int LineStyle(int i) const { return FBuffer.LineStyle(i); }
    void SetLineStyle(int i, int style) { FBuffer.SetLineStyle(i, style); }  // the editor's repaints
    const QString& LineAttrs(int i) const { return FBuffer.LineAttrs(i); }
    void SetLineAttrs(int i, const QString& attrs) { FBuffer.SetLineAttrs(i, attrs); }
    bool LineAttrsValid(int i) const { return FBuffer.LineAttrsValid(i); }
    void SetLineAttrsValid(int i, bool valid) { FBuffer.SetLineAttrsValid(i, valid); }
    const TLineProp* Prop(int i) const { return FBuffer.Prop(i); }
    int MaxLength() const { return FBuffer.MaxLength(); }
    void SaveToFile(const QString& fileName) const { FBuffer.SaveToFile(fileName); }
    // While above 0 the editor does not paint.
    int UpdateCount() const { return FBuffer.UpdateCount(); }
    void BeginUpdate() { FBuffer.BeginUpdate(); }
    void EndUpdate() { FBuffer.EndUpdate(); }

    // ---- changes of the text, each an undoable edit of the editor that fires OnChange
    void SetStrings(int i, const QString& s);
    int Add(const QString& s);  // the index of the last line
    // A plain append: no undo record, no event; a non-null object raises EVentilonError.
    void AddObject(const QString& s, QObject* obj) { FBuffer.AddObject(s, obj); }
    void Insert(int i, const QString& s);
    void Delete(int i);  // an index outside the lines is ignored
    void Clear();        // one undoable step; leaves a single empty line
    void Assign(const QStringList& lines);
    // Reads Windows-1251 or UTF-8 text with CR, LF or CR LF line ends; EVentilonError when unreadable.
    void LoadFromFile(const QString& fileName);

private:
    TgwCustomMemo& FMemo;
    TgwMemoStrings& FBuffer;
};

class TgwCustomMemo {
public:
    using TLinesChangeEvent = std::function<void(TgwCustomMemo&, const TLinesChange&)>;
    using TNotifyEvent = std::function<void(TgwCustomMemo&)>;
    using TUndoChangeEvent = std::function<void(TgwCustomMemo&, bool canUndo, bool canRedo)>;

    TgwCustomMemo();
    TgwCustomMemo(const TgwCustomMemo&) = delete;
    TgwCustomMemo& operator=(const TgwCustomMemo&) = delete;
    virtual ~TgwCustomMemo();

    IMemoView* View = nullptr;

    // ---- text
    TgwMemoLines& Lines() { return FLines; }
    const TgwMemoLines& Lines() const { return FLines; }
    const TgwMemoStrings& Buffer() const { return FBuffer; }
    // Replaces the text; an empty list leaves one empty line. The undo records are dropped, since
    // they describe the text that is gone.
    void SetLines(const QStringList& lines);
    int LineCount() const { return FBuffer.Count(); }
    const QString& Line(int i) const { return FBuffer.Strings(i); }

    // ---- caret and selection
    int CaretX() const { return FCaretX; }
    int CaretY() const { return FCaretY; }
    void SetCaretX(int c);  // pads the line with blanks up to c; below 0 wraps to the previous line
    void SetCaretY(int l);  // clamps; trims the line the caret leaves
    int LeftCol() const { return FLeftCol; }
    int TopLine() const { return FTopLine; }
    // Plain stores for scrolling (clamped at 0); the caller repaints.
    void SetLeftCol(int c) { FLeftCol = c < 0 ? 0 : c; }
    void SetTopLine(int l) { FTopLine = l < 0 ? 0 : l; }
    int SelStartX() const { return FSelStartX; }
    int SelStartY() const { return FSelStartY; }
    int SelEndX() const { return FSelEndX; }
    int SelEndY() const { return FSelEndY; }
    int SelCaretX() const { return FSelCaretX; }
    int SelCaretY() const { return FSelCaretY; }
    // Sets both ends as given (anchor, moving end); lines are clamped. Repaints, no event.
    void SetSelBounds(int startX, int startY, int endX, int endY);
    bool SelectionEmpty() const { return FSelStartX == FSelEndX && FSelStartY == FSelEndY; }
    // The ends ordered: start has the smaller line, or on one line the smaller column.
    void OrderedSelection(int& x1, int& y1, int& x2, int& y2) const;

    void EnsureCaretVisible();
    void CollapseSelection();
    void ExtendSelection();
    void MoveCaret(int dx, int dy, Qt::KeyboardModifiers shift);
    void WordLeft();
    void WordRight();
    void PageMove(int direction, Qt::KeyboardModifiers shift);
    void CaretHome(Qt::KeyboardModifiers shift);
    void CaretEnd(Qt::KeyboardModifiers shift);
    void SelectAll();
    QString GetSelection() const;  // lines joined by CR LF
    // Puts the caret at (x, y) in one step: only line y is padded, the line left is trimmed.
    void PlaceCaret(int x, int y);

    // ---- geometry (control pixels)
    int CharWidth() const { return FCharWidth; }
    int LineHeight() const { return FLineHeight; }
    void SetCellSize(int charWidth, int lineHeight);
    int Margin() const { return FMargin; }
    int ScrollBarSize() const { return FScrollBarSize; }
    int ClientWidth() const { return FClientWidth; }
    int ClientHeight() const { return FClientHeight; }
    void SetClientSize(int w, int h)
    {
        FClientWidth = w;
        FClientHeight = h;
    }
    int GutterWidth() const { return FGutterWidth; }
    void SetGutterWidth(int w) { FGutterWidth = w < 0 ? 0 : w; }
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle s) { FScrollBars = s; }
    bool HasVertBar() const { return FScrollBars == ssVertical || FScrollBars == ssBoth; }
    bool HasHorzBar() const { return FScrollBars == ssHorizontal || FScrollBars == ssBoth; }
    TScrollMode ScrollMode() const { return FScrollMode; }
    void SetScrollMode(TScrollMode m) { FScrollMode = m; }

    // (left, top) inclusive, right and bottom exclusive.
    QRect TextRect() const;
    QRect CellRect(int col, int row) const;  // relative to the view (LeftCol, TopLine)
    QPoint CellAt(int x, int y);             // column and row relative to the view
    int PageCols();
    int PageRows();
    int LastCol() { return FLeftCol + PageCols() - 1; }
    int LastLine() { return FTopLine + PageRows() - 1; }

    // ---- editing
    // One character: a code unit, or both halves of a character outside the basic plane.
    void InsertChar(const QString& ch);
    void InsertChar(QChar ch) { InsertChar(QString(ch)); }
    void NewLine();
    void DeleteChar(int x, int y);  // x < 0: the Delete key at the caret
    void Backspace();
    void DeleteWordLeft();
    // Removes a line; the only line is emptied instead.
    void DeleteLine(int line, const TDeleteLineOptions& options = {});
    void DeleteSelection(bool repaint = true);
    void SetSelection(const QString& text);  // replaces the selection; only CR LF breaks lines
    QString Selection() const { return GetSelection(); }
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    // A middle click at (x, y) in control pixels: the caret to that cell, and text (its line breaks
    // made CR LF) inserted there as a paste; nothing outside the text or when read-only.
    void PasteAt(int x, int y, const QString& text);
    int AppendText(const QString& s);
    void InsertLineText(int i, const QString& s);
    void Clear();
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const { FBuffer.SaveToFile(fileName); }

    void SetLineStyle(int line, int style);
    int LineStyle(int line) const { return FBuffer.LineStyle(line); }
    void SetLineAttrs(int line, const QString& attrs);
    const QString& LineAttrs(int line) const { return FBuffer.LineAttrs(line); }
    void SetLineAttrsValid(int line, bool valid) { FBuffer.SetLineAttrsValid(line, valid); }
    bool LineAttrsValid(int line) const { return FBuffer.LineAttrsValid(line); }

    virtual void LinesChanged(int first, int last);
    virtual void LineAttrsChanged(int line);
    virtual void SelectionChanged();
    virtual void StatusChanged();

    // ---- properties
    int TabSize() const { return FTabSize; }
    void SetTabSize(int n) { FTabSize = n < 1 ? 1 : n; }
    bool AutoIndent() const { return FAutoIndent; }
    void SetAutoIndent(bool v) { FAutoIndent = v; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v) { FReadOnly = v; }
    bool DelErase() const { return FDelErase; }
    void SetDelErase(bool v) { FDelErase = v; }

    // ---- undo
    TgwUndoList& UndoList() { return *FUndoList; }
    int UndoLimit() const { return FUndoLimit; }
    void SetUndoLimit(int n);  // clamped to 1..100; a new value drops the records
    void ClearUndo() { FUndoList->Clear(); }
    bool CanUndo() const { return FUndoList->CanUndo(); }
    bool CanRedo() const { return FUndoList->CanRedo(); }
    bool Undo();
    bool Redo();
    // Applies a record back (undo) or again (redo) with the exact edits below.
    void Revert(const TUndo& r);
    void Reapply(const TUndo& r);

    // ---- keyboard: Qt key codes for keys, character codes for typed characters
    bool KeyDown(int key, Qt::KeyboardModifiers shift);  // true when the key was one of the editor's
    void KeyPress(char16_t ch);

    // ---- mouse, in control pixels; the widget offers presses to its scroll bars first
    // True when the press is to be ignored (it belongs to a double-click that selected a word).
    bool TakeSkipNextMouseDown();
    void MouseDownText(int x, int y, Qt::KeyboardModifiers shift);  // a left press
    void MouseMoveText(int x, int y, bool leftHeld);
    void MouseUpText(Qt::MouseButton button, int x, int y);
    void DblClick();
    bool MouseSelecting() const { return FMouseSelecting; }
    bool SkipNextMouseDown() const { return FSkipNextMouseDown; }

    // ---- events
    TNotifyEvent OnChange;
    // Fired just before OnChange with the lines that change touched, so that a user who keeps
    // something per line need not walk the whole text.
    TLinesChangeEvent OnLinesChange;
    TNotifyEvent OnAttrChange;
    TNotifyEvent OnMoveCursor;
    TNotifyEvent OnSelectionChange;
    TNotifyEvent OnStatusChange;
    TUndoChangeEvent OnUndoChange;

    // ---- exact edits, for the undo records and the buffer (recorded unless the undo list is Locked)
    // Inserts the pieces at (x, y), each after the first on a new line, nothing stripped; the caret
    // ends after them. Breaks are given apart from the text, since a line may hold a CR itself.
    void InsertRaw(int x, int y, const QStringList& pieces);
    // Removes (x1, y1)..(x2, y2) as DeleteSelection does; the caret ends at (x1, y1).
    void DeleteRange(int x1, int y1, int x2, int y2);
    // Lines y1..y2 become the one line s; the caret goes to (x, y1).
    void RestoreLine(int y1, int y2, const QString& s, int x);
    // Enter with the given indentation rule; the number of indentation blanks is returned.
    int NewLineImpl(bool autoIndent);
    // Line i becomes s as one recorded change; the caret stays where it was.
    void ReplaceLine(int i, const QString& s);

private:
    bool MeasureIfNeeded();
    void Repaint(int first, int last);
    void RepaintAll();
    void PadLine(int y, int x);
    void TrimLine(int y);
    // The caret to (x, y) with one padding, trimming the line left when trimOld.
    void MoveCaretTo(int x, int y, bool trimOld);
    // Keeps CaretY on its line when lines first..first+count-1 went away.
    void AdjustCaretForRemoval(int first, int count);
    // Inserts pieces (the first joined to the caret line, each further one a new line) at the caret.
    void InsertPieces(const QStringList& pieces, const QString& recordText);
    bool ShiftExtends(Qt::KeyboardModifiers shift) const;
    // What the next LinesChanged reports to OnLinesChange (it reports its own range otherwise).
    void NoteChange(int first, int last, int moved) { FPendingChange = TLinesChange{first, last, moved}; }
    void Record(std::unique_ptr<TUndo> r);
    static bool IsDelimiter(QChar c);
    QChar CharAt(const QString& s, int i) const;

    // A guard that hides the caret and shows it again if it was shown.
    class TCaretHider {
    public:
        explicit TCaretHider(TgwCustomMemo& m);
        ~TCaretHider();

    private:
        TgwCustomMemo& FMemo;
        bool FWasShown;
    };

    TgwMemoStrings FBuffer;
    TgwMemoLines FLines{*this, FBuffer};
    std::unique_ptr<TgwUndoList> FUndoList;
    int FCaretX = 0, FCaretY = 0;
    int FLeftCol = 0, FTopLine = 0;
    int FSelStartX = 0, FSelStartY = 0, FSelEndX = 0, FSelEndY = 0;
    int FSelCaretX = 0, FSelCaretY = 0;
    int FCharWidth = 0, FLineHeight = 0;
    int FMargin = 2;
    int FScrollBarSize = 16;
    int FClientWidth = 100, FClientHeight = 40;
    int FGutterWidth = 0;
    TScrollStyle FScrollBars = ssBoth;
    TScrollMode FScrollMode = smAuto;
    int FTabSize = 4;
    bool FAutoIndent = true;
    bool FReadOnly = false;
    bool FDelErase = false;
    int FUndoLimit = 100;
    bool FMouseSelecting = false;
    bool FSkipNextMouseDown = false;
    char16_t FPendingHigh = 0;  // the first half of a typed character outside the basic plane
    int FLastMouseUpX = -1, FLastMouseUpY = -1;
    int FEnsureDepth = 0;
    bool FCaretLineGone = false;
    std::optional<TLinesChange> FPendingChange;  // the caret's line was removed: nothing to trim when it leaves
};

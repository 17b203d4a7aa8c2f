// The editor's Lines: the line buffer's surface, with every change of the text made through the
// editor, so that it is undoable, keeps the caret and selection right and fires OnChange.
#pragma once

#include "editor/memostrings.h"

class TgwCustomMemo;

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
    // Reads Windows-1251 text with CR, LF or CR LF line ends; EVentilonError when unreadable.
    void LoadFromFile(const QString& fileName);

private:
    TgwCustomMemo& FMemo;
    TgwMemoStrings& FBuffer;
};

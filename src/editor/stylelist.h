// The editor's style list: the colours and font styles that lines and characters are drawn in.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <memory>
#include <vector>

// Font styles as a set of bits.
enum TFontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = int;

// The font style bits of a font, and a font given those bits.
TFontStyles FontStylesOf(const QFont& f);
QFont FontWithStyles(QFont f, TFontStyles s);

// One entry of the style list.
class TCharStyle {
public:
    TCharStyle(const QColor& text, const QColor& bk, TFontStyles style) : FTextColor(text), FBkColor(bk), FStyle(style)
    {
    }
    QColor TextColor() const { return FTextColor; }
    void SetTextColor(const QColor& c) { FTextColor = c; }
    QColor BkColor() const { return FBkColor; }
    void SetBkColor(const QColor& c) { FBkColor = c; }
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles s) { FStyle = s; }

private:
    QColor FTextColor;
    QColor FBkColor;
    TFontStyles FStyle;
};

// An indexed list of styles that owns its entries; a bad index raises ERangeError.
class TStyleList {
public:
    // The index of the new entry.
    int Add(const QColor& text, const QColor& bk, TFontStyles style);
    int Count() const { return int(FItems.size()); }
    bool Valid(int i) const { return i >= 0 && i < Count(); }

    TCharStyle& Items(int i);
    const TCharStyle& Items(int i) const;

    QColor TextColor(int i) const { return Items(i).TextColor(); }
    void SetTextColor(int i, const QColor& c) { Items(i).SetTextColor(c); }
    QColor BkColor(int i) const { return Items(i).BkColor(); }
    void SetBkColor(int i, const QColor& c) { Items(i).SetBkColor(c); }
    TFontStyles Style(int i) const { return Items(i).Style(); }
    void SetStyle(int i, TFontStyles s) { Items(i).SetStyle(s); }

    void Delete(int i);
    void Clear() { FItems.clear(); }

private:
    [[noreturn]] static void IndexError(int i);
    std::vector<std::unique_ptr<TCharStyle>> FItems;
};

// Paints the editor's text one row at a time through a one-row off-screen bitmap.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRawFont>
#include <QRect>
#include <QStringView>
#include <QPainter>
#include <array>
#include <memory>
#include <vector>

class TStyleList;

// The columns [From, To) of a line that the ordered selection (x1, y1)-(x2, y2) covers; the
// selection never reaches past the line's end n. Empty (From == To) when the line has none.
struct TSelSpan {
    int From = 0;
    int To = 0;
    bool Empty() const { return From >= To; }
};
TSelSpan SelectedSpan(int line, int n, int x1, int y1, int x2, int y2);

// Measures a fixed-pitch font and draws rows of text in it, every character in one cell.
class TMemoPainter {
public:
    // True when "W" and "i" are equally wide in f.
    static bool IsFixedPitch(const QFont& f);

    // Takes the font and measures the cell: width of "W", height of "W" plus one.
    void SetFont(const QFont& f);
    const QFont& Font() const { return FFont; }
    int CharWidth() const { return FCharWidth; }
    int LineHeight() const { return FLineHeight; }

    QColor BkColor = Qt::white;
    QColor SelColor = Qt::white;
    QColor SelBkColor = QColor(0, 0, 128);

    // What one row shows.
    struct TRow {
        QStringView Text;
        QStringView Attrs;  // per-column style indexes, used when UseAttrs
        bool UseAttrs = false;
        int LineStyle = 0;
        TSelSpan Sel;
        bool PastEnd = false;  // a row below the last line
    };

    // Composes the row in the row bitmap (width x LineHeight) and copies it to target at topLeft.
    void PaintRow(QPainter& target, QPoint topLeft, int width, const TRow& row, int leftCol, const TStyleList& styles,
                  qreal dpr = 1.0);

    // Between these, the rows of one paint are composed with one painter on the row bitmap
    // rather than a painter made for every row.
    void BeginRows();
    void EndRows();

    // The row bitmap, for those who inspect what was composed last.
    const QImage& RowBitmap() const { return FRow; }

private:
    struct TLook {
        QColor Text;
        QColor Bk;
        int FontStyle = 0;
        bool operator==(const TLook& o) const { return Text == o.Text && Bk == o.Bk && FontStyle == o.FontStyle; }
    };
    const QRawFont& RawFont(int fontStyle);
    // The glyph of a character in the font with the given style, remembered for the common codes.
    quint32 GlyphOf(int fontStyle, QChar c);
    void DrawRun(QPainter& p, QStringView text, int x, const TLook& look);
    // The characters of the run DrawRun left to another font.
    void DrawFallbacks(QPainter& p, QStringView text, int x, const TLook& look);
    struct TFallback {
        int Index;  // in the run
        int Cells;  // 2 for a character outside the basic plane
    };

    QFont FFont;
    int FCharWidth = 0;
    int FLineHeight = 0;
    int FAscent = 0;
    std::array<QRawFont, 16> FRaw;
    std::array<bool, 16> FRawMade{};
    QImage FRow;
    static constexpr ushort kGlyphCacheSize = 0x500;  // Latin and Cyrillic
    static constexpr quint32 kNoGlyph = 0xffffffff;
    std::array<std::vector<quint32>, 16> FGlyphs;
    std::vector<quint32> FRunGlyphs;
    std::vector<QPointF> FRunPositions;
    std::vector<TFallback> FFallbacks;
    bool FKeepPainter = false;
    std::unique_ptr<QPainter> FRowPainter;
};

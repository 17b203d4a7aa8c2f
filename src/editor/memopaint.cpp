#include "editor/memopaint.h"

#include "editor/stylelist.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <algorithm>
#include <optional>
#include <vector>

TSelSpan SelectedSpan(int line, int n, int x1, int y1, int x2, int y2)
{
    TSelSpan s;
    if (line < y1 || line > y2 || (x1 == x2 && y1 == y2))
        return s;
    s.From = line == y1 ? x1 : 0;
    s.To = line == y2 ? std::min(x2, n) : n;
    s.From = std::min(s.From, n);
    if (s.To < s.From)
        s.To = s.From;
    return s;
}

bool TMemoPainter::IsFixedPitch(const QFont& f)
{
    const QFontMetrics fm(f);
    return fm.horizontalAdvance(QLatin1Char('W')) == fm.horizontalAdvance(QLatin1Char('i'));
}

void TMemoPainter::SetFont(const QFont& f)
{
    FFont = f;
    const QFontMetrics fm(f);
    FCharWidth = fm.horizontalAdvance(QLatin1Char('W'));
    FLineHeight = fm.height() + 1;
    FAscent = fm.ascent();
    FRawMade.fill(false);
    for (auto& g : FGlyphs)
        g.clear();
}

const QRawFont& TMemoPainter::RawFont(int fontStyle)
{
    fontStyle &= 15;
    if (!FRawMade[size_t(fontStyle)]) {
        FRaw[size_t(fontStyle)] = QRawFont::fromFont(FontWithStyles(FFont, fontStyle));
        FRawMade[size_t(fontStyle)] = true;
    }
    return FRaw[size_t(fontStyle)];
}

void TMemoPainter::BeginRows()
{
    FKeepPainter = true;
}

void TMemoPainter::EndRows()
{
    FRowPainter.reset();
    FKeepPainter = false;
}

quint32 TMemoPainter::GlyphOf(int fontStyle, QChar c)
{
    const QRawFont& raw = RawFont(fontStyle);
    const ushort u = c.unicode();
    if (u >= kGlyphCacheSize) {
        const QList<quint32> g = raw.glyphIndexesForString(QString(c));
        return g.isEmpty() ? 0 : g.first();
    }
    std::vector<quint32>& cache = FGlyphs[size_t(fontStyle & 15)];
    if (cache.empty())
        cache.assign(kGlyphCacheSize, kNoGlyph);
    quint32& g = cache[u];
    if (g == kNoGlyph) {
        const QList<quint32> found = raw.glyphIndexesForString(QString(c));
        g = found.isEmpty() ? 0 : found.first();
    }
    return g;
}

void TMemoPainter::DrawRun(QPainter& p, QStringView text, int x, const TLook& look)
{
    const int n = int(text.size());
    p.fillRect(QRect(x, 0, n * FCharWidth, FLineHeight), look.Bk);
    FRunGlyphs.resize(size_t(n));
    FRunPositions.resize(size_t(n));
    FFallbacks.clear();
    const quint32 blank = GlyphOf(look.FontStyle, QLatin1Char(' '));
    bool any = false;
    for (int i = 0; i < n; ++i) {
        QChar c = text[i];
        FRunPositions[size_t(i)] = QPointF(x + i * FCharWidth, FAscent);
        FRunGlyphs[size_t(i)] = blank;
        // A character outside the basic plane fills the two cells of its two halves.
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            FFallbacks.push_back({i, 2});
            ++i;
            FRunPositions[size_t(i)] = QPointF(x + i * FCharWidth, FAscent);
            FRunGlyphs[size_t(i)] = blank;
            continue;
        }
        // Control characters would show as the font's missing-glyph box, and a half of a
        // character cut by the run's edge is nothing: they draw as blanks.
        if (c.unicode() < 32 || c.isSurrogate())
            c = QLatin1Char(' ');
        if (c == QLatin1Char(' '))
            continue;
        const quint32 g = GlyphOf(look.FontStyle, c);
        // What the editor's font has no glyph for is drawn in a font that has one.
        if (g == 0) {
            FFallbacks.push_back({i, 1});
            continue;
        }
        any = true;
        // Every character takes one cell, whatever the font's own advances say.
        FRunGlyphs[size_t(i)] = g;
    }
    if (any || (look.FontStyle & (fsUnderline | fsStrikeOut))) {
        QGlyphRun run;
        run.setRawFont(RawFont(look.FontStyle));
        run.setRawData(FRunGlyphs.data(), FRunPositions.data(), n);
        run.setUnderline(look.FontStyle & fsUnderline);
        run.setStrikeOut(look.FontStyle & fsStrikeOut);
        p.setPen(look.Text);
        p.drawGlyphRun(QPointF(0, 0), run);
    }
    if (!FFallbacks.empty())
        DrawFallbacks(p, text, x, look);
}

void TMemoPainter::DrawFallbacks(QPainter& p, QStringView text, int x, const TLook& look)
{
    const QFont f = FontWithStyles(FFont, look.FontStyle & (fsBold | fsItalic));
    const QFontMetricsF fm(f);
    p.save();
    p.setFont(f);
    p.setPen(look.Text);
    for (const TFallback& fb : FFallbacks) {
        const QString ch = text.mid(fb.Index, fb.Cells).toString();
        const QRect cells(x + fb.Index * FCharWidth, 0, fb.Cells * FCharWidth, FLineHeight);
        const qreal w = fm.horizontalAdvance(ch);
        p.save();
        p.setClipRect(cells);
        p.translate(cells.left(), 0);
        // A character wider than its cells is narrowed to them, so that it never covers the next.
        if (w > cells.width())
            p.scale(cells.width() / w, 1);
        else
            p.translate((cells.width() - w) / 2, 0);
        p.drawText(QPointF(0, FAscent), ch);
        p.restore();
    }
    p.restore();
}

void TMemoPainter::PaintRow(QPainter& target, QPoint topLeft, int width, const TRow& row, int leftCol,
                            const TStyleList& styles, qreal dpr)
{
    if (width <= 0 || FLineHeight <= 0)
        return;
    const QSize px(qCeil(width * dpr), qCeil(FLineHeight * dpr));
    if (FRow.size() != px || FRow.devicePixelRatio() != dpr) {
        FRowPainter.reset();
        FRow = QImage(px, QImage::Format_RGB32);
        FRow.setDevicePixelRatio(dpr);
    }
    // A style index that names no style draws as style 0.
    auto styleOf = [&](int i) { return styles.Valid(i) ? i : 0; };
    const int lineStyle = styleOf(row.LineStyle);
    const QColor rowBk = styles.Valid(lineStyle) ? styles.BkColor(lineStyle) : BkColor;

    std::optional<QPainter> own;
    if (FKeepPainter && !FRowPainter)
        FRowPainter = std::make_unique<QPainter>(&FRow);
    if (!FKeepPainter)
        own.emplace(&FRow);
    QPainter& p = own ? *own : *FRowPainter;
    if (row.PastEnd) {
        p.fillRect(QRect(0, 0, width, FLineHeight), BkColor);
    } else {
        const int n = int(row.Text.size());
        const int lastCol = leftCol + (FCharWidth > 0 ? width / FCharWidth + 1 : 0);  // beyond the row
        const int end = std::min(n, lastCol);
        int x = 0;
        auto lookAt = [&](int c, bool selected) {
            int attr = 0;
            if (row.UseAttrs && c < row.Attrs.size())
                attr = styleOf(row.Attrs[c].unicode());
            TLook look;
            look.FontStyle = styles.Valid(attr) ? styles.Style(attr) : 0;
            if (selected) {
                look.Text = SelColor;
                look.Bk = SelBkColor;
            } else if (lineStyle != 0) {
                look.Text = styles.TextColor(lineStyle);
                look.Bk = styles.BkColor(lineStyle);
                look.FontStyle = styles.Style(lineStyle);
            } else if (styles.Valid(attr)) {
                look.Text = styles.TextColor(attr);
                look.Bk = styles.BkColor(attr);
            } else {
                look.Text = Qt::black;
                look.Bk = BkColor;
            }
            return look;
        };
        int c = leftCol;
        while (c < end) {
            const bool selected = c >= row.Sel.From && c < row.Sel.To;
            // A piece ends where the selection starts or stops.
            const int pieceEnd =
                selected ? std::min(end, row.Sel.To) : (c < row.Sel.From ? std::min(end, row.Sel.From) : end);
            const TLook look = lookAt(c, selected);
            int runEnd = c + 1;
            // Without attributes a piece looks the same throughout.
            if (!row.UseAttrs)
                runEnd = std::max(runEnd, pieceEnd);
            while (runEnd < pieceEnd && lookAt(runEnd, selected) == look)
                ++runEnd;
            x = (c - leftCol) * FCharWidth;
            DrawRun(p, row.Text.mid(c, runEnd - c), x, look);
            c = runEnd;
        }
        const int restX = std::max(0, (std::max(end, leftCol) - leftCol) * FCharWidth);
        if (restX < width)
            p.fillRect(QRect(restX, 0, width - restX, FLineHeight), rowBk);
    }
    if (own)
        own->end();
    target.drawImage(topLeft, FRow);
}

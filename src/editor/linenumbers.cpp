#include "editor/linenumbers.h"

#include "editor/memo.h"
#include "platform/draw.h"

#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <memory>

namespace linenumbers {

namespace {
constexpr int kMinDigits = 4;
constexpr int kPad = 3;  // blank pixels left of the digits and right of them
const QColor kNumberColor(96, 96, 96);

int Digits(int n)
{
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}
}  // namespace

int GutterWidthFor(TgwMemo& memo)
{
    memo.View().MeasureIfNeeded();
    const int digits = std::max(kMinDigits, Digits(memo.Memo().LineCount()));
    // The gutter's last two pixels are its edge lines.
    return digits * memo.Memo().CharWidth() + 2 * kPad + 2;
}

void Draw(TgwMemo& memo, QPainter& canvas, int lineNo, const QRect& rct)
{
    // The last row may reach below the gutter.
    const int bottom = memo.Memo().TextRect().bottom();
    if (rct.bottom() > bottom)
        canvas.setClipRect(QRect(rct.left(), rct.top(), rct.width(), bottom + 1 - rct.top()), Qt::IntersectClip);
    canvas.setPen(kNumberColor);
    DrawNumber(canvas, memo.Font(), lineNo + 1, rct.adjusted(0, 0, -kPad, 0), memo.View().GutterColor());
}

namespace {
// A number's laid-out text and, once it was drawn on a plain background, its pixels there.
struct TKeptNumber {
    QStaticText Text;
    QImage Pixels;
    QRgb Background = 0;
    QRgb Pen = 0;
    qreal Fraction = -1;
};

// The kept pixels can stand for drawing the text only where nothing but a whole-pixel move lies
// between the picture and the device, and the font's size does not hang on the device's dpi.
bool CanCopyPixels(const QPainter& canvas, const QFont& font)
{
    return font.pixelSize() > 0 && platform::PaintsPixelForPixel(canvas) &&
           canvas.compositionMode() == QPainter::CompositionMode_SourceOver && canvas.opacity() == 1.0;
}
}  // namespace

void DrawNumber(QPainter& canvas, const QFont& font, int number, const QRect& box, const QColor& background)
{
    // The numbers lately shown, for one font at a time.
    static QFont cachedFont;
    static QHash<int, TKeptNumber> cache;
    if (cachedFont != font || cache.size() > 4096) {
        cache.clear();
        cachedFont = font;
    }
    auto it = cache.find(number);
    if (it == cache.end()) {
        TKeptNumber kept;
        kept.Text.setText(QString::number(number));
        kept.Text.setTextFormat(Qt::PlainText);
        kept.Text.setPerformanceHint(QStaticText::AggressiveCaching);
        kept.Text.prepare(QTransform(), font);
        it = cache.insert(number, kept);
    }
    canvas.setFont(font);
    const QSizeF size = it->Text.size();
    const QPointF at(box.left() + box.width() - size.width(), box.top());
    // drawText keeps inside its box; a number that does not fit is cut off there as well.
    if (size.width() > box.width() || size.height() > box.height()) {
        canvas.save();
        canvas.setClipRect(box, Qt::IntersectClip);
        canvas.drawStaticText(at, it->Text);
        canvas.restore();
        return;
    }
    if (!background.isValid() || !CanCopyPixels(canvas, font)) {
        canvas.drawStaticText(at, it->Text);
        return;
    }
    // Drawn once on the background, with room for the glyphs' edges either side, and copied
    // from then on: the same pixels, for a fraction of the cost of drawing text.
    constexpr int kEdge = 2;
    const int left = int(std::floor(at.x()));
    const qreal fraction = at.x() - left;
    const QRgb pen = canvas.pen().color().rgba();
    if (it->Pixels.isNull() || it->Background != background.rgba() || it->Pen != pen || it->Fraction != fraction) {
        QImage pixels(int(std::ceil(fraction + size.width())) + 2 * kEdge, int(std::ceil(size.height())),
                      QImage::Format_RGB32);
        pixels.fill(background);
        QPainter p(&pixels);
        p.setFont(font);
        p.setPen(canvas.pen());
        p.drawStaticText(QPointF(kEdge + fraction, 0), it->Text);
        p.end();
        it->Pixels = pixels;
        it->Background = background.rgba();
        it->Pen = pen;
        it->Fraction = fraction;
    }
    canvas.drawImage(QPoint(left - kEdge, box.top()), it->Pixels);
}

namespace {
// The numbers of the rows last shown, drawn on the gutter's colour, and what they were drawn for.
class TKeptRows {
public:
    void Paint(TgwMemo& memo, QPainter& canvas, int first, int count, const QRect& rows)
    {
        const QColor background = memo.View().GutterColor();
        // A see-through colour blends with what lies beneath: drawn in place, row by row.
        if (!CanCopyPixels(canvas, memo.Font()) || background.alpha() != 255 || memo.Memo().LineHeight() <= 0) {
            canvas.fillRect(rows, background);
            DrawEach(memo, canvas, first, count, rows);
            return;
        }
        if (FPixels.isNull() || FFirst != first || FCount != count || FSize != rows.size() ||
            FBackground != background.rgba() || FFont != memo.Font()) {
            FPixels = QImage(rows.size(), QImage::Format_RGB32);
            FPixels.fill(background);
            QPainter p(&FPixels);
            p.translate(-rows.topLeft());
            DrawEach(memo, p, first, count, rows);
            p.end();
            FFirst = first;
            FCount = count;
            FSize = rows.size();
            FBackground = background.rgba();
            FFont = memo.Font();
        }
        canvas.drawImage(rows.topLeft(), FPixels);
    }

private:
    // Row by row, as the gutter draws with OnGutterDraw; rows ends where the text does, so the
    // picture is cut where Draw cuts the last row.
    static void DrawEach(TgwMemo& memo, QPainter& canvas, int first, int count, const QRect& rows)
    {
        const int lh = memo.Memo().LineHeight();
        for (int i = 0; i < count; ++i) {
            const int y = rows.top() + i * lh;
            canvas.save();
            Draw(memo, canvas, first + i, QRect(QPoint(rows.left(), y), QPoint(rows.right(), y + lh - 1)));
            canvas.restore();
        }
    }

    QImage FPixels;
    int FFirst = 0;
    int FCount = 0;
    QSize FSize;
    QRgb FBackground = 0;
    QFont FFont;
};
}  // namespace

void Install(TgwMemo& memo)
{
    memo.OnGutterDraw = nullptr;
    memo.OnGutterPaint = [kept = std::make_shared<TKeptRows>()](TgwMemo& sender, QPainter& canvas, int first, int count,
                                                                const QRect& rows) {
        kept->Paint(sender, canvas, first, count, rows);
    };
    UpdateWidth(memo);
}

void UpdateWidth(TgwMemo& memo)
{
    memo.SetGutterWidth(GutterWidthFor(memo));
}

}  // namespace linenumbers

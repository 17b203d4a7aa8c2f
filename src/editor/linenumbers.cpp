#include "editor/linenumbers.h"

#include "editor/memo.h"

#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <algorithm>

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
    canvas.setClipRect(QRect(rct.left(), rct.top(), rct.width(), bottom + 1 - rct.top()), Qt::IntersectClip);
    canvas.setPen(kNumberColor);
    DrawNumber(canvas, memo.Font(), lineNo + 1, rct.adjusted(0, 0, -kPad, 0));
}

void DrawNumber(QPainter& canvas, const QFont& font, int number, const QRect& box)
{
    // The layouts of the numbers lately shown, for one font at a time.
    static QFont cachedFont;
    static QHash<int, QStaticText> cache;
    if (cachedFont != font || cache.size() > 4096) {
        cache.clear();
        cachedFont = font;
    }
    auto it = cache.find(number);
    if (it == cache.end()) {
        QStaticText text(QString::number(number));
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        text.prepare(QTransform(), font);
        it = cache.insert(number, text);
    }
    canvas.setFont(font);
    const QSizeF size = it->size();
    const QPointF at(box.left() + box.width() - size.width(), box.top());
    // drawText keeps inside its box; a number that does not fit is cut off there as well.
    if (size.width() > box.width() || size.height() > box.height()) {
        canvas.save();
        canvas.setClipRect(box, Qt::IntersectClip);
        canvas.drawStaticText(at, *it);
        canvas.restore();
        return;
    }
    canvas.drawStaticText(at, *it);
}

void Install(TgwMemo& memo)
{
    memo.OnGutterDraw = [](TgwMemo& sender, QPainter& canvas, int lineNo, const QRect& rct) {
        Draw(sender, canvas, lineNo, rct);
    };
    UpdateWidth(memo);
}

void UpdateWidth(TgwMemo& memo)
{
    memo.SetGutterWidth(GutterWidthFor(memo));
}

}  // namespace linenumbers

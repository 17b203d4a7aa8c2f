#include "editor/linenumbers.h"

#include "editor/memo.h"

#include <QPainter>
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
    canvas.setFont(memo.Font());
    canvas.setPen(kNumberColor);
    const QRect box = rct.adjusted(0, 0, -kPad, 0);
    canvas.drawText(box, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, QString::number(lineNo + 1));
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

// Line numbers in an editor's gutter, drawn through its OnGutterDraw in the editor's own font,
// right-aligned, the gutter as wide as the text's largest number needs.
#pragma once

class QFont;
class QPainter;
class QRect;
class TgwMemo;

namespace linenumbers {

// The gutter width for the numbers of the editor's text: room for at least four digits, one more
// digit's room for each further digit the line count has, and a small margin each side.
int GutterWidthFor(TgwMemo& memo);

// Draws the number of line lineNo (shown counted from 1) right-aligned in rct.
void Draw(TgwMemo& memo, QPainter& canvas, int lineNo, const QRect& rct);

// number right-aligned at the top of box, the same pixels as QPainter::drawText with
// Qt::AlignRight | Qt::AlignTop, from a kept layout of the number's text: a full repaint draws a
// number on every row, and laying the text out again each time was most of its cost.
void DrawNumber(QPainter& canvas, const QFont& font, int number, const QRect& box);

// Turns the numbers on: sets OnGutterDraw and the gutter's width.
void Install(TgwMemo& memo);

// Widens or narrows the gutter when the text's largest number needs it; cheap when it does not.
void UpdateWidth(TgwMemo& memo);

}  // namespace linenumbers

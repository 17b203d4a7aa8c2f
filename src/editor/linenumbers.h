// Line numbers in an editor's gutter, drawn through its OnGutterDraw in the editor's own font,
// right-aligned, the gutter as wide as the text's largest number needs.
#pragma once

#include <QColor>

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

// number right-aligned at the top of box in the painter's pen, the same pixels as
// QPainter::drawText with Qt::AlignRight | Qt::AlignTop: a full repaint draws a number on every
// row, and laying each text out and drawing its glyphs again was most of its cost. The layout is
// kept; given the plain background the number stands on, its pixels there are kept too.
void DrawNumber(QPainter& canvas, const QFont& font, int number, const QRect& box, const QColor& background = QColor());

// Turns the numbers on: sets OnGutterPaint and the gutter's width. The shown numbers are kept as
// one picture and copied while the rows, the font and the gutter's colour stay as they were: the
// same pixels as Draw for each row, without drawing every number on every repaint.
void Install(TgwMemo& memo);

// Widens or narrows the gutter when the text's largest number needs it; cheap when it does not.
void UpdateWidth(TgwMemo& memo);

}  // namespace linenumbers

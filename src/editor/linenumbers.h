// Line numbers in an editor's gutter, drawn through its OnGutterDraw in the editor's own font,
// right-aligned, the gutter as wide as the text's largest number needs.
#pragma once

class QPainter;
class QRect;
class TgwMemo;

namespace linenumbers {

// The gutter width for the numbers of the editor's text: room for at least four digits, one more
// digit's room for each further digit the line count has, and a small margin each side.
int GutterWidthFor(TgwMemo& memo);

// Draws the number of line lineNo (shown counted from 1) right-aligned in rct.
void Draw(TgwMemo& memo, QPainter& canvas, int lineNo, const QRect& rct);

// Turns the numbers on: sets OnGutterDraw and the gutter's width.
void Install(TgwMemo& memo);

// Widens or narrows the gutter when the text's largest number needs it; cheap when it does not.
void UpdateWidth(TgwMemo& memo);

}  // namespace linenumbers

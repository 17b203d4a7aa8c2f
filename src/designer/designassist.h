// TDesignAssist: the designer's help while writing: the live picture kept up with the text and the
// caret, the pen's place after the caret's line (in the status strip, and in the gutter on demand),
// and the gate and joint names: completion, going to a definition and back, and finding the uses.
#pragma once

#include "designer/schemenames.h"
#include "scheme/schememodel.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QMenu;
class QPainter;
class QRect;
class TDesignStatus;
class TgwMemo;
class TSchemePreview;

class TDesignAssist : public QObject {
    Q_OBJECT
public:
    TDesignAssist(TgwMemo& text, TDesignStatus& status, TSchemePreview& preview, QWidget* window);

    // The pen's place after a line as the strip and the gutter say it; line is that line's text.
    static QString PenStatusText(const TPenPlace& pen, const QString& line);
    static QString PenGutterText(const TPenPlace& pen, const QString& line);

    // A key seen before the editor; true when it was taken here and the editor must not see it.
    bool KeyDown(int key, Qt::KeyboardModifiers mods);

    // The text changed: the picture and the pen's places follow a moment later.
    void TextChanged();
    // The caret moved or a new picture came: the strip and the picture's mark follow.
    void CaretMoved();

    // The pen's place of every line in the gutter, beside the line numbers (Ctrl+P).
    bool PenGutter() const { return FPenGutter; }
    void SetPenGutter(bool on);
    // The gutter as wide as the numbers, and the pen's places when shown, need.
    void UpdateGutterWidth();

    // F12 or Ctrl+click: the caret to the @ or j line of the name under it; Alt+Left goes back.
    bool GoToDefinition();
    bool GoBack();
    // Shift+F12: a list of the lines that define or use the name under the caret.
    bool FindUses();
    // Ctrl+Space in a #, $ or g line: the names defined so far that start as typed; one is put in
    // at once, several are offered in a list.
    bool Complete();

    // The gutter grew or shrank by delta pixels with the pen's places shown or hidden.
    std::function<void(int delta)> OnGutterResized;

    // The lists last opened (hidden when closed).
    QMenu* UsesMenu = nullptr;
    QMenu* CompletionMenu = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void PlaceCaret(int column, int line);
    void PaintGutter(QPainter& canvas, int first, int count, const QRect& rows);
    QPoint CaretPoint() const;
    // The gate or joint name the caret stands on, its text in name; nothing off a name.
    std::optional<schemenames::TNameRef> NameUnderCaret(QString& name) const;
    // The place after line in the picture shown, when that picture is of the text as it is.
    const TPenPlace* PenOf(int line, bool evenOutOfDate = false) const;

    TgwMemo& FText;
    TDesignStatus& FStatus;
    TSchemePreview& FPreview;
    QWidget* FWindow;
    bool FPenGutter = false;
    std::vector<QPoint> FBack;  // (column, line) before each jump
};

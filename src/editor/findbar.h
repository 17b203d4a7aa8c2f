// A small find bar for the editor: a text, next and previous, match case. Enter finds the next
// match, Shift+Enter the previous one, Escape closes the bar and gives the editor the focus.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TgwCustomMemo;
class TgwMemo;

namespace memofind {
// Where the next match of what starts, searching from (x, y) forward (a match may start there) or
// backward (a match must start before it), around the end of the text to where the search began.
// Matches lie within one line. None when what is empty or found nowhere.
std::optional<QPoint> Find(const TgwCustomMemo& memo, const QString& what, QPoint from, bool forward,
                           Qt::CaseSensitivity cs);
}  // namespace memofind

class TgwFindBar : public QWidget {
    Q_OBJECT
public:
    explicit TgwFindBar(TgwMemo& memo, QWidget* parent = nullptr);

    // Shows the bar with the focus in its text, all of it selected; a selection within one line
    // of the editor becomes the text to find.
    void Open();
    // Hides the bar and gives the editor the focus.
    void Close();
    // Selects the next / previous match in the editor, the caret at its end; false when none.
    bool FindNext();
    bool FindPrevious();

    QLineEdit* TextEdit() const { return FText; }
    QCheckBox* MatchCase() const { return FMatchCase; }
    QToolButton* NextBtn() const { return FNext; }
    QToolButton* PreviousBtn() const { return FPrevious; }
    // Empty, or the notice that the text was not found.
    QString Notice() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool Find(bool forward);

    TgwMemo& FMemo;
    QLineEdit* FText;
    QToolButton* FNext;
    QToolButton* FPrevious;
    QCheckBox* FMatchCase;
    QToolButton* FClose;
    QLabel* FNotice;
};

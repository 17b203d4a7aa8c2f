// The records dialog: the ten best results as score and name rows, one of them open for the
// name of the player who has just entered the table. OK, Enter, Escape and the close box all
// close it; whichever it was, the names typed are kept.
#pragma once

#include <QDialog>
#include <QWidget>
#include <array>

class QLineEdit;
class QPushButton;
class QLabel;

// A right-aligned label drawn twice: in gray one pixel to the lower right, then in its colour.
class TShadowLabel : public QWidget {
    Q_OBJECT
public:
    explicit TShadowLabel(QWidget* parent = nullptr);

    const QString& Text() const { return FText; }
    void SetText(const QString& text);
    QColor Color() const { return FColor; }
    QColor ShadowColor() const { return FShadowColor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FText;
    QColor FColor = QColor(0, 0, 128);
    QColor FShadowColor = QColor(128, 128, 128);
};

class TRecForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int RowCount = 10;

    explicit TRecForm(QWidget* parent = nullptr);

    // Row i (1..10) empties and hides its score and name.
    void HideRow(int i);
    // Row i shows the score and the name; only an editable row's name can be changed, and it
    // takes the focus when the dialog becomes active.
    void ShowRow(int i, const QString& score, const QString& name, bool editable);
    // 0 for none.
    void SetFocusEdit(int row);
    QLineEdit* FocusEdit() const { return FFocusEdit; }

    QString ScoreText(int i) const;
    QString NameText(int i) const;

    TShadowLabel* ScoreLabel(int i) const { return FLabels.at(i - 1); }
    QLineEdit* NameEdit(int i) const { return FEdits.at(i - 1); }
    QPushButton* OkButton() const { return FOk; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormActivate();

    std::array<TShadowLabel*, RowCount> FLabels{};
    std::array<QLineEdit*, RowCount> FEdits{};
    QLabel* FTitle = nullptr;
    QPushButton* FOk = nullptr;
    QLineEdit* FFocusEdit = nullptr;
};

// The settings dialog: animation on or off and its speed, and per level a scheme file of the
// player's own that replaces the built-in scheme.
#pragma once

#include "windows/settingsrecord.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;

class TToolForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int RowCount = TSettingsRecord::LevelCount;
    using TAltSchemes = TSettingsRecord::TAltSchemes;

    // programDir: the folder chosen names are made relative to; empty for the program's own.
    explicit TToolForm(QWidget* parent = nullptr, const QString& programDir = QString());

    // Shows the dialog filled from the settings; true when it ended with OK, and only then the
    // settings take what the dialog shows. A cancelled dialog changes nothing.
    bool Execute(TSettingsRecord& settings);

    // What showing the dialog does: the controls take the settings (the animation, its speed,
    // the schemes and the language; the language takes effect at the next start).
    void FormShow(const TSettingsRecord& settings);
    // What OK stores: a row's name only when its box is checked. Fields the dialog does not
    // show stay as they were.
    void FormClose(TSettingsRecord& settings) const;

    // A row's box decides whether its name counts: checked gives a window-coloured edit and an
    // enabled button. The edit never takes typing; names come through the button.
    void CheckBox1Click(int row);
    // The speed bar and its two labels are there only with animation on.
    void AnimCBClick();
    // Chooses a scheme file for the row; its edit shows the name relative to the program's folder.
    void SelBtn1Click(int row);

    QCheckBox* CheckBox(int row) const { return FCheckBoxes.at(row - 1); }
    QLineEdit* Edit(int row) const { return FEdits.at(row - 1); }
    QToolButton* SelBtn(int row) const { return FSelBtns.at(row - 1); }
    QCheckBox* AnimCB() const { return FAnimCB; }
    QSlider* SpeedBar() const { return FSpeedBar; }
    QLabel* SlowLabel() const { return FSlow; }
    QLabel* FastLabel() const { return FFast; }
    QPushButton* OkButton() const { return FOk; }
    QPushButton* CancelButton() const { return FCancel; }
    QComboBox* LanguageBox() const { return FLanguageCB; }

private:
    void CreateSchemeRow(int i, const QFont& heading);
    void CreateAnimationRow();
    void CreateLanguageRow();
    void CreateButtons();
    QString FProgramDir;
    QString FLastChosen;  // the open dialog starts in this file's folder
    std::array<QCheckBox*, RowCount> FCheckBoxes{};
    std::array<QLineEdit*, RowCount> FEdits{};
    std::array<QToolButton*, RowCount> FSelBtns{};
    QCheckBox* FAnimCB = nullptr;
    QSlider* FSpeedBar = nullptr;
    QLabel* FSlow = nullptr;
    QLabel* FFast = nullptr;
    QPushButton* FOk = nullptr;
    QPushButton* FCancel = nullptr;
    QComboBox* FLanguageCB = nullptr;
};

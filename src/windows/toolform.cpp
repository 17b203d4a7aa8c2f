#include "windows/toolform.h"

#include "platform/schemefolders.h"
#include "platform/codec.h"
#include "platform/dialogs.h"
#include "platform/filepath.h"
#include "platform/fonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int kEditY[TToolForm::RowCount] = {29, 54, 79, 105, 130, 155, 180, 206, 231, 257};

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int x, int y, const QFont& font)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    l->move(x, y);
    l->adjustSize();
    return l;
}

}  // namespace

TToolForm::TToolForm(QWidget* parent, const QString& programDir)
    : QDialog(parent), FProgramDir(programDir.isEmpty() ? platform::ProgramDir() : programDir)
{
    setObjectName(QStringLiteral("ToolForm"));
    setWindowTitle(tr("Настройка"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(538, 402);
    setFont(platform::PixelFont(11, false));

    const QFont heading = platform::PixelFont(13, true);
    MakeLabel(this, QStringLiteral("Label1"), tr("Уровень"), 7, 8, heading);
    MakeLabel(this, QStringLiteral("Label2"), tr("Нестандартная схема"), 82, 8, heading);

    for (int i = 0; i < RowCount; ++i)
        CreateSchemeRow(i, heading);
    CreateAnimationRow();
    CreateLanguageRow();
    CreateButtons();
}

// One level's row: its number, the check box, the scheme's name and the button that picks it.
void TToolForm::CreateSchemeRow(int i, const QFont& heading)
{
    const QIcon folder = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const int row = i + 1;
    const int y = kEditY[i];

    QLabel* number = MakeLabel(this, QStringLiteral("Label%1").arg(row + 2), QString::number(row), row == 10 ? 30 : 34,
                               y + 3, heading);
    number->setStyleSheet(QStringLiteral("color: navy"));

    auto* box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("CheckBox%1").arg(row));
    box->setProperty("Tag", row);
    box->setGeometry(83, y + 2, 17, 17);
    connect(box, &QCheckBox::toggled, this, [this, row] { CheckBox1Click(row); });
    FCheckBoxes[i] = box;

    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("Edit%1").arg(row));
    edit->setProperty("Tag", row);
    edit->setGeometry(105, y, 390, 21);
    edit->setReadOnly(true);
    edit->setEnabled(false);
    FEdits[i] = edit;

    auto* sel = new QToolButton(this);
    // The form names its third button this way; nothing looks it up by name.
    sel->setObjectName(row == 3 ? QStringLiteral("Selbtn3") : QStringLiteral("SelBtn%1").arg(row));
    sel->setProperty("Tag", row);
    sel->setGeometry(496, y - 2, 25, 25);
    sel->setIcon(folder);
    sel->setIconSize(QSize(16, 16));
    sel->setToolTip(tr("Выбрать схему"));
    connect(sel, &QToolButton::clicked, this, [this, row] { SelBtn1Click(row); });
    FSelBtns[i] = sel;

    CheckBox1Click(row);
}

void TToolForm::CreateAnimationRow()
{
    FAnimCB = new QCheckBox(tr("Анимация"), this);
    FAnimCB->setObjectName(QStringLiteral("AnimCB"));
    FAnimCB->setFont(platform::PixelFont(11, true));
    FAnimCB->setGeometry(36, 300, 103, 17);
    FAnimCB->setChecked(TSettingsRecord().AnimFlag);
    connect(FAnimCB, &QCheckBox::toggled, this, [this] { AnimCBClick(); });

    FSpeedBar = new QSlider(Qt::Horizontal, this);
    FSpeedBar->setObjectName(QStringLiteral("SpeedBar"));
    FSpeedBar->setGeometry(171, 297, 298, 34);
    FSpeedBar->setRange(TSettingsRecord::MinSpeed, TSettingsRecord::MaxSpeed);
    FSpeedBar->setPageStep(2);
    FSpeedBar->setTickInterval(1);
    FSpeedBar->setTickPosition(QSlider::TicksBelow);
    FSpeedBar->setValue(TSettingsRecord().AnimSpeed);

    FSlow = MakeLabel(this, QStringLiteral("Label13"), tr("Медленно"), 165, 284, font());
    FFast = MakeLabel(this, QStringLiteral("Label14"), tr("Быстро"), 434, 284, font());
}

void TToolForm::CreateLanguageRow()
{
    // The language row speaks both languages, so that a player who reads only one finds it.
    MakeLabel(this, QStringLiteral("LanguageLabel"), tr("Язык / Language"), 36, 343, platform::PixelFont(11, true));
    FLanguageCB = new QComboBox(this);
    FLanguageCB->setObjectName(QStringLiteral("LanguageCB"));
    FLanguageCB->addItem(tr("Русский"), int(platform::TLanguage::Russian));
    FLanguageCB->addItem(tr("English"), int(platform::TLanguage::English));
    FLanguageCB->setGeometry(171, 339, 120, 22);
    MakeLabel(this, QStringLiteral("LanguageNote"), tr("(со следующего запуска)"), 300, 343, font());
}

void TToolForm::CreateButtons()
{
    FOk = new QPushButton(QStringLiteral("OK"), this);
    FOk->setObjectName(QStringLiteral("Button1"));
    FOk->setGeometry(164, 370, 75, 25);
    FOk->setDefault(true);
    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);

    FCancel = new QPushButton(tr("Отмена"), this);
    FCancel->setObjectName(QStringLiteral("Button2"));
    FCancel->setGeometry(299, 370, 75, 25);
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TToolForm::Execute(TSettingsRecord& settings)
{
    FormShow(settings);
    if (platform::Dialogs().Exec(this) != QDialog::Accepted)
        return false;
    FormClose(settings);
    return true;
}

void TToolForm::FormShow(const TSettingsRecord& settings)
{
    FAnimCB->setChecked(settings.AnimFlag);
    AnimCBClick();
    FSpeedBar->setValue(settings.AnimSpeed);
    for (int row = 1; row <= RowCount; ++row) {
        CheckBox(row)->setChecked(!settings.AltSchemes[row].isEmpty());
        Edit(row)->setText(settings.AltSchemes[row]);
        Edit(row)->setCursorPosition(0);
        CheckBox1Click(row);
    }
    FLanguageCB->setCurrentIndex(FLanguageCB->findData(int(settings.Language)));
}

void TToolForm::FormClose(TSettingsRecord& settings) const
{
    settings.AnimFlag = FAnimCB->isChecked();
    settings.AnimSpeed = FSpeedBar->value();
    for (int row = 1; row <= RowCount; ++row)
        settings.AltSchemes[row] = CheckBox(row)->isChecked() ? Edit(row)->text() : QString();
    settings.Language = platform::TLanguage(FLanguageCB->currentData().toInt());
}

void TToolForm::CheckBox1Click(int row)
{
    const bool on = CheckBox(row)->isChecked();
    QLineEdit* edit = Edit(row);
    edit->setEnabled(false);
    edit->setReadOnly(true);
    QPalette pal = edit->palette();
    const QColor back = palette().color(on ? QPalette::Base : QPalette::Button);
    // The edit is never enabled, so a chosen name would otherwise be drawn too faint to read.
    const QColor text = on ? palette().color(QPalette::Text) : QColor(128, 128, 128);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, back);
        pal.setColor(group, QPalette::Text, text);
    }
    edit->setPalette(pal);
}

void TToolForm::AnimCBClick()
{
    const bool on = FAnimCB->isChecked();
    FSpeedBar->setVisible(on);
    FSlow->setVisible(on);
    FFast->setVisible(on);
}

void TToolForm::SelBtn1Click(int row)
{
    // Every scheme file dialog of the program starts in the folder used last.
    const QString dir = platform::SchemeFolders().StartFolder(false);
    const QString chosen = platform::Dialogs().OpenFileName(this, tr("Выбор логической схемы"), dir,
                                                            tr("Логические схемы (*.ls);;Все файлы (*.*)"));
    if (chosen.isEmpty())
        return;
    // A folder, a FIFO or a device can be picked in the dialog but never played; whether a
    // file is there at all is the level's start to say.
    QString text, why;
    if (QFileInfo::exists(chosen) && !QFileInfo(chosen).isFile() && !platform::ReadTextFile(chosen, text, &why)) {
        platform::Dialogs().Message(this, platform::TMsgKind::Error,
                                    tr("Не удалось прочитать файл %1").arg(QDir::toNativeSeparators(chosen)) +
                                        QLatin1Char('\n') + why);
        return;
    }
    FLastChosen = chosen;
    platform::SchemeFolders().FileUsed(chosen, false);
    Edit(row)->setText(platform::MakeRelativePath(chosen, FProgramDir));
    Edit(row)->setCursorPosition(0);
    // The button works whether or not the row is ticked: choosing a file is choosing to play it.
    CheckBox(row)->setChecked(true);
}

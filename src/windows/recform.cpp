#include "windows/recform.h"

#include "platform/fonts.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int kLabelY[TRecForm::RowCount] = {27, 50, 73, 96, 119, 143, 166, 189, 212, 235};

}  // namespace

TShadowLabel::TShadowLabel(QWidget* parent) : QWidget(parent)
{
    // Crisp strokes, so the gray copy shows as a clean one-pixel shadow.
    QFont f = platform::PixelFont(16, true);
    f.setStyleStrategy(QFont::NoAntialias);
    setFont(f);
}

void TShadowLabel::SetText(const QString& text)
{
    if (text == FText)
        return;
    FText = text;
    update();
}

void TShadowLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    const QRect r(0, 0, width() - 1, height() - 1);
    const int align = Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine;
    p.setPen(FShadowColor);
    p.drawText(r.translated(1, 1), align, FText);
    p.setPen(FColor);
    p.drawText(r, align, FText);
}

TRecForm::TRecForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RecForm"));
    setWindowTitle(tr("Таблица рекордов"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(436, 295);
    setFont(platform::PixelFont(11, false));

    FTitle = new QLabel(tr("Лучшие результаты"), this);
    FTitle->setObjectName(QStringLiteral("Label0"));
    FTitle->setFont(platform::PixelFont(16, true));
    FTitle->setStyleSheet(QStringLiteral("color: black"));
    FTitle->setGeometry(143, 6, 161, 19);

    for (int i = 0; i < RowCount; ++i) {
        auto* label = new TShadowLabel(this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setGeometry(24, kLabelY[i], 33, 20);
        label->SetText(QStringLiteral("999"));
        FLabels[i] = label;

        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setGeometry(74, kLabelY[i] - (i >= 5 ? 1 : 0), 353, 21);
        edit->setEnabled(false);
        // Other players' names stay readable in their disabled edits.
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Disabled, QPalette::Text, QColor(80, 80, 80));
        edit->setPalette(pal);
        FEdits[i] = edit;
    }

    FOk = new QPushButton(QStringLiteral("OK"), this);
    FOk->setObjectName(QStringLiteral("Button1"));
    FOk->setGeometry(181, 265, 75, 25);
    FOk->setDefault(true);
    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TRecForm::HideRow(int i)
{
    FLabels.at(i - 1)->SetText(QString());
    FLabels.at(i - 1)->hide();
    FEdits.at(i - 1)->setText(QString());
    FEdits.at(i - 1)->hide();
    FEdits.at(i - 1)->setEnabled(false);
    if (FFocusEdit == FEdits.at(i - 1))
        FFocusEdit = nullptr;
}

void TRecForm::ShowRow(int i, const QString& score, const QString& name, bool editable)
{
    FLabels.at(i - 1)->SetText(score);
    FLabels.at(i - 1)->show();
    QLineEdit* edit = FEdits.at(i - 1);
    edit->setText(name);
    edit->setCursorPosition(0);
    edit->show();
    edit->setEnabled(editable);
    if (editable)
        FFocusEdit = edit;
}

void TRecForm::SetFocusEdit(int row)
{
    FFocusEdit = row >= 1 && row <= RowCount ? FEdits[row - 1] : nullptr;
}

QString TRecForm::ScoreText(int i) const
{
    return FLabels.at(i - 1)->Text();
}

QString TRecForm::NameText(int i) const
{
    return FEdits.at(i - 1)->text();
}

void TRecForm::FormActivate()
{
    if (FFocusEdit && FFocusEdit->isEnabled())
        FFocusEdit->setFocus(Qt::OtherFocusReason);
}

void TRecForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TRecForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

#include "windows/helpform.h"

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/language.h"

#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// The text, or a null string when there is none or it is not valid UTF-8.
QString LoadHelpText(const QString& name)
{
    if (name.isEmpty())
        return {};
    // Each language has its own texts.
    QFile f(platform::LocalizedResource(QStringLiteral("/help"), name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(bytes);
    if (decode.hasError() || text.isEmpty())
        return {};
    return text;
}
}  // namespace

THelpForm::THelpForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint)
{
    setWindowTitle(tr("Справка"));
    // Closing only hides it, and an open help window does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(500, 450);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    FREdit = new QTextBrowser(this);
    FREdit->setObjectName(QStringLiteral("REdit"));
    FREdit->setReadOnly(true);
    FREdit->setOpenLinks(false);
    FREdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FREdit->setLineWrapMode(QTextEdit::WidgetWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FREdit);
}

void THelpForm::ShowHelp(const QString& name)
{
    FREdit->clear();
    const QString text = LoadHelpText(name);
    if (text.isNull()) {
        platform::Dialogs().Message(this, platform::TMsgKind::Error, FormatMsg(tr("Не удалось найти файл '%s'"), name));
        return;
    }
    FREdit->setHtml(text);
    FREdit->verticalScrollBar()->setValue(0);
    show();
    raise();
    activateWindow();
}

void THelpForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {
// A box's own buttons and Escape close it through done(), whose close event Qt keeps to itself;
// a close event that gets here came from the close box (or the window system's close command).
class TCloseBoxWatch : public QObject {
public:
    bool Closed = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close)
            Closed = true;
        return false;
    }
};
}  // namespace

QString MsgCaption(TMsgKind kind)
{
    switch (kind) {
    case TMsgKind::Warning: return QCoreApplication::translate("Dialogs", "Предупреждение");
    case TMsgKind::Error: return QCoreApplication::translate("Dialogs", "Ошибка");
    case TMsgKind::Information: return QCoreApplication::translate("Dialogs", "Информация");
    case TMsgKind::Confirmation: return QCoreApplication::translate("Dialogs", "Подтверждение");
    }
    return {};
}

TMsgResult TQtDialogs::Message(QWidget* parent, TMsgKind kind, const QString& text, TMsgButtons buttons)
{
    return MessageTitled(parent, kind, MsgCaption(kind), text, buttons);
}

TMsgResult TQtDialogs::MessageTitled(QWidget* parent, TMsgKind kind, const QString& title, const QString& text,
                                     TMsgButtons buttons)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (kind) {
    case TMsgKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case TMsgKind::Error: box.setIcon(QMessageBox::Critical); break;
    case TMsgKind::Information: box.setIcon(QMessageBox::Information); break;
    case TMsgKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    }
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    if (buttons == TMsgButtons::Ok || buttons == TMsgButtons::OkCancel)
        ok = box.addButton(QCoreApplication::translate("Dialogs", "OK"), QMessageBox::AcceptRole);
    if (buttons == TMsgButtons::YesNo || buttons == TMsgButtons::YesNoCancel) {
        yes = box.addButton(QCoreApplication::translate("Dialogs", "&Да"), QMessageBox::YesRole);
        no = box.addButton(QCoreApplication::translate("Dialogs", "&Нет"), QMessageBox::NoRole);
    }
    if (buttons == TMsgButtons::OkCancel || buttons == TMsgButtons::YesNoCancel)
        cancel = box.addButton(QCoreApplication::translate("Dialogs", "Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(ok ? ok : yes);
    if (cancel)
        box.setEscapeButton(cancel);
    else if (no)
        box.setEscapeButton(no);
    TCloseBoxWatch watch;
    box.installEventFilter(&watch);
    box.exec();
    box.removeEventFilter(&watch);
    if (watch.Closed)
        return TMsgResult::Closed;
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == yes)
        return TMsgResult::Yes;
    if (clicked == no)
        return TMsgResult::No;
    if (clicked == ok)
        return TMsgResult::Ok;
    if (clicked == cancel || !clicked) {
        if (cancel)
            return TMsgResult::Cancel;
        if (no)
            return TMsgResult::No;
        return TMsgResult::Ok;
    }
    return TMsgResult::Cancel;
}

QString TQtDialogs::OpenFileName(QWidget* parent, const QString& title, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

QString TQtDialogs::SaveFileName(QWidget* parent, const QString& title, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, title, dir, filter);
}

int TQtDialogs::Exec(QDialog* dialog)
{
    return dialog->exec();
}

TMsgResult TScriptedDialogs::Message(QWidget* parent, TMsgKind kind, const QString& text, TMsgButtons buttons)
{
    return MessageTitled(parent, kind, MsgCaption(kind), text, buttons);
}

TMsgResult TScriptedDialogs::MessageTitled(QWidget*, TMsgKind kind, const QString& title, const QString& text,
                                           TMsgButtons buttons)
{
    Log.push_back({kind, title, text});
    if (!Answers.empty()) {
        TMsgResult r = Answers.front();
        Answers.pop_front();
        return r;
    }
    return (buttons == TMsgButtons::YesNo || buttons == TMsgButtons::YesNoCancel) ? TMsgResult::Yes : TMsgResult::Ok;
}

QString TScriptedDialogs::OpenFileName(QWidget*, const QString&, const QString&, const QString&)
{
    if (FileNames.empty())
        return {};
    QString f = FileNames.front();
    FileNames.pop_front();
    return f;
}

QString TScriptedDialogs::SaveFileName(QWidget* parent, const QString& title, const QString& dir, const QString& filter)
{
    return OpenFileName(parent, title, dir, filter);
}

int TScriptedDialogs::Exec(QDialog* dialog)
{
    ExecTitles.append(dialog->windowTitle());
    if (ExecResults.empty())
        return QDialog::Rejected;
    int r = ExecResults.front();
    ExecResults.pop_front();
    return r;
}

namespace {
IDialogs* gOverride = nullptr;
}

IDialogs& Dialogs()
{
    static TQtDialogs real;
    return gOverride ? *gOverride : real;
}

void SetDialogs(IDialogs* dialogs)
{
    gOverride = dialogs;
}

}  // namespace platform

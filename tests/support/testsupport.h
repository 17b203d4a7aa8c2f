// What many test files need: dialogs in which the test plays the player, a paint counter and
// mouse events sent straight to a widget.
#pragma once

#include "platform/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QEvent>
#include <QFileDialog>
#include <QMouseEvent>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace testsupport {

// Scripted dialogs for tests. A modal run is the player's: Player answers it when set; else a
// file dialog takes the next scripted file name (none or an empty one cancels) and any other
// dialog ends with DefaultExec. Where the open dialog starts is recorded.
class TPlayerDialogs : public platform::TScriptedDialogs {
public:
    std::function<int(QDialog*)> Player;
    int DefaultExec = QDialog::Rejected;
    QStringList OpenDirs;
    QStringList OpenTitles;

    QString OpenFileName(QWidget* parent, const QString& title, const QString& dir, const QString& filter) override
    {
        OpenDirs.append(dir);
        OpenTitles.append(title);
        return TScriptedDialogs::OpenFileName(parent, title, dir, filter);
    }

    int Exec(QDialog* dialog) override
    {
        TScriptedDialogs::Exec(dialog);
        if (Player)
            return Player(dialog);
        auto* fd = qobject_cast<QFileDialog*>(dialog);
        if (!fd)
            return DefaultExec;
        if (FileNames.empty())
            return QDialog::Rejected;
        const QString f = FileNames.front();
        FileNames.pop_front();
        if (f.isEmpty())
            return QDialog::Rejected;
        fd->selectFile(f);
        return QDialog::Accepted;
    }

    // The texts of every message shown, oldest first.
    QStringList Texts() const
    {
        QStringList t;
        for (const Asked& a : Log)
            t << a.Text;
        return t;
    }
};

// The program's dialogs replaced by D for the lifetime of this object.
template <class D = TPlayerDialogs>
struct TDialogsInPlace {
    D Dialogs;
    TDialogsInPlace() { platform::SetDialogs(&Dialogs); }
    ~TDialogsInPlace() { platform::SetDialogs(nullptr); }
    TDialogsInPlace(const TDialogsInPlace&) = delete;
    TDialogsInPlace& operator=(const TDialogsInPlace&) = delete;
};

// Counts the paint events of the widgets it is installed on.
class TPaintCounter : public QObject {
public:
    int Count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++Count;
        return false;
    }
};

// Sends one mouse event (press, release, move, double click) or an enter or leave to w at a
// point in w's coordinates; a press holds its button down, a move holds the buttons given.
inline void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton, QPoint at = {5, 5},
                      Qt::MouseButtons held = Qt::NoButton)
{
    if (type == QEvent::Enter) {
        QEnterEvent e(at, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &e);
    } else if (type == QEvent::Leave) {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(w, &e);
    } else {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
                                             ? Qt::MouseButtons(button) | held
                                             : held;
        QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

}  // namespace testsupport

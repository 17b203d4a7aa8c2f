#include "platform/errorreport.h"

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/keylayout.h"

#include <QCoreApplication>
#include <QWidget>

namespace platform {

QString AppTitle()
{
    return QCoreApplication::translate("ErrorReport", "Вентилон");
}

QString ErrorReportText(const QString& message)
{
    QString t = message;
    if (!t.isEmpty() && t.back().unicode() > u'.')
        t += QLatin1Char('.');
    return t;
}

QString ExceptionMessage(const std::exception& e)
{
    if (auto* v = dynamic_cast<const EVentilonError*>(&e))
        return v->Message();
    return QString::fromLocal8Bit(e.what());
}

namespace {
// The box belongs to the active window, or else to the program's main window: a box of its
// own would be placed anywhere, apart from the game, by a Wayland compositor.
QWidget* ReportParent()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QMainWindow"))
            return w;
    return nullptr;
}
}  // namespace

void ReportException(const std::exception& e)
{
    if (dynamic_cast<const EAbort*>(&e))
        return;
    Dialogs().MessageTitled(ReportParent(), TMsgKind::Error, AppTitle(), ErrorReportText(ExceptionMessage(e)),
                            TMsgButtons::Ok);
}

bool Guarded(const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        ReportException(e);
    }
    return false;
}

TVentilonApplication::TVentilonApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    UseLatinShortcutKeys(*this);
}

bool TVentilonApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportException(e);
    }
    return false;
}

}  // namespace platform

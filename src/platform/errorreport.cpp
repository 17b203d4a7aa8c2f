#include "platform/errorreport.h"

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/keylayout.h"

#include <QCoreApplication>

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

void ReportException(const std::exception& e)
{
    if (dynamic_cast<const EAbort*>(&e))
        return;
    Dialogs().MessageTitled(QApplication::activeWindow(), TMsgKind::Error, AppTitle(),
                            ErrorReportText(ExceptionMessage(e)), TMsgButtons::Ok);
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

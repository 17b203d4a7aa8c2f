// The handler of unreported errors: an exception that escapes an event handler is shown in a
// message box titled "Вентилон" instead of ending the program.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

namespace platform {

// The program's title, the caption of the error report.
QString AppTitle();

// The text shown for a message: a full stop is appended when the last character's code is
// above that of the full stop.
QString ErrorReportText(const QString& message);

// The message of any exception (our own errors keep their Russian text).
QString ExceptionMessage(const std::exception& e);

// Shows the error report for e through the program's dialogs.
void ReportException(const std::exception& e);

// Runs f; an exception escaping it is reported and swallowed. Returns false if one escaped.
bool Guarded(const std::function<void()>& f);

// The application object: catches what escapes any event handler and reports it.
class TVentilonApplication : public QApplication {
public:
    TVentilonApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace platform

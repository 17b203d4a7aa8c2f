// A desktop for a test: an Xvfb of its own on a free display, the program's session environment
// there, the X tools run against it, and waits that give up with a word on what they waited for.
#pragma once

#include "support/process.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QThread>
#include <QtGlobal>

#include <functional>

namespace testsupport {

// Asks until ready() holds, for at most limitMs, and says what it waited for when it gives up.
// Between asks it waits on the program watched, if any (giving up at once when that has ended),
// else pauses a tenth of a second.
inline bool WaitFor(const std::function<bool()>& ready, const char* what, int limitMs = 30000,
                    QProcess* watched = nullptr)
{
    const QDeadlineTimer deadline(limitMs);
    for (;;) {
        if (ready())
            return true;
        if (watched && watched->state() == QProcess::NotRunning) {
            qWarning("gave up waiting for %s: the program ended (exit code %d, status %d): %s", what,
                     watched->exitCode(), int(watched->exitStatus()),
                     watched->readAllStandardError().right(600).constData());
            return false;
        }
        if (deadline.hasExpired()) {
            qWarning("gave up waiting for %s after %d ms", what, limitMs);
            return false;
        }
        if (watched)
            watched->waitForFinished(100);
        else
            QThread::msleep(100);
    }
}

// A process killed when this ends, passed or not.
struct TEnded {
    QProcess& P;
    ~TEnded()
    {
        P.kill();
        P.waitForFinished(5000);
    }
};

// Xvfb on a free display with one screen of size ("1280x1024"); Display is empty when it did
// not start.
class TXvfb {
public:
    explicit TXvfb(const QString& size)
    {
        // Xvfb picks a free display and names it on the descriptor it is given (here its stdout).
        EndsWithTheTest(FProcess);
        FProcess.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), size + QStringLiteral("x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        if (!FProcess.waitForStarted(10000))
            return;
        QString number;
        const QDeadlineTimer deadline(30000);
        while (!number.contains(QLatin1Char('\n')) && !deadline.hasExpired() && FProcess.state() == QProcess::Running)
            if (FProcess.waitForReadyRead(100))
                number += QString::fromLatin1(FProcess.readAllStandardOutput());
        if (number.contains(QLatin1Char('\n')))
            Display = QLatin1Char(':') + number.trimmed();
        else
            qWarning("gave up waiting for Xvfb to name its display");
    }
    ~TXvfb()
    {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
    TXvfb(const TXvfb&) = delete;
    TXvfb& operator=(const TXvfb&) = delete;

    QString Display;

private:
    QProcess FProcess;
};

// What keeps the session's locale: the variables a user's login sets.
inline const QStringList kLocaleVariables{QStringLiteral("LANG"), QStringLiteral("LANGUAGE"), QStringLiteral("LC_ALL"),
                                          QStringLiteral("LC_CTYPE"), QStringLiteral("LC_MESSAGES")};

// The environment of a desktop session on display, with its own home folders.
inline QProcessEnvironment Session(const QString& display, const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    return env;
}

// A tool of the desktop (xdotool, xprop, import) run in env; what it printed.
inline QString Tool(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    return RunProgram(program, args, {.Env = env}).Out;
}

// The id of the last visible window whose title matches the pattern, empty for none.
inline QString VisibleWindow(const QString& titlePattern, const QProcessEnvironment& env)
{
    return Tool(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titlePattern},
                env)
        .trimmed()
        .section(QLatin1Char('\n'), -1);
}

}  // namespace testsupport

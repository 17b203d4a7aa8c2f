// Runs a program of the build (or a tool of the system) to its end, bounded, and gives what it
// said; the tests of the command-line tools and of the desktop share it.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace testsupport {

inline const QString kVentilonCheck = QStringLiteral(TESTS_BIN_DIR "/src/tools/ventilon-check/ventilon-check");
inline const QString kVentilon = QStringLiteral(TESTS_BIN_DIR "/src/game/ventilon");

// Makes p, when started, end with the test process even if that is killed or aborts (a test's
// watchdog, a crash), so no program of a test outlives it; put before start().
inline void EndsWithTheTest(QProcess& p)
{
    p.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

struct TProcessRun {
    bool Exited = false;  // ended by itself, not by a signal nor for taking too long
    int Code = -1;        // its exit code when it exited, else -1
    QString Out;
    QString Err;
};

// Input is written to its standard input, then closed; with an empty Env it inherits the test's
// environment. A run that outlasts Limit is killed and reported as not exited.
struct TRunSetup {
    QByteArray Input = {};
    QProcessEnvironment Env = {};
    rlim_t FileSizeLimit = RLIM_INFINITY;
    int LimitMs = 60000;
};

inline TProcessRun RunProgram(const QString& program, const QStringList& args, const TRunSetup& setup = {})
{
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    if (!setup.Env.isEmpty())
        p.setProcessEnvironment(setup.Env);
    const rlim_t limit = setup.FileSizeLimit;
    p.setChildProcessModifier([limit] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The program starts with the signal's default action, as from a shell.
        std::signal(SIGXFSZ, SIG_DFL);
        if (limit != RLIM_INFINITY) {
            rlimit r{};
            getrlimit(RLIMIT_FSIZE, &r);
            r.rlim_cur = limit;
            setrlimit(RLIMIT_FSIZE, &r);
        }
    });
    p.start();
    TProcessRun r;
    if (!p.waitForStarted()) {
        qWarning("%s did not start: %s", qPrintable(program), qPrintable(p.errorString()));
        return r;
    }
    p.write(setup.Input);
    p.closeWriteChannel();
    if (!p.waitForFinished(setup.LimitMs)) {
        qWarning("%s %s did not finish within %d ms; killed", qPrintable(program),
                 qPrintable(args.join(QLatin1Char(' '))), setup.LimitMs);
        p.kill();
        p.waitForFinished(5000);
    } else {
        r.Exited = p.exitStatus() == QProcess::NormalExit;
        r.Code = r.Exited ? p.exitCode() : -1;
    }
    r.Out = QString::fromUtf8(p.readAllStandardOutput());
    r.Err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

}  // namespace testsupport

// A desktop of a test's own: Xvfb on a free display (or two monitors through a nested Xephyr),
// a real window manager, the game started in it, and the X tools that look at its windows.
// Every wait is bounded and every process it starts ends with it.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

namespace desktoptest {

inline const QString kGame = QStringLiteral(TESTS_BIN_DIR "/src/game/ventilon");

// The first of these tools that is not installed, or an empty string.
inline QString Missing(const QStringList& tools)
{
    for (const QString& tool : tools)
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return tool;
    return QString();
}

// Runs a tool to its end (at most 30 s) and gives its output.
inline QString Run(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Polls until done() holds, for at most ms milliseconds.
inline bool Until(const std::function<bool()>& done, int ms = 15000)
{
    QElapsedTimer clock;
    clock.start();
    while (!clock.hasExpired(ms)) {
        if (done())
            return true;
        QTest::qWait(100);
    }
    return done();
}

class TSession {
public:
    TSession() = default;
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;
    // The game first, the X servers last.
    ~TSession()
    {
        for (auto it = FProcesses.rbegin(); it != FProcesses.rend(); ++it) {
            QProcess& p = **it;
            p.terminate();
            if (!p.waitForFinished(3000)) {
                p.kill();
                p.waitForFinished(3000);
            }
        }
    }

    const QString& Error() const { return FError; }
    const QProcessEnvironment& Env() const { return FEnv; }
    QString Home() const { return FHome.path(); }

    // An X display of size; two monitors side by side, each of size, when twoMonitors.
    bool StartX(const QSize& size, bool twoMonitors = false)
    {
        FEnv = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS"})
            FEnv.remove(QString::fromLatin1(name));
        FEnv.insert(QStringLiteral("HOME"), Home());
        FEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), Home() + QStringLiteral("/config"));
        FEnv.insert(QStringLiteral("XDG_DATA_HOME"), Home() + QStringLiteral("/data"));
        FEnv.insert(QStringLiteral("XDG_CACHE_HOME"), Home() + QStringLiteral("/cache"));
        FEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        FEnv.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
        const QString screen = QStringLiteral("%1x%2x24").arg(size.width() * (twoMonitors ? 2 : 1)).arg(size.height());
        QString display = StartServer(QStringLiteral("Xvfb"), {QStringLiteral("-screen"), QStringLiteral("0"), screen});
        if (display.isEmpty() || !twoMonitors)
            return SetDisplay(display);
        // Xvfb's monitors cannot be split; a nested server joins two screens by Xinerama.
        FEnv.insert(QStringLiteral("DISPLAY"), display);
        const QString one = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        display = StartServer(QStringLiteral("Xephyr"),
                              {QStringLiteral("+xinerama"), QStringLiteral("-screen"), one + QStringLiteral("+0+0"),
                               QStringLiteral("-screen"), one + QStringLiteral("+%1+0").arg(size.width())});
        return SetDisplay(display);
    }

    // A window manager by its program's name, managing the display once this returns true.
    bool StartWindowManager(const QString& name)
    {
        QStringList args;
        if (name == QStringLiteral("xfwm4")) {
            // It keeps its settings behind a session bus, here one of the session's own: the
            // settings daemon the bus starts ends with it.
            if (!StartBus())
                return false;
            args = {QStringLiteral("--replace"), QStringLiteral("--compositor=on")};
        } else if (name == QStringLiteral("openbox")) {
            args = {QStringLiteral("--sm-disable")};
        }
        QProcess& wm = Start(name, args);
        if (!wm.waitForStarted()) {
            FError = name + QStringLiteral(" did not start");
            return false;
        }
        const auto managed = [&] {
            return Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")},
                       FEnv)
                .contains(QStringLiteral("window id"));
        };
        if (!Until(managed)) {
            FError = name + QStringLiteral(" did not take the display within 15 s");
            return false;
        }
        return true;
    }

    // Writes the settings file the game reads (its lines, CR LF between them).
    void WriteSettings(const QByteArray& text)
    {
        QDir().mkpath(Home() + QStringLiteral("/config/ventilon"));
        QFile ini(Home() + QStringLiteral("/config/ventilon/ventilon.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(text);
    }
    QByteArray Settings() const
    {
        QFile ini(Home() + QStringLiteral("/config/ventilon/ventilon.ini"));
        return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
    }

    // Starts the game and gives its window once it is on the screen; empty when it is not.
    QString StartGame()
    {
        FGame = &Start(kGame, {}, false);
        if (!FGame->waitForStarted())
            return QString();
        QString id;
        Until([&] {
            id = Run(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                      QStringLiteral("^Вентилон$")},
                     FEnv)
                     .trimmed()
                     .section(QLatin1Char('\n'), -1);
            return !id.isEmpty() || FGame->state() != QProcess::Running;
        });
        return id;
    }

    // Read in a UTF-8 locale, whatever the test's own: in C, xprop writes a title's UTF-8 bytes
    // as octal escapes.
    QString Prop(const QString& id, const QString& name) const
    {
        QProcessEnvironment reader = FEnv;
        reader.remove(QStringLiteral("LC_ALL"));
        reader.remove(QStringLiteral("LC_CTYPE"));
        reader.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        return Run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, name}, reader).trimmed();
    }
    // The client area on the screen.
    QRect Client(const QString& id) const
    {
        const QString out = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}, FEnv);
        const auto value = [&](const char* key) {
            const QRegularExpression re(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(key)));
            return re.match(out).captured(1).toInt();
        };
        return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"));
    }
    // The window manager's frame around the client: left, right, top, bottom.
    QMargins FrameExtents(const QString& id) const
    {
        const QRegularExpression re(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
        const auto m = re.match(Prop(id, QStringLiteral("_NET_FRAME_EXTENTS")));
        if (!m.hasMatch())
            return {};
        return QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(), m.captured(4).toInt());
    }
    QRect Frame(const QString& id) const { return Client(id).marginsAdded(FrameExtents(id)); }
    bool FullScreen(const QString& id) const
    {
        return Prop(id, QStringLiteral("_NET_WM_STATE")).contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN"));
    }

    // Keys typed into the window, through the X server's test extension.
    void Key(const QString& id, const QString& keys) const
    {
        Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id}, FEnv);
        Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}, FEnv);
        Run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}, FEnv);
    }

    // The whole screen into the build tree's screenshots folder.
    void Shot(const QString& name) const
    {
        const QString shots = QStringLiteral(TESTS_BIN_DIR "/screenshots");
        QDir().mkpath(shots);
        Run(QStringLiteral("import"),
            {QStringLiteral("-window"), QStringLiteral("root"),
             shots + QLatin1Char('/') + name + QStringLiteral(".png")},
            FEnv);
    }

private:
    // Servers and window managers keep their chatter to themselves; the game's errors show.
    QProcess& Start(const QString& program, const QStringList& args, bool quiet = true)
    {
        FProcesses.push_back(std::make_unique<QProcess>());
        QProcess& p = *FProcesses.back();
        p.setProcessEnvironment(FEnv);
        if (quiet)
            p.setStandardErrorFile(QProcess::nullDevice());
        else
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (program != QStringLiteral("Xvfb") && program != QStringLiteral("Xephyr") &&
            program != QStringLiteral("dbus-daemon"))
            p.setStandardOutputFile(QProcess::nullDevice());
        p.start(program, args);
        return p;
    }

    // A session bus, its address in the session's environment.
    bool StartBus()
    {
        QProcess& bus = Start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                              QStringLiteral("--print-address=1")});
        QString address;
        bus.waitForStarted();
        Until([&] {
            address += QString::fromLatin1(bus.readAllStandardOutput());
            return address.contains(QLatin1Char('\n')) || bus.state() != QProcess::Running;
        });
        if (!address.contains(QLatin1Char('\n'))) {
            FError = QStringLiteral("the session bus named no address within 15 s");
            return false;
        }
        FEnv.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address.trimmed());
        return true;
    }

    // An X server on a free display, named on the descriptor it is given (here its output).
    QString StartServer(const QString& program, QStringList args)
    {
        args << QStringLiteral("-displayfd") << QStringLiteral("1") << QStringLiteral("-nolisten")
             << QStringLiteral("tcp");
        QProcess& server = Start(program, args);
        if (!server.waitForStarted()) {
            FError = program + QStringLiteral(" did not start");
            return QString();
        }
        QString number;
        Until([&] {
            number += QString::fromLatin1(server.readAllStandardOutput());
            return number.contains(QLatin1Char('\n')) || server.state() != QProcess::Running;
        });
        if (number.trimmed().isEmpty())
            FError = program + QStringLiteral(" named no display within 15 s");
        return number.trimmed().isEmpty() ? QString() : QLatin1Char(':') + number.trimmed();
    }

    bool SetDisplay(const QString& display)
    {
        if (display.isEmpty())
            return false;
        FEnv.insert(QStringLiteral("DISPLAY"), display);
        return true;
    }

    QTemporaryDir FHome;
    QProcessEnvironment FEnv;
    QString FError;
    std::vector<std::unique_ptr<QProcess>> FProcesses;
    QProcess* FGame = nullptr;
};

}  // namespace desktoptest

// The game window on Wayland: weston started headless with its screenshot interface, the game's
// windows on Qt's Wayland platform driven through the probe (nothing can type into a headless
// weston), and the screen looked at as weston shows it. Skipped, saying why, where weston,
// its screenshot tool or Qt's Wayland platform is not installed.
#include "desktopsession.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QImage>
#include <QLibraryInfo>

namespace {

const QString kProbe = QStringLiteral(TESTS_BIN_DIR "/tests/game/probe/ventilon_probe");

// weston on a socket of its own, and the probe on it.
class TWayland {
public:
    TWayland() = default;
    TWayland(const TWayland&) = delete;
    TWayland& operator=(const TWayland&) = delete;
    ~TWayland()
    {
        for (QProcess* p : {&FProbe, &FWeston}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(3000)) {
                p->kill();
                p->waitForFinished(3000);
            }
        }
    }

    const QString& Error() const { return FError; }

    bool Start(const QSize& output, const QByteArray& settings)
    {
        FEnv = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"})
            FEnv.remove(QString::fromLatin1(name));
        QFile::setPermissions(FRuntime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        FEnv.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRuntime.path());
        FEnv.insert(QStringLiteral("HOME"), FHome.path());
        FEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), FHome.path() + QStringLiteral("/config"));
        FEnv.insert(QStringLiteral("XDG_DATA_HOME"), FHome.path() + QStringLiteral("/data"));
        FEnv.insert(QStringLiteral("XDG_CACHE_HOME"), FHome.path() + QStringLiteral("/cache"));
        FWeston.setProcessEnvironment(FEnv);
        FWeston.setStandardOutputFile(QProcess::nullDevice());
        FWeston.setStandardErrorFile(QProcess::nullDevice());
        // The pixman renderer keeps a picture of the screen that the screenshot tool reads.
        FWeston.start(QStringLiteral("weston"),
                      {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                       QStringLiteral("--width=%1").arg(output.width()),
                       QStringLiteral("--height=%1").arg(output.height()), QStringLiteral("--socket=wayland-test"),
                       QStringLiteral("--idle-time=0"), QStringLiteral("--debug")});
        const QString socket = FRuntime.filePath(QStringLiteral("wayland-test"));
        if (!FWeston.waitForStarted() ||
            !desktoptest::Until([&] { return QFile::exists(socket) || FWeston.state() != QProcess::Running; }) ||
            !QFile::exists(socket)) {
            FError = QStringLiteral("weston did not open its socket within 15 s");
            return false;
        }
        FEnv.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-test"));
        FEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        QDir().mkpath(FHome.path() + QStringLiteral("/config/ventilon"));
        QFile ini(FHome.path() + QStringLiteral("/config/ventilon/ventilon.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(settings);
        ini.close();
        FProbe.setProcessEnvironment(FEnv);
        FProbe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProbe.start(kProbe, {});
        if (!FProbe.waitForStarted() || Ask(QStringLiteral("state")).isEmpty()) {
            FError = QStringLiteral("the game's windows did not come up on weston within 15 s");
            return false;
        }
        // Until weston shows the window: its first frame is on the screen.
        return desktoptest::Until([&] { return !Shot().isNull(); });
    }

    // A command to the probe and its answer (the lines up to "." for "windows"); before, when
    // given, a command sent in the same write, so that both are obeyed at once, with no timer
    // of the game's in between.
    QStringList Ask(const QString& command, const QString& before = QString())
    {
        if (!before.isEmpty()) {
            FProbe.write((before + QLatin1Char('\n') + command + QLatin1Char('\n')).toUtf8());
            if (!desktoptest::Until([&] { return FProbe.canReadLine() || FProbe.waitForReadyRead(50); }))
                return {};
            FProbe.readLine();
        } else {
            FProbe.write((command + QLatin1Char('\n')).toUtf8());
        }
        QStringList lines;
        QString line;
        const bool answered = desktoptest::Until([&] {
            while (FProbe.canReadLine()) {
                line = QString::fromUtf8(FProbe.readLine()).trimmed();
                if (command != QStringLiteral("windows") || line == QStringLiteral("."))
                    return true;
                lines << line;
            }
            FProbe.waitForReadyRead(50);
            return FProbe.state() != QProcess::Running;
        });
        if (!answered || FProbe.state() != QProcess::Running)
            return {};
        return command == QStringLiteral("windows") ? lines : QStringList{line};
    }
    // The state's value of key.
    QString State(const QString& key)
    {
        const QString state = Ask(QStringLiteral("state")).value(0);
        const QRegularExpression re(QStringLiteral("\\b%1=(\\S+)").arg(key));
        return re.match(state).captured(1);
    }

    // The screen as weston shows it, saved under name in the build tree when given.
    QImage Shot(const QString& name = QString())
    {
        QTemporaryDir dir;
        QProcess tool;
        tool.setProcessEnvironment(FEnv);
        tool.setWorkingDirectory(dir.path());
        tool.setStandardOutputFile(QProcess::nullDevice());
        tool.setStandardErrorFile(QProcess::nullDevice());
        tool.start(QStringLiteral("weston-screenshooter"), {});
        if (!tool.waitForFinished(10000)) {
            tool.kill();
            tool.waitForFinished();
            return QImage();
        }
        QDirIterator it(dir.path(), {QStringLiteral("*.png")});
        if (!it.hasNext())
            return QImage();
        const QString file = it.next();
        QImage shot(file);
        if (!name.isEmpty() && !shot.isNull()) {
            const QString shots = QStringLiteral(TESTS_BIN_DIR "/screenshots");
            QDir().mkpath(shots);
            shot.save(shots + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
        return shot.convertToFormat(QImage::Format_RGB32);
    }

private:
    QTemporaryDir FRuntime;
    QTemporaryDir FHome;
    QProcessEnvironment FEnv;
    QProcess FWeston;
    QProcess FProbe;
    QString FError;
};

// Pixels of nothing drawn: the pure black or white of a surface's picture never painted. The
// game's white pipes are a few thousand of them.
int Blank(const QImage& shot)
{
    int n = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x)
            if ((line[x] & 0xffffff) == 0 || (line[x] & 0xffffff) == 0xffffff)
                ++n;
    }
    return n;
}

bool HaveWayland()
{
    QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !plugins.entryList({QStringLiteral("libqwayland*")}).isEmpty();
}

}  // namespace

class TstWayland : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void fullScreenAndBackRepaintsEverything_data();
    void fullScreenAndBackRepaintsEverything();
    void noticesAndDialogsStandOverTheGame();
    void zoomKeepsTheWindowWithinTheOutput();
};

void TstWayland::init()
{
    if (const QString missing =
            desktoptest::Missing({QStringLiteral("weston"), QStringLiteral("weston-screenshooter")});
        !missing.isEmpty())
        QSKIP(qPrintable(missing + QStringLiteral(" is not installed")));
    if (!HaveWayland())
        QSKIP("Qt's Wayland platform (qt6-wayland) is not installed");
}

void TstWayland::fullScreenAndBackRepaintsEverything_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QByteArray>("animation");
    QTest::newRow("1x, still") << 1 << QByteArray("0");
    QTest::newRow("2x, still") << 2 << QByteArray("0");
    QTest::newRow("1x, animated") << 1 << QByteArray("1");
}

void TstWayland::fullScreenAndBackRepaintsEverything()
{
    QFETCH(int, zoom);
    QFETCH(QByteArray, animation);
    TWayland w;
    QVERIFY2(w.Start(QSize(1280, 1024),
                     "[Animation]\r\nFlag=" + animation + "\r\n[Window]\r\nZoom=" + QByteArray::number(zoom) + "\r\n"),
             qPrintable(w.Error()));
    QCOMPARE(w.State(QStringLiteral("zoom")), QString::number(zoom));
    const QString size = w.State(QStringLiteral("size"));
    QTest::qWait(500);
    const QString name = QStringLiteral("wayland-%1x-animation-%2").arg(zoom).arg(QString::fromLatin1(animation));
    const int before = Blank(w.Shot(name + QStringLiteral("-before")));
    w.Ask(QStringLiteral("key F11"));
    QVERIFY(desktoptest::Until([&] { return w.State(QStringLiteral("full")) == QStringLiteral("1"); }));
    QTest::qWait(300);
    w.Shot(name + QStringLiteral("-full-screen"));
    w.Ask(QStringLiteral("key F11"));
    QVERIFY(desktoptest::Until([&] {
        return w.State(QStringLiteral("full")) == QStringLiteral("0") && w.State(QStringLiteral("size")) == size;
    }));
    // Back at its size, the window shows its whole picture again, not an empty surface with
    // only the score and the moving dashes on it.
    int after = 0;
    const bool whole = desktoptest::Until(
        [&] {
            after = Blank(w.Shot());
            return after <= before + 5000;
        },
        10000);
    w.Shot(name + QStringLiteral("-after"));
    QVERIFY2(whole, qPrintable(QStringLiteral("%1 blank pixels, %2 before full screen").arg(after).arg(before)));
}

void TstWayland::noticesAndDialogsStandOverTheGame()
{
    TWayland w;
    QVERIFY2(w.Start(QSize(1280, 1024), "[Animation]\r\nFlag=0\r\n"), qPrintable(w.Error()));
    // The level's notice: a popup of the game window, which places it over the game and never
    // gives it the keyboard.
    // Looked at as it shows: it closes itself after a second.
    QStringList windows = w.Ask(QStringLiteral("windows"), QStringLiteral("level 2"));
    w.Shot(QStringLiteral("wayland-level-notice"));
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows[0], QStringLiteral("|transient=1|focus=0|active=0|popup=1"));
    // A question, the rules and the settings: each a transient child of the game window.
    w.Ask(QStringLiteral("key F2"));
    QVERIFY(desktoptest::Until([&] {
        windows = w.Ask(QStringLiteral("windows"));
        return windows.filter(QStringLiteral("Предупреждение")).size() == 1;
    }));
    w.Shot(QStringLiteral("wayland-question"));
    QVERIFY2(windows.filter(QStringLiteral("Предупреждение|transient=1|focus=1")).size() == 1,
             qPrintable(windows.join(QLatin1Char(' '))));
    w.Ask(QStringLiteral("key Escape"));
    QVERIFY(desktoptest::Until(
        [&] { return w.Ask(QStringLiteral("windows")).filter(QStringLiteral("Предупреждение")).isEmpty(); }));
    for (const auto& [key, title] : {std::pair{"F1", "Справка"}, std::pair{"F3", "Настройка"}}) {
        w.Ask(QStringLiteral("key ") + QLatin1String(key));
        const QString shown = QString::fromUtf8(title) + QStringLiteral("|transient=1|focus=1");
        QVERIFY2(desktoptest::Until([&] {
                     windows = w.Ask(QStringLiteral("windows"));
                     return windows.filter(shown).size() == 1;
                 }),
                 qPrintable(windows.join(QLatin1Char(' '))));
    }
    w.Shot(QStringLiteral("wayland-rules-and-settings"));
}

void TstWayland::zoomKeepsTheWindowWithinTheOutput()
{
    TWayland w;
    QVERIFY2(w.Start(QSize(1280, 1024), "[Animation]\r\nFlag=0\r\n"), qPrintable(w.Error()));
    // Nothing places a window on Wayland: it is kept within the output by its size.
    for (int i = 0; i < 4; ++i)
        w.Ask(QStringLiteral("key Ctrl+="));
    QVERIFY(desktoptest::Until([&] { return w.State(QStringLiteral("zoom")) == QStringLiteral("2"); }));
    QTest::qWait(500);
    QCOMPARE(w.State(QStringLiteral("zoom")), QStringLiteral("2"));
    const QStringList frame = w.State(QStringLiteral("frame")).split(QLatin1Char('x'));
    const QStringList screen = w.State(QStringLiteral("screen")).split(QLatin1Char('x'));
    QCOMPARE(frame.size(), 2);
    QVERIFY2(frame[0].toInt() <= screen.value(0).toInt() && frame[1].toInt() <= screen.value(1).toInt(),
             qPrintable(frame.join(QLatin1Char('x')) + QStringLiteral(" on ") + screen.join(QLatin1Char('x'))));
    QVERIFY(frame[0].toInt() > 2 * 592);  // framed by Qt's own decorations
    w.Shot(QStringLiteral("wayland-zoom-2"));
}

VENTILON_TEST(TstWayland)
#include "tst_wayland.moc"

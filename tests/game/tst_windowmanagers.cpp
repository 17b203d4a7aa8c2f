// The game window under real X11 window managers (openbox, xfwm4 with its compositor), on one
// monitor and on two: the program's identity as the desktop sees it, the zoom that fits the
// screen, and full screen and back to the very place. Skipped, saying why, where a program is
// not installed.
#include "desktopsession.h"
#include "testmain.h"

using desktoptest::TSession;

namespace {

const QStringList kXTools{QStringLiteral("Xvfb"), QStringLiteral("xprop"), QStringLiteral("xdotool"),
                          QStringLiteral("xwininfo"), QStringLiteral("import")};

QString Describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The value of key in the desktop entry's main group.
QString DesktopEntry(const QString& path, const QString& key)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QRegularExpression re(QStringLiteral("^%1=(.*)$").arg(key), QRegularExpression::MultilineOption);
    return re.match(QString::fromUtf8(f.readAll())).captured(1).trimmed();
}

}  // namespace

class TstWindowManagers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void identityMatchesTheDesktopEntry();
    void keptZoomFitsTheScreen_data();
    void keptZoomFitsTheScreen();
    void fullScreenAndBackToTheSamePlace_data();
    void fullScreenAndBackToTheSamePlace();

private:
    // Xvfb (and Xephyr for two monitors) with the window manager running; skips when a
    // program is missing.
    bool Desktop(TSession& s, const QString& wm, const QSize& size, bool twoMonitors = false);
};

bool TstWindowManagers::Desktop(TSession& s, const QString& wm, const QSize& size, bool twoMonitors)
{
    QStringList tools = kXTools;
    if (!wm.isEmpty())
        tools << wm;
    if (wm == QStringLiteral("xfwm4"))
        tools << QStringLiteral("dbus-daemon");
    if (twoMonitors)
        tools << QStringLiteral("Xephyr");
    if (const QString missing = desktoptest::Missing(tools); !missing.isEmpty()) {
        QTest::qSkip(qPrintable(missing + QStringLiteral(" is not installed")), __FILE__, __LINE__);
        return false;
    }
    if (!s.StartX(size, twoMonitors)) {
        QTest::qFail(qPrintable(s.Error()), __FILE__, __LINE__);
        return false;
    }
    if (!wm.isEmpty() && !s.StartWindowManager(wm)) {
        QTest::qFail(qPrintable(s.Error()), __FILE__, __LINE__);
        return false;
    }
    return true;
}

void TstWindowManagers::identityMatchesTheDesktopEntry()
{
    TSession s;
    if (!Desktop(s, QStringLiteral("openbox"), QSize(1280, 1024)))
        return;
    const QString window = s.StartGame();
    QVERIFY2(!window.isEmpty(), "no game window within 15 s");
    // The class is plain ASCII, the same as the entry's StartupWMClass; the entry is named by
    // the id the program gives Qt, and the title stays the translated one.
    const QString entry = QStringLiteral(TESTS_DATA_DIR "/../../data/" VENTILON_APP_ID ".desktop");
    QVERIFY2(QFile::exists(entry), qPrintable(entry));
    const QString wmClass = DesktopEntry(entry, QStringLiteral("StartupWMClass"));
    QCOMPARE(wmClass, QStringLiteral(VENTILON_APP_NAME));
    QCOMPARE(s.Prop(window, QStringLiteral("WM_CLASS")),
             QStringLiteral("WM_CLASS(STRING) = \"%1\", \"%1\"").arg(wmClass));
    QCOMPARE(DesktopEntry(entry, QStringLiteral("Exec")), QStringLiteral(VENTILON_APP_NAME));
    QCOMPARE(s.Prop(window, QStringLiteral("_NET_WM_NAME")),
             QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"Вентилон\""));
}

void TstWindowManagers::keptZoomFitsTheScreen_data()
{
    QTest::addColumn<QString>("wm");
    QTest::newRow("openbox") << QStringLiteral("openbox");
    QTest::newRow("xfwm4") << QStringLiteral("xfwm4");
}

void TstWindowManagers::keptZoomFitsTheScreen()
{
    QFETCH(QString, wm);
    TSession s;
    if (!Desktop(s, wm, QSize(1920, 1080)))
        return;
    // 4 times was kept on a larger screen: here 2 is the largest that fits, frame and all.
    s.WriteSettings("[Animation]\r\nFlag=0\r\n[Window]\r\nZoom=4\r\n");
    const QString window = s.StartGame();
    QVERIFY2(!window.isEmpty(), "no game window within 15 s");
    const QRect screen(0, 0, 1920, 1080);
    QRect frame;
    const bool placed = desktoptest::Until([&] {
        frame = s.Frame(window);
        return s.Client(window).width() == 2 * 592 && !s.FrameExtents(window).isNull() && screen.contains(frame) &&
               std::abs(frame.center().x() - screen.center().x()) <= 1 &&
               std::abs(frame.center().y() - screen.center().y()) <= 1;
    });
    s.Shot(QStringLiteral("%1-kept-zoom-4-on-1080p").arg(wm));
    QVERIFY2(placed, qPrintable(Describe(frame) + QStringLiteral(" client ") + Describe(s.Client(window))));
    // Ctrl+= goes no further, and the kept choice stays for a larger screen.
    s.Key(window, QStringLiteral("ctrl+equal"));
    QTest::qWait(500);
    QCOMPARE(s.Client(window).width(), 2 * 592);
    QVERIFY2(screen.contains(s.Frame(window)), qPrintable(Describe(s.Frame(window))));
    QVERIFY2(s.Settings().contains("Zoom=4"), s.Settings().constData());
}

void TstWindowManagers::fullScreenAndBackToTheSamePlace_data()
{
    QTest::addColumn<QString>("wm");
    QTest::addColumn<bool>("twoMonitors");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("openbox") << QStringLiteral("openbox") << false << QPoint(100, 200);
    QTest::newRow("xfwm4") << QStringLiteral("xfwm4") << false << QPoint(100, 200);
    // Two monitors are two screens of a nested X server joined by Xinerama; xfwm4 sees only the
    // first of them there, so only openbox is tried on the second.
    QTest::newRow("openbox, second monitor") << QStringLiteral("openbox") << true << QPoint(2500, 300);
}

void TstWindowManagers::fullScreenAndBackToTheSamePlace()
{
    QFETCH(QString, wm);
    QFETCH(bool, twoMonitors);
    QFETCH(QPoint, place);
    TSession s;
    if (!Desktop(s, wm, QSize(1920, 1080), twoMonitors))
        return;
    s.WriteSettings("[Animation]\r\nFlag=0\r\n");
    const QString window = s.StartGame();
    QVERIFY2(!window.isEmpty(), "no game window within 15 s");
    const QString name =
        QStringLiteral("%1%2-full-screen").arg(wm, twoMonitors ? QStringLiteral("-two-monitors") : QString());
    // Framed and at its first place, then moved by the player.
    QVERIFY(desktoptest::Until([&] { return !s.FrameExtents(window).isNull(); }));
    QTest::qWait(300);
    desktoptest::Run(QStringLiteral("xdotool"),
                     {QStringLiteral("windowmove"), QStringLiteral("--sync"), window, QString::number(place.x()),
                      QString::number(place.y())},
                     s.Env());
    QVERIFY(desktoptest::Until([&] { return s.Client(window).topLeft() == place; }));
    const QRect client = s.Client(window);
    const QRect frame = s.Frame(window);
    s.Shot(name + QStringLiteral("-before"));

    s.Key(window, QStringLiteral("F11"));
    QVERIFY2(desktoptest::Until([&] { return s.FullScreen(window) && s.Client(window).width() == 1920; }),
             qPrintable(Describe(s.Client(window))));
    // Full screen on the monitor the window was on.
    QCOMPARE(s.Client(window).left(), twoMonitors ? 1920 : 0);
    s.Shot(name);
    s.Key(window, QStringLiteral("F11"));
    // Back at the same place and size, the frame around it as before.
    QRect now;
    const bool back = desktoptest::Until([&] {
        now = s.Client(window);
        return !s.FullScreen(window) && now == client && s.Frame(window) == frame;
    });
    s.Shot(name + QStringLiteral("-after"));
    QVERIFY2(back, qPrintable(QStringLiteral("client %1 frame %2, was %3 frame %4")
                                  .arg(Describe(now), Describe(s.Frame(window)), Describe(client), Describe(frame))));
}

VENTILON_TEST(TstWindowManagers)
#include "tst_windowmanagers.moc"

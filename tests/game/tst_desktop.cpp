// The program on a desktop: its windows kept with the game window by the window manager (run
// under Xvfb, looked at with xprop).
#include "game/solver.h"
#include "scheme/levels.h"
#include "support/desktop.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using testsupport::kVentilon;
using testsupport::Session;
using testsupport::TEnded;
using testsupport::TXvfb;
using testsupport::VisibleWindow;
using testsupport::WaitFor;

QString Run(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    return testsupport::Tool(program, args, env);
}

// xdotool getwindowgeometry --shell, as numbers.
QRect WindowGeometry(const QString& id, const QProcessEnvironment& env)
{
    const QString out =
        Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}, env);
    const auto value = [&](const char* key) {
        const QRegularExpression re(QStringLiteral("^%1=(\\d+)$").arg(QLatin1String(key)),
                                    QRegularExpression::MultilineOption);
        return re.match(out).captured(1).toInt();
    };
    return QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
}

}  // namespace

class TstDesktop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowsTransientForTheGame();
    void levelPlayedAtThreeTimesOn4K();
    void titleInAnyLocale_data();
    void titleInAnyLocale();
};

void TstDesktop::windowsTransientForTheGame()
{
    for (const char* tool : {"Xvfb", "xprop", "xdotool", "xwininfo"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool))));
    QTemporaryDir home;
    TXvfb xvfb(QStringLiteral("1280x1024"));
    if (xvfb.Display.isEmpty())
        QSKIP("Xvfb did not start");
    const QProcessEnvironment env = Session(xvfb.Display, home.path());

    QProcess game;
    TEnded gameEnded{game};
    game.setProcessEnvironment(env);
    testsupport::EndsWithTheTest(game);
    game.start(kVentilon, {});
    QVERIFY(game.waitForStarted());
    // Each window by its title, once it is on the screen.
    const auto find = [&](const QString& title) {
        QString id;
        WaitFor([&] { return !(id = VisibleWindow(title, env)).isEmpty(); }, qPrintable(title + " on the screen"),
                30000, &game);
        return id;
    };
    // Until no window of this title is on the screen.
    const auto gone = [&](const QString& title) {
        return WaitFor([&] { return VisibleWindow(title, env).isEmpty(); }, qPrintable(title + " gone"), 30000, &game);
    };
    const QString gameWindow = find(QStringLiteral("^Вентилон$"));
    QVERIFY(!gameWindow.isEmpty());
    const auto props = [&](const QString& id) {
        return Run(QStringLiteral("xprop"),
                   {QStringLiteral("-id"), id, QStringLiteral("WM_TRANSIENT_FOR"), QStringLiteral("_NET_WM_STATE")},
                   env);
    };
    const auto transientForGame = [&](const QString& id) {
        const QString p = props(id);
        const QRegularExpression re(QStringLiteral("WM_TRANSIENT_FOR\\(WINDOW\\): window id # (0x[0-9a-f]+)"));
        const auto m = re.match(p);
        return m.hasMatch() && m.captured(1).toULongLong(nullptr, 16) == gameWindow.toULongLong();
    };
    const auto above = [&](const QString& id) { return props(id).contains(QStringLiteral("_NET_WM_STATE_ABOVE")); };

    // A level's notice comes up after its question.
    Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), gameWindow}, env);
    Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+shift+alt+2")}, env);
    const QString levelQuestion = find(QStringLiteral("^Предупреждение$"));
    QVERIFY(!levelQuestion.isEmpty());
    Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), levelQuestion}, env);
    Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}, env);
    QVERIFY(gone(QStringLiteral("^Предупреждение$")));
    Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), gameWindow}, env);
    Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F1")}, env);
    const QString help = find(QStringLiteral("^Справка$"));
    QVERIFY(!help.isEmpty());
    QVERIFY2(transientForGame(help), qPrintable(props(help)));
    QVERIFY2(!above(help), qPrintable(props(help)));

    Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), gameWindow}, env);
    Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F2")}, env);
    const QString question = find(QStringLiteral("^Предупреждение$"));
    QVERIFY(!question.isEmpty());
    Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), question}, env);
    Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}, env);
    const QString designer = find(QStringLiteral("^Редактор схем"));
    QVERIFY(!designer.isEmpty());
    QVERIFY2(transientForGame(designer), qPrintable(props(designer)));
    QVERIFY2(!above(designer), qPrintable(props(designer)));

    // Every other window of the program as well: help, designer and the level's notice.
    QStringList others;
    WaitFor(
        [&] {
            others = Run(QStringLiteral("xdotool"),
                         {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(game.processId())}, env)
                         .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            others.removeAll(gameWindow);
            return others.size() >= 3;
        },
        "the program's other windows", 30000, &game);
    QVERIFY2(others.size() >= 3, qPrintable(others.join(QLatin1Char(' '))));  // help, designer, notice
    for (const QString& id : others) {
        QVERIFY2(transientForGame(id), qPrintable(props(id)));
        QVERIFY2(!above(id), qPrintable(props(id)));
    }
}

void TstDesktop::levelPlayedAtThreeTimesOn4K()
{
    for (const char* tool : {"Xvfb", "xdotool", "import", "compare"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool))));
    QTemporaryDir home;
    // Still pipes: the field stops changing once the crystal is at rest.
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("config/ventilon"))));
    QFile ini(home.filePath(QStringLiteral("config/ventilon/ventilon.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Animation]\r\nFlag=0\r\n");
    ini.close();
    TXvfb xvfb(QStringLiteral("3840x2160"));
    if (xvfb.Display.isEmpty())
        QSKIP("Xvfb did not start");
    const QProcessEnvironment env = Session(xvfb.Display, home.path());
    const QString shots = QStringLiteral(TESTS_BIN_DIR "/screenshots");
    QDir().mkpath(shots);
    const auto shoot = [&](const QString& name) {
        Run(QStringLiteral("import"),
            {QStringLiteral("-window"), QStringLiteral("root"), shots + QLatin1Char('/') + name}, env);
    };

    QProcess game;
    TEnded gameEnded{game};
    game.setProcessEnvironment(env);
    testsupport::EndsWithTheTest(game);
    game.start(kVentilon, {});
    QVERIFY(game.waitForStarted());
    QString gameWindow;
    QVERIFY(WaitFor([&] { return !(gameWindow = VisibleWindow(QStringLiteral("^Вентилон$"), env)).isEmpty(); },
                    "the game window on the screen", 30000, &game));
    // A first start on a screen this tall picks 3 times by itself.
    const QRect window = WindowGeometry(gameWindow, env);
    QCOMPARE(window.width(), 3 * 592);
    const QPoint client(window.left(), window.bottom() + 1 - 3 * 424);
    const QRect field(client + QPoint(0, 3 * 41), QSize(3 * 592, 3 * 383));
    shoot(QStringLiteral("zoom3-level1-start.png"));

    // Until two looks at the field, a little apart, see the same pixels (the strip's score
    // runs on and is left out).
    const auto settled = [&] {
        const QString crop =
            QStringLiteral("%1x%2+%3+%4").arg(field.width()).arg(field.height()).arg(field.left()).arg(field.top());
        const QString a = home.filePath(QStringLiteral("a.png")), b = home.filePath(QStringLiteral("b.png"));
        Run(QStringLiteral("import"),
            {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"), crop, a}, env);
        return WaitFor(
            [&] {
                game.waitForFinished(300);
                Run(QStringLiteral("import"),
                    {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"), crop, b}, env);
                const testsupport::TProcessRun cmp =
                    testsupport::RunProgram(QStringLiteral("compare"), {QStringLiteral("-metric"), QStringLiteral("AE"),
                                                                        a, b, QStringLiteral("null:")});
                if (cmp.Exited && cmp.Code == 0)
                    return true;
                QFile::remove(a);
                QFile::rename(b, a);
                return false;
            },
            "the field to come to rest", 60000, &game);
    };

    // The shortest solution of level 1, clicked on the switches' enlarged boxes.
    const QStringList level = levels::LevelLines(1);
    const gamesolver::TSolveResult solution = gamesolver::SolveLevel(level);
    QVERIFY(!solution.clicks.isEmpty());
    gamesolver::TGameSession layout(level);
    QVERIFY(settled());
    for (int k = 0; k < solution.clicks.size(); ++k) {
        int i = 0;
        while (i < layout.Game().SwitchCount() &&
               layout.Game().Switches(i).Name.compare(solution.clicks[k], Qt::CaseInsensitive) != 0)
            ++i;
        QVERIFY(i < layout.Game().SwitchCount());
        // The middle of the box, 32..58 across and 26 high in the switch column.
        const QPoint at = client + 3 * QPoint(45, 41 + layout.Game().SwitchPictureTop(i) + 13) + QPoint(1, 1);
        Run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("1")},
            env);
        if (k + 1 < solution.clicks.size()) {
            QVERIFY2(settled(), "the field did not come to rest");
            if (k == 0)
                shoot(QStringLiteral("zoom3-level1-after-first-click.png"));
        }
    }
    // Solved: the next level's notice comes up, three times its size, over the window's middle.
    QRect notice;
    WaitFor(
        [&] {
            const QStringList ids = Run(QStringLiteral("xdotool"),
                                        {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--pid"), QString::number(game.processId())},
                                        env)
                                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const QString& id : ids)
                if (id != gameWindow && WindowGeometry(id, env).size() == QSize(3 * 224, 3 * 60))
                    notice = WindowGeometry(id, env);
            return !notice.isEmpty();
        },
        "the notice of level 2", 30000, &game);
    shoot(QStringLiteral("zoom3-level2-notice.png"));
    QVERIFY2(!notice.isEmpty(), "no notice of level 2");
    QVERIFY((notice.center() - window.center()).manhattanLength() < 3 * 30);
}

void TstDesktop::titleInAnyLocale_data()
{
    QTest::addColumn<QStringList>("locale");  // the session's locale variables, NAME=VALUE
    QTest::newRow("none set") << QStringList{};
    QTest::newRow("LANG=C") << QStringList{"LANG=C"};
    QTest::newRow("LC_ALL=POSIX") << QStringList{"LANG=C.UTF-8", "LC_ALL=POSIX"};
    QTest::newRow("C.UTF-8") << QStringList{"LANG=C.UTF-8"};
}

// The title is the window manager's to show: both the old and the UTF-8 property say it in
// Cyrillic whatever locale the program was started in.
void TstDesktop::titleInAnyLocale()
{
    QFETCH(QStringList, locale);
    for (const char* tool : {"Xvfb", "xprop", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool))));
    QTemporaryDir home;
    TXvfb xvfb(QStringLiteral("1024x768"));
    if (xvfb.Display.isEmpty())
        QSKIP("Xvfb did not start");
    QProcessEnvironment env = Session(xvfb.Display, home.path());
    for (const QString& v : testsupport::kLocaleVariables)
        env.remove(v);
    for (const QString& v : locale)
        env.insert(v.section(u'=', 0, 0), v.section(u'=', 1));

    QProcess game;
    TEnded gameEnded{game};
    game.setProcessEnvironment(env);
    testsupport::EndsWithTheTest(game);
    game.start(kVentilon, {});
    QVERIFY(game.waitForStarted());
    QString id;
    QVERIFY(WaitFor([&] { return !(id = VisibleWindow(QStringLiteral("^Вентилон$"), env)).isEmpty(); },
                    "the game window on the screen", 30000, &game));
    // Read back in a UTF-8 locale, which turns either property's bytes into the title.
    QProcessEnvironment reader = env;
    reader.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    reader.remove(QStringLiteral("LC_ALL"));
    const QString props =
        Run(QStringLiteral("xprop"),
            {QStringLiteral("-id"), id, QStringLiteral("WM_NAME"), QStringLiteral("_NET_WM_NAME")}, reader);
    QVERIFY2(
        props.contains(QRegularExpression(QStringLiteral("^WM_NAME\\((COMPOUND_TEXT|UTF8_STRING)\\) = \"Вентилон\"$"),
                                          QRegularExpression::MultilineOption)),
        qPrintable(props));
    QVERIFY2(props.contains(QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"Вентилон\"")), qPrintable(props));
}

VENTILON_TEST(TstDesktop)
#include "tst_desktop.moc"

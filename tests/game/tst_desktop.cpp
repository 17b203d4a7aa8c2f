// The program on a desktop: its windows kept with the game window by the window manager (run
// under Xvfb, looked at with xprop).
#include "testmain.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kGame = QStringLiteral(TESTS_BIN_DIR "/src/game/ventilon");

// The environment of a desktop session on display, with its own home folders.
QProcessEnvironment Session(const QString& display, const QString& home)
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

// Runs a tool to its end (at most a minute) and gives its output.
QString Run(const QString& program, const QStringList& args, const QProcessEnvironment& env = {})
{
    QProcess p;
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

}  // namespace

class TstDesktop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowsTransientForTheGame();
};

void TstDesktop::windowsTransientForTheGame()
{
    for (const char* tool : {"Xvfb", "xprop", "xdotool", "xwininfo"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool))));
    QTemporaryDir home;
    // Xvfb picks a free display and names it on the descriptor it is given (here its stdout).
    // Both processes end with the test, passed or not.
    struct TEnded {
        QProcess& P;
        ~TEnded()
        {
            P.kill();
            P.waitForFinished();
        }
    };
    QProcess xvfb;
    TEnded xvfbEnded{xvfb};
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QVERIFY(xvfb.waitForStarted());
    QString number;
    while (!number.contains(QLatin1Char('\n')) && xvfb.waitForReadyRead(30000))
        number += QString::fromLatin1(xvfb.readAllStandardOutput());
    if (number.trimmed().isEmpty())
        QSKIP("Xvfb did not start");
    const QString display = QLatin1Char(':') + number.trimmed();
    const QProcessEnvironment env = Session(display, home.path());

    QProcess game;
    TEnded gameEnded{game};
    game.setProcessEnvironment(env);
    game.start(kGame, {});
    QVERIFY(game.waitForStarted());
    // Each window by its title, once it is on the screen; polled with a bound, never slept on.
    const auto find = [&](const QString& title) {
        for (int tries = 0; tries < 300; ++tries) {
            const QString ids =
                Run(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title}, env)
                    .trimmed();
            if (!ids.isEmpty())
                return ids.split(QLatin1Char('\n')).last();
            if (game.waitForFinished(100))
                break;
        }
        return QString();
    };
    // Until no window of this title is on the screen.
    const auto gone = [&](const QString& title) {
        for (int tries = 0; tries < 300; ++tries) {
            if (Run(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title}, env)
                    .trimmed()
                    .isEmpty())
                return true;
            game.waitForFinished(100);
        }
        return false;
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
    for (int tries = 0; tries < 300 && others.size() < 3; ++tries) {
        others = Run(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(game.processId())}, env)
                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        others.removeAll(gameWindow);
        game.waitForFinished(100);
    }
    QVERIFY2(others.size() >= 3, qPrintable(others.join(QLatin1Char(' '))));  // help, designer, notice
    for (const QString& id : others) {
        QVERIFY2(transientForGame(id), qPrintable(props(id)));
        QVERIFY2(!above(id), qPrintable(props(id)));
    }
}

VENTILON_TEST(TstDesktop)
#include "tst_desktop.moc"

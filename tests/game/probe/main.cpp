// The game's windows, made as the program makes them, driven by one command a line on stdin and
// answering on stdout: for the desktop tests on a compositor that lets nothing type into them.
//   key <keys>   keys typed into the game window (or the modal box on show), e.g. "key F11"
//   state        "zoom=Z shown=S full=F size=WxH frame=WxH screen=WxH at=X,Y window=X,Y"
//   windows      a line "title|transient=T|focus=F|active=A|popup=P" per other window on show,
//                then "."
//   grab <file>  the window's controls painted anew into a picture file
//   level <n>    the level started as a finished one starts the next (its notice shows)
//   quit
#include "game/gamewindows.h"
#include "platform/errorreport.h"

#include <QApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <unistd.h>

namespace {

void Say(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QString Size(const QSize& s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

void Obey(TGameWindows& windows, const QString& line)
{
    TMainForm& main = windows.Main;
    const QString command = line.section(QLatin1Char(' '), 0, 0);
    const QString argument = line.section(QLatin1Char(' '), 1);
    if (command == QStringLiteral("key")) {
        const QKeyCombination key = QKeySequence::fromString(argument)[0];
        // Typed once this command is answered: a key may open a modal box, which waits.
        QTimer::singleShot(0, &main, [&main, key] {
            QWidget* to = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : &main;
            QTest::keyClick(to, key.key(), key.keyboardModifiers());
        });
        Say(QStringLiteral("ok"));
    } else if (command == QStringLiteral("state")) {
        const QScreen* screen = main.screen();
        Say(QStringLiteral("zoom=%1 shown=%2 full=%3 size=%4 frame=%5 screen=%6 at=%7,%8 window=%9,%10")
                .arg(main.Zoom())
                .arg(main.ShownFactor())
                .arg(main.isFullScreen() ? 1 : 0)
                .arg(Size(main.size()), Size(main.frameGeometry().size()),
                     Size(screen ? screen->availableGeometry().size() : QSize()))
                .arg(main.x())
                .arg(main.y())
                .arg(main.windowHandle()->x())
                .arg(main.windowHandle()->y()));
    } else if (command == QStringLiteral("windows")) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == &main || !w->isVisible() || !w->windowHandle())
                continue;
            const QWindow* handle = w->windowHandle();
            Say(QStringLiteral("%1|transient=%2|focus=%3|active=%4|popup=%5")
                    .arg(w->windowTitle())
                    .arg(handle->transientParent() == main.windowHandle() ? 1 : 0)
                    .arg(handle->flags().testFlag(Qt::WindowDoesNotAcceptFocus) ? 0 : 1)
                    .arg(w->isActiveWindow() ? 1 : 0)
                    .arg(handle->type() == Qt::ToolTip || handle->type() == Qt::Popup ? 1 : 0));
        }
        Say(QStringLiteral("."));
    } else if (command == QStringLiteral("grab")) {
        Say(main.grab().save(argument) ? QStringLiteral("ok") : QStringLiteral("not saved"));
    } else if (command == QStringLiteral("level")) {
        main.StartLevel(argument.toInt(), false);
        Say(QStringLiteral("ok"));
    } else if (command == QStringLiteral("quit")) {
        Say(QStringLiteral("ok"));
        QCoreApplication::quit();
    } else {
        Say(QStringLiteral("unknown: ") + line);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    platform::TVentilonApplication app(argc, argv);
    TGameSetUp setUp;
    TGameWindows windows(setUp.SettingsFolder());
    setUp.SetWindowIcon();
    windows.Main.show();

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            // The test has gone: so does the probe.
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, n);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (!line.isEmpty())
                Obey(windows, line);
        }
    });
    return app.exec();
}

// Start-up on a real X display: from process start to the first painted frame of the game
// window, started as the game program starts, against a bare window of the same size with the
// same five menu items. Each start is a fresh process of this program, run in turn with the
// other kind.
#include "game/gamewindows.h"
#include "game/mainform.h"
#include "platform/errorreport.h"
#include "pairs.h"
#include "xmain.h"

#include <QMainWindow>
#include <QMenuBar>
#include <cstring>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr const char* kChildFlag = "--startup-child=";

// Notes the first paint of the window or any of its children.
class TPaintSpy : public QObject {
public:
    bool Painted = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            Painted = true;
        return false;
    }
};

void WaitForFirstFrame(QWidget& w)
{
    TPaintSpy spy;
    w.installEventFilter(&spy);
    for (QWidget* c : w.findChildren<QWidget*>())
        c->installEventFilter(&spy);
    w.show();
    while (!spy.Painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The rest of the first frame: the children painted in the same pass.
    QCoreApplication::processEvents();
}

// Says on fd that the first frame is painted and leaves without tearing down.
[[noreturn]] void Done(int fd)
{
    const char done = 1;
    if (write(fd, &done, 1) != 1)
        _exit(2);
    _exit(0);
}

// The child: start, paint the first frame, say so on fd and leave.
[[noreturn]] void RunChild(int argc, char** argv, const std::string& kind, int fd)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (kind == "game") {
        // As the game program starts (src/game/main.cpp).
        platform::TVentilonApplication app(argc, argv);
        TGameSetUp setUp;
        TGameWindows windows(setUp.SettingsFolder());
        setUp.SetWindowIcon();
        WaitForFirstFrame(windows.Main);
        Done(fd);
    }
    QApplication app(argc, argv);
    QMainWindow w;
    auto* menu = new QMenuBar(&w);
    w.setMenuBar(menu);
    for (const char* item : {"Правила", "Конструктор", "Настройка", "Рекорды", "?"})
        menu->addAction(QString::fromUtf8(item));
    w.setFixedSize(TMainForm::ClientWidth, menu->sizeHint().height() + TMainForm::StripHeight + TMainForm::FieldHeight);
    WaitForFirstFrame(w);
    Done(fd);
}

// Starts this program as a child of the given kind and waits for its first frame.
bool StartChild(const char* self, const char* kind)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const std::string flag = std::string(kChildFlag) + kind + ":" + std::to_string(fds[1]);
    char* args[] = {const_cast<char*>(self), const_cast<char*>(flag.c_str()), nullptr};
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, self, nullptr, nullptr, args, environ) == 0;
    close(fds[1]);
    char done = 0;
    const bool ok = started && read(fds[0], &done, 1) == 1;
    close(fds[0]);
    if (started)
        waitpid(pid, nullptr, 0);
    return ok;
}

std::string gSelf;

void BM_StartupFirstFrameX(benchmark::State& state)
{
    if (bench::SkipWithoutX(state))
        return;
    bool ok = true;
    bench::RunInterleaved(
        state, [&] { ok &= StartChild(gSelf.c_str(), "game"); }, [&] { ok &= StartChild(gSelf.c_str(), "bare"); });
    if (!ok)
        state.SkipWithError("a child process failed to start or paint");
}

}  // namespace

BENCHMARK(BM_StartupFirstFrameX)->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (argc == 2 && std::strncmp(argv[1], kChildFlag, std::strlen(kChildFlag)) == 0) {
        const std::string arg = argv[1] + std::strlen(kChildFlag);
        const size_t colon = arg.find(':');
        char* childArgv[] = {argv[0], nullptr};
        int childArgc = 1;
        RunChild(childArgc, childArgv, arg.substr(0, colon), std::stoi(arg.substr(colon + 1)));
    }
    gSelf = "/proc/self/exe";
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0)
        gSelf.assign(path, size_t(n));
    return bench::RunXBenchmarks(argc, argv);
}

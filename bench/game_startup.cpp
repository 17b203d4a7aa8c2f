// Start-up of the game window to its first painted frame, against a bare Qt window of the same
// size in the same run; and the memory each takes at rest, measured in separate processes.
#include "game/mainform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Notes when the window (or any of its children) has been painted.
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

template <class Make>
void ShowUntilPainted(Make make)
{
    TPaintSpy spy;
    std::unique_ptr<QWidget> w = make();
    w->installEventFilter(&spy);
    w->show();
    while (!spy.Painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The rest of the first frame: children queued in the same pass.
    QCoreApplication::processEvents();
}

std::unique_ptr<QWidget> MakeGame()
{
    return std::make_unique<TMainForm>();
}

std::unique_ptr<QWidget> MakeBare()
{
    auto w = std::make_unique<QMainWindow>();
    w->setFixedSize(TMainForm::ClientWidth, 20 + TMainForm::StripHeight + TMainForm::FieldHeight);
    return w;
}

void BM_GameWindowFirstFrame(benchmark::State& state)
{
    for (auto _ : state)
        ShowUntilPainted(MakeGame);
}

// The part of the start-up before anything is shown: pictures, scheme, first level.
void BM_GameWindowCreate(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeGame());
}

void BM_BareWindowFirstFrame(benchmark::State& state)
{
    for (auto _ : state)
        ShowUntilPainted(MakeBare);
}

long RssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// In a child process of its own: the resident size with the window shown and settled.
long RestingRssKb(int argc, char** argv, bool game)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        long kb = -1;
        {
            QApplication app(argc, argv);
            TPaintSpy spy;
            std::unique_ptr<QWidget> w = game ? MakeGame() : MakeBare();
            w->installEventFilter(&spy);
            w->show();
            QElapsedTimer t;
            t.start();
            while (!spy.Painted || t.elapsed() < 1500)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            kb = RssKb();
        }
        if (write(fds[1], &kb, sizeof kb) != sizeof kb)
            _exit(1);
        _exit(0);
    }
    close(fds[1]);
    long kb = -1;
    if (read(fds[0], &kb, sizeof kb) != sizeof kb)
        kb = -1;
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return kb;
}

}  // namespace

BENCHMARK(BM_GameWindowFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameWindowCreate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowFirstFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const long gameKb = RestingRssKb(argc, argv, true);
    const long bareKb = RestingRssKb(argc, argv, false);
    std::printf("Resident memory at rest: game window %ld KiB, bare window %ld KiB, ratio %.2f\n", gameKb, bareKb,
                bareKb > 0 ? double(gameKb) / double(bareKb) : 0.0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "designer/solverun.h"

#include <QElapsedTimer>
#include <QMetaObject>

TSolveRunner::~TSolveRunner()
{
    for (TWorker& w : FWorkers)
        w.Cancel->store(true);
    for (TWorker& w : FWorkers)
        if (w.Thread.joinable())
            w.Thread.join();
}

void TSolveRunner::Cancel()
{
    ++FGeneration;
    FRunning = false;
    for (TWorker& w : FWorkers)
        w.Cancel->store(true);
}

void TSolveRunner::JoinFinished()
{
    // Only workers that are done are joined: waiting for one here would hold up the window.
    for (auto it = FWorkers.begin(); it != FWorkers.end();) {
        if (it->Finished->load()) {
            it->Thread.join();
            it = FWorkers.erase(it);
        } else {
            ++it;
        }
    }
}

void TSolveRunner::Start(const QStringList& scheme)
{
    Cancel();
    JoinFinished();
    if (!Solve)
        return;
    FRunning = true;
    const quint64 generation = FGeneration;
    TWorker w;
    w.Cancel = std::make_shared<std::atomic<bool>>(false);
    w.Finished = std::make_shared<std::atomic<bool>>(false);
    w.Thread = std::thread([this, solve = Solve, scheme, generation, cancel = w.Cancel, finished = w.Finished] {
        TAnswer answer;
        QElapsedTimer clock;
        clock.start();
        try {
            answer = solve(scheme, *cancel);
        } catch (const std::exception& e) {
            answer.Outcome = TOutcome::Failed;
            answer.Error = QString::fromUtf8(e.what());
        } catch (...) {
            answer.Outcome = TOutcome::Failed;
        }
        answer.Milliseconds = clock.elapsed();
        // The runner outlives its workers (its destructor joins them), and a queued call to a
        // destroyed object is dropped, so this is safe to post.
        QMetaObject::invokeMethod(
            this,
            [this, answer, generation] {
                if (generation != FGeneration)
                    return;
                FRunning = false;
                if (OnDone)
                    OnDone(answer);
            },
            Qt::QueuedConnection);
        finished->store(true);
    });
    FWorkers.push_back(std::move(w));
}

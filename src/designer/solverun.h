// TSolveRunner: runs the search for a scheme's shortest solution on a worker thread and hands the
// answer back on the thread that started it; a new start or Cancel drops the search under way.
#pragma once

#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class TSolveRunner : public QObject {
    Q_OBJECT
public:
    enum class TOutcome { Solved, Unsolvable, BudgetExhausted, Cancelled, Failed };
    struct TAnswer {
        TOutcome Outcome = TOutcome::Unsolvable;
        QStringList Clicks;  // the shortest solving clicks, when Solved
        int States = 0;      // states looked at
        QString Error;       // when Failed
        qint64 Milliseconds = 0;
    };
    // The search itself; it must end soon once cancel is set. Called on a worker thread.
    using TSolve = std::function<TAnswer(const QStringList& scheme, const std::atomic<bool>& cancel)>;

    explicit TSolveRunner(QObject* parent = nullptr) : QObject(parent) {}
    // Cancels what runs and waits for the workers, so none outlives the runner.
    ~TSolveRunner() override;

    TSolve Solve;
    // The answer of the search started last, unless it was cancelled first.
    std::function<void(const TAnswer&)> OnDone;

    // Cancels the search under way and starts one for the scheme; nothing happens without Solve.
    void Start(const QStringList& scheme);
    void Cancel();
    bool Running() const { return FRunning; }

private:
    struct TWorker {
        std::thread Thread;
        std::shared_ptr<std::atomic<bool>> Cancel;
        std::shared_ptr<std::atomic<bool>> Finished;
    };
    void JoinFinished();

    std::vector<TWorker> FWorkers;
    quint64 FGeneration = 0;
    bool FRunning = false;
};

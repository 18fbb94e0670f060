#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

// One piece of background work at a time, with the result of the last run
// kept for the window's thread to take. A run still going when its owner
// goes is asked to stop and waited for.
template <typename TResult>
class TBackgroundRun {
public:
    using TWork = std::function<TResult(const std::atomic<bool>& pvStop)>;

    TBackgroundRun() = default;
    ~TBackgroundRun() {
        FStop = true;
        Wait();
    }
    TBackgroundRun(const TBackgroundRun&) = delete;
    TBackgroundRun& operator=(const TBackgroundRun&) = delete;

    // Answers false when a run is still going.
    bool Start(TWork pvWork) {
        if (FRunning) {
            return false;
        }
        Wait();
        FStop = false;
        FRunning = true;
        FThread = std::thread([this, lvWork = std::move(pvWork)] {
            TResult lvResult = lvWork(FStop);
            {
                const std::lock_guard lvLock(FResultLock);
                FLastRun = std::move(lvResult);
            }
            FRunning = false;
        });
        return true;
    }
    void Wait() {
        if (FThread.joinable()) {
            FThread.join();
        }
    }
    // What the last run that ended did; cleared by the asking.
    TResult TakeLastRun() {
        const std::lock_guard lvLock(FResultLock);
        return std::exchange(FLastRun, TResult());
    }

private:
    std::thread FThread;
    std::atomic<bool> FRunning{false};
    std::atomic<bool> FStop{false};
    std::mutex FResultLock;
    TResult FLastRun{};
};

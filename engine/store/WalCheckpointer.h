#pragma once
// Copies the store's write-ahead log back into the database file on a worker thread. SQLite
// would otherwise do it inside whichever commit crosses the log's size limit, with two disk
// syncs, and that frame would stall for milliseconds (tens of them on phone storage).
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine {

class WalCheckpointer {
public:
    explicit WalCheckpointer(std::filesystem::path file) : mFile(std::move(file)) {}
    /// Waits for a checkpoint in progress, then stops the worker.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Asks for a checkpoint soon; starts the worker on first use. Never blocks on the disk.
    void Request();
    /// Waits for a checkpoint in progress and keeps the worker from starting another while the
    /// returned lock lives, so the owner can copy the whole log itself: SQLite refuses a second
    /// checkpoint at the same time.
    [[nodiscard]] std::unique_lock<std::mutex> Hold() { return std::unique_lock(mWorking); }
    /// As Hold, but only when no checkpoint is in progress; check owns_lock().
    [[nodiscard]] std::unique_lock<std::mutex> TryHold() {
        return std::unique_lock(mWorking, std::try_to_lock);
    }

private:
    void Run();

    std::filesystem::path mFile;
    std::thread mThread;
    std::mutex mMutex;
    std::mutex mWorking;  // held by the worker while it copies
    std::condition_variable mWake;
    bool mPending = false;
    bool mStop = false;
};

}  // namespace engine

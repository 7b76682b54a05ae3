#include "engine/store/WalCheckpointer.h"

#include <sqlite3.h>

namespace engine {

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mMutex);
        mStop = true;
    }
    mWake.notify_one();
    if (mThread.joinable()) mThread.join();
}

void WalCheckpointer::Request() {
    {
        std::lock_guard lock(mMutex);
        mPending = true;
        if (!mThread.joinable()) mThread = std::thread([this] { Run(); });
    }
    mWake.notify_one();
}

void WalCheckpointer::Run() {
    // A connection of its own: SQLite connections are not shared between threads here.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(mFile.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return;  // the committing connection falls back to checkpointing itself
    }
    // Closing must not checkpoint again: the owner's connection does the last one.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A connection learns that the file is in WAL mode only by reading it.
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    std::unique_lock lock(mMutex);
    while (true) {
        mWake.wait(lock, [this] { return mPending || mStop; });
        if (mStop) break;
        mPending = false;
        lock.unlock();
        {
            // Passive: copies what no reader still needs and never waits for the committing
            // connection; whatever is left is copied at the next request.
            std::lock_guard working(mWorking);
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        lock.lock();
    }
    lock.unlock();
    sqlite3_close(db);
}

}  // namespace engine

#pragma once
// A SQLite file system over the default one that fails chosen operations the way a full disk, a
// failing device or an exhausted process would. While it exists it is the default file system,
// so every connection the process opens (the store's worker thread included) goes through it.
#include <atomic>
#include <string>

struct sqlite3_vfs;

namespace gs::test {

class FaultyVfs {
public:
    enum class Fault {
        None,
        /// Every write, truncation and growth of the log index fails with SQLITE_FULL.
        DiskFull,
        /// Opening any file fails with an I/O error.
        IoErrorAtOpen,
        /// Opening any file fails as it does with no descriptors left (SQLITE_CANTOPEN).
        NoDescriptors,
        /// Writes to the write-ahead log fail with an I/O error: commits fail.
        IoErrorAtCommit,
        /// Writes to the database file itself fail with an I/O error: in WAL mode only the
        /// checkpoints write there.
        IoErrorAtCheckpoint,
        /// The database file opens read-only, as a file without write permission does.
        ReadOnlyFile,
        /// The folder cannot be written: the database file opens read-only, no new file can
        /// be created in it and the log index cannot be set up.
        ReadOnlyFolder,
    };

    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    void Set(Fault fault) { sFault.store(fault); }
    static Fault Current() { return sFault.load(); }
    /// Limits the faults to files whose path starts with `prefix` (a folder); empty: all files.
    /// Set before the connections it should cover are opened.
    void SetScope(std::string prefix) { sScope = std::move(prefix); }
    static const std::string& Scope() { return sScope; }

private:
    static inline std::atomic<Fault> sFault{Fault::None};
    static inline std::string sScope;
    sqlite3_vfs* mOriginal = nullptr;
};

}  // namespace gs::test

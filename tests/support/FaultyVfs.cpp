/*
 * Wraps SQLite's default VFS and turns the current fault into the result codes a failing file
 * system would give. Open settles whether a file is in scope, applies the faults that strike at
 * opening, then opens the real file in the memory right behind the wrapper's own record. After
 * that SQLite comes in through kMethods: writes, truncations and log index mapping look up the
 * fault first, while the other calls go to the real file or, for memory mapping, are answered
 * here. The constructor has to run before any of this, because it sets gReal, to which the VFS
 * functions forward.
 */
#include "support/FaultyVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>
#include <string_view>

namespace gs::test {
namespace {

using Fault = FaultyVfs::Fault;

sqlite3_vfs* gReal = nullptr;

// Our file object, with the real one right behind it in the same allocation.
struct File {
    // Has to stay the first member: SQLite only knows the sqlite3_file pointer, and Self casts
    // that same address back to File.
    sqlite3_file base;
    int openFlags;
    // Fixed when the file is opened, whereas the fault is read again on each call. A fault set
    // later therefore reaches files already open, but a changed scope does not.
    bool inScope;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Self(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}

bool IsMainDb(sqlite3_file* f) {
    return (Self(f)->openFlags & SQLITE_OPEN_MAIN_DB) != 0;
}

bool IsWal(sqlite3_file* f) {
    return (Self(f)->openFlags & SQLITE_OPEN_WAL) != 0;
}

Fault FaultOf(sqlite3_file* f) {
    return Self(f)->inScope ? FaultyVfs::Current() : Fault::None;
}

// The error a write to this file meets under the current fault, or SQLITE_OK.
int WriteFault(sqlite3_file* f) {
    // The two I/O error faults tell files apart by their open flags, so under IoErrorAtCommit a
    // write to the log fails while one to the main database still succeeds.
    switch (FaultOf(f)) {
        case Fault::DiskFull:
            return SQLITE_FULL;
        case Fault::IoErrorAtCommit:
            return IsWal(f) ? SQLITE_IOERR_WRITE : SQLITE_OK;
        case Fault::IoErrorAtCheckpoint:
            return IsMainDb(f) ? SQLITE_IOERR_WRITE : SQLITE_OK;
        default:
            return SQLITE_OK;
    }
}

int Close(sqlite3_file* f) {
    sqlite3_file* real = Self(f)->Real();
    // The null check covers a real file that has no method table and so nothing to close.
    int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    sqlite3_file* real = Self(f)->Real();
    return real->pMethods->xRead(real, buf, n, off);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    // The fault returns before the real file is touched, so a refused write leaves its contents as
    // they were.
    if (int rc = WriteFault(f)) return rc;
    sqlite3_file* real = Self(f)->Real();
    return real->pMethods->xWrite(real, buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (int rc = WriteFault(f)) return rc;
    sqlite3_file* real = Self(f)->Real();
    return real->pMethods->xTruncate(real, size);
}
int Sync(sqlite3_file* f, int flags) {
    sqlite3_file* real = Self(f)->Real();
    return real->pMethods->xSync(real, flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    sqlite3_file* real = Self(f)->Real();
    return real->pMethods->xFileSize(real, size);
}
int Lock(sqlite3_file* f, int level) {
    sqlite3_file* real = Self(f)->Real();
    return real->pMethods->xLock(real, level);
}
int Unlock(sqlite3_file* f, int level) {
    sqlite3_file* real = Self(f)->Real();
    return real->pMethods->xUnlock(real, level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    sqlite3_file* real = Self(f)->Real();
    return real->pMethods->xCheckReservedLock(real, out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    sqlite3_file* real = Self(f)->Real();
    return real->pMethods->xFileControl(real, op, arg);
}
int SectorSize(sqlite3_file* f) {
    sqlite3_file* real = Self(f)->Real();
    return real->pMethods->xSectorSize(real);
}
int DeviceCharacteristics(sqlite3_file* f) {
    sqlite3_file* real = Self(f)->Real();
    return real->pMethods->xDeviceCharacteristics(real);
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // The log index lives in a file of its own that a full disk cannot grow either.
    if (FaultOf(f) == Fault::DiskFull) {
        *out = nullptr;
        return SQLITE_IOERR_SHMSIZE;
    }
    // Nor can a folder that cannot be written take one.
    if (FaultOf(f) == Fault::ReadOnlyFolder) {
        *out = nullptr;
        return SQLITE_CANTOPEN;
    }
    sqlite3_file* real = Self(f)->Real();
    return real->pMethods->xShmMap(real, region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    sqlite3_file* real = Self(f)->Real();
    return real->pMethods->xShmLock(real, offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    sqlite3_file* real = Self(f)->Real();
    real->pMethods->xShmBarrier(real);
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    sqlite3_file* real = Self(f)->Real();
    return real->pMethods->xShmUnmap(real, deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
    // No memory-mapped reads: every read goes through Read.
    (void)f, (void)off, (void)n;
    *out = nullptr;
    // SQLITE_OK with a null pointer tells SQLite that no mapping is available, and it falls back
    // to xRead.
    return SQLITE_OK;
}
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    (void)f, (void)off, (void)p;
    return SQLITE_OK;
}

// The entries are positional and must keep the order of sqlite3_io_methods. Version 3 is what
// makes SQLite look at the Shm functions (from version 2) and at Fetch and Unfetch.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null on each early
    // return below.
    f->pMethods = nullptr;
    const std::string& scope = FaultyVfs::Scope();
    // SQLite passes a null name for temporary files. The null test keeps string_view from reading
    // it, and such files count as in scope only when the scope is empty.
    const bool inScope = scope.empty() || (name && std::string_view(name).starts_with(scope));
    switch (inScope ? FaultyVfs::Current() : Fault::None) {
        case Fault::IoErrorAtOpen:
            return SQLITE_IOERR;
        case Fault::NoDescriptors:
            return SQLITE_CANTOPEN;
        case Fault::ReadOnlyFile:
            if (flags & SQLITE_OPEN_MAIN_DB) {
                // Only the access bits change: READWRITE | CREATE | MAIN_DB becomes READONLY |
                // MAIN_DB, so IsMainDb still recognises the file.
                flags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
                flags |= SQLITE_OPEN_READONLY;
            }
            break;
        case Fault::ReadOnlyFolder: {
            int exists = 0;
            if (name) gReal->xAccess(gReal, name, SQLITE_ACCESS_EXISTS, &exists);
            // Creation is refused only for a missing file: a log that already exists still opens,
            // while a new one gets SQLITE_CANTOPEN. Without a name, exists stays 0 and the file
            // counts as new.
            if (!exists && (flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
            if (flags & SQLITE_OPEN_MAIN_DB) {
                flags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
                flags |= SQLITE_OPEN_READONLY;
            }
            break;
        }
        default:
            break;
    }
    File* self = Self(f);
    self->openFlags = flags;
    self->inScope = inScope;
    sqlite3_file* real = self->Real();
    // The memory behind File may hold anything, so it is zeroed to give the real file a null
    // pMethods until its own xOpen sets one.
    std::memset(real, 0, static_cast<size_t>(gReal->szOsFile));
    int rc = gReal->xOpen(gReal, name, real, flags, outFlags);
    // Installed only on success; from here on SQLite's calls for this file arrive at the functions
    // above.
    if (rc == SQLITE_OK) f->pMethods = &kMethods;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return gReal->xDelete(gReal, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return gReal->xAccess(gReal, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return gReal->xFullPathname(gReal, name, n, out);
}
int Randomness(sqlite3_vfs*, int n, char* out) {
    return gReal->xRandomness(gReal, n, out);
}
int Sleep(sqlite3_vfs*, int micro) {
    return gReal->xSleep(gReal, micro);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return gReal->xCurrentTime(gReal, out);
}
int GetLastError(sqlite3_vfs*, int n, char* out) {
    return gReal->xGetLastError(gReal, n, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return gReal->xCurrentTimeInt64(gReal, out);
}

sqlite3_vfs gVfs = {};

}  // namespace

FaultyVfs::FaultyVfs() {
    // Must come before the registration below: afterwards the default would be gVfs itself, and
    // forwarding would call itself without end. For the same reason only one instance may exist at
    // a time.
    mOriginal = sqlite3_vfs_find(nullptr);
    if (!mOriginal) throw std::runtime_error("no default SQLite file system");
    gReal = mOriginal;
    gVfs.iVersion = 2;
    // SQLite allocates this many bytes per file, which leaves room for the real file object that
    // Real() finds right after File.
    gVfs.szOsFile = static_cast<int>(sizeof(File)) + mOriginal->szOsFile;
    gVfs.mxPathname = mOriginal->mxPathname;
    gVfs.zName = "gs-faulty";
    gVfs.xOpen = Open;
    gVfs.xDelete = Delete;
    gVfs.xAccess = Access;
    gVfs.xFullPathname = FullPathname;
    gVfs.xRandomness = Randomness;
    gVfs.xSleep = Sleep;
    gVfs.xCurrentTime = CurrentTime;
    gVfs.xGetLastError = GetLastError;
    gVfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The fault is static and outlives an instance, so each one starts from None.
    sFault.store(Fault::None);
    sqlite3_vfs_register(&gVfs, 1);
}

FaultyVfs::~FaultyVfs() {
    sFault.store(Fault::None);
    sScope.clear();
    // Unregistering comes before the old default is restored, so new connections opened by default
    // no longer reach this layer.
    sqlite3_vfs_unregister(&gVfs);
    sqlite3_vfs_register(mOriginal, 1);
}

}  // namespace gs::test

#include "engine/store/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/store/MemoryPrefsBackend.h"
#include "engine/store/SqlitePrefsBackend.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <optional>
#include <unordered_map>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Entry {
    PrefsValue value;
    bool dirty = false;
    // A deleted key stays as a tombstone until the deletion is committed.
    bool deleted = false;
    // Read as another type than it holds, and said so; once is enough.
    bool typeWarned = false;
};

// Together with the transparent equal_to, lets the table be searched by string_view without
// building a std::string for each lookup.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using Table = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
// Nodes of an unordered map never move, so the dirty list can point at them.
using Node = Table::value_type;

// How long the last commit at quit waits for a lock another program holds on the file.
constexpr int kQuitLockWaitMs = 200;

struct Store {
    std::unique_ptr<PrefsBackend> backend = std::make_unique<MemoryPrefsBackend>();
    // The back end when it is the store file, for checkpoints.
    SqlitePrefsBackend* file = nullptr;
    bool persistent = false;
    Table table;
    std::vector<Node*> dirty;
    bool clearPending = false;
    int failedCommits = 0;
    bool lastFailureBusy = false;
    PrefsStatus status = PrefsStatus::MemoryOnly;
    std::string statusReason;
    Event<PrefsStatus> statusChanged;
    // Set while the session runs in memory because this file could not be used; it is tried
    // again at focus changes.
    fs::path retryFile;
    // What the file held when the session started from it (empty when it did not exist yet);
    // none when it could not be read. The session's table may replace the file's entries only
    // while the file still holds exactly this.
    std::optional<std::vector<PrefsEntry>> baseline;
};

StateSlot<Store> gStore;

Store& S() {
    return *gStore;
}

// The reason is stored even when the status stays the same, and before the event, so a listener
// that asks for StatusReason gets the current one.
void SetStatus(PrefsStatus status, std::string reason = {}) {
    Store& s = S();
    s.statusReason = std::move(reason);
    if (s.status == status) return;
    s.status = status;
    s.statusChanged.Invoke(status);
}

void Fill(std::vector<PrefsEntry> entries) {
    for (PrefsEntry& e : entries)
        S().table.insert_or_assign(std::move(e.key), Entry{std::move(e.value)});
}

void Install(std::unique_ptr<PrefsBackend> backend, SqlitePrefsBackend* file, PrefsStatus status,
             std::string reason = {}) {
    Store& s = S();
    s.table.clear();
    s.dirty.clear();
    s.clearPending = false;
    s.failedCommits = 0;
    s.lastFailureBusy = false;
    s.retryFile.clear();
    s.baseline.reset();
    Fill(backend->LoadAll());
    s.backend = std::move(backend);
    s.file = file;
    s.persistent = file != nullptr;
    SetStatus(status, std::move(reason));
}

// The session goes on in memory, from `entries`, while the file cannot be used.
void RunInMemory(const fs::path& file, std::optional<std::vector<PrefsEntry>> entries,
                 std::string reason) {
    auto memory = std::make_unique<MemoryPrefsBackend>();
    if (entries) {
        PrefsChangeSet start;
        // The changes point into `entries`, so they must be applied before `entries` is moved into
        // the baseline.
        for (const PrefsEntry& e : *entries) start.changes.push_back({e.key, &e.value});
        std::string unused;
        memory->Apply(start, unused);
    }
    Install(std::move(memory), nullptr, PrefsStatus::MemoryOnly);
    // These fields are set after Install because it resets both. Coming from Open the status is
    // already MemoryOnly, so listeners hear only the change to NotSaved.
    Store& s = S();
    s.baseline = std::move(entries);
    s.retryFile = file;
    SetStatus(PrefsStatus::NotSaved, std::move(reason));
}

bool SameValue(const PrefsValue& a, const PrefsValue& b) {
    // Different types must stop here, since std::get<float>(b) below would throw on an integer or
    // a text.
    if (a.index() != b.index()) return false;
    // Bit for bit, so that a stored NaN equals itself.
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// Takes copies because it sorts them: the two lists may come in different orders. Keys are
// expected to be unique within each list.
bool SameEntries(std::vector<PrefsEntry> a, std::vector<PrefsEntry> b) {
    if (a.size() != b.size()) return false;
    auto byKey = [](const PrefsEntry& x, const PrefsEntry& y) { return x.key < y.key; };
    std::sort(a.begin(), a.end(), byKey);
    std::sort(b.begin(), b.end(), byKey);
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].key != b[i].key || !SameValue(a[i].value, b[i].value)) return false;
    return true;
}

// Tries the file a session in memory is waiting for; once it can be written and still holds
// what the session started from, the session's whole table replaces its entries and the file
// becomes the back end again.
void TryReattach() {
    Store& s = S();
    if (s.retryFile.empty()) return;
    auto opened = SqlitePrefsBackend::Open(s.retryFile);
    if (opened.status != SqlitePrefsBackend::OpenStatus::Ok) {
        s.statusReason = opened.error;
        return;
    }
    if (!s.baseline || !SameEntries(opened.backend->LoadAll(), *s.baseline)) {
        LogError(
            "Prefs store {} can be opened again but holds progress this session did not start "
            "from; it is left as it is and this session's progress is kept in memory only "
            "(restart the game to continue from the file)",
            s.retryFile.string());
        s.retryFile.clear();
        return;
    }
    PrefsChangeSet all;
    all.clearAll = true;
    for (const auto& [key, entry] : s.table)
        if (!entry.deleted) all.changes.push_back({key, &entry.value});
    std::string error;
    if (!opened.backend->Apply(all, error)) {
        s.statusReason = error;
        return;
    }
    std::erase_if(s.table, [](const Node& node) { return node.second.deleted; });
    for (auto& [key, entry] : s.table) entry.dirty = false;
    s.dirty.clear();
    s.clearPending = false;
    s.failedCommits = 0;
    s.lastFailureBusy = false;
    s.file = opened.backend.get();
    s.backend = std::move(opened.backend);
    s.persistent = true;
    LogInfo("Prefs store {} can be written again; this session's progress is saved to it",
            s.retryFile.string());
    s.retryFile.clear();
    s.baseline.reset();
    SetStatus(PrefsStatus::Saved);
}

void MarkDirty(Node& node) {
    if (node.second.dirty) return;
    node.second.dirty = true;
    S().dirty.push_back(&node);
}

// Finds or creates the key's node, revives it if it was deleted and queues it. A revived node
// still holds its old value, so the caller must assign a new one.
Node& Slot(std::string_view key) {
    Table& t = S().table;
    auto it = t.find(key);
    if (it == t.end()) it = t.emplace(std::string(key), Entry{}).first;
    it->second.deleted = false;
    MarkDirty(*it);
    return *it;
}

const PrefsValue* Find(std::string_view key) {
    Table& t = S().table;
    auto it = t.find(key);
    if (it == t.end() || it->second.deleted) return nullptr;
    return &it->second.value;
}

const char* EntryName(size_t index) {
    constexpr const char* kNames[] = {"an integer", "a float", "a text"};
    return kNames[index];
}

template <class T, class D>
T Get(std::string_view key, D defaultValue) {
    Table& t = S().table;
    auto it = t.find(key);
    if (it == t.end() || it->second.deleted) return T(defaultValue);
    Entry& entry = it->second;
    if (const T* typed = std::get_if<T>(&entry.value)) return *typed;
    // A save edited by hand, or written by another program: the entry stays as it is until the
    // key is written, but the reader must not take its default for the player's value silently.
    if (!entry.typeWarned) {
        entry.typeWarned = true;
        LogWarning("Prefs key {} holds {} entry where {} is expected; it reads as its default",
                   log::Printable(key), EntryName(entry.value.index()),
                   EntryName(PrefsValue(T{}).index()));
    }
    return T(defaultValue);
}

// A pending clear counts as one change: DeleteAll followed by sets of two keys gives 3.
size_t PendingCount() {
    const Store& s = S();
    return s.dirty.size() + (s.clearPending ? 1 : 0);
}

// Does not follow links, so a link whose target is gone still counts as existing.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// SQLite reports a full disk as an I/O error when the log's index cannot grow; the free space
// tells the player's support what it was.
std::string WithFreeSpace(const fs::path& file, const std::string& error) {
    std::error_code ec;
    // Asks about the folder because the file itself may not exist yet.
    fs::space_info info = fs::space(file.parent_path(), ec);
    if (ec) return error;
    return fmt::format("{}; {} KB free on its volume", error, info.available / 1024);
}

}  // namespace

bool PlayerPrefs::Open(const fs::path& file) {
    using OpenStatus = SqlitePrefsBackend::OpenStatus;
    Close();
    auto opened = SqlitePrefsBackend::Open(file);
    for (const std::string& warning : opened.warnings) LogWarning(warning);
    if (opened.status == OpenStatus::Rejected && Exists(file)) {
        std::string moveError;
        auto aside = SqlitePrefsBackend::SetAside(file, moveError);
        if (!aside) {
            LogError(
                "Prefs store {} cannot be used ({}) and cannot be kept aside ({}); progress "
                "is kept in memory only",
                file.string(), opened.error, moveError);
            RunInMemory({}, std::nullopt, opened.error);
            return false;
        }
        LogError("Prefs store {} cannot be used ({}); kept aside as {}, starting a fresh store",
                 file.string(), opened.error, aside->string());
        opened = SqlitePrefsBackend::Open(file);
    }
    switch (opened.status) {
        case OpenStatus::Ok: {
            SqlitePrefsBackend* backend = opened.backend.get();
            Install(std::move(opened.backend), backend, PrefsStatus::Saved);
            return true;
        }
        case OpenStatus::ReadOnly:
            LogError(
                "Prefs store {} cannot be written ({}); its progress is loaded, but progress is "
                "kept in memory only and the file is left as it is until it can be written",
                file.string(), WithFreeSpace(file, opened.error));
            RunInMemory(file, std::move(opened.entries), opened.error);
            return false;
        default: {
            const bool exists = Exists(file);
            LogError(
                "Prefs store {} cannot be opened ({}); {}progress is kept in memory only "
                "until it can be",
                file.string(), WithFreeSpace(file, opened.error),
                exists ? "the file is left as it is and " : "");
            RunInMemory(file,
                        exists ? std::nullopt
                               : std::optional<std::vector<PrefsEntry>>(std::vector<PrefsEntry>{}),
                        opened.error);
            return false;
        }
    }
}

std::unique_ptr<ModuleState> PlayerPrefs::NewContextState() {
    return gStore.InstallFresh();
}

void PlayerPrefs::UseMemory() {
    Install(std::make_unique<MemoryPrefsBackend>(), nullptr, PrefsStatus::MemoryOnly);
}

void PlayerPrefs::UseBackend(std::unique_ptr<PrefsBackend> backend) {
    // The status is Saved, yet IsPersistent returns false because no store file is passed.
    Install(std::move(backend), nullptr, PrefsStatus::Saved);
}

void PlayerPrefs::Close() {
    Store& s = S();
    // A last chance for a session that could not reach its file.
    TryReattach();
    if (!s.retryFile.empty()) {
        LogError(
            "Prefs store {} could not be written during this session ({}); its progress "
            "is lost",
            s.retryFile.string(), s.statusReason);
    } else if (PendingCount() > 0) {
        // Quitting is not a frame: a lock held by another program may be waited for a while.
        s.backend->SetLockWait(kQuitLockWaitMs);
        if (!Commit()) {
            if (s.lastFailureBusy)
                LogError(
                    "Prefs store {} stayed locked by another program until the game quit; {} "
                    "changes of this session could not be written and are lost",
                    Location(), PendingCount());
            else
                LogError("Prefs store {}: {} changes could not be committed and are lost",
                         Location(), PendingCount());
        }
    }
    UseMemory();
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Get<int32_t>(key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, defaultValue);
}

// Setting an equal value still queues the key, as nothing is compared. Slot may queue it before
// the value is written because Commit reads the value through the node.
void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Slot(key).second.value = value;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Slot(key).second.value = value;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    PrefsValue& v = Slot(key).second.value;
    // Reuses the text's buffer when the entry already holds one (the common case: a property
    // written every frame).
    if (auto* text = std::get_if<std::string>(&v))
        text->assign(value);
    else
        v.emplace<std::string>(value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Table& t = S().table;
    auto it = t.find(key);
    if (it == t.end() || it->second.deleted) return;
    // The node stays so that the next commit can tell the back end about the deletion; until then
    // Find treats it as missing.
    it->second.deleted = true;
    MarkDirty(*it);
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    // Needs no tombstones, since clearAll covers every stored key. Setting A, calling DeleteAll
    // and setting B commits a clear followed by B alone.
    s.table.clear();
    s.dirty.clear();
    s.clearPending = true;
}

bool PlayerPrefs::Commit() {
    Store& s = S();
    if (!s.clearPending && s.dirty.empty()) return true;

    PrefsChangeSet changes;
    changes.clearAll = s.clearPending;
    changes.changes.reserve(s.dirty.size());
    for (Node* node : s.dirty)
        changes.changes.push_back(
            {node->first, node->second.deleted ? nullptr : &node->second.value});

    std::string error;
    if (!s.backend->Apply(changes, error)) {
        const bool busy = s.backend->LastFailureWasBusy();
        // Said once, and again only when the reason changes, since every frame tries again.
        if (s.failedCommits++ == 0 || busy != s.lastFailureBusy) {
            if (busy)
                LogWarning(
                    "Prefs store {} is locked by another program; {} changes are kept and "
                    "written as soon as it lets go",
                    s.backend->Describe(), PendingCount());
            else
                LogError(
                    "Prefs store {}: commit of {} changes failed ({}); they are kept for the "
                    "next commit",
                    s.backend->Describe(), PendingCount(), error);
        }
        s.lastFailureBusy = busy;
        SetStatus(busy ? PrefsStatus::Busy : PrefsStatus::NotSaved, error);
        return false;
    }
    if (s.failedCommits > 0) {
        LogInfo("Prefs store {}: commit succeeded after {} failed attempts", s.backend->Describe(),
                s.failedCommits);
        s.failedCommits = 0;
        s.lastFailureBusy = false;
        SetStatus(PrefsStatus::Saved);
    }
    changes.changes.clear();  // it points into nodes about to be erased
    for (Node* node : s.dirty) {
        if (node->second.deleted)
            s.table.erase(s.table.find(node->first));
        else
            node->second.dirty = false;
    }
    s.dirty.clear();
    s.clearPending = false;
    return true;
}

bool PlayerPrefs::HasPendingChanges() {
    return PendingCount() > 0;
}

std::string PlayerPrefs::Location() {
    return S().backend->Describe();
}

bool PlayerPrefs::IsPersistent() {
    return S().persistent;
}

PrefsStatus PlayerPrefs::Status() {
    return S().status;
}

std::string PlayerPrefs::StatusReason() {
    return S().statusReason;
}

Event<PrefsStatus>& PlayerPrefs::StatusChanged() {
    return S().statusChanged;
}

void PlayerPrefs::OnFocusChanged(bool focused) {
    // Runs before the commit, so that on focus loss a file that has just become usable is also the
    // one checkpointed.
    TryReattach();
    if (focused) return;
    // Comes before the checkpoint so that the newest changes are folded into the file too. If it
    // fails, the changes stay queued.
    Commit();
    Checkpoint();
}

bool PlayerPrefs::Checkpoint() {
    Store& s = S();
    // Without a store file there is no log to fold, which counts as success.
    if (!s.file) return true;
    std::string error;
    if (s.file->CheckpointAndTruncate(error)) return true;
    LogWarning(
        "Prefs store {}: the log could not be folded into the file ({}); it is kept and "
        "folded later",
        s.backend->Describe(), error);
    return false;
}

std::vector<PrefsEntry> PlayerPrefs::Entries() {
    std::vector<PrefsEntry> entries;
    for (const auto& [key, entry] : S().table)
        if (!entry.deleted) entries.push_back({key, entry.value});
    std::sort(entries.begin(), entries.end(),
              [](const PrefsEntry& a, const PrefsEntry& b) { return a.key < b.key; });
    return entries;
}

fs::path PlayerPrefs::KeepCopy(std::string_view tag, std::string& error) {
    Store& s = S();
    if (!s.file) {
        error = "the progress is not kept in a file (" + s.backend->Describe() + ")";
        return {};
    }
    if (!Commit()) {
        error = "the pending progress cannot be written first (" + s.statusReason + ")";
        return {};
    }
    std::optional<fs::path> copy = s.file->CopyBeside(tag, error);
    return copy ? *copy : fs::path();
}

}  // namespace engine

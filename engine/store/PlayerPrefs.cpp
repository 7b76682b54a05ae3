#include "engine/store/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/store/MemoryPrefsBackend.h"
#include "engine/store/SqlitePrefsBackend.h"

#include <functional>
#include <unordered_map>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Entry {
    PrefsValue value;
    bool dirty = false;
    // A deleted key stays as a tombstone until the deletion is committed.
    bool deleted = false;
};

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using Table = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
// Nodes of an unordered map never move, so the dirty list can point at them.
using Node = Table::value_type;

struct Store {
    std::unique_ptr<PrefsBackend> backend = std::make_unique<MemoryPrefsBackend>();
    bool persistent = false;
    Table table;
    std::vector<Node*> dirty;
    bool clearPending = false;
    int failedCommits = 0;
};

StateSlot<Store> gStore;

Store& S() {
    return *gStore;
}

void Install(std::unique_ptr<PrefsBackend> backend, bool persistent) {
    Store& s = S();
    s.table.clear();
    s.dirty.clear();
    s.clearPending = false;
    s.failedCommits = 0;
    for (PrefsEntry& e : backend->LoadAll())
        s.table.insert_or_assign(std::move(e.key), Entry{std::move(e.value)});
    s.backend = std::move(backend);
    s.persistent = persistent;
}

void MarkDirty(Node& node) {
    if (node.second.dirty) return;
    node.second.dirty = true;
    S().dirty.push_back(&node);
}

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

template <class T, class D>
T Get(std::string_view key, D defaultValue) {
    const PrefsValue* v = Find(key);
    const T* typed = v ? std::get_if<T>(v) : nullptr;
    return typed ? T(*typed) : T(defaultValue);
}

size_t PendingCount() {
    const Store& s = S();
    return s.dirty.size() + (s.clearPending ? 1 : 0);
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

bool PlayerPrefs::Open(const fs::path& file) {
    Close();
    auto opened = SqlitePrefsBackend::Open(file);
    if (opened.status == SqlitePrefsBackend::OpenStatus::Unusable && Exists(file)) {
        std::string moveError;
        auto aside = SqlitePrefsBackend::SetAside(file, moveError);
        if (!aside) {
            LogError(
                "Prefs store {} cannot be used ({}) and cannot be kept aside ({}); progress "
                "is kept in memory only",
                file.string(), opened.error, moveError);
            UseMemory();
            return false;
        }
        LogError("Prefs store {} cannot be used ({}); kept aside as {}, starting a fresh store",
                 file.string(), opened.error, aside->string());
        opened = SqlitePrefsBackend::Open(file);
    }
    if (opened.status != SqlitePrefsBackend::OpenStatus::Ok) {
        LogError("Prefs store {} cannot be opened ({}); progress is kept in memory only",
                 file.string(), opened.error);
        UseMemory();
        return false;
    }
    Install(std::move(opened.backend), true);
    return true;
}

std::unique_ptr<ModuleState> PlayerPrefs::NewContextState() {
    return gStore.InstallFresh();
}

void PlayerPrefs::UseMemory() {
    Install(std::make_unique<MemoryPrefsBackend>(), false);
}

void PlayerPrefs::UseBackend(std::unique_ptr<PrefsBackend> backend) {
    Install(std::move(backend), false);
}

void PlayerPrefs::Close() {
    if (!Commit())
        LogError("Prefs store {}: {} changes could not be committed and are lost", Location(),
                 PendingCount());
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
    it->second.deleted = true;
    MarkDirty(*it);
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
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
        if (s.failedCommits++ == 0)
            LogError(
                "Prefs store {}: commit of {} changes failed ({}); they are kept for the next "
                "commit",
                s.backend->Describe(), PendingCount(), error);
        return false;
    }
    if (s.failedCommits > 0) {
        LogInfo("Prefs store {}: commit succeeded after {} failed attempts", s.backend->Describe(),
                s.failedCommits);
        s.failedCommits = 0;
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

}  // namespace engine

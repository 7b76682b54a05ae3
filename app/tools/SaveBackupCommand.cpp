/*
 * Moves a save between the data folder's store and an archive, which is a file or a standard
 * stream. Export opens the store, copies its entries into an archive, closes it and writes the
 * archive out. Import reads the input under a size cap, checks the document, boots a throwaway
 * game in memory to learn the schema, checks again against that, and then lets PutInPlace change
 * the folder. ApplyImport shares that last step for an archive the caller has already checked.
 * PlayerPrefs is shared state, opened and closed around each use.
 */
#include "app/tools/SaveBackupCommand.h"

#include "app/Game.h"
#include "app/Launch.h"
#include "app/tools/StateDump.h"
#include "engine/core/Log.h"
#include "engine/platform/EngineContext.h"
#include "engine/store/DataDir.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/SaveBackup.h"
#include "game/economy/GameSave.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace tools {
namespace {

namespace fs = std::filesystem;

// A save is a few kilobytes; anything far larger is not one, and is not read whole.
constexpr size_t kMaxInput = 16u << 20;

// Returns the exit code so that callers can print and leave in one statement. Import uses 1
// instead when the boot or the store fails, since the input is not at fault there.
int Refuse(const std::string& what, const std::string& why) {
    std::fprintf(stderr, "gearstack: %s: %s\n", engine::log::Printable(what).c_str(),
                 engine::log::Printable(why).c_str());
    return 2;
}

// Reads the whole input into out, with "-" meaning standard input; on failure why holds the
// reason, worded to follow "cannot import ...: ".
bool ReadInput(const std::string& path, std::string& out, std::string& why) {
    std::istream* in = &std::cin;
    std::ifstream file;
    if (path != "-") {
        std::error_code ec;
        // Opening a folder for reading can succeed on Linux and fail only at the first read, which
        // would look like an empty input, so it is ruled out by name first.
        if (fs::is_directory(path, ec)) {
            why = "it is a folder";
            return false;
        }
        file.open(path, std::ios::binary);
        if (!file) {
            why = "it cannot be read (" + std::string(std::strerror(errno)) + ")";
            return false;
        }
        in = &file;
    }
    out.clear();
    char chunk[65536];
    // The last, short chunk makes read fail although bytes arrived, so gcount decides: 100000
    // bytes come as 65536 and then 34464, and the next pass gets 0 and ends the loop.
    while (in->read(chunk, sizeof chunk) || in->gcount() > 0) {
        out.append(chunk, static_cast<size_t>(in->gcount()));
        // Tested after each chunk, so out outgrows the limit by at most one chunk before the input
        // is refused; exactly 16 MiB still passes.
        if (out.size() > kMaxInput) {
            why = "it is far too large to be a save";
            return false;
        }
    }
    return true;
}

fs::path DataFolder(const LaunchOptions& o) {
    return o.dataDir.empty() ? engine::DataDir::Default() : fs::path(o.dataDir);
}

// The store of the folder replaced by the archive's entries, the old file kept beside it. A
// folder without a save has nothing to keep.
bool PutInPlace(const fs::path& folder, const engine::SaveArchive& archive, fs::path& store,
                fs::path& kept, std::string& error) {
    if (folder.empty() || !engine::DataDir::Ensure(folder)) {
        error = "the data folder " + folder.string() + " cannot be created";
        return false;
    }
    store = folder / engine::PlayerPrefs::kFileName;
    std::error_code ec;
    // Asked before Open, so that nothing Open does at this path can change the answer. The link
    // itself is examined, so a dangling symlink counts as something to keep.
    const bool hadSave = fs::exists(fs::symlink_status(store, ec));
    if (!engine::PlayerPrefs::Open(store)) {
        error = "the save at " + store.string() + " cannot be written (" +
                engine::PlayerPrefs::StatusReason() + ")";
        engine::PlayerPrefs::Close();
        return false;
    }
    // Runs while the store is open. The callers take an empty kept to mean that no earlier save
    // was set aside.
    const bool replaced = SaveBackup::Replace(archive, hadSave, kept, error);
    engine::PlayerPrefs::Close();
    return replaced;
}

int Export(const LaunchOptions& o) {
    const std::string what = "cannot export the save to " + o.exportSavePath;
    const fs::path store = DataFolder(o) / engine::PlayerPrefs::kFileName;
    std::error_code ec;
    // Only a regular file counts: a symlink is not followed and gets the same refusal as a missing
    // save.
    if (!fs::is_regular_file(fs::symlink_status(store, ec)))
        return Refuse(what, "there is no save at " + store.string());
    engine::PlayerPrefs::Open(store);
    // The archive is a value of its own, so the store can be closed before anything is written
    // out.
    const engine::SaveArchive archive = SaveBackup::Export(GameSave::kGameName);
    engine::PlayerPrefs::Close();
    // The archive alone goes to stdout and the summary to stderr, so the output can be piped
    // straight into an import.
    if (o.exportSavePath == "-") {
        std::fputs((archive.ToText() + "\n").c_str(), stdout);
        std::fflush(stdout);
    } else {
        std::string error;
        if (!WriteFileAtomically(o.exportSavePath, archive.ToFile(), &error))
            return Refuse(what, error);
    }
    std::fprintf(stderr, "gearstack: exported %zu keys of %s%s\n", archive.entries.size(),
                 store.string().c_str(),
                 o.exportSavePath == "-" ? "" : (" to " + o.exportSavePath).c_str());
    return 0;
}

// The order matters: each check runs before the data folder is touched, so a refused import leaves
// the player's save as it was.
int Import(const LaunchOptions& o) {
    const std::string source = o.importSavePath == "-" ? "standard input" : o.importSavePath;
    const std::string what = "cannot import " + source;
    std::string input, why;
    if (!ReadInput(o.importSavePath, input, why)) return Refuse(what, why);
    engine::SaveArchive archive;
    // The document's own checks first: a damaged one needs no boot to be refused.
    if (!engine::SaveArchive::Read(input, GameSave::kGameName, archive, why))
        return Refuse(what, why);
    SaveSchema schema;
    std::string error;
    // Needs the entries of the first Read, because the game boots over them to declare its keys
    // and ranges.
    if (!LearnSaveSchema(o, archive.entries, schema, error)) {
        std::fprintf(stderr, "gearstack: %s: %s\n", what.c_str(), error.c_str());
        return 1;
    }
    // Starts from the raw input again, now with the schema, and is handed the archive that
    // PutInPlace stores afterwards.
    if (!SaveBackup::Prepare(input, GameSave::kGameName, schema, GameSave::LeaveTimeKey(), archive,
                             why))
        return Refuse(what, why);

    fs::path store, kept;
    if (!PutInPlace(DataFolder(o), archive, store, kept, error)) {
        std::fprintf(stderr, "gearstack: %s: %s\n", what.c_str(),
                     engine::log::Printable(error).c_str());
        return 1;
    }
    std::fprintf(stderr, "gearstack: imported %zu keys from %s into %s%s\n", archive.entries.size(),
                 source.c_str(), store.string().c_str(),
                 kept.empty() ? "" : ("; the previous save is kept as " + kept.string()).c_str());
    return 0;
}

}  // namespace

// Makes no checks of its own: the archive must already have passed those that Import runs.
bool ApplyImport(const LaunchOptions& options, const engine::SaveArchive& archive) {
    // A context of its own: the game that quit has taken its store with it.
    engine::EngineContext context;
    fs::path store, kept;
    std::string error;
    if (!PutInPlace(DataFolder(options), archive, store, kept, error)) {
        engine::LogError("The imported save could not be put in place: {}", error);
        return false;
    }
    engine::LogInfo("The imported save ({} keys) is in {}{}", archive.entries.size(),
                    store.string(),
                    kept.empty() ? "" : "; the previous save is kept as " + kept.string());
    return true;
}

bool LearnSaveSchema(const LaunchOptions& options, const std::vector<engine::PrefsEntry>& entries,
                     SaveSchema& out, std::string& error) {
    // Takes over just the assets and the clock settings. The data folder is left out and the
    // entries go into a memory store, so the probe does not run on the player's save.
    LaunchOptions probe;
    probe.headless = true;
    probe.intro = false;
    probe.assetsDir = options.assetsDir;
    probe.clock = options.clock;
    probe.clockOffset = options.clockOffset;
    probe.memoryStore = true;
    probe.memoryStoreEntries = entries;
    // The boot's own lines are of no use to whoever imports: the outcome is said once.
    const engine::LogLevel level = engine::log::Level();
    engine::log::SetConsole(false);
    bool ready = false;
    {
        // The inner scope ends the run before the console comes back on, which keeps its shutdown
        // lines quiet too.
        GameRun run(probe);
        if (run.booted()) {
            // Start-up is spread over frames, so frames are run until Launch reports it is done.
            // The cap of 200 turns a boot that never finishes into an error instead of a hang.
            for (int i = 0; i < 200 && !ready; ++i) {
                run.app().RunFrame();
                ready = Launch::Instance() && Launch::Instance()->inited;
            }
            // Copied while the run is still alive, since the game that declared the schema ends
            // with this scope.
            if (ready) out = SaveSchema::Current();
        }
    }
    engine::log::SetConsole(true);
    // Puts back the level saved above, in case the boot set another.
    engine::log::SetLevel(level);
    if (!ready) error = "the game could not start to check it (see --assets)";
    return ready;
}

// Export wins if both paths are set; an empty export path means import.
int RunSaveBackupCommand(const LaunchOptions& options) {
    return options.exportSavePath.empty() ? Import(options) : Export(options);
}

}  // namespace tools

// What one keyed-property assignment and one frame's commit cost in our store (memory table,
// one SQLite transaction per frame), against the way common mobile preference stores persist:
// the whole map rewritten as an XML file and renamed over the old one on every assignment.
// Neither side syncs to disk per write (our store syncs at checkpoints), so the comparison is
// of the work each design does, not of the disk's flush latency.
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/KeyCfgProp.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::NumberFormat;
using engine::PlayerPrefs;

namespace {

// The rewrite cost of the XML store grows with this count, since each of its assignments
// serialises every entry.
constexpr int kStoreKeys = 500;
// Times the stride of 5 in the frame benchmark, this must not exceed kStoreKeys: the last index is
// 99 * 5 = 495, still one of the 500 seeded keys.
constexpr int kFrameKeys = 100;

std::string KeyName(int i) {
    return "Fac_Coin_" + NumberFormat::Integer(i);
}

// Owns a uniquely named temporary directory and deletes it with its contents, so runs do not see
// each other's files.
class BenchDir {
public:
    BenchDir() {
        // mkdtemp replaces the six X's in place, so the string must be writable, and after the
        // call it holds the real path.
        std::string pattern = (fs::temp_directory_path() / "gearstack-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        mPath = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor; a failed removal is ignored.
        fs::remove_all(mPath, ec);
    }
    const fs::path& Path() const { return mPath; }

private:
    fs::path mPath;
};

// The conventional store: every assignment serialises the whole map and replaces the file.
class XmlRewriteStore {
public:
    explicit XmlRewriteStore(fs::path file)
        : mFile(std::move(file)), mTemp(mFile.string() + ".tmp") {}

    void SetString(const std::string& key, std::string value) {
        mEntries[key] = std::move(value);
        Persist();
    }

private:
    // Works through the source one character at a time, so the ampersands it adds are not escaped
    // again. A single & in the input becomes five characters.
    static void AppendEscaped(std::string& out, const std::string& text) {
        for (char c : text) {
            switch (c) {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                case '"':
                    out += "&quot;";
                    break;
                default:
                    out.push_back(c);
            }
        }
    }

    // Builds the whole document in memory first, then issues one write, so an assignment costs one
    // open, one write and one rename besides the serialising.
    void Persist() {
        std::string xml = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
        for (const auto& [key, value] : mEntries) {
            xml += "    <string name=\"";
            AppendEscaped(xml, key);
            xml += "\">";
            AppendEscaped(xml, value);
            xml += "</string>\n";
        }
        xml += "</map>\n";
        // The temporary sits in the target's directory, so the rename stays on one file system.
        // O_TRUNC drops the tail of a longer leftover.
        int fd = ::open(mTemp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // A short write counts as a failure too: timing a partly written file would make the
        // figure meaningless.
        if (fd < 0 || ::write(fd, xml.data(), xml.size()) != static_cast<ssize_t>(xml.size()))
            std::abort();
        ::close(fd);
        if (std::rename(mTemp.c_str(), mFile.c_str()) != 0) std::abort();
    }

    // Must stay declared before mTemp, whose initialiser reads it; members are initialised in
    // declaration order.
    fs::path mFile;
    fs::path mTemp;
    std::map<std::string, std::string> mEntries;
};

// Our store on a file with 500 committed keys, as a game in progress has.
class OpenStore {
public:
    OpenStore() {
        PlayerPrefs::Open(mDir.Path() / PlayerPrefs::kFileName);
        for (int i = 0; i < kStoreKeys; ++i) PlayerPrefs::SetString(KeyName(i), "1234.5");
        PlayerPrefs::Commit();
    }
    ~OpenStore() { PlayerPrefs::Close(); }
    fs::path File() const { return mDir.Path() / PlayerPrefs::kFileName; }

private:
    // Destroyed after the destructor's body has run, so the store is closed before its directory
    // is deleted.
    BenchDir mDir;
};

// Times the assignment alone: seeding happens before the loop and the commit after it. The value
// grows each time, so no iteration assigns what is already there.
void BM_KeyedAssignment(benchmark::State& state) {
    OpenStore store;
    KeyDoubleCfgProp coins(KeyName(0), 0);
    double value = 1e6;
    for (auto _ : state) coins.SetVal(value += 1.5);
    PlayerPrefs::Commit();
}
// UseRealTime also adds "/real_time" to the reported name, and main looks the results up under
// that full name.
BENCHMARK(BM_KeyedAssignment)->UseRealTime();

void BM_FrameCommit100Keys(benchmark::State& state) {
    OpenStore store;
    std::vector<std::unique_ptr<KeyDoubleCfgProp>> props;
    for (int i = 0; i < kFrameKeys; ++i)
        props.push_back(std::make_unique<KeyDoubleCfgProp>(KeyName(i * 5), 0));
    double value = 1e6;
    // The log beside the file should stay a small multiple of the data, however many frames
    // commit back to back.
    const fs::path wal = store.File().string() + "-wal";
    uintmax_t largestLog = 0;
    std::error_code ec;
    for (auto _ : state) {
        // The assignments are kept off the clock because main adds their cost separately from
        // BM_KeyedAssignment; timing them here would count them twice.
        state.PauseTiming();
        for (auto& p : props) p->SetVal(value += 1.5);
        state.ResumeTiming();
        if (!PlayerPrefs::Commit()) state.SkipWithError("commit failed");
        state.PauseTiming();
        // On failure file_size returns the largest uintmax_t, so without the check on ec a missing
        // log would become the maximum.
        const uintmax_t log = fs::file_size(wal, ec);
        if (!ec) largestLog = std::max(largestLog, log);
        state.ResumeTiming();
    }
    state.counters["log_kb_max"] = static_cast<double>(largestLog) / 1024;
    state.counters["data_kb"] = static_cast<double>(fs::file_size(store.File(), ec)) / 1024;
}
BENCHMARK(BM_FrameCommit100Keys)->UseRealTime();

void BM_XmlRewriteAssignment(benchmark::State& state) {
    BenchDir dir;
    XmlRewriteStore store(dir.Path() / "prefs.xml");
    // Each of these seeding calls rewrites the file too, but they run before the loop and are not
    // timed.
    for (int i = 0; i < kStoreKeys; ++i) store.SetString(KeyName(i), "1234.5");
    double value = 1e6;
    const std::string key = KeyName(0);
    for (auto _ : state) store.SetString(key, NumberFormat::General(value += 1.5, 15));
}
BENCHMARK(BM_XmlRewriteAssignment)->UseRealTime();

// Prints the usual table and also keeps each benchmark's time per iteration, from which main works
// out the comparison.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Aggregates such as means, and runs that reported an error, are left out; with
        // repetitions the last run wins. The adjusted time is in the run's own unit and the
        // multiplier is units per second, so 2.5 us gives 2.5 / 1e6 * 1e9 = 2500 ns.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                nanos[r.benchmark_name()] =
                    r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e9;
    }
    std::map<std::string, double> nanos;
};

}  // namespace

int main(int argc, char** argv) {
    engine::log::SetConsole(false);
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Gives 0 for a benchmark that did not run or failed, which the check below treats as missing.
    auto time = [&](const char* name) {
        auto it = reporter.nanos.find(name);
        return it == reporter.nanos.end() ? 0.0 : it->second;
    };
    double assign = time("BM_KeyedAssignment/real_time");
    double commit = time("BM_FrameCommit100Keys/real_time");
    double xml = time("BM_XmlRewriteAssignment/real_time");
    if (assign <= 0 || commit <= 0 || xml <= 0) return 0;  // a filter left one out
    // Models a frame as 100 assignments plus one commit: at 200 ns and 300,000 ns that is 100 *
    // 200 + 300,000 = 320,000 ns. The XML side has no commit to add, as each assignment already
    // persists.
    double ourFrame = kFrameKeys * assign + commit;
    double xmlFrame = kFrameKeys * xml;
    std::printf(
        "\none keyed assignment:      ours %10.0f ns   rewrite-XML %12.0f ns   ratio %8.1fx\n",
        assign, xml, xml / assign);
    std::printf("frame, %d changed keys:  ours %10.0f ns   rewrite-XML %12.0f ns   ratio %8.1fx\n",
                kFrameKeys, ourFrame, xmlFrame, xmlFrame / ourFrame);
    std::printf(
        "  (ours = %d assignments + one commit of %.0f ns; the XML store writes the file "
        "%d times)\n",
        kFrameKeys, commit, kFrameKeys);
    return 0;
}

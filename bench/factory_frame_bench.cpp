// A full factory: every floor open, 80 robots on their routes (queueing, walking with crowd
// avoidance, watching), 50 cash piles lying about, the avatar idle and every manager's timer
// running. Two figures are held against a phone's budget: one logic frame as a share of a
// 16.7 ms frame (goal at most 0.5 %), and headless game seconds per wall second at 20 Hz (goal
// at least 1000). The same frame with 2,000 piles lying about shows that uncollected cash costs
// next to nothing, and a fresh game left alone for an hour that the cost does not grow with the
// time played.
#include "app/Game.h"
#include "app/Launch.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/ImGuiLayer.h"
#include "framework/core/Send.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/economy/GateAttrs.h"
#include "game/world/BaseFactory.h"
#include "game/world/BaseFloor.h"
#include "game/world/BaseFloorCash.h"
#include "game/world/GameLogicMgr.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

constexpr int kRobots = 80;
constexpr int kPiles = 50;
constexpr int kManyPiles = 2000;
constexpr double kFrameBudget = 1.0 / 60.0;

BaseFactory* View() {
    GameLogicMgr* logic = GameLogicMgr::Instance();
    return logic ? logic->mCurFacView.Get() : nullptr;
}

/// Keeps the factory full. No gate level lets 80 robots in at once, so a quicker gate stands in:
/// the missing robots are let in past the queue's length, halfway between the view's own spawns
/// (never two on one spot), and the head is waved through while the queue is over its limit.
/// The piles are kept at `piles` (50 by default, the most that lie before collect-all asks for an
/// advert).
void KeepFull(int piles = kPiles) {
    BaseFactory* view = View();
    if (!view || !view->mFacInfo()) return;
    const float phase = view->mCountDown ? view->mCountDown->CurTime() : 0.f;
    const float dt = engine::Time::deltaTime();
    if (static_cast<int>(view->mRobots.size()) < kRobots && phase >= 0.25f - dt / 2 &&
        phase < 0.25f + dt / 2) {
        auto queue = std::move(view->mQueueRobots);
        view->mQueueRobots.clear();
        view->SpawnRobotIfRoom();
        view->mQueueRobots = std::move(queue);
    }
    while (static_cast<int>(view->mQueueRobots.size()) > view->mFacInfo()->GateMaxQueueNum())
        view->GateRemoveRobot(view->mQueueRobots.front().Get());
    int lying = 0;
    for (const auto& p : view->mBaseFloorCashes)
        if (p && !p->mIsRecyling) ++lying;
    // Each pile where a robot would leave it: on the ring around its floor where robots watch.
    static std::mt19937 spot(7);
    while (lying < piles && !view->mFloorViewDic.empty())
        for (auto it = view->mFloorViewDic.begin();
             lying < piles && it != view->mFloorViewDic.end(); ++it, ++lying) {
            BaseFloor* floor = it->second.Get();
            view->GenCash(nullptr, floor);
            BaseFloorCash* pile = view->mBaseFloorCashes.back().Get();
            const float angle = std::uniform_real_distribution<float>(-3.14159f, 3.14159f)(spot);
            const float radius = std::uniform_real_distribution<float>(6.5f, 8.f)(spot);
            pile->transform()->SetPosition(
                floor->transform()->position() +
                engine::Vector3(radius * std::sin(angle), 0, radius * std::cos(angle)));
        }
    for (const auto& p : std::vector(view->mBaseFloorCashes))
        if (lying > piles && p && !p->mIsRecyling) {
            p->TakeCash();
            --lying;
        }
}

/// A new game started headless, nothing touched.
class FreshGame {
public:
    explicit FreshGame(double dt) {
        if (const char* assets = std::getenv("GS_ASSETS")) engine::Resources::SetRoot(assets);
        engine::PlayerPrefs::UseMemory();
        Launch::SetPlayStartAnim(false);
        engine::Screen::SetSize(1080, 1920);
        mApp = std::make_unique<engine::App>(std::make_unique<engine::HeadlessPlatform>(dt),
                                             engine::AppConfig{});
        mApp->Init(nullptr);
        StartGameScene(/*headless=*/true);
    }
    ~FreshGame() {
        mApp.reset();
        engine::ImGuiLayer::Shutdown();
    }
    engine::App& app() { return *mApp; }

private:
    std::unique_ptr<engine::App> mApp;
};

class FullFactory {
public:
    explicit FullFactory(double dt, int piles = kPiles) : mGame(dt), mPiles(piles) {
        RunFor(1.0);
        FactoryInfo* factory = FactoryMgr::Instance().CurFactoryInfo();
        for (auto& [num, floor] : factory->mFloorDic)
            if (!floor->IsUnlock()) floor->OnSuccessUnlocked();
        while (factory->GateMaxVistorNum() < kRobots) factory->mAttrGateMainLV->OnSuccessUpgrade();
        Send::SendMsg(SendType::UnlockAllView);
        // Fill up, then let the crowd spread over the route: queue, walks and shows.
        while (View() && static_cast<int>(View()->mRobots.size()) < kRobots) Frame();
        RunFor(20.0);
    }

    void Frame() {
        app().RunFrame();
        KeepFull(mPiles);
    }
    int piles() const { return mPiles; }
    void RunFor(double seconds) {
        const double until = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < until) Frame();
    }
    engine::App& app() { return mGame.app(); }

private:
    FreshGame mGame;
    int mPiles;
};

void Report(benchmark::State& state) {
    BaseFactory* view = View();
    state.counters["robots"] = view ? static_cast<double>(view->mRobots.size()) : 0;
    state.counters["queued"] = view ? static_cast<double>(view->mQueueRobots.size()) : 0;
    state.counters["piles"] = view ? static_cast<double>(view->mBaseFloorCashes.size()) : 0;
    state.counters["scene_objects"] = static_cast<double>(engine::SceneManager::ObjectCount());
}

void RunFrames(benchmark::State& state, FullFactory& factory) {
    double busy = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        factory.app().RunFrame();
        busy += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
        state.PauseTiming();
        KeepFull(factory.piles());
        state.ResumeTiming();
    }
    state.counters["frame_share_%"] = frames ? 100.0 * busy / frames / kFrameBudget : 0;
    Report(state);
}

/// One logic frame at 60 Hz; "frame_share_%" is its cost as a share of the 16.7 ms frame.
void BM_FullFactoryFrame(benchmark::State& state) {
    engine::log::SetConsole(false);
    FullFactory factory(kFrameBudget);
    RunFrames(state, factory);
}
BENCHMARK(BM_FullFactoryFrame)->Unit(benchmark::kMicrosecond);

/// The same frame with 2,000 piles lying about instead of 50.
void BM_FullFactoryFrame2000Piles(benchmark::State& state) {
    engine::log::SetConsole(false);
    FullFactory factory(kFrameBudget, kManyPiles);
    RunFrames(state, factory);
}
BENCHMARK(BM_FullFactoryFrame2000Piles)->Unit(benchmark::kMicrosecond);

// Out of line, so that a profiler can count the timed loop alone (`--toggle-collect`).
[[gnu::noinline]] void RunGameSeconds(benchmark::State& state, FullFactory& factory) {
    double busy = 0, game = 0;
    for (auto _ : state) {
        const double before = engine::Time::timeAsDouble();
        for (int i = 0; i < 20; ++i) {
            const auto start = std::chrono::steady_clock::now();
            factory.app().RunFrame();
            busy += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Keeping the factory full is the bench's work, not the game's: outside the count.
            KeepFull();
        }
        game += engine::Time::timeAsDouble() - before;
    }
    state.counters["game_s_per_wall_s"] = busy > 0 ? game / busy : 0;
    Report(state);
}

/// A game second headless at 20 Hz (20 frames); "game_s_per_wall_s" is how many game seconds
/// one wall second runs.
void BM_HeadlessGameSecond(benchmark::State& state) {
    engine::log::SetConsole(false);
    FullFactory factory(0.05);
    RunGameSeconds(state, factory);
}
BENCHMARK(BM_HeadlessGameSecond)->Unit(benchmark::kMillisecond);

/// A fresh game left alone for an hour at 20 Hz, start-up included; "wall_s" is the hour's cost
/// and "last_min_us_per_frame" against "first_min_us_per_frame" shows whether it grows.
void BM_FreshHeadlessHour(benchmark::State& state) {
    engine::log::SetConsole(false);
    constexpr double kDt = 0.05;
    constexpr int kFramesPerMinute = 1200;
    for (auto _ : state) {
        FreshGame game(kDt);
        double first = 0, last = 0, total = 0;
        for (int minute = 0; minute < 60; ++minute) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kFramesPerMinute; ++i) game.app().RunFrame();
            const double spent =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            total += spent;
            if (minute == 4) first = spent;
            if (minute == 57) last = spent;
        }
        state.counters["wall_s"] = total;
        state.counters["first_min_us_per_frame"] = 1e6 * first / kFramesPerMinute;
        state.counters["last_min_us_per_frame"] = 1e6 * last / kFramesPerMinute;
        Report(state);
    }
}
BENCHMARK(BM_FreshHeadlessHour)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

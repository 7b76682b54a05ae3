// What a raise of an engine event and a bus message cost per listener: the interface raises
// click and change events and the models send messages many times a frame.
#include "engine/core/Event.h"
#include "framework/core/Send.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_EventInvoke(benchmark::State& state) {
    engine::Event<int> event;
    engine::SubscriptionBag bag;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i) bag += event.Add([&sum](int v) { sum += v; });
    for (auto _ : state) {
        event.Invoke(1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventInvoke)->Arg(1)->Arg(8)->Arg(64);

void BM_SubscribeAndDrop(benchmark::State& state) {
    engine::Event<> event;
    for (auto _ : state) {
        engine::Subscription s = event.Add([] {});
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_SubscribeAndDrop);

struct Listener {
    int received = 0;
    void OnMsg(const MsgPayload&) { ++received; }
};

void BM_SendMsg(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    engine::SubscriptionBag bag;
    for (auto& l : listeners) bag += Send::Subscribe(SendType::CoinChange, {&l, &Listener::OnMsg});
    for (auto _ : state) Send::SendMsg(SendType::CoinChange);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SendMsg)->Arg(1)->Arg(8);

}  // namespace

BENCHMARK_MAIN();

// CPU cost of a headless frame with the frutty shop open (six turning cell
// models, the pedestal preview, a page scroll under way) against the idle
// main menu under it. The rendered pair is BM_ShopFrameRendered.
#include "ShopScreens.h"
#include "content/GameContent.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

namespace {

// state.range(0): 0 the main menu, 1 the frutty shop.
void BM_ShopFrame(benchmark::State& state) {
    testing_support::TempDir dir;
    {
        engine::SettingsStore store(dir.Path());
        store.SetInt("boss_cooldown", 0);
        store.SetInt("gdpr_shown", 1);
        store.SetString("throwable_data", bench_support::SixClassicFrutties());
    }
    testing_support::GameHarness game({.dataDirectory = dir.Path()});
    game.RunUntilScene("MainScene", 5.0);
    game.RunFor(3.0);
    const bool shop = state.range(0) == 1;
    if (shop && !bench_support::OpenFruttyShop(game)) {
        state.SkipWithError("the shop did not open");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        if (shop) {
            bench_support::KeepScrolling(frame++);
        }
        game.Engine().Frame(testing_support::GameHarness::FRAME);
    }
    state.SetLabel(shop ? "frutty shop, scrolling" : "main menu");
}
BENCHMARK(BM_ShopFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

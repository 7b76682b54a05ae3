#include "engine/platform/web/SaveFlusher.h"

#include "engine/core/Log.h"

#include <emscripten/emscripten.h>

namespace engine {

namespace {
bool gInFlight = false;
bool gDueNow = false;   // an urgent copy is owed
bool gDueSoon = false;  // a copy is owed within the interval
double gLastStart = -1e9;
double gNow = 0;
int gCompleted = 0;
bool gLastFailed = false;
}  // namespace

void SaveFlusher::RequestSoon() {
    gDueSoon = true;
}

void SaveFlusher::RequestNow() {
    gDueNow = true;
    if (!gInFlight) Start();
}

void SaveFlusher::Tick(double nowSeconds) {
    gNow = nowSeconds;
    if (gInFlight) return;
    if (gDueNow || (gDueSoon && gNow - gLastStart >= kInterval)) Start();
}

int SaveFlusher::Completed() {
    return gCompleted;
}

bool SaveFlusher::Idle() {
    return !gInFlight && !gDueNow && !gDueSoon;
}

void SaveFlusher::Start() {
    gInFlight = true;
    gDueNow = gDueSoon = false;
    gLastStart = gNow;
    EM_ASM({
        FS.syncfs(
            false, function(err) { Module._gs_web_sync_done(err ? 0 : 1); });
    });
}

void SaveFlusher::OnSyncDone(bool ok) {
    gInFlight = false;
    ++gCompleted;
    // One line when saving starts failing and one when it works again, not one per copy.
    if (!ok && !gLastFailed) LogError("Saves: the browser's storage (IndexedDB) refused the save");
    if (ok && gLastFailed) LogInfo("Saves: the browser's storage accepts saves again");
    gLastFailed = !ok;
    if (gDueNow) Start();
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void gs_web_sync_done(int ok) {
    engine::SaveFlusher::OnSyncDone(ok != 0);
}

#pragma once
// Carries the saves from the page's memory to IndexedDB. The store commits every frame into
// the in-memory file system; copying that to IndexedDB every frame would cost a database
// transaction per frame, so a copy starts at most every kInterval seconds when asked, at once
// when asked urgently (a purchase, a reward, the page hidden or left), and never two at a time:
// a request during a copy starts another one when it ends.
namespace engine {

class SaveFlusher {
public:
    static constexpr double kInterval = 3.0;  // seconds of wall time

    /// Something was committed: a copy starts within kInterval.
    static void RequestSoon();
    /// A copy starts now (or as soon as the running one ends).
    static void RequestNow();
    /// Called every frame with the wall time in seconds.
    static void Tick(double nowSeconds);
    /// Copies finished so far, and the last one's outcome (for tests and the console).
    static int Completed();
    /// No copy running and none owed: IndexedDB holds everything committed so far.
    static bool Idle();

    /// From the page: a copy ended; `ok` false when IndexedDB refused it.
    static void OnSyncDone(bool ok);

private:
    static void Start();
};

}  // namespace engine

// Every test runs in its own engine context: whatever a test leaves behind (objects, routines,
// hooks, time, the store, singletons, table caches) ends with it, so no fixture resets services.
#include "engine/platform/EngineContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FreshEnginePerTest final : public testing::EmptyTestEventListener {
public:
    // Starts before the fixture is made and ends after it is gone.
    void OnTestStart(const testing::TestInfo&) override {
        mContext = std::make_unique<engine::EngineContext>();
    }
    void OnTestEnd(const testing::TestInfo&) override { mContext.reset(); }

private:
    std::unique_ptr<engine::EngineContext> mContext;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshEnginePerTest);
    return RUN_ALL_TESTS();
}

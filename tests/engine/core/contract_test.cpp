/*
 * Checks what a broken contract does in each build, and how the text of a failure carries its file
 * and line. LogCapture reads what was said when the process lives on, and death tests read it from
 * a child process when it does not.
 */
#include "engine/core/Contract.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

bool Guarded(int value) {
    // The tests spell out the position of this statement, so adding or removing lines above it
    // breaks their expected text.
    if (!GS_CONTRACT(value > 0, "value must be positive")) return false;
    return true;
}

TEST(Contract, AKeptContractYieldsTrueAndSaysNothing) {
    engine::LogCapture log;
    EXPECT_TRUE(Guarded(1));
    EXPECT_TRUE(log.Lines().empty());
}

// Debug builds stop where the contract was broken; release builds log that place and let the
// caller take its failure path.
TEST(Contract, ABrokenContractStopsDebugBuildsAndNamesTheLine) {
    // Without NDEBUG the statement must die; with it, the macro simply runs it, so the inner
    // EXPECT_FALSE is then checked.
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(Guarded(0)),
                       "value must be positive \\(tests/engine/core/contract_test.cpp:12\\)");
#ifdef NDEBUG
    engine::LogCapture log;
    EXPECT_FALSE(Guarded(0));
    EXPECT_TRUE(log.Contains("value must be positive (tests/engine/core/contract_test.cpp:12)"));
#endif
}

TEST(Contract, AFailureThatReturnsIsLoggedWithItsPlace) {
    engine::LogCapture log;
    GS_LOG_FAILURE("no save slot");
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    // __LINE__ belongs to the line it is written on, three below GS_LOG_FAILURE; keep that
    // distance.
    EXPECT_EQ(log.Lines()[0].text, "no save slot (tests/engine/core/contract_test.cpp:" +
                                       std::to_string(__LINE__ - 3) + ")");
}

using RefContract = testsupport::SceneFixture;

TEST_F(RefContract, ReachingThroughARefToADestroyedObjectIsAContractError) {
    engine::GameObject* go = engine::GameObject::Create("Gone");
    engine::Ref<engine::GameObject> ref(go);
    engine::Ref<engine::GameObject> never;
    engine::DestroyImmediate(go);
    EXPECT_FALSE(ref) << "testing the Ref stays the way to ask";
    EXPECT_EQ(never.operator->(), nullptr) << "an empty Ref was never bound: no contract";
    // Fatal in every build: the caller would go on with freed memory.
    EXPECT_DEATH(ref.operator->(),
                 "dereferenced a Ref to a destroyed object \\(engine/scene/Object.h");
    EXPECT_DEATH((void)*ref, "dereferenced a Ref to a destroyed object");
}

}  // namespace

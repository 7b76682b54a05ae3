#pragma once
// A fixture whose tests start and end with an empty preference store kept in memory.
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace gs::test {

class MemoryPrefsTest : public testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::UseMemory(); }
    void TearDown() override { engine::PlayerPrefs::UseMemory(); }
};

}  // namespace gs::test

#pragma once
// A fixture whose tests start and end with an empty preference store kept in memory.
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace gs::test {

class MemoryPrefsTest : public testing::Test {};

}  // namespace gs::test

/*
 * Checks how typed saves are stored: values go in through LocalSave, and the raw PlayerPrefs
 * entries are read back beside the typed getters, with integer keys treated as their decimal text.
 */
#include "framework/core/LocalSave.h"

#include "engine/store/PlayerPrefs.h"
#include "support/MemoryPrefsTest.h"

#include <gtest/gtest.h>

using engine::PlayerPrefs;

namespace {

using LocalSaveTest = gs::test::MemoryPrefsTest;

TEST_F(LocalSaveTest, EncodingsSitOnTheNativeEntries) {
    LocalSave::SetDouble("d", 1e15);
    LocalSave::SetLong("l", -1);
    LocalSave::SetBool("b", true);
    EXPECT_EQ(PlayerPrefs::GetString("d"), "1E+15");
    EXPECT_EQ(PlayerPrefs::GetString("l"), "-1");
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 1);
    EXPECT_EQ(LocalSave::GetDouble("d", 0), 1e15);
    EXPECT_EQ(LocalSave::GetLong("l", 0), -1);
    EXPECT_TRUE(LocalSave::GetBool("b", false));
    // A missing key gives back the caller's default, here 2.5.
    EXPECT_EQ(LocalSave::GetDouble("none", 2.5), 2.5);
    EXPECT_FALSE(LocalSave::GetBool("none", false));

    LocalSave::DeleteAll();
    EXPECT_FALSE(LocalSave::HasKey("d"));
}

TEST_F(LocalSaveTest, AnObjectKeyIsItsText) {
    LocalSave::SetInt(42, 7);
    // The integer key 42 and the string key "42" name the same entry.
    EXPECT_TRUE(LocalSave::HasKey("42"));
    EXPECT_EQ(LocalSave::GetInt(42, 0), 7);
    EXPECT_EQ(LocalSave::GetInt(-3, 5), 5);
}

}  // namespace

/*
 * Boots the whole game headless against an assets folder and judges table loading by the order and
 * level of the captured log lines. One case boots a temporary copy with a table deleted and
 * expects the failure between the start and end markers; the other boots the source assets and
 * expects nothing but info lines there.
 */
#include "app/Game.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

using engine::LogCapture;
using engine::LogLevel;

class TableStartupTest : public testing::Test {
protected:
    // An empty path means the test made no copy. The error code keeps a failed removal from
    // throwing during teardown.
    void TearDown() override {
        std::error_code ec;
        if (!copy.empty()) std::filesystem::remove_all(copy, ec);
    }

    // The frame limit makes RunGame return by itself, so its exit code can be checked.
    int Boot(const std::filesystem::path& assets) {
        LaunchOptions options;
        options.headless = true;
        options.frames = 20;
        options.assetsDir = assets.string();
        return RunGame(options);
    }

    std::filesystem::path copy;
};

TEST_F(TableStartupTest, GameStartsWithoutTheShopTable) {
    copy = std::filesystem::temp_directory_path() / ("gs_no_shop_" + std::to_string(::getpid()));
    // Leftovers must go first, since the recursive copy refuses to overwrite existing files.
    std::filesystem::remove_all(copy);
    std::filesystem::copy(GS_SOURCE_ASSETS, copy, std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy / "refdata/shop.txt");

    LogCapture log;
    EXPECT_EQ(Boot(copy), 0);
    const int start = log.Find("RefDataMgr Init Start!!!");
    const int missing = log.Find("Failed Load_RefData from refdata/shop");
    const int end = log.Find("RefDataMgr Init End!!!");
    EXPECT_GE(start, 0);
    EXPECT_GT(missing, start);
    // An end marker after the failure shows that loading carried on past the absent table.
    EXPECT_GT(end, missing);
}

TEST_F(TableStartupTest, ShippedTablesLoadWithoutATableError) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::path(GS_SOURCE_ASSETS) / "refdata/shop.txt", ec))
        GTEST_SKIP() << "no tables shipped yet";
    LogCapture log;
    EXPECT_EQ(Boot(GS_SOURCE_ASSETS), 0);
    const int start = log.Find("RefDataMgr Init Start!!!");
    const int end = log.Find("RefDataMgr Init End!!!");
    // These checks are fatal because both values index the log below.
    ASSERT_GE(start, 0);
    ASSERT_GT(end, start);
    for (int i = start; i < end; ++i)
        EXPECT_EQ(log.Lines()[i].level, LogLevel::Info) << log.Lines()[i].text;
}

}  // namespace

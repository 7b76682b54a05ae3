/*
 * Loads a small record table from a temporary asset folder, through the coroutine loader and
 * through the immediate one. The file name comes from the record type, so RefGadget is read from
 * refdata/gadget.txt. The static pendings counter ties loads together: a coroutine load fills its
 * map at once but does not finish while another load is still pending.
 */
#include "engine/core/Log.h"
#include "framework/core/CoDelegator.h"
#include "framework/data/BaseRefDataMgr.h"
#include "framework/data/RefRecord.h"
#include "support/AssetFixture.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

class RefGadget : public RefRecord<RefGadget> {
public:
    static constexpr std::string_view ClassName = "RefGadget";
    int Id = 0;
    std::string Label;
    static const RecordFields& Fields() {
        static const RecordFields table{GS_FIELDS(RefGadget, Id, Label)};
        return table;
    }
};

class GadgetLoader : public BaseRefDataMgr<GadgetLoader> {};

class TableLoaderTest : public testsupport::SceneFixture {
protected:
    gs::test::TempAssetRoot root;
};

TEST_F(TableLoaderTest, TableIsReadFromItsRecordTypesFileWithinTheStartingFrame) {
    root.Write("refdata/gadget.txt", "ids and labels\nId\tLabel\n1\tspring\n2\tcog\n");
    auto handle = CoDelegator::Coroutine(
        GadgetLoader::Instance().Co_LoadGeneric<int, RefGadget>(RefGadget::cacheMap));
    // No frame has been run yet, so the load must have completed inside the Coroutine call.
    EXPECT_EQ(RefGadget::cacheMap.Count(), 2u);
    EXPECT_EQ(RefGadget::GetRef(2)->Label, "cog");
    EXPECT_EQ(RefGadget::GetRef(2)->line, 4);
    EXPECT_EQ(GadgetLoader::pendings, 0);
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(TableLoaderTest, MissingTableIsReportedAndLeavesTheMapEmpty) {
    engine::LogCapture log;
    auto handle = CoDelegator::Coroutine(
        GadgetLoader::Instance().Co_LoadGeneric<int, RefGadget>(RefGadget::cacheMap));
    // A missing file still completes the load: pendings returns to 0, so later loads are not held
    // up.
    EXPECT_TRUE(log.Contains("Failed Load_RefData from refdata/gadget"));
    EXPECT_TRUE(RefGadget::cacheMap.Empty());
    EXPECT_EQ(GadgetLoader::pendings, 0);
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(TableLoaderTest, LoadWaitsWhileAnotherTableIsPending) {
    root.Write("refdata/gadget.txt", "x\nId\tLabel\n1\tspring\n");
    GadgetLoader::pendings = 1;  // a load that has not completed yet
    auto handle = CoDelegator::Coroutine(
        GadgetLoader::Instance().Co_LoadGeneric<int, RefGadget>(RefGadget::cacheMap));
    // The record is already there; it is the end of the routine that waits for the counter.
    EXPECT_EQ(RefGadget::cacheMap.Count(), 1u);
    RunFrames();
    EXPECT_FALSE(handle.IsDone());
    // Setting the static counter back to 0 releases the routine, and it finishes within the next
    // frames.
    GadgetLoader::pendings = 0;
    RunFrames();
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(TableLoaderTest, LoadGenericLoadsAtOnceAndSaysSo) {
    root.Write("refdata/gadget.txt", "x\nId\tLabel\n5\tnut\n");
    engine::LogCapture log;
    GadgetLoader::Instance().LoadGeneric<int, RefGadget>(RefGadget::cacheMap);
    EXPECT_TRUE(log.Contains("LoadTable:<gadget> start ..."));
    EXPECT_EQ(RefGadget::GetRef(5)->Label, "nut");
    EXPECT_EQ(GadgetLoader::ParseValue<int>("12"), 12);
}

}  // namespace

#include "game/economy/Wallet.h"

#include "game/economy/DataMgr.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using WalletBeforeStartUp = testsupport::SceneFixture;

// Reading is harmless before the game data exists (the balances read 0); moving money then is
// a programming error, since nothing could keep the change.
TEST_F(WalletBeforeStartUp, ReadsZeroAndTreatsAChangeAsAContractError) {
    ASSERT_EQ(DataMgr::Instance(), nullptr);
    EXPECT_EQ(Wallet::Coins(), 0.0);
    EXPECT_EQ(Wallet::Diamonds(), 0.0);
    EXPECT_FALSE(Wallet::BoostOpen());
    EXPECT_DEBUG_DEATH(Wallet::AddCoin(5), "Wallet AddCoin: no initialised DataMgr");
    EXPECT_DEBUG_DEATH(Wallet::AddDiamond(-1), "Wallet AddDiamond: no initialised DataMgr");
}

}  // namespace

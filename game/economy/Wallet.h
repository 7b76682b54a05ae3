#pragma once
// The balances as the models read and change them: through the game data manager, which the
// scene always holds once the game has started. Without it the balances read 0, and a change is
// a broken contract (refused, and logged in release builds).
namespace Wallet {

double Coins();
double Diamonds();
/// Negative to spend.
void AddCoin(double val);
void AddDiamond(double val);
/// The ×2 speed boost is running.
bool BoostOpen();

}  // namespace Wallet

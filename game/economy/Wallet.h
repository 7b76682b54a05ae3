#pragma once
// The balances as the game reads and changes them. Coins and diamonds move only here: the game
// data manager's AddCoin and AddDiamond come here too, so every change runs the same steps
// (the accumulate hook, then the stored property, whose change sends the currency's message).
// The balances live in the game data manager, which the scene always holds once the game has
// started; without it they read 0, and a change is a broken contract (refused, and logged in
// release builds).
class DataMgr;

namespace Wallet {

double Coins();
double Diamonds();
/// Negative to spend.
void AddCoin(double val);
void AddDiamond(double val);
/// The changes themselves, on the given manager (the data manager's own entry points).
void AddCoinTo(DataMgr& data, double val);
void AddDiamondTo(DataMgr& data, double val);
/// The ×2 speed boost is running.
bool BoostOpen();

}  // namespace Wallet

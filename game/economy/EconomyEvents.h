#pragma once
// What the economy tells the layers above it. The model never opens a window, moves the camera or
// counts a mission itself: it raises one of these where the thing happens, and the goals and the
// presentation, which subscribe at start-up, do their part on the spot, in the same frame and
// order. A model run alone (tests, tools) raises them to nobody.
#include "engine/core/Event.h"
#include "framework/core/Singleton.h"

#include <cstdint>
#include <string>

class FactoryInfo;
class FloorInfo;

class EconomyEvents : public Singleton<EconomyEvents> {
public:
    /// A floor opened: by instalments, by its factory or by its timer.
    engine::Event<FloorInfo&> FloorUnlocked;
    /// A floor above its factory's first opened, after the view heard of it: the player is
    /// greeted with it.
    engine::Event<FloorInfo&> NewFloorOpened;
    /// A floor bought a prestige level: back to level 1 at twice the price.
    engine::Event<FloorInfo&> FloorPrestiged;
    /// A floor or a gate attribute went up this many levels.
    engine::Event<int> AttrUpgraded;
    /// A factory was bought.
    engine::Event<FactoryInfo&> FactoryUnlocked;
    /// A factory went up a level and its floors started over: the view looks at the start again.
    engine::Event<FactoryInfo&> FactoryUpgraded;
    /// A purchase or an offer was refused; the reason is the player's message.
    engine::Event<const std::string&> PurchaseRefused;
    /// A time warp from the shop credited these coins at once.
    engine::Event<double> TimeWarped;
    /// Coins credited for the time away, with the seconds they were counted for (capped).
    engine::Event<int64_t, double> OfflineEarned;
    /// The game runs: the status went Ready, then Running.
    engine::Event<> GameReady;
    /// The touch speed after this frame's update, 1 at rest up to 2 while the player taps.
    engine::Event<float> TouchSpeedChanged;
};

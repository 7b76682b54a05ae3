#pragma once
// The tuning asset "Cfg/res_config": spending steps, watch and flight times, icon names and the
// message texts. Loaded on first use of Default and kept.
#include "engine/assets/ConfigAsset.h"
#include "game/data/StringConfig.h"

#include <memory>
#include <string>

class ResConfig {
public:
    static constexpr const char* Path = "Cfg/res_config";

    std::shared_ptr<const StringConfig> Strings;
    float WatchSecs = 3;
    float VistorInterval = 20;
    float SpendTotalTime = 2;
    float SpendInterval = 0.2f;
    float FlyCoinTime = 0.5f;
    std::string Sprite_Fire = "CustomUI/jingzhungongji";
    std::string Sprite_FLY_Coin = "coin_34";
    std::string Sprite_FLY_AutoCollect = "Bonus_5B";
    std::string Sprite_FLY_Boost = "energy";
    std::string Sprite_FLY_AddRunner = "energy";
    std::string Sprite_FLY_profit = "CustomUI/profit";
    std::string Sprite_FLY_AutoClick = "CustomUI/zidongdianji";
    std::string Sprite_TipGift_Cash = "chest_16";
    std::string Sprite_TipGift_GoldItem = "Upgrade_MineralTreasure";
    std::string Sprite_Guide = "tip!03";
    std::string Sprite_News = "iconNews";
    std::string Sprite_Coin = "coin_02";
    std::string Sprite_Diamond = "diamond_11";

    /// Share of a price paid per spending step.
    float SpendPercent() const { return SpendInterval / SpendTotalTime; }
    void InitData() {}

    /// The loaded configuration; null when "Cfg/res_config" is missing or is not a ResConfig.
    static std::shared_ptr<const ResConfig> Default();
    /// Default, or a configuration with the built-in values when there is none, for callers
    /// that must go on either way.
    static const ResConfig& DefaultOrBuiltIn();
    /// The message texts of DefaultOrBuiltIn, or the built-in ones when it references none.
    static const StringConfig& StringsOrBuiltIn();
    /// Forgets the held configuration; the next Default loads it again.
    static void Unload();

    /// The configuration an asset of type "ResConfig" describes; its "Strings" field names the
    /// StringConfig asset to load. Null (and logged) for an asset of another type.
    static std::shared_ptr<ResConfig> FromAsset(const engine::ConfigAsset& asset);
};

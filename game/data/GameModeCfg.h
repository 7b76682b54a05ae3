#pragma once
// The game-mode configuration asset the main scene refers to. Only one mode exists and nothing
// reads it yet; it is kept so scenes and saves can name a mode when a second one arrives.

enum class GameMode { Normal = 0 };

class GameModeCfg {
public:
    GameMode mGameMode = GameMode::Normal;
};

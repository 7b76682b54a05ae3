/*
 * Derives each mask by shifting 1 by the layer's index, so the two stay in step. They are not
 * interchangeable: Default is index 0 but mask 1.
 */
#pragma once
// Scene layers: LayerEnums are the layer indexes, Layers the matching single-bit masks.

enum class LayerEnums {
    // Each index is a shift count for an int mask, so keep it distinct and below 31.
    Default = 0,
    TransparentFX = 1,
    IgnoreRaycast = 2,
    SceneUI = 3,
    Water = 4,
    UI = 5,
    UnlockArea = 6,
    Cash = 7,
};

struct Layers {
    static constexpr int Default = 1 << static_cast<int>(LayerEnums::Default);
    static constexpr int TransparentFX = 1 << static_cast<int>(LayerEnums::TransparentFX);
    static constexpr int IgnoreRaycast = 1 << static_cast<int>(LayerEnums::IgnoreRaycast);
    static constexpr int SceneUI = 1 << static_cast<int>(LayerEnums::SceneUI);
    static constexpr int Water = 1 << static_cast<int>(LayerEnums::Water);
    static constexpr int UI = 1 << static_cast<int>(LayerEnums::UI);
    static constexpr int UnlockArea = 1 << static_cast<int>(LayerEnums::UnlockArea);
    static constexpr int Cash = 1 << static_cast<int>(LayerEnums::Cash);
};

// 1 << 7 is 128 and 1 << 4 is 16; renumbering Cash or Water stops the build here.
static_assert(Layers::Cash == 128 && Layers::Water == 16);

#pragma once
// What the interface lays over the scene, in screen pixels (origin top-left, y down): the
// rectangles of everything drawn on screen-space canvases, and the free area of the main
// display the camera frames the factory into.
#include "engine/core/Rect.h"

#include <string>
#include <vector>

struct CoverRect {
    engine::Rect rect;
    /// The window it belongs to ("" when it is on no window).
    std::string window;
    /// The object's name, for tools that report what covers a point.
    std::string name;
};

/// Every visible drawn element of the screen-space interface. Elements that span most of the
/// screen (the joystick's catch area, modal masks) are left out: they catch the pointer, they
/// do not hide the scene.
std::vector<CoverRect> InterfaceCoverRects();

/// The largest rectangle between the main display's top bar (with the buff bars under it),
/// its bottom panel (with the button above it) and its side columns. The whole screen when
/// the main display is not up. Measured once per frame (again when the interface changes
/// within it).
engine::Rect HudFreeArea();
/// The same, measured now.
engine::Rect MeasureHudFreeArea();
/// The same, computed from a given set of the main display's rectangles.
engine::Rect FreeAreaBetween(const std::vector<engine::Rect>& hud, float screenWidth,
                             float screenHeight);

/// The first cover rectangle that overlaps the given one, or null.
const CoverRect* FirstCover(const std::vector<CoverRect>& covers, const engine::Rect& rect);

#pragma once
// Escape on the desktop and the back key on Android: it closes what lies on top, as the player
// would with its close button. An advert closes only once its close button shows; the main
// display (and the windows that stay open all game) ignore it.
#include <string>

/// Handles this frame's back key; returns the key of the window it closed, "advert" when it
/// closed an advert, or an empty text when the key was not pressed or there was nothing to close.
std::string HandleBackKey();

#pragma once
// The joystick, the flying-reward wrapper and the main display stay open for the whole game.
// The rules that switch play input off while a window is up (the joystick, the camera drag, the
// touch zoom) count only the windows opened besides these three.

/// Open windows other than the three that stay open all game.
int OpenWindowsBesidesPermanent();

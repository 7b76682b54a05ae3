#pragma once
// module-private: part of the SDL back end; everything else reads engine::Input.
// Feeds one SDL event to engine::Input: mouse buttons and motion (left button = the pointer),
// fingers, the wheel and keys. The windowed platform calls it for every event it polls.
union SDL_Event;

namespace engine {

void FeedSdlInputEvent(const SDL_Event& event);

}  // namespace engine

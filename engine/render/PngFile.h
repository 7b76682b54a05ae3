#pragma once
// Screenshots and test images as PNG files.
#include "engine/render/Renderer.h"

#include <string>

namespace engine {

/// Writes the image; on failure returns false and says why in `error`.
bool WritePng(const std::string& path, const Image& image, std::string* error);

}  // namespace engine

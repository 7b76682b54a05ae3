#pragma once
// The little the modules above the renderer need from the GPU (sprite textures for the
// interface, the driver's name, a clean error state), so none of them speaks GL itself.
#include <cstdint>
#include <string>

namespace engine::gpu {

/// A linear-filtered, edge-clamped RGBA texture of width x height pixels; 0 when it failed.
unsigned UploadRgbaTexture(int width, int height, const uint8_t* rgba);
void DeleteTexture(unsigned texture);
/// Drops pending GL errors without reporting them, for errors a third-party back end is known
/// to leave behind.
void DiscardErrors();
/// "<GL version> (<renderer>)" of the current context.
std::string DriverDescription();

}  // namespace engine::gpu

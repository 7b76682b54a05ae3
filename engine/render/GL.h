#pragma once
// module-private: only the renderer speaks GL; the modules above ask Gpu.h.
// The OpenGL ES 3.0 API, the only graphics API the engine speaks (desktop through EGL, Android
// natively). Include this, never a desktop GL header.
#include <GLES3/gl3.h>

namespace engine::gl {

/// Logs and clears pending GL errors, naming where they were found; true when there were none.
bool CheckErrors(const char* where);

}  // namespace engine::gl

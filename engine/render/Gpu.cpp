/*
 * Wraps a few GL calls behind plain types; all of them act on the current context.
 */
#include "engine/render/Gpu.h"

#include "engine/render/GL.h"

namespace engine::gpu {

unsigned UploadRgbaTexture(int width, int height, const uint8_t* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // The default minifying filter expects mipmaps, and a texture with only level 0 would be
    // incomplete under it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Leaves no texture bound on the active unit, whatever was bound before.
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

void DeleteTexture(unsigned texture) {
    GLuint id = texture;
    glDeleteTextures(1, &id);
}

void DiscardErrors() {
    // GL can hold several error flags and returns one per call, hence the loop.
    while (glGetError() != GL_NO_ERROR) {
    }
}

std::string DriverDescription() {
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        // Building a string from null is undefined, so a missing answer becomes a question mark.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_VERSION) + " (" + text(GL_RENDERER) + ")";
}

}  // namespace engine::gpu

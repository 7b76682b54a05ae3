#pragma once
// module-private: only the renderer speaks GL.
// A linked GLSL ES 3.00 program. Compile and link failures are logged with the driver's message
// and leave the program invalid (nothing is drawn with it).
#include "engine/render/GL.h"

#include <string>

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    bool Valid() const { return mProgram != 0; }
    void Use() const { glUseProgram(mProgram); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(mProgram, name); }

private:
    GLuint mProgram = 0;
};

}  // namespace engine

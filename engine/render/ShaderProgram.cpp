/*
 * Compiles a vertex and a fragment source, links them and keeps the resulting GL program for the
 * wrapper's lifetime. Build works on local objects and swaps the held program only after a
 * successful link, so a failed rebuild leaves the earlier one in place. Building, using and
 * destroying all need a current GL context.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/core/Log.h"

#include <vector>

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero. At least one zero byte is kept, so a length of 0
    // still gives a valid empty string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(const char* name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        LogError("Shader {} ({}) does not compile: {}", name,
                 stage == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

namespace gl {
bool CheckErrors(const char* where) {
    bool clean = true;
    // Each glGetError call returns and clears one flag, so it is repeated until none is left; a
    // leftover would be blamed on a later place.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        LogError("GL error 0x{:04x} at {}", static_cast<unsigned>(e), where);
        clean = false;
    }
    return clean;
}
}  // namespace gl

ShaderProgram::~ShaderProgram() {
    if (mProgram) glDeleteProgram(mProgram);
}

bool ShaderProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only flagged here and lives until the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        LogError("Shader {} does not link: {}", name, InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    if (mProgram) glDeleteProgram(mProgram);
    mProgram = program;
    return true;
}

}  // namespace engine

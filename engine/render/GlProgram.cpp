#include "engine/render/GlProgram.h"

#include "engine/render/Gl.h"

namespace engine {
namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero and may be 0 when there is no log, so at least one
    // character is kept. Returning through c_str() cuts the string at that terminator.
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.c_str();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return log.c_str();
}

GLuint Compile(GLenum type, const char* source, std::string* error) {
    GLuint shader = glCreateShader(type);
    const char* parts[] = {GLSL_VERSION_LINE, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) {
            *error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                     ShaderLog(shader);
        }
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_ != 0) {
        glDeleteProgram(id_);
    }
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vs == 0) {
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fs == 0) {
        // The vertex shader already compiled and belongs to no program yet, so it has to be
        // deleted here or it would leak.
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The program keeps the compiled code; the shader objects are no longer needed.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) {
            *error = "link: " + ProgramLog(program);
        }
        glDeleteProgram(program);
        return false;
    }
    if (id_ != 0) {
        glDeleteProgram(id_);
    }
    id_ = program;
    // Locations belong to one linked program; keeping the old ones could set the wrong uniforms in
    // the new one.
    uniforms_.clear();
    return true;
}

void GlProgram::Use() const {
    glUseProgram(id_);
}

int GlProgram::Uniform(const char* name) const {
    auto it = uniforms_.find(std::string_view(name));
    if (it != uniforms_.end()) {
        return it->second;
    }
    int location = id_ != 0 ? glGetUniformLocation(id_, name) : -1;
    // A result of -1 is cached too, so an absent name costs one GL query. Names asked for before
    // the first Build are also stored as -1, until Build clears them.
    uniforms_.emplace(name, location);
    return location;
}

} // namespace engine

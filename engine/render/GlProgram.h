#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// A linked GLSL program. Its sources start below the version line, which is
// the platform's (GLSL 3.30 or GLSL ES 3.00). GL types stay out of the header;
// every call needs the GL context the program was built in to be current.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns false, fills *error (if given)
    // with the compiler or linker log and keeps any previously built program.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
    void Use() const;
    // Location of a uniform, looked up once and cached; -1 if the program has
    // no such active uniform (setting -1 is a harmless no-op in GL). The
    // first call per name allocates, later ones do not.
    int Uniform(const char* name) const;
    // 0 until Build succeeds.
    unsigned Id() const { return id_; }

private:
    // Looks names up without building a std::string, so per-frame calls do not allocate.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    unsigned id_ = 0;
    mutable std::unordered_map<std::string, int, NameHash, std::equal_to<>> uniforms_;
};

} // namespace engine

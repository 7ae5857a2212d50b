#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How a material is shaded and drawn. Materials are shared between renderers
// through std::shared_ptr: changing a shared one changes every object that
// uses it; MeshRenderer::GetMaterial() gives an object its own copy.
class Material {
public:
    enum class Shading {
        LIT,   // wrapped diffuse from the directional light, ambient, small specular, rim
        UNLIT, // the plain colour
        SKY,   // inside of an environment sphere: vertical gradient from `color`
               // (bottom) to the SKY_TOP_COLOR property (top), seen from inside
    };

    // Second colour of the SKY gradient (default: `color`).
    static constexpr std::string_view SKY_TOP_COLOR = "_TopColor";

    Material() = default;
    explicit Material(const glm::vec4& color, Shading shading = Shading::LIT)
        : color(color), shading(shading) {}
    static std::shared_ptr<Material> Make(const glm::vec4& color, Shading shading = Shading::LIT) {
        return std::make_shared<Material>(color, shading);
    }
    // A separate copy with the same values (per-renderer materials).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    std::string name;
    // Main colour, multiplied with the mesh's vertex colours. Alpha below 1
    // makes the material transparent (blended, drawn after opaque things, far to near).
    glm::vec4 color{1.0f};
    Shading shading = Shading::LIT;
    // Draws blended even at full alpha (for materials that fade in from opaque).
    bool transparent = false;
    // Draws both faces of each triangle (leaves, confetti, open shells).
    bool doubleSided = false;
    // LIT only: strength of the highlight and of the bright outline facing away from the viewer.
    float specular = 0.15f;
    float rim = 0.2f;

    bool IsTransparent() const { return transparent || color.a < 0.999f; }

    // Named properties for designers and game code ("_StencilRef"). Unknown
    // names read as the fallback. The renderer reads only the ones documented here.
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    void SetInt(std::string_view property, int value);
    int GetInt(std::string_view property, int fallback = 0) const;
    void SetColor(std::string_view property, const glm::vec4& value);
    glm::vec4 GetColor(std::string_view property, const glm::vec4& fallback = glm::vec4(1.0f)) const;
    bool HasProperty(std::string_view property) const;

private:
    enum class Kind { FLOAT, INT, COLOR };
    struct Property {
        std::string name;
        Kind kind;
        glm::vec4 value; // a float sits in x
        int integer = 0;
    };
    const Property* Find(std::string_view property) const;
    void Set(std::string_view property, Kind kind, const glm::vec4& value, int integer = 0);

    std::vector<Property> properties_;
};

} // namespace engine

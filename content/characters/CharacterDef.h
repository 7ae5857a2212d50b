#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine {
class MeshRenderer;
class Ragdoll;
class SceneObject;
class Transform;
} // namespace engine

namespace content {

// Extra pieces that set one fighter apart at a glance.
enum class HairStyle { SHORT, SPIKY, BUN, BALD };
enum class FacialHair { NONE, MOUSTACHE, BEARD };

// How a character looks, as a character designer sets it. Sizes are in
// metres of a character of scale 1 (about 1.85 m to the top of the head);
// `scale` grows the whole fighter, `bulk` only its girth.
struct CharacterDef {
    std::string name = "Character";
    float scale = 1.0f;
    float bulk = 1.0f;
    glm::vec4 skinTone{1.00f, 0.80f, 0.64f, 1};
    glm::vec4 hairColor{0.36f, 0.21f, 0.12f, 1};
    glm::vec4 pantsColor{0.22f, 0.30f, 0.52f, 1};
    glm::vec4 shoeColor{0.95f, 0.95f, 0.97f, 1};
    // Outfit colour shown until the fighter puts on its skin material.
    glm::vec4 shirtColor{0.93f, 0.30f, 0.30f, 1};
    HairStyle hair = HairStyle::SHORT;
    FacialHair facialHair = FacialHair::NONE;
    bool shoulderPads = false; // spiked pads: a boss look
    bool angryBrows = false;
    // Without one the fighter is knocked over by every hit and shrinks away when it dies.
    bool ragdoll = true;
};

// What the builder hands back for wiring fighters. Every pointer refers to
// an object below `root`.
struct CharacterRig {
    engine::SceneObject* root = nullptr;
    engine::Transform* rightHand = nullptr;       // grip point in the throwing hand
    engine::Transform* wearables = nullptr;       // parent of HAT1..HAT6 only
    engine::MeshRenderer* bodyRenderer = nullptr; // the shirt; its material is the skin
    engine::SceneObject* headVolume = nullptr;
    engine::SceneObject* bodyVolume = nullptr;
    engine::Transform* throwPoint = nullptr; // where the opponent aims (head height)
    engine::Ragdoll* ragdoll = nullptr;      // null when the look has none
};

} // namespace content

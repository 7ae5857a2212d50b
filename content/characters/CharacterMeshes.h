#pragma once

#include <memory>

namespace engine {
class Mesh;
}

namespace content {

// The body-part shapes every character is made of, built once and shared by
// all characters (a character of another size scales the objects, not the
// meshes). Sizes are those of a scale-1 character, in metres.
struct CharacterMeshes {
    std::shared_ptr<engine::Mesh> pelvis;
    std::shared_ptr<engine::Mesh> belt;
    std::shared_ptr<engine::Mesh> belly;
    std::shared_ptr<engine::Mesh> chest;
    std::shared_ptr<engine::Mesh> neck;
    std::shared_ptr<engine::Mesh> head;
    std::shared_ptr<engine::Mesh> ear;
    std::shared_ptr<engine::Mesh> nose;
    std::shared_ptr<engine::Mesh> eyeWhite;
    std::shared_ptr<engine::Mesh> pupil;
    std::shared_ptr<engine::Mesh> glint;
    std::shared_ptr<engine::Mesh> brow;
    std::shared_ptr<engine::Mesh> smile;
    std::shared_ptr<engine::Mesh> cheek;
    std::shared_ptr<engine::Mesh> hairCap;
    std::shared_ptr<engine::Mesh> hairSpike;
    std::shared_ptr<engine::Mesh> hairBun;
    std::shared_ptr<engine::Mesh> beard;
    std::shared_ptr<engine::Mesh> moustache;
    std::shared_ptr<engine::Mesh> upperArm;
    std::shared_ptr<engine::Mesh> forearm;
    std::shared_ptr<engine::Mesh> hand;
    std::shared_ptr<engine::Mesh> thumb;
    std::shared_ptr<engine::Mesh> thigh;
    std::shared_ptr<engine::Mesh> shin;
    std::shared_ptr<engine::Mesh> shoe;
    std::shared_ptr<engine::Mesh> sole; // under the ball of the foot
    std::shared_ptr<engine::Mesh> heel;
    std::shared_ptr<engine::Mesh> shoulderPad;
    std::shared_ptr<engine::Mesh> spike;

    static const CharacterMeshes& Get();
    // The coarser cut of one of Get()'s meshes, for a character seen from
    // afar; null for any other mesh.
    static const std::shared_ptr<engine::Mesh>& FarOf(const std::shared_ptr<engine::Mesh>& mesh);
};

} // namespace content

#include "content/characters/CharacterBuilder.h"

#include "content/characters/CharacterAnimations.h"
#include "content/characters/CharacterMeshes.h"
#include "content/characters/Hats.h"
#include "content/characters/OutfitSync.h"
#include "content/characters/RagdollLayout.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/BodySphere.h"
#include "game/combat/HeadSphere.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace content {

namespace {

using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::SceneObject;
using engine::Transform;
using engine::World;

// Bind pose: arms hang straight down, legs straight, everything faces +z.
struct BoneDef {
    const char* name;
    const char* parent; // "" for the character root
    glm::vec3 position;
};
// A parent must stand above its children, since BuildSkeleton looks it up among the bones already
// made. Offsets add up along the chain: a foot ends at 0.85 - 0.05 - 0.38 - 0.36 = 0.06 m above
// the ground, and the Head bone at 0.85 + 0.08 + 0.20 + 0.235 + 0.06 = 1.425 m. L bones lie at
// negative x, R bones at positive x.
constexpr BoneDef BONES[] = {
    {"Hips", "", {0, 0.85f, 0}},
    {"Spine", "Hips", {0, 0.08f, 0}},
    {"Chest", "Spine", {0, 0.20f, 0}},
    {"Neck", "Chest", {0, 0.235f, 0}},
    {"Head", "Neck", {0, 0.06f, 0}},
    {"ShoulderL", "Chest", {-0.165f, 0.17f, 0}},
    {"ArmL", "ShoulderL", {-0.045f, 0, 0}},
    {"ForearmL", "ArmL", {0, -0.28f, 0}},
    {"HandL", "ForearmL", {0, -0.25f, 0}},
    {"ShoulderR", "Chest", {0.165f, 0.17f, 0}},
    {"ArmR", "ShoulderR", {0.045f, 0, 0}},
    {"ForearmR", "ArmR", {0, -0.28f, 0}},
    {"HandR", "ForearmR", {0, -0.25f, 0}},
    {"ThighL", "Hips", {-0.10f, -0.05f, 0}},
    {"ShinL", "ThighL", {0, -0.38f, 0}},
    {"FootL", "ShinL", {0, -0.36f, 0}},
    {"ThighR", "Hips", {0.10f, -0.05f, 0}},
    {"ShinR", "ThighR", {0, -0.38f, 0}},
    {"FootR", "ShinR", {0, -0.36f, 0}},
};

// Height of the head's centre above the Head bone.
constexpr float HEAD_CENTRE = 0.2f;

// Hit volumes, sized to the throw grades and the frutties' spheres (0.15 to
// 0.25 m): a frutty aimed at the throw point lands in the head ball, the
// grades aimed 0.75 to 1.4 m lower or up to 0.45 m to the side still touch
// the body pill, and the misses, 0.6 m or more to the side, pass both.
constexpr float HEAD_VOLUME_RADIUS = 0.28f;
constexpr float BODY_VOLUME_RADIUS = 0.325f;
constexpr float BODY_VOLUME_HEIGHT = 1.2f; // from the shins to the shoulders

// The materials of one character; face colours are shared by everyone.
struct Palette {
    // Made anew for each character, apart from the shared face colours, so changing one fighter's
    // shirt does not recolour another's.
    std::shared_ptr<Material> skin, hair, shirt, pants, shoes, sole, belt, pads;
    std::shared_ptr<Material> eyeWhite, pupil, glint, mouth, cheek;
};

Palette MakePalette(const CharacterDef& def) {
    static const auto eyeWhite = Material::Make({1, 1, 1, 1});
    static const auto pupil = Material::Make({0.10f, 0.08f, 0.12f, 1});
    static const auto glint = Material::Make({1, 1, 1, 1}, Material::Shading::UNLIT);
    static const auto mouth = Material::Make({0.55f, 0.12f, 0.16f, 1});
    Palette p{
        .skin = Material::Make(def.skinTone),
        .hair = Material::Make(def.hairColor),
        .shirt = Material::Make(def.shirtColor),
        .pants = Material::Make(def.pantsColor),
        .shoes = Material::Make(def.shoeColor),
        // Rubber of the shoe's own colour, darker: seen from behind as a foot
        // lifts, a sole of its own grey read as a flat box under the shoe.
        .sole =
            Material::Make(glm::vec4(glm::vec3(def.shoeColor) * 0.45f + glm::vec3(0.16f, 0.13f, 0.12f), 1)),
        .belt = Material::Make({0.20f, 0.14f, 0.10f, 1}),
        .pads = Material::Make({0.55f, 0.58f, 0.64f, 1}),
        .eyeWhite = eyeWhite,
        .pupil = pupil,
        .glint = glint,
        .mouth = mouth,
        .cheek = Material::Make(glm::mix(def.skinTone, glm::vec4(1.0f, 0.45f, 0.5f, 1.0f), 0.55f)),
    };
    p.skin->rim = 0.3f;
    p.sole->rim = 0.3f;
    p.pupil->specular = 0.6f;
    p.pads->specular = 0.6f;
    return p;
}

// One mesh piece on a bone.
struct PartDef {
    // Position, scale and rotation are all relative to the bone the piece hangs on.
    const char* name;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    glm::vec3 rotation{0.0f}; // degrees
};

// Beyond this distance from the camera (metres) a part is drawn with its
// coarser mesh: the opponent across the arena is, the fighter in front is not.
constexpr float FAR_DISTANCE = 9.0f;

// Creates the piece as a child object of the bone, so it follows every pose. Without a farMesh it
// falls back to the coarse version of the part's own mesh; merged pieces pass one, built from the
// coarse versions of their parts.
MeshRenderer& AddPart(World& world, Transform& bone, const PartDef& part,
                      std::shared_ptr<Mesh> farMesh = nullptr) {
    SceneObject& object = world.Create(part.name, &bone);
    object.GetTransform().SetLocalPosition(part.position);
    object.GetTransform().SetLocalScale(part.scale);
    object.GetTransform().SetLocalEulerAngles(part.rotation);
    auto& renderer = object.Add<MeshRenderer>(part.mesh, part.material);
    renderer.farMesh = farMesh ? std::move(farMesh) : CharacterMeshes::FarOf(part.mesh);
    renderer.farDistance = FAR_DISTANCE;
    return renderer;
}

// The pieces of a character that nothing looks up later, collected while it
// is dressed. Placing them makes one mesh of the pieces that share a bone and
// a material: the bone moves them together anyway, and every renderer is a
// draw call of its own.
class Pieces {
public:
    // Only records the piece together with the bone's address, so the bone has to exist until
    // Place has run.
    void Add(Transform& bone, const PartDef& part) { pieces_.push_back({&bone, part}); }
    void Place(World& world) const;

private:
    struct Piece {
        Transform* bone;
        PartDef part;
    };
    std::vector<Piece> pieces_;
};

// Scale, then rotation, then translation, the same placement AddPart sets on a transform. The two
// must agree, or a piece would shift as soon as it gets merged with another.
glm::mat4 LocalMatrix(const PartDef& part) {
    return glm::translate(glm::mat4(1.0f), part.position) *
           glm::mat4_cast(Transform::FromEuler(part.rotation)) * glm::scale(glm::mat4(1.0f), part.scale);
}

// The first piece not yet placed opens a group and gathers all later ones with its bone and
// material. On the head, for example, the skull, the nose and both ears share the skin and become
// one mesh named HeadSkin. The list is kept afterwards, so a second call would add everything
// again.
void Pieces::Place(World& world) const {
    std::vector<bool> placed(pieces_.size(), false);
    for (size_t i = 0; i < pieces_.size(); ++i) {
        if (placed[i]) {
            continue;
        }
        const Piece& first = pieces_[i];
        std::vector<const PartDef*> group;
        for (size_t j = i; j < pieces_.size(); ++j) {
            const Piece& other = pieces_[j];
            // Materials are compared by pointer, not by colour: eye white and glint are both white
            // but stay apart, as they are shaded differently.
            if (!placed[j] && other.bone == first.bone && other.part.material == first.part.material) {
                group.push_back(&other.part);
                placed[j] = true;
            }
        }
        // A lone piece keeps its shared library mesh and puts its placement on the transform,
        // which saves a copy.
        if (group.size() == 1) {
            AddPart(world, *first.bone, first.part);
            continue;
        }
        auto merged = std::make_shared<Mesh>();
        auto far = std::make_shared<Mesh>();
        for (const PartDef* part : group) {
            merged->Append(*part->mesh, LocalMatrix(*part));
            const std::shared_ptr<Mesh>& coarse = CharacterMeshes::FarOf(part->mesh);
            // A piece without a coarse version joins with its full mesh; otherwise it would vanish
            // from the character at a distance.
            far->Append(coarse ? *coarse : *part->mesh, LocalMatrix(*part));
        }
        // Placement is already baked into the vertices, so the merged part keeps the default
        // position, scale and rotation. Setting them again would apply them twice.
        AddPart(world, *first.bone, {first.part.name, merged, first.part.material}, far);
    }
}

using Bones = std::map<std::string, Transform*>;

// Creates one object per row of BONES and returns their transforms by name, for the dressing steps
// to find.
Bones BuildSkeleton(World& world, SceneObject& root, float bulk) {
    Bones bones;
    for (const BoneDef& b : BONES) {
        // An empty parent name means the character root. For others, at() throws if the parent has
        // not been made yet.
        Transform* parent = *b.parent ? bones.at(b.parent) : &root.GetTransform();
        SceneObject& object = world.Create(b.name, parent);
        glm::vec3 position = b.position;
        // Only x is scaled, so heights and limb lengths stay as the clips expect. A bulk of 1.2
        // moves a shoulder from 0.165 to 0.198 m.
        position.x *= bulk; // broad fighters have wider shoulders and hips
        object.GetTransform().SetLocalPosition(position);
        object.SetLayer(FIGHTER_BONES_LAYER);
        bones[b.name] = &object.GetTransform();
    }
    return bones;
}

// Torso, limbs and shoes. Returns the shirt renderers, the first one being
// the body renderer whose material is the skin.
std::vector<MeshRenderer*> DressBody(World& world, Pieces& pieces, Bones& bones, const Palette& p,
                                     float bulk) {
    const CharacterMeshes& m = CharacterMeshes::Get();
    const glm::vec3 limb{bulk, 1, bulk};
    std::vector<MeshRenderer*> shirt;
    shirt.push_back(
        &AddPart(world, *bones["Chest"], {"Torso", m.chest, p.shirt, {0, 0, 0}, {bulk, 1, 0.76f * bulk}}));
    shirt.push_back(
        &AddPart(world, *bones["Spine"],
                 {"Belly", m.belly, p.shirt, {0, 0.02f, 0.005f}, {0.35f * bulk, 0.32f, 0.29f * bulk}}));
    pieces.Add(*bones["Hips"],
               {"Pelvis", m.pelvis, p.pants, {0, -0.02f, 0}, {0.37f * bulk, 0.26f, 0.28f * bulk}});
    pieces.Add(*bones["Hips"], {"Belt", m.belt, p.belt, {0, 0.05f, 0}, {bulk, 1, 0.82f * bulk}});
    pieces.Add(*bones["Neck"], {"NeckSkin", m.neck, p.skin, {0, 0.04f, 0}});
    for (const char* side : {"L", "R"}) {
        const std::string s = side;
        const float mirror = s == "L" ? -1.0f : 1.0f;
        shirt.push_back(
            &AddPart(world, *bones["Arm" + s], {"Sleeve", m.upperArm, p.shirt, {0, -0.13f, 0}, limb}));
        pieces.Add(*bones["Forearm" + s], {"ForearmSkin", m.forearm, p.skin, {0, -0.12f, 0}, limb});
        pieces.Add(*bones["Hand" + s], {"Palm", m.hand, p.skin, {0, -0.065f, 0}, {0.9f, 1.15f, 0.8f}});
        pieces.Add(*bones["Hand" + s], {"Thumb", m.thumb, p.skin, {-0.02f * mirror, -0.04f, 0.055f}});
        pieces.Add(*bones["Thigh" + s], {"ThighPants", m.thigh, p.pants, {0, -0.18f, 0}, limb});
        pieces.Add(*bones["Shin" + s], {"ShinPants", m.shin, p.pants, {0, -0.17f, 0}, limb});
        pieces.Add(*bones["Foot" + s], {"Shoe", m.shoe, p.shoes, {0, -0.005f, 0.05f}});
        pieces.Add(*bones["Foot" + s], {"Sole", m.sole, p.sole, {0, -0.045f, 0.105f}});
        pieces.Add(*bones["Foot" + s], {"Heel", m.heel, p.sole, {0, -0.05f, -0.04f}});
    }
    return shirt;
}

// Big friendly eyes with a glint, raised brows, rosy cheeks and a wide smile.
void BuildFace(Pieces& pieces, Transform& head, const Palette& p, const CharacterDef& def) {
    const CharacterMeshes& m = CharacterMeshes::Get();
    const float c = HEAD_CENTRE;
    pieces.Add(head, {"HeadSkin", m.head, p.skin, {0, c, 0}, {1, 0.96f, 0.97f}});
    pieces.Add(head, {"Nose", m.nose, p.skin, {0, c - 0.025f, 0.232f}, {1, 0.85f, 0.9f}});
    // Multiplied by the side below, so the brows mirror each other. At 18 degrees the outer ends
    // rise and the inner ends drop into a frown; at -7 the inner ends are the higher ones.
    const float browTilt = def.angryBrows ? 18.0f : -7.0f;
    for (float x : {-1.0f, 1.0f}) {
        pieces.Add(head, {"Ear", m.ear, p.skin, {0.232f * x, c - 0.01f, -0.01f}, {0.55f, 1, 0.8f}});
        pieces.Add(head,
                   {"EyeWhite", m.eyeWhite, p.eyeWhite, {0.088f * x, c + 0.035f, 0.2f}, {1, 1.2f, 0.55f}});
        // The eye stacks outwards: white at 0.2, pupil at 0.226, glint at 0.243. Moving one of
        // them back would bury it in the layer behind.
        pieces.Add(head, {"Pupil", m.pupil, p.pupil, {0.086f * x, c + 0.028f, 0.226f}, {1, 1.15f, 0.5f}});
        pieces.Add(head, {"Glint", m.glint, p.glint, {0.076f * x, c + 0.045f, 0.243f}});
        pieces.Add(
            head,
            {"Brow", m.brow, p.hair, {0.09f * x, c + 0.118f, 0.205f}, {1, 1, 1}, {-12, 0, browTilt * x}});
        pieces.Add(head, {"Cheek", m.cheek, p.cheek, {0.135f * x, c - 0.05f, 0.186f}, {1, 0.65f, 0.45f}});
    }
    // A beard fills out the lower face, so the mouth moves 2.3 cm further forward to stay visible.
    const float mouthDepth = def.facialHair == FacialHair::BEARD ? 0.245f : 0.222f;
    pieces.Add(head, {"Mouth", m.smile, p.mouth, {0, c - 0.085f, mouthDepth}, {1, 1, 1}, {-10, 0, 0}});
}

void BuildHair(Pieces& pieces, Transform& head, const Palette& p, const CharacterDef& def) {
    const CharacterMeshes& m = CharacterMeshes::Get();
    const float c = HEAD_CENTRE;
    if (def.hair != HairStyle::BALD) {
        // Tipped 40 degrees towards the back of the head, which leaves the forehead free.
        pieces.Add(head, {"HairCap", m.hairCap, p.hair, {0, c + 0.005f, -0.01f}, {1, 1, 1}, {-40, 0, 0}});
    }
    switch (def.hair) {
    case HairStyle::SHORT:
        pieces.Add(head,
                   {"Quiff", m.hairBun, p.hair, {0.03f, c + 0.2f, 0.13f}, {1.1f, 0.7f, 0.9f}, {20, 0, -15}});
        break;
    case HairStyle::SPIKY:
        for (int i = 0; i < 5; ++i) {
            // Fans the spikes out at -50, -25, 0, 25 and 50 degrees. The outermost stand 0.077 m
            // off the middle and lean outwards by 40 degrees, 0.8 of their angle.
            const float a = -50.0f + 25.0f * static_cast<float>(i);
            pieces.Add(head, {"Spike",
                              m.hairSpike,
                              p.hair,
                              {0.1f * glm::sin(glm::radians(a)), c + 0.23f, 0.03f},
                              {1, 1, 1},
                              {-15, 0, -a * 0.8f}});
        }
        break;
    case HairStyle::BUN:
        pieces.Add(head, {"Bun", m.hairBun, p.hair, {0, c + 0.22f, -0.12f}});
        break;
    case HairStyle::BALD:
        break;
    }
    if (def.facialHair == FacialHair::BEARD) {
        pieces.Add(head, {"Beard", m.beard, p.hair, {0, c - 0.13f, 0.12f}, {0.4f, 0.26f, 0.24f}});
    }
    // Tests for anything but NONE, so a bearded character gets the moustache as well.
    if (def.facialHair != FacialHair::NONE) {
        for (float x : {-1.0f, 1.0f}) {
            pieces.Add(head, {"Moustache",
                              m.moustache,
                              p.hair,
                              {0.045f * x, c - 0.06f, 0.235f},
                              {1, 1, 1},
                              {0, 0, 70.0f * x}});
        }
    }
}

// The pads hang on the shoulder bones, not the arms, so they stay put while an arm swings. A pad
// and its two spikes share bone and material and end up as one mesh.
void BuildShoulderPads(Pieces& pieces, Bones& bones, const Palette& p) {
    const CharacterMeshes& m = CharacterMeshes::Get();
    for (const char* side : {"L", "R"}) {
        const float x = std::string(side) == "L" ? -1.0f : 1.0f;
        Transform& shoulder = *bones[std::string("Shoulder") + side];
        pieces.Add(shoulder, {"Pad", m.shoulderPad, p.pads, {0.03f * x, 0.03f, 0}, {1.15f, 0.7f, 1.15f}});
        for (float z : {-0.05f, 0.05f}) {
            pieces.Add(shoulder,
                       {"PadSpike", m.spike, p.pads, {0.05f * x, 0.12f, z}, {1, 1, 1}, {0, 0, -25 * x}});
        }
    }
}

// Makes an object without a mesh, to serve as an attachment point or to carry a collider.
SceneObject& AddEmpty(World& world, Transform& parent, const char* name, const glm::vec3& position) {
    SceneObject& object = world.Create(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    return object;
}

} // namespace

// Returns a rig of plain pointers into the world's objects.
CharacterRig BuildCharacter(World& world, Transform* parent, const CharacterDef& def) {
    SceneObject& root = world.Create(def.name, parent);
    // Scaling the root scales bones, meshes and attachment points together, so the sizes elsewhere
    // are all written for a scale of 1.
    root.GetTransform().SetLocalScale(glm::vec3(def.scale));
    const Palette palette = MakePalette(def);

    // Skeleton and body.
    Bones bones = BuildSkeleton(world, root, def.bulk);
    Pieces pieces;
    std::vector<MeshRenderer*> shirt = DressBody(world, pieces, bones, palette, def.bulk);
    Transform& head = *bones["Head"];
    BuildFace(pieces, head, palette, def);
    BuildHair(pieces, head, palette, def);
    if (def.shoulderPads) {
        BuildShoulderPads(pieces, bones, palette);
    }
    // Must follow the last Add, as pieces added later would never appear.
    pieces.Place(world);

    // Fighter attachment points.
    CharacterRig rig{.root = &root, .bodyRenderer = shirt.front()};
    // A child of the hand bone, so whatever is held here follows the throwing arm.
    rig.rightHand = &AddEmpty(world, *bones["HandR"], "RightHandGrip", {0, -0.13f, 0.03f}).GetTransform();
    // Hangs on the root rather than the head, so animation does not move the point. Its 1.62 m is
    // close to the head's centre in the bind pose, 1.625 m.
    rig.throwPoint = &AddEmpty(world, root.GetTransform(), "ThrowPoint", {0, 1.62f, 0}).GetTransform();
    rig.wearables = &AddEmpty(world, head, "Wearables", {0, HEAD_CENTRE, 0}).GetTransform();
    BuildHats(world, *rig.wearables);

    // Hit volumes: a ball around the head, a pill from the shins to the shoulders.
    rig.headVolume = &AddEmpty(world, head, "HeadVolume", {0, HEAD_CENTRE, 0});
    rig.headVolume->Add<game::HeadSphere>();
    rig.headVolume->Add<engine::SphereCollider>(HEAD_VOLUME_RADIUS).isTrigger = true;
    // Follows the hips through ducks and falls. In the bind pose its centre lies 0.85 - 0.06 =
    // 0.79 m above the ground.
    rig.bodyVolume = &AddEmpty(world, *bones["Hips"], "BodyVolume", {0, -0.06f, 0});
    rig.bodyVolume->Add<game::BodySphere>();
    rig.bodyVolume->Add<engine::CapsuleCollider>(BODY_VOLUME_RADIUS, BODY_VOLUME_HEIGHT).isTrigger = true;
    if (def.ragdoll) {
        rig.ragdoll = &AddRagdoll(world, root, bones);
    }

    // Motion and outfit.
    root.Add<engine::Animator>(CharacterAnimations::Controller());
    auto& outfit = root.Add<OutfitSync>();
    outfit.source = rig.bodyRenderer;
    // Starts at 1, since entry 0 is the torso, which is the source itself. The followers are the
    // belly and the two sleeves.
    for (size_t i = 1; i < shirt.size(); ++i) {
        outfit.followers.emplace_back(shirt[i]);
    }
    return rig;
}

} // namespace content

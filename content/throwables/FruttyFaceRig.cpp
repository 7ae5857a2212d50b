/*
 * Builds cartoon faces from three shared meshes and animates them by moving, turning and scaling
 * five named child objects. A table of poses is turned into one looping clip per expression, and
 * the clips become the states of a single controller that all faces share. Clips find their
 * targets by name, so the feature names used when building a face and those used when building a
 * clip have to stay the same.
 */
#include "content/throwables/FruttyFaceRig.h"

#include "content/throwables/MeshComposer.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <cmath>
#include <vector>

namespace content {

namespace {

using engine::MeshFactory;
using Expression = game::FruttyFace::Expression;

// Rest placement of the features on the unit face.
constexpr glm::vec3 EYE_L{-0.3f, 0.12f, 0}, EYE_R{0.3f, 0.12f, 0};
constexpr glm::vec3 BROW_L{-0.3f, 0.43f, 0.04f}, BROW_R{0.3f, 0.43f, 0.04f};
constexpr glm::vec3 MOUTH{0, -0.27f, 0.03f};

struct FaceMeshes {
    std::shared_ptr<engine::Mesh> eye, brow, mouth;
};

// Built on the first call and kept for the whole run, so every face draws the same three meshes
// and differs only in its transforms.
const FaceMeshes& Meshes() {
    static const FaceMeshes meshes = [] {
        auto ball = MeshFactory::UvSphere({.radius = 1.0f, .segments = 8, .rings = 5});
        FaceMeshes m;
        // Three balls, each reaching further along +z than the one before, so the later ones show
        // in front: the white ends at 0.10, the pupil at 0.12 and the highlight at 0.15.
        m.eye =
            MeshComposer()
                .Add(ball, {.scale = {0.2f, 0.24f, 0.1f}}, {1, 1, 1, 1})
                .Add(ball, {.position = {0.01f, -0.03f, 0.06f}, .scale = {0.12f, 0.14f, 0.06f}},
                     {0.08f, 0.06f, 0.1f, 1})
                .Add(ball, {.position = {-0.03f, 0.03f, 0.115f}, .scale = glm::vec3(0.035f)}, {1, 1, 1, 1})
                .Finish();
        m.brow =
            MeshComposer()
                .Add(MeshFactory::Capsule({.radius = 0.04f, .height = 0.26f, .segments = 8, .capRings = 3}),
                     {.rotation = {0, 0, 90}}, {0.12f, 0.08f, 0.08f, 1})
                .Finish();
        // The outline is one closed loop: the lower arc from left to right, then the flatter upper
        // arc back from right to left. At 270 degrees the arcs are at y -0.24 and -0.10, a mouth
        // 0.14 thick; at the corners they are only about 0.015 apart.
        std::vector<glm::vec2> smile;
        constexpr int STEPS = 10;
        for (int i = 0; i <= STEPS; ++i) {
            const float a = glm::radians(200.0f + 140.0f * static_cast<float>(i) / STEPS);
            smile.push_back({0.32f * std::cos(a), 0.24f * std::sin(a)});
        }
        // Running this loop backwards keeps the outline from crossing itself.
        for (int i = STEPS; i >= 0; --i) {
            const float a = glm::radians(200.0f + 140.0f * static_cast<float>(i) / STEPS);
            smile.push_back({0.31f * std::cos(a), 0.05f * std::sin(a) - 0.05f});
        }
        m.mouth = MeshComposer()
                      .Add(MeshFactory::Extrusion({.outline = smile, .depth = 0.08f, .smoothSides = true}),
                           {}, {0.45f, 0.08f, 0.12f, 1})
                      .Finish();
        return m;
    }();
    return meshes;
}

// How one expression sets the features, relative to the rest placement.
struct FacePose {
    glm::vec3 eyeL{1.0f}, eyeR{1.0f};   // scale
    float browLiftL = 0, browLiftR = 0; // face units
    float browTiltL = 0, browTiltR = 0; // degrees, positive raises the outer end
    glm::vec3 mouth{1.0f};              // scale; a negative y turns the smile into a frown
    float mouthTurn = 0;                // degrees
    bool bounce = false;                // the mouth bobs (laughing, excited)
};

struct ExpressionLook {
    Expression expression;
    FacePose pose;
};

// Fields left out keep the FacePose defaults, so SMILE is the mouth mesh as modelled. Both loops
// in FaceController() walk this table; an expression without a row gets neither a state nor a
// trigger.
const std::array<ExpressionLook, 12> LOOKS{{
    {Expression::DEFAULT, {.mouth = {0.8f, 0.5f, 1}}},
    {Expression::CONFUSED,
     {.browLiftL = 0.08f,
      .browLiftR = -0.04f,
      .browTiltL = 20,
      .browTiltR = -10,
      .mouth = {0.6f, 0.45f, 1},
      .mouthTurn = 18}},
    {Expression::CHEERFUL,
     {.eyeL = {1, 0.6f, 1},
      .eyeR = {1, 0.6f, 1},
      .browLiftL = 0.06f,
      .browLiftR = 0.06f,
      .mouth = {1.2f, 1.3f, 1}}},
    {Expression::ANGRY,
     {.browLiftL = -0.06f, .browLiftR = -0.06f, .browTiltL = 28, .browTiltR = 28, .mouth = {0.8f, -0.6f, 1}}},
    {Expression::SMILE, {}},
    {Expression::SHOCKED,
     {.eyeL = {1.25f, 1.3f, 1},
      .eyeR = {1.25f, 1.3f, 1},
      .browLiftL = 0.12f,
      .browLiftR = 0.12f,
      .mouth = {0.5f, 1.8f, 1}}},
    {Expression::LAUGH,
     {.eyeL = {1.1f, 0.15f, 1},
      .eyeR = {1.1f, 0.15f, 1},
      .browLiftL = 0.05f,
      .browLiftR = 0.05f,
      .mouth = {1.3f, 1.8f, 1},
      .bounce = true}},
    {Expression::EXCITED,
     {.eyeL = {1.2f, 1.2f, 1},
      .eyeR = {1.2f, 1.2f, 1},
      .browLiftL = 0.1f,
      .browLiftR = 0.1f,
      .mouth = {1.2f, 1.5f, 1},
      .bounce = true}},
    {Expression::SMUG,
     {.eyeL = {1, 0.5f, 1},
      .eyeR = {1, 0.5f, 1},
      .browLiftL = 0.07f,
      .browTiltL = 12,
      .mouth = {0.8f, 0.5f, 1},
      .mouthTurn = 14}},
    {Expression::WACKY,
     {.eyeL = {1.4f, 1.4f, 1},
      .eyeR = {0.7f, 0.7f, 1},
      .browLiftL = 0.12f,
      .browTiltR = -15,
      .mouth = {1.1f, 1.2f, 1},
      .mouthTurn = -20}},
    {Expression::HAPPY, {.browLiftL = 0.04f, .browLiftR = 0.04f, .mouth = {1.15f, 1.2f, 1}}},
    {Expression::SAD,
     {.eyeL = {1, 0.85f, 1},
      .eyeR = {1, 0.85f, 1},
      .browTiltL = -22,
      .browTiltR = -22,
      .mouth = {0.9f, -0.7f, 1}}},
}};

// A 3 s loop holding the pose, with a blink near the end (and a bobbing mouth for the merry ones).
std::shared_ptr<engine::AnimationClip> ExpressionClip(FacePose pose) {
    constexpr float LENGTH = 3.0f;
    // A mirrored mesh would draw inside out: a frown is the smile turned over.
    if (pose.mouth.y < 0.0f) {
        // Half a turn gives the same shape as the flip because the mouth is symmetric left to
        // right. ANGRY's y of -0.6 becomes a scale of 0.6 with a turn of 180 degrees.
        pose.mouth.y = -pose.mouth.y;
        pose.mouthTurn += 180.0f;
    }
    auto clip = std::make_shared<engine::AnimationClip>(LENGTH, true);
    // The eyes close between 2.7 and 2.8 s and are open again at 2.9 s. The first and last keys
    // hold the same scale, so the loop restarts without a jump.
    const float blinkTimes[] = {0.0f, 2.7f, 2.8f, 2.9f, LENGTH};
    for (const auto& [name, scale] : {std::pair{"EyeL", pose.eyeL}, std::pair{"EyeR", pose.eyeR}}) {
        engine::BoneTrack& eye = clip->Bone(name);
        for (float t : blinkTimes) {
            // The exact float comparison works because t is a copy of the same 2.8f literal in the
            // array.
            const bool shut = t == 2.8f;
            eye.Scale(t, shut ? glm::vec3(scale.x, 0.1f * scale.y, scale.z) : scale);
        }
    }
    // Position keys replace the local position rather than add to it, so the rest placement has to
    // be part of the key. `side` flips the angle to mirror the brows: a tilt of 28 on both turns
    // BrowL by +28 and BrowR by -28 degrees.
    auto brow = [&](const char* name, glm::vec3 rest, float lift, float tilt, float side) {
        clip->Bone(name)
            .Position(0.0f, rest + glm::vec3(0, lift, 0))
            .Position(LENGTH, rest + glm::vec3(0, lift, 0))
            .Rotate(0.0f, {0, 0, -tilt * side})
            .Rotate(LENGTH, {0, 0, -tilt * side});
    };
    brow("BrowL", BROW_L, pose.browLiftL, pose.browTiltL, -1.0f);
    brow("BrowR", BROW_R, pose.browLiftR, pose.browTiltR, 1.0f);
    engine::BoneTrack& mouth = clip->Bone("Mouth");
    mouth.Rotate(0.0f, {0, 0, pose.mouthTurn}).Rotate(LENGTH, {0, 0, pose.mouthTurn});
    if (pose.bounce) {
        for (int i = 0; i <= 8; ++i) {
            // Nine keys, 0.375 s apart, alternate between full and three-quarter height. The last
            // index is even, so the loop ends at the height it began with. LAUGH swings between
            // 1.8 and 1.35.
            const float squash = i % 2 == 0 ? 1.0f : 0.75f;
            mouth.Scale(LENGTH * i / 8, {pose.mouth.x, pose.mouth.y * squash, pose.mouth.z});
        }
    } else {
        mouth.Scale(0.0f, pose.mouth).Scale(LENGTH, pose.mouth);
    }
    return clip;
}

} // namespace

std::shared_ptr<const engine::AnimatorController> FaceController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        for (const ExpressionLook& look : LOOKS) {
            c->AddState(
                {.name = game::FruttyFace::ToString(look.expression), .clip = ExpressionClip(look.pose)});
        }
        // This text must equal what ToString() gives for Expression::DEFAULT, since the states are
        // named through it.
        c->SetDefaultState("DEFAULT");
        // A second pass, so that every target state already exists when a transition names it.
        for (const ExpressionLook& look : LOOKS) {
            const std::string name = game::FruttyFace::ToString(look.expression);
            c->AddTransition({.trigger = name, .to = name, .fade = 0.2f});
        }
        return c;
    }();
    return controller;
}

game::FruttyFace& BuildFruttyFace(engine::World& world, engine::SceneObject& frutty, const FaceDef& def) {
    // White, because the colours are already in the meshes; one material serves all faces.
    static const auto paint = engine::Material::Make({1, 1, 1, 1});
    const FaceMeshes& m = Meshes();

    engine::SceneObject& face = world.Create("Face", &frutty.GetTransform());
    face.GetTransform().SetLocalPosition(def.position);
    face.GetTransform().SetLocalEulerAngles(def.rotation);
    face.GetTransform().SetLocalScale(glm::vec3(def.scale));
    // Pairs each object name with its mesh and rest position. The eyes' and mouth's positions are
    // set only here, as their tracks hold no position keys.
    struct Feature {
        const char* name;
        std::shared_ptr<engine::Mesh> mesh;
        glm::vec3 position;
    };
    for (const Feature& f :
         {Feature{"EyeL", m.eye, EYE_L}, Feature{"EyeR", m.eye, EYE_R}, Feature{"BrowL", m.brow, BROW_L},
          Feature{"BrowR", m.brow, BROW_R}, Feature{"Mouth", m.mouth, MOUTH}}) {
        engine::SceneObject& part = world.Create(f.name, &face.GetTransform());
        part.GetTransform().SetLocalPosition(f.position);
        part.Add<engine::MeshRenderer>(f.mesh, paint);
    }

    auto& faceComponent = frutty.Add<game::FruttyFace>();
    // The Animator sits on the parent of the five parts, while the FruttyFace that refers to it
    // sits on the frutty itself.
    faceComponent.faceAnimator = &face.Add<engine::Animator>(FaceController());
    faceComponent.expression = def.expression;
    return faceComponent;
}

} // namespace content

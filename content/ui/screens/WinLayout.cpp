#include "content/ui/screens/WinLayout.h"

#include "content/ui/Widgets.h"
#include "content/ui/screens/PanelKit.h"
#include "content/ui/screens/ScreenStyle.h"
#include "content/ui/screens/ScreenTemplates.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteGenerator.h"
#include "game/fx/WinConfetti.h"
#include "game/fx/YoYoButton.h"
#include "game/ui/UILevelBar.h"
#include "game/ui/UIWin.h"

#include <array>
#include <string>

namespace content {

namespace {

using engine::ParticleEmitter;

// Canvas units, from the middle of the screen.
constexpr float PRAISE_Y = 610.0f;
// Both glows are centred on this height too, so changing it moves the stars and their light
// together.
constexpr float STARS_Y = 330.0f;
constexpr float REWARD_Y = 70.0f;
constexpr float LEVEL_BAR_Y = -170.0f;
constexpr float CLAIM_Y = -590.0f;
constexpr glm::vec2 REWARD_SIZE{470, 140};
constexpr glm::vec2 BAR_SIZE{780, 96};
// Margin of the track and fill inside the frame, on each side: 780 by 96 leaves 760 by 76.
constexpr float BAR_INSET = 10.0f;
constexpr glm::vec2 CLAIM_SIZE{560, 176};

// Filled during static initialisation, so BuildWinConfetti must not be called from a static
// initialiser in another source file.
const std::vector<glm::vec4> CONFETTI_COLORS{{1.0f, 0.30f, 0.36f, 1}, {1.0f, 0.84f, 0.22f, 1},
                                             {0.36f, 0.85f, 1.0f, 1}, {0.50f, 0.95f, 0.40f, 1},
                                             {0.85f, 0.45f, 1.0f, 1}, {1.0f, 1.0f, 1.0f, 1}};

struct StarPlace {
    glm::vec2 position;
    float size;
    float tilt; // degrees
};
// Left to right, and the order decides which one becomes star1, star2 and star3. The outer two sit
// at y 290 and the larger middle one at y 340. Before tilting, the left star reaches x -145 and
// the middle one begins at -150, so neighbours overlap by 5 units.
constexpr std::array<StarPlace, 3> STARS{
    {{{-255, STARS_Y - 40}, 220, 14}, {{0, STARS_Y + 10}, 300, 0}, {{255, STARS_Y - 40}, 220, -14}}};

// Adds two siblings with the same rectangle and tilt, a dark slot and a gold star, and returns
// only the star's rectangle. Because the slot is not the star's parent or child, scaling the star
// leaves the slot at full size.
engine::RectTransform& AddStar(engine::World& world, engine::Transform& parent, const StarPlace& place,
                               int index) {
    const RectDef rect{.position = place.position, .size = {place.size, place.size}};
    // The empty slot stays while the star pops in over it.
    engine::Image& slot =
        AddImage(world, parent, "StarSlot" + std::to_string(index), rect,
                 {.color = {0.10f, 0.05f, 0.22f, 0.85f}, .sprite = StarSprite(), .preserveAspect = true});
    slot.Object().GetTransform().SetLocalEulerAngles({0, 0, place.tilt});
    engine::Image& star =
        AddImage(world, parent, "Star" + std::to_string(index), rect,
                 {.color = ScreenStyle::GOLD, .sprite = StarSprite(), .preserveAspect = true});
    // Must match the slot's tilt, or the dark shape would show around the edges of the landed
    // star.
    star.Object().GetTransform().SetLocalEulerAngles({0, 0, place.tilt});
    return *star.Object().Get<engine::RectTransform>();
}

// Fills the wrapper with the bar in its upper part and the level-up panel below. Measured from the
// wrapper's middle, the frame covers y 2 to 98 and the panel -135 to -25, which leaves 27 units
// between them. The component lives on the frame, so the panel is outside its object and is
// reached through statusWrapper.
game::UILevelBar& BuildLevelBar(engine::World& world, engine::Transform& wrapper) {
    engine::Image& frame = AddImage(world, wrapper, "LevelBar", {.position = {0, 50}, .size = BAR_SIZE},
                                    {.color = ScreenStyle::INK,
                                     .shape = engine::Image::Shape::ROUNDED_RECT,
                                     .cornerRadius = BAR_SIZE.y / 2,
                                     .dropShadow = true});
    auto& bar = frame.Object().Add<game::UILevelBar>();
    engine::Transform& f = frame.Object().GetTransform();
    // With anchors on opposite corners, the size is added to the parent's size, so a negative
    // value shrinks the rectangle: 780 - 20 = 760 wide and 96 - 20 = 76 high.
    const RectDef inside{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-2 * BAR_INSET, -2 * BAR_INSET}};
    // 48 - 10 = 38, half of the inner height of 76. The ends stay half circles and the rim keeps
    // an even thickness around them.
    const float innerRadius = BAR_SIZE.y / 2 - BAR_INSET;
    AddImage(world, f, "Track", inside,
             {.color = ScreenStyle::TRACK,
              .shape = engine::Image::Shape::ROUNDED_RECT,
              .cornerRadius = innerRadius});
    // Added after the track so that it covers it, and empty at first, which leaves the bare track
    // visible until the component raises fillAmount.
    bar.barFill = &AddImage(world, f, "Fill", inside,
                            {.color = {0.45f, 0.85f, 1.0f, 1},
                             .shape = engine::Image::Shape::ROUNDED_RECT,
                             .cornerRadius = innerRadius,
                             .fillAmount = 0.0f});
    // A highlight over the upper part of the bar: 45% of 96 less 6 gives a height of 37.2, and 780
    // - 40 gives a width of 740. The downward shift by the inset keeps it off the frame's rim.
    AddImage(world, f, "Gloss",
             {.anchorMin = {0, 0.55f},
              .anchorMax = {1, 1},
              .position = {0, -BAR_INSET},
              .size = {-4 * BAR_INSET, -6}},
             {.color = {1, 1, 1, 0.18f}, .shape = engine::Image::Shape::ROUNDED_RECT, .cornerRadius = 12});
    bar.levelText = &AddText(world, f, "LevelText", FULL_RECT, Lettering("Level 2", 50));
    bar.confettiExplosion = PopupConfettiTemplate();

    // The level-up panel under the bar: the headline, then the two display-only bonuses.
    engine::SceneObject& status =
        AddRect(world, wrapper, "StatusWrapper", {.position = {0, -80}, .size = {800, 110}});
    // One group over the headline, icons and numbers, so a single alpha fades the whole panel.
    bar.statusWrapper = &status.Add<engine::CanvasGroup>();
    engine::Transform& s = status.GetTransform();
    AddText(world, s, "LevelUp", {.position = {-200, 0}, .size = {380, 100}},
            Lettering("LEVEL UP!", 64, {0.55f, 1.0f, 0.45f, 1}));
    AddImage(world, s, "PowerIcon", {.position = {50, 0}, .size = {84, 84}},
             {.color = {1.0f, 0.55f, 0.15f, 1.0f}, .sprite = StarSprite(), .preserveAspect = true});
    // Shared by both bonuses. Left alignment keeps the number next to its icon however many digits
    // it has: the power icon ends at x 92 and its text box starts at 95, the heart ends at 290 and
    // its box starts there.
    TextDef bonus = Lettering("+1", 56, ScreenStyle::GOLD);
    bonus.alignment = engine::TextAnchor::MIDDLE_LEFT;
    bar.powerBonusText =
        &AddText(world, s, "PowerBonusText", {.position = {150, 0}, .size = {110, 90}}, bonus);
    AddImage(world, s, "HealthIcon", {.position = {250, 0}, .size = {80, 80}},
             {.sprite = HeartSprite(), .preserveAspect = true});
    bar.healthBonusText =
        &AddText(world, s, "HealthBonusText", {.position = {345, 0}, .size = {110, 90}}, bonus);
    return bar;
}

} // namespace

game::UIWin& BuildWinScreen(engine::World& world, engine::Transform& canvas) {
    engine::SceneObject& root = AddRect(world, canvas, "UIWin", FULL_RECT);
    auto& win = root.Add<game::UIWin>();
    engine::Transform& t = root.GetTransform();

    // The dimmer also keeps taps away from the scene behind it.
    engine::Image& dimmer =
        AddImage(world, t, "Background", FULL_RECT, {.color = ScreenStyle::DIM, .raycastTarget = true});
    win.background = &dimmer.Object().Add<engine::CanvasGroup>();
    engine::Transform& d = dimmer.Object().GetTransform();
    // A glow behind the stars, part of the dimmer so it fades in with it.
    AddImage(world, d, "Glow", {.position = {0, STARS_Y}, .size = {1000, 780}},
             {.color = {0.55f, 0.38f, 1.0f, 0.16f}, .shape = engine::Image::Shape::CIRCLE});
    AddImage(world, d, "GlowCore", {.position = {0, STARS_Y}, .size = {660, 520}},
             {.color = {0.62f, 0.46f, 1.0f, 0.2f}, .shape = engine::Image::Shape::CIRCLE});

    win.victoryText = &AddText(world, t, "VictoryText", {.position = {0, PRAISE_Y}, .size = {1040, 200}},
                               Lettering("VICTORY!", 132, ScreenStyle::GOLD));

    std::array<engine::RectTransform*, 3> stars{};
    for (int i = 0; i < 3; ++i) {
        stars[i] = &AddStar(world, t, STARS[i], i + 1);
    }
    win.star1 = stars[0];
    win.star2 = stars[1];
    win.star3 = stars[2];

    // The coins won, in a pill; the flying coins start from its coin.
    engine::Image& reward = AddImage(world, t, "Reward", {.position = {0, REWARD_Y}, .size = REWARD_SIZE},
                                     {.color = ScreenStyle::PANEL,
                                      .shape = engine::Image::Shape::ROUNDED_RECT,
                                      .cornerRadius = REWARD_SIZE.y / 2});
    engine::Transform& r = reward.Object().GetTransform();
    engine::Image& coin =
        AddImage(world, r, "Coin",
                 {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {76, 0}, .size = {150, 150}},
                 {.sprite = CoinSprite(), .preserveAspect = true});
    win.coinRushStartPosition = coin.Object().Get<engine::RectTransform>();
    win.coinText = &AddText(world, r, "CoinText",
                            {.anchorMin = {0, 0},
                             .anchorMax = {1, 1},
                             .pivot = {1, 0.5f},
                             .position = {-20, 0},
                             .size = {-170, 0}},
                            Lettering("+0", 96, ScreenStyle::GOLD));

    engine::SceneObject& barWrapper =
        AddRect(world, t, "LevelBarWrapper", {.position = {0, LEVEL_BAR_Y}, .size = {820, 300}});
    win.levelBarWrapper = barWrapper.Get<engine::RectTransform>();
    win.uiLevelBar = &BuildLevelBar(world, barWrapper.GetTransform());

    engine::SceneObject& buttonWrapper =
        AddRect(world, t, "ButtonWrapper", {.position = {0, CLAIM_Y}, .size = CLAIM_SIZE + glm::vec2(40)});
    win.buttonWrapper = buttonWrapper.Get<engine::RectTransform>();
    // The pulse sits between the wrapper (which pops in) and the button (which shrinks under a finger).
    engine::SceneObject& pulse = AddRect(world, buttonWrapper.GetTransform(), "Pulse", {.size = CLAIM_SIZE});
    pulse.Add<game::YoYoButton>();
    engine::Button& claim = AddPanelButton(
        world, pulse.GetTransform(), "ClaimButton", {.size = CLAIM_SIZE}, "CLAIM", GREEN_BUTTON,
        [&win] { win.OnClaimClicked(); }, 88.0f);
    win.claimButton = &claim;
    AddKeyboardNavigation(root, &claim);

    root.SetActive(false);
    return win;
}

namespace {

// Paper confetti pieces: small rectangles that spin and flutter as they fall.
std::shared_ptr<engine::Mesh> ConfettiPiece() {
    // Made on the first call and kept until exit; the 14 emitters of the two shows share this one
    // mesh.
    static const auto mesh = engine::MeshFactory::Plane({.size = {1.0f, 0.55f}});
    return mesh;
}

// Sets what bursts and sprays have in common. Timing, emitter shape, speed and lifetime are left
// to the callers.
void SetConfettiLook(ParticleEmitter& emitter, const std::vector<glm::vec4>& palette) {
    static const auto paper = engine::Material::Make({1, 1, 1, 1}, engine::Material::Shading::UNLIT);
    emitter.renderMode = ParticleEmitter::RenderMode::MESH;
    emitter.mesh = ConfettiPiece();
    emitter.material = paper;
    emitter.palette = palette;
    emitter.startSize = {0.07f, 0.12f};
    emitter.startRotation = {0.0f, 360.0f};
    // Symmetric around zero, so pieces spin in either direction.
    emitter.angularSpeed = {-540.0f, 540.0f};
    emitter.gravity = {0.0f, -3.2f, 0.0f};
    emitter.drag = 1.4f;
    emitter.flutter = 0.7f;
    emitter.fadeOut = true;
}

// Makes a one-time puff that leaves in all directions from a small sphere. The object stays
// inactive so that nothing goes off while the scene is being built.
engine::SceneObject& AddBurst(engine::World& world, engine::Transform& parent, const std::string& name,
                              const glm::vec3& position, const std::vector<glm::vec4>& palette) {
    engine::SceneObject& object = world.Create(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    auto& emitter = object.Add<ParticleEmitter>();
    SetConfettiLook(emitter, palette);
    emitter.duration = 3.0f;
    // All 70 pieces leave at time 0; five bursts make 350 for a show.
    emitter.bursts = {{0.0f, 70}};
    emitter.shape = ParticleEmitter::Shape::SPHERE;
    emitter.radius = 0.15f;
    emitter.startSpeed = {2.5f, 5.5f};
    emitter.startLifetime = {2.2f, 3.2f};
    object.SetActive(false);
    return object;
}

// Makes a continuous fountain from the floor. At 45 pieces a second living about 3 seconds, some
// 135 are in the air at once. It loops, so it has no end of its own and whoever plays it must stop
// it.
engine::SceneObject& AddSpray(engine::World& world, engine::Transform& parent, const std::string& name,
                              const glm::vec3& position, float lean, const std::vector<glm::vec4>& palette) {
    engine::SceneObject& object = world.Create(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    // The cone points along +z: turn it up, leaning towards the player.
    object.GetTransform().SetLocalEulerAngles({-90.0f + 12.0f, lean, 0.0f});
    auto& emitter = object.Add<ParticleEmitter>();
    SetConfettiLook(emitter, palette);
    emitter.looping = true;
    emitter.duration = 1.0f;
    emitter.rateOverTime = 45.0f;
    emitter.shape = ParticleEmitter::Shape::CONE;
    emitter.coneAngle = 14.0f;
    emitter.radius = 0.12f;
    emitter.startSpeed = {6.5f, 9.0f};
    emitter.startLifetime = {2.6f, 3.4f};
    object.SetActive(false);
    return object;
}

// Where one show's pieces go off around the player (world units, player at the origin facing +z).
struct ConfettiShowDef {
    std::string name;
    // Entries go to confettiOne through confettiFive in this order.
    std::array<glm::vec3, 5> bursts;
    std::array<glm::vec3, 2> sprays;
};

} // namespace

// The show roots stay active and only their seven emitters are switched off. The world holds the
// objects; the returned pointers merely refer to them, show A first.
std::vector<game::WinConfetti*> BuildWinConfetti(engine::World& world) {
    // The second show is roughly the first mirrored left to right, with small shifts so that the
    // two don't look alike.
    const std::array<ConfettiShowDef, 2> shows{{
        {"WinConfettiA",
         {{{-1.3f, 2.7f, 0.9f},
           {1.4f, 3.0f, 1.3f},
           {0.1f, 3.4f, 0.2f},
           {-0.7f, 2.2f, 1.8f},
           {1.0f, 2.1f, 0.5f}}},
         {{{-2.4f, 0.0f, 1.4f}, {2.6f, 0.0f, 1.0f}}}},
        {"WinConfettiB",
         {{{1.2f, 2.8f, 1.0f},
           {-1.5f, 3.1f, 1.2f},
           {-0.1f, 3.5f, 0.4f},
           {0.8f, 2.2f, 1.9f},
           {-1.0f, 2.0f, 0.6f}}},
         {{{2.3f, 0.0f, 1.6f}, {-2.5f, 0.0f, 0.8f}}}},
    }};
    std::vector<game::WinConfetti*> out;
    for (const ConfettiShowDef& def : shows) {
        engine::SceneObject& root = world.Create(def.name);
        engine::Transform& t = root.GetTransform();
        auto& show = root.Add<game::WinConfetti>();
        // Addresses of the five named fields, so the loop can fill them by index. The order must
        // follow the burst positions.
        const std::array<engine::Ref<engine::SceneObject>*, 5> bursts{&show.confettiOne, &show.confettiTwo,
                                                                      &show.confettiThree, &show.confettiFour,
                                                                      &show.confettiFive};
        for (int i = 0; i < 5; ++i) {
            *bursts[i] =
                &AddBurst(world, t, "Confetti" + std::to_string(i + 1), def.bursts[i], CONFETTI_COLORS);
        }
        // The two sprays get opposite leans.
        show.confettiSpray1 = &AddSpray(world, t, "ConfettiSpray1", def.sprays[0], 12.0f, CONFETTI_COLORS);
        show.confettiSpray2 = &AddSpray(world, t, "ConfettiSpray2", def.sprays[1], -12.0f, CONFETTI_COLORS);
        out.push_back(&show);
    }
    return out;
}

} // namespace content

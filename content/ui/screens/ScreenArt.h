#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Engine;
class Sprite;
} // namespace engine

namespace content {

// Pictures of single screens, painted once per run like the shared ones of ScreenStyle.h.
std::shared_ptr<const engine::Sprite> CogSprite();          // the settings button's cog
std::shared_ptr<const engine::Sprite> LeavesSprite();       // the frutty sign's leaves
std::shared_ptr<const engine::Sprite> PrivacyHeartSprite(); // the privacy notice's heart
std::shared_ptr<const engine::Sprite> SpeakerSprite(bool on);
// The level banner's band, of this size in canvas units.
constexpr glm::vec2 LEVEL_RIBBON_SIZE{820, 190};
std::shared_ptr<const engine::Sprite> LevelRibbonSprite();

// One step per picture the main scene's screens paint at more than a few
// hundred pixels (the skin shop's pictures included, which its first opening
// would otherwise paint), for the loading wait to paint ahead of the scene's build.
// The steps share no state with a running scene: they may run on a thread of
// their own, but not beside a build of the screens.
// Headless (no renderer when the steps run) the skin pictures are made but not painted.
std::vector<std::function<void()>> ScreenArtSteps(const engine::Engine& engine);

} // namespace content

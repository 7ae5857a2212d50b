#pragma once

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/combat/GameState.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class Input;
} // namespace engine

namespace game {

class MainController;
class ShopScreen;
class UIScrollMenu;

// The built-in player's shopping, through the screen like a person: once
// per visit to the main menu, when it can afford a locked item in a shop,
// it opens that shop (where it owns fewer items when both would do),
// flicks to the dearest page it can pay for, presses the purchase button
// (the shop selects what it bought), and closes the shop again.
class AutoShopper {
public:
    // Its own habits from the player's seed, so that a run without shopping
    // plays exactly as it would without the shopper.
    explicit AutoShopper(uint64_t seed) : random_(seed ^ 0x5407ULL) {}

    // Called each frame before the player taps the scene. True while the
    // shopper has the player's attention (nothing else may act).
    bool Update(GameState state, float dt);

private:
    enum class Step { IDLE, SHOPPING, CLOSING };
    struct Gesture {
        float at; // seconds from its start
        int kind; // engine::FingerEvent::Kind
        glm::vec2 point;
    };

    // The shop to visit now, or null when neither sells anything it can pay for.
    static ShopScreen* ChooseShop();
    // Presses the chosen shop's main-menu button; false when no shop sells to it.
    bool Open();
    // One look at the open shop: page, purchase, close.
    void Shop(ShopScreen& shop, float dt);
    static bool Pressable(const engine::Button* button);
    void Press(const engine::Button& button);
    // A quick flick across the page, to the left (next page) or to the right.
    void Flick(const UIScrollMenu& menu, bool toNext);
    // Plays the queued finger events; true while some are left.
    bool Gestures(float dt);

    engine::Random random_;
    engine::Ref<MainController> visit_; // the level whose main menu was visited
    bool shoppedThisVisit_ = false;
    bool looking_ = false; // at the main menu, before choosing
    Step step_ = Step::IDLE;
    engine::Ref<ShopScreen> shop_;
    float wait_ = 0.0f; // seconds before the next move
    float stepTime_ = 0.0f;
    int flicks_ = 0;
    bool bought_ = false;
    std::vector<Gesture> gestures_;
    float gestureTime_ = 0.0f;
};

} // namespace game

#include "game/autoplay/AutoPlayer.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/AimerMover.h"
#include "game/combat/Bot.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerController.h"
#include "game/combat/Throwable.h"
#include "game/data/Eng.h"
#include "game/match/MainController.h"
#include "game/services/AdController.h"
#include "game/ui/UIAiming.h"
#include "game/ui/UIController.h"
#include "game/ui/UIGdprMenu.h"
#include "game/ui/UIHouseAdvert.h"
#include "game/ui/UILose.h"
#include "game/ui/UIPrizeBox.h"
#include "game/ui/UIReward.h"
#include "game/ui/UIWin.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// A tap is committed to once the aimed-for moment is this close (seconds): a
// person follows the marker or the frutty and commits shortly before it.
constexpr float AIM_LOOKAHEAD = 0.25f;
constexpr float DODGE_LOOKAHEAD = 0.8f;
// How long before the frutty lands the player means to step aside: about
// when the sidestep is at its widest.
constexpr float DODGE_LEAD = 0.35f;
// The sidestep goes towards +x: a frutty passing this far or further on that
// side misses a player who stands still and would meet one who steps aside.
constexpr float DODGE_CLEAR = 0.5f;
// The chance of turning down the advert that continues a lost duel: players
// without patience for adverts are more often the clumsy ones.
constexpr float DECLINE_CLUMSY = 0.65f;
constexpr float DECLINE_SHARP = 0.1f;

} // namespace

AutoPlayer::AutoPlayer(uint64_t seed, std::optional<float> skill)
    : givenSkill_(skill), random_(seed ^ 0x5eedf00dULL), shopper_(seed) {
}

void AutoPlayer::OnCreate() {
    // Without a given skill each seed plays like a different person.
    skill_ = givenSkill_ ? std::clamp(*givenSkill_, 0.0f, 1.0f) : random_.Range(0.15f, 1.0f);
}

float AutoPlayer::TimingError(float sharpSpread, float clumsySpread) {
    // The sum of three uniform draws on [-1, 1] has a spread of 1 and a bell's shape.
    const float bell = random_.Range(-1.0f, 1.0f) + random_.Range(-1.0f, 1.0f) + random_.Range(-1.0f, 1.0f);
    return bell * (sharpSpread + (clumsySpread - sharpSpread) * (1.0f - skill_));
}

float AutoPlayer::Reaction(float low, float high) {
    return random_.Range(low, high) * (1.4f - 0.8f * skill_);
}

void AutoPlayer::OnUpdate() {
    if (fingerDown_) {
        Eng().input.PushFinger({engine::FingerEvent::Kind::UP, 0, tapPoint_});
        fingerDown_ = false;
        return;
    }
    if (HandleButtons()) {
        return;
    }
    MainController* match = MainController::instance.Get();
    if (!match) {
        seenState_ = false;
        return;
    }
    const GameState state = match->gameState;
    if (shopper_.Update(state, Eng().time.UnscaledDeltaTime())) {
        return;
    }
    if (!seenState_ || state != state_) {
        seenState_ = true;
        state_ = state;
        OnStateEntered(state);
    } else {
        stateTime_ += Eng().time.UnscaledDeltaTime();
    }
    // A tap the game did not take (too early, say) is tried again, as a person would.
    const bool retries =
        state == GameState::MAIN_MENU || state == GameState::AIMING || state == GameState::TUTORIAL;
    if (acted_ && retries && stateTime_ > reaction_ + 3.0f) {
        acted_ = false;
        reaction_ = stateTime_ + 0.5f;
        tapAt_ = -1.0f;
        lastOffset_ = 2.0f;
    }
    if (!acted_ && stateTime_ >= reaction_) {
        Act(state);
    }
}

void AutoPlayer::OnStateEntered(GameState state) {
    stateTime_ = 0.0f;
    acted_ = false;
    tapAt_ = -1.0f;
    lastOffset_ = 2.0f;
    seenFlying_ = false;
    incoming_ = nullptr;
    switch (state) {
    case GameState::MAIN_MENU:
        reaction_ = Reaction(0.6f, 1.8f);
        break;
    case GameState::AIMING:
        reaction_ = UIAiming::READY_DELAY + Reaction(0.05f, 0.4f);
        break;
    case GameState::DODGING:
        // A weak player often forgets to dodge at all.
        willDodge_ = random_.Value() < 0.3f + 0.65f * skill_;
        reaction_ = 0.0f;
        break;
    case GameState::TUTORIAL:
        reaction_ = Reaction(0.4f, 1.0f);
        break;
    default:
        reaction_ = 0.0f;
        break;
    }
}

void AutoPlayer::Act(GameState state) {
    switch (state) {
    case GameState::MAIN_MENU:
        if (MainController::instance->readyToStart) {
            Tap();
        }
        break;
    case GameState::AIMING:
        Aim();
        break;
    case GameState::DODGING:
        Dodge();
        break;
    case GameState::TUTORIAL:
        Tap();
        break;
    default:
        break;
    }
}

void AutoPlayer::Aim() {
    if (tapAt_ < 0.0f) {
        const float offset = MarkerOffset();
        const float dt = Eng().time.UnscaledDeltaTime();
        if (offset > 1.5f) {
            return;
        }
        if (lastOffset_ <= 1.5f && dt > 0.0f) {
            const float speed = (offset - lastOffset_) / dt;
            const bool nearing = offset * speed < 0.0f;
            const float toMiddle = nearing ? -offset / speed : AIM_LOOKAHEAD + 1.0f;
            if (toMiddle <= AIM_LOOKAHEAD) {
                tapAt_ = std::max(stateTime_, stateTime_ + toMiddle + TimingError(0.02f, 0.35f));
            }
        }
        lastOffset_ = offset;
    }
    if (tapAt_ >= 0.0f && stateTime_ >= tapAt_) {
        Tap();
    }
}

void AutoPlayer::Dodge() {
    const MainController* match = MainController::instance.Get();
    const Bot* opponent = match ? match->bot.Get() : nullptr;
    const Player* self = match ? match->player.Get() : nullptr;
    if (!willDodge_ || !opponent || !self || !self->throwPoint) {
        acted_ = true;
        return;
    }
    // The frutty in the opponent's hand, followed on once it has let go.
    if (const PlayerController* thrower = opponent->playerController.Get(); thrower && thrower->throwable) {
        if (incoming_.Get() != thrower->throwable.Get()) {
            incoming_ = thrower->throwable;
            seenFlying_ = false;
        }
    }
    const engine::SceneObject* frutty = incoming_.Get();
    if (!frutty) {
        // Gone before the tap (it landed, or was never thrown): nothing left to dodge.
        acted_ = seenFlying_;
        return;
    }
    // Its swing in the hand says little about when and where it lands; its flight does.
    const Throwable* flying = frutty->Get<Throwable>();
    if (tapAt_ < 0.0f && flying && !flying->hand) {
        const glm::vec3 position = frutty->GetTransform().GetPosition();
        const glm::vec3 target = self->throwPoint->GetTransform().GetPosition();
        const float dt = Eng().time.UnscaledDeltaTime();
        const float gap = glm::distance(position, target);
        const float lastGap = glm::distance(lastPosition_, target);
        if (seenFlying_ && dt > 0.0f && gap < lastGap) {
            const float landsIn = gap / ((lastGap - gap) / dt);
            if (landsIn <= DODGE_LOOKAHEAD) {
                // Where it will pass, across the way the sidestep goes, as the player judges it.
                const float across = position.x + (position.x - lastPosition_.x) / dt * landsIn - target.x;
                const float judged = across + TimingError(0.05f, 0.8f);
                if (judged < DODGE_CLEAR) {
                    tapAt_ =
                        std::max(stateTime_, stateTime_ + landsIn - DODGE_LEAD + TimingError(0.04f, 0.4f));
                } else {
                    acted_ = true; // it goes wide of where the player stands, towards the sidestep: stay
                    return;
                }
            }
        }
        lastPosition_ = position;
        seenFlying_ = true;
    }
    if (tapAt_ >= 0.0f && stateTime_ >= tapAt_) {
        Tap();
    }
}

void AutoPlayer::Tap() {
    const float w = static_cast<float>(Eng().ScreenWidth());
    const float h = static_cast<float>(Eng().ScreenHeight());
    // Somewhere in the open middle of the scene, where no button sits.
    TapAt({w * random_.Range(0.35f, 0.65f), h * random_.Range(0.35f, 0.55f)});
    acted_ = true;
}

void AutoPlayer::TapAt(glm::vec2 point) {
    tapPoint_ = point;
    Eng().input.PushFinger({engine::FingerEvent::Kind::DOWN, 0, tapPoint_});
    fingerDown_ = true;
}

namespace {

// Visible and ready for a finger: shown, interactable, grown to a size a
// finger can hit (a button waiting at scale 0 for its pop-in is not there
// yet) and faded in to the opacity it rests at (the defeat screen's "no
// thanks" stays at 0.7).
engine::Button* Pressable(engine::Button* button, float restingAlpha = 1.0f) {
    if (!button || !button->Object().ActiveInHierarchy() || !button->IsInteractable()) {
        return nullptr;
    }
    const engine::RectTransform* rect = button->Object().Get<engine::RectTransform>();
    const engine::ScreenRect area = rect ? rect->GetScreenRect() : engine::ScreenRect{};
    if (area.width < 1.0f || area.height < 1.0f) {
        return nullptr;
    }
    return engine::CanvasGroup::EffectiveAlpha(button->Object()) > restingAlpha - 0.1f ? button : nullptr;
}

// The hub's screen in `field`, when it is showing. Asking the hub, not
// searching the world, keeps the look cheap on a quest's many objects.
template <class Screen> Screen* Showing(engine::Ref<UIScreen> UIController::*field) {
    UIController* hub = UIController::instance.Get();
    auto* screen = hub ? dynamic_cast<Screen*>((hub->*field).Get()) : nullptr;
    return screen && screen->ActiveAndEnabled() ? screen : nullptr;
}

engine::Button* ButtonOn(const engine::SceneObject* object) {
    return object ? object->Get<engine::Button>() : nullptr;
}

template <class Rect> engine::Button* ButtonUnder(const engine::Ref<Rect>& wrapper) {
    return wrapper ? wrapper->template GetInChildren<engine::Button>() : nullptr;
}

bool RewardedOffered() {
    const AdController* ads = AdController::instance.Get();
    return ads && ads->IsRewardedAvailable();
}

} // namespace

engine::Button* AutoPlayer::ButtonToPress() const {
    if (const engine::AdNetwork::Showing* advert = Eng().ads.Shown()) {
        // Watched to the end: only then does a rewarded advert pay or an interstitial close.
        const UIHouseAdvert* view = UIHouseAdvert::instance.Get();
        return advert->remaining <= 0.0f && view ? Pressable(view->closeButton.Get()) : nullptr;
    }
    if (UIGdprMenu* privacy = Showing<UIGdprMenu>(&UIController::uiGdpr)) {
        for (engine::Button* b : privacy->Object().GetAllInChildren<engine::Button>()) {
            if (b->Object().Name() == "AcceptButton") {
                return Pressable(b);
            }
        }
    }
    if (UIReward* reward = Showing<UIReward>(&UIController::uiReward)) {
        return Pressable(reward->claimButton.Get());
    }
    if (UIPrizeBox* prize = Showing<UIPrizeBox>(&UIController::uiPrizeBox)) {
        // The advert that opens the box when one is offered, then the claim.
        if (engine::Button* claim = Pressable(ButtonUnder(prize->claimFruttyButtonWrapper))) {
            return claim;
        }
        engine::Button* open = Pressable(ButtonUnder(prize->openBoxButtonWrapper));
        if (open && RewardedOffered()) {
            return open;
        }
        return Pressable(ButtonOn(prize->noThanksButton ? &prize->noThanksButton->Object() : nullptr));
    }
    if (UIWin* win = Showing<UIWin>(&UIController::uiWin)) {
        return Pressable(win->claimButton.Get());
    }
    if (UILose* lose = Showing<UILose>(&UIController::uiLose)) {
        engine::Button* proceed = Pressable(ButtonUnder(lose->buttonWrapper));
        if (proceed && RewardedOffered() && !declinesContinue_) {
            return proceed;
        }
        return Pressable(ButtonOn(lose->noThanksButton ? &lose->noThanksButton->Object() : nullptr),
                         UILose::NO_THANKS_ALPHA);
    }
    return nullptr;
}

bool AutoPlayer::HandleButtons() {
    // Whether to sit through an advert to go on is decided once per defeat.
    const bool defeated = Showing<UILose>(&UIController::uiLose) != nullptr;
    if (defeated && !sawDefeat_) {
        declinesContinue_ = random_.Value() < DECLINE_CLUMSY - (DECLINE_CLUMSY - DECLINE_SHARP) * skill_;
    }
    sawDefeat_ = defeated;
    engine::Button* button = ButtonToPress();
    if (!button) {
        button_ = nullptr;
        // An advert on screen has the player's whole attention.
        return Eng().ads.Shown() != nullptr;
    }
    if (button_.Get() != button) {
        button_ = button;
        buttonTime_ = 0.0f;
        buttonReaction_ = Reaction(0.6f, 1.4f);
        return true;
    }
    buttonTime_ += Eng().time.UnscaledDeltaTime();
    if (buttonTime_ >= buttonReaction_) {
        const engine::RectTransform* rect = button->Object().Get<engine::RectTransform>();
        const engine::ScreenRect r = rect ? rect->GetScreenRect() : engine::ScreenRect{};
        TapAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        // Look again after a while if the press did not take.
        buttonTime_ = -1.5f;
    }
    return true;
}

float AutoPlayer::MarkerOffset() const {
    const UIController* hub = UIController::instance.Get();
    const UIAiming* meter = hub ? hub->uiAiming.Get() : nullptr;
    if (!meter || !meter->Object().ActiveInHierarchy() || !meter->fruttyWrapper ||
        !meter->backgroundWrapper) {
        return 2.0f;
    }
    // Measured in the meter's own plane, against the reach of the swing.
    const engine::Transform& space = meter->GetTransform();
    const glm::vec3 marker = space.InverseTransformPoint(meter->fruttyWrapper->GetTransform().GetPosition());
    const glm::vec3 middle =
        space.InverseTransformPoint(meter->backgroundWrapper->GetTransform().GetPosition());
    const AimerMover* mover = meter->aimerMover.Get();
    const float reach = mover && std::abs(mover->moveTo.x) > 1e-3f ? std::abs(mover->moveTo.x) : 400.0f;
    return (marker.x - middle.x) / reach;
}

} // namespace game

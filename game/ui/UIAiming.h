#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "game/combat/AimType.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class AimerMover;

// The aim meter: a panel on which a small copy of the selected frutty swings
// from side to side until the player taps; the distance of the marker from
// the centre grades the throw. Activating the panel's object opens the meter
// (new swing easing, intro animation, fresh frutty copy), deactivating it
// closes it. The hub does both (UIController.ShowAimer).
//
// The marker is a 3D object (drawn by a PanelCamera on the interface layer),
// and the grade is read from its local X position in the panel's units with
// the meter's centre at X = 0.
class UIAiming : public engine::Component {
public:
    using AimType = game::AimType;

    // Seconds after opening before a tap may grade the meter; the player's
    // throw waits this long, by which time the marker has (almost) scaled in.
    static constexpr float READY_DELAY = 0.85f;
    // Seconds after opening at which the frutty copy appears in the marker.
    static constexpr float FRUTTY_DELAY = 0.52f;
    // Sweep times: the gentle easings sweep in 2 s, the rest in 3 s.
    static constexpr float FAST_SWEEP_TIME = 2.0f;
    static constexpr float SLOW_SWEEP_TIME = 3.0f;
    // Battles finished before the swing may use anything but a linear sweep.
    static constexpr int LINEAR_BATTLES = 3;

    // Designer references.
    engine::Ref<engine::SceneObject> backgroundWrapper;
    engine::Ref<engine::SceneObject> triangle;           // the pointer graphic
    engine::Ref<engine::SceneObject> fruttyWrapper;      // the swinging marker, carrying the AimerMover
    engine::Ref<engine::SceneObject> fruttyWrapperInner; // under the marker; the frutty copy goes here
    engine::Ref<AimerMover> aimerMover;

    // The copy shown in the marker; empty before the first opening.
    engine::Ref<engine::SceneObject> currentFrutty;
    // The easings a swing may draw from.
    std::vector<engine::Ease> possibleEases{
        engine::Ease::IN_OUT_BOUNCE, engine::Ease::IN_OUT_CUBIC, engine::Ease::IN_OUT_EXPO,
        engine::Ease::IN_OUT_FLASH,  engine::Ease::IN_OUT_QUINT, engine::Ease::OUT_CUBIC,
        engine::Ease::OUT_BOUNCE,    engine::Ease::IN_CUBIC,     engine::Ease::IN_BOUNCE,
    };
    // The marker's local position when the meter opened.
    glm::vec3 defaultFruttyPosition{0.0f};

    // The grade of the marker's current position: the k-th band of
    // Var::aimingInterval units on either side of the centre (borders strict,
    // so a marker exactly on a border gets the worse grade), WORST beyond
    // five bands. WORST without a marker.
    AimType GetAimType() const;
    // The swing easing for an opening: linear for the first three finished
    // battles, in-out-cubic at exactly three, then linear for a draw above
    // 0.6 or else a random entry of possibleEases. Draws from the engine's random source.
    engine::Ease GetEase() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayIntro();
    void ShowFruttyCopy();
};

} // namespace game

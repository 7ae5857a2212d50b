#pragma once

#include "game/data/Frutty.h"
#include "game/data/ListEvent.h"
#include "game/data/SingleEvent.h"
#include "game/data/Skin.h"

#include <functional>

namespace game {

// The game-wide events. They live for the whole run and survive scene loads;
// their subscribers are components of the main scene that come and go with it.
// Single-handler events: a subscriber assigns itself (again after every load),
// replacing the previous one; bind its lifetime with Assign so a handler of an
// unloaded scene never runs. List events: subscribers Add under their own
// address when shown or started and Remove when disabled. Every handler runs
// synchronously inside the raise, on the main loop. Raising an event nobody
// subscribed to does nothing.
class ActionSystem {
public:
    ActionSystem() = delete;

    using StartedAimingDelegate = std::function<void()>;

    // OnStartedAimingEvent: raised only by StartAimingEvent, so the object
    // offers just adding and removing.
    class StartedAimingEvent {
    public:
        void Add(const void* key, StartedAimingDelegate handler, engine::Lifetime owner = {}) {
            handlers_.Add(key, std::move(handler), std::move(owner));
        }
        bool Remove(const void* key) { return handlers_.Remove(key); }
        size_t Count() const { return handlers_.Count(); }

    private:
        friend class ActionSystem;
        ListEvent<> handlers_;
    };

    // The duel starts: the camera turns towards the opponent.
    static inline SingleEvent<> onCameraStartedMovingTowardsBot;
    // The opponent begins its turn (not in quests).
    static inline SingleEvent<> onBotDraw;
    // The opponent starts aiming (not in quests).
    static inline SingleEvent<> onBotStartAiming;
    // A rewarded advert was watched to the end for the boss prize box (it
    // opens) or for another try after a loss (the rematch starts).
    static inline SingleEvent<> onBossRewardEarned;
    static inline SingleEvent<> onContinueRewardEarned;
    // A road coin was added to the stored coins: the screen hub rolls its counter.
    static inline SingleEvent<> onCoinCollected;
    // A page scroll of the shop menu starts: the new current page is already set.
    static inline ListEvent<> onScrollMenuScrolled;
    static inline SingleEvent<Frutty::Type> onFruttyCellClickedEvent;
    static inline ListEvent<> onFruttyPurchaseClick;
    static inline SingleEvent<Skin::Type> onSkinCellClickedEvent;
    static inline ListEvent<> onSkinPurchaseClick;
    // The player's aim meter opens.
    static inline StartedAimingEvent OnStartedAimingEvent;

    // Raises OnStartedAimingEvent. Callers open the aim meter and set the
    // AIMING state themselves.
    static void StartAimingEvent() { OnStartedAimingEvent.handlers_(); }
};

} // namespace game

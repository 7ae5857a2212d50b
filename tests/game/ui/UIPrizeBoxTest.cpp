/*
 * Checks which prize the box offers and what happens on opening or declining it. Ownership lives
 * in the catalogue's throwableMap, which the tests fill, clear and reload to put the player in a
 * given state or to tell memory from the store. The screen tests open the box through the hub and
 * run to set moments of its animation before they act. An opening that follows a paid advert is
 * triggered by calling OpenBox directly.
 */
#include "game/combat/Throwable.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/fx/FruttySelectWrapper.h"
#include "game/match/Fader.h"
#include "tests/game/ui/PanelsFixture.h"

#include <vector>

namespace game::testing {
namespace {

using T = Frutty::Type;

class UIPrizeBoxTest : public PanelsFixture {
protected:
    GameResources& Catalogue() const { return *GameResources::instance; }
    // Marks types as owned in memory alone, by putting the catalogue's own entries into the map.
    // Nothing is written to the store here, so a later load would not bring them back.
    void Own(const std::vector<T>& types) {
        for (T type : types) {
            Catalogue().throwableMap.Set(type, Catalogue().GetFruttyByType(type));
        }
    }
    // Keeps the catalogue's order within the category, though the selection test needs the result
    // just as a set of owned types.
    std::vector<T> All(Frutty::Category category) const {
        std::vector<T> out;
        for (const Frutty& f : Catalogue().GetThrowablesByCategory(category)) {
            out.push_back(f.type);
        }
        return out;
    }
    // The prize is the first child of the inner wrapper. Null means that nothing has been won,
    // which the test without an advert relies on.
    engine::SceneObject* Won() const {
        const engine::Transform& inner = PrizeBox().fruttyWrapperInner->GetTransform();
        return inner.ChildCount() > 0 ? &inner.Child(0).Object() : nullptr;
    }
};

TEST_F(UIPrizeBoxTest, PrizeIsTheFirstLockedClassicThenGiantThenSpeedyInCatalogueOrder) {
    BuildPanels();
    using C = Frutty::Category;
    // Each row adds owned types to the starting set and names the first one still locked. The sets
    // grow category by category: with the classics owned the choice moves to COCONUT, and with the
    // giants as well to GRAPE.
    const struct {
        const char* owned;
        std::vector<T> extra;
        T prize;
    } cases[] = {
        {"fresh install", {}, T::APRICOT}, // catalogue order, not type order (LEMON is type 2)
        {"apricot", {T::APRICOT}, T::LEMON},
        {"all classics", All(C::CLASSIC), T::COCONUT},
        {"classics and giants",
         [&] {
             auto v = All(C::CLASSIC);
             auto g = All(C::GIANTS);
             v.insert(v.end(), g.begin(), g.end());
             return v;
         }(),
         T::GRAPE},
        {"all but kiwi",
         [&] {
             auto v = All(C::CLASSIC);
             for (C c : {C::GIANTS, C::SPEEDY}) {
                 for (T t : All(c)) {
                     // Leaves a single gap, so the search has to pass over everything owned,
                     // including whole categories, to reach KIWI.
                     if (t != T::KIWI) {
                         v.push_back(t);
                     }
                 }
             }
             return v;
         }(),
         T::KIWI},
        {"everything",
         [&] {
             // With nothing left to unlock the choice falls back to TOMATO, so a prize is still
             // returned.
             auto v = All(C::CLASSIC);
             for (C c : {C::GIANTS, C::SPEEDY}) {
                 auto more = All(c);
                 v.insert(v.end(), more.begin(), more.end());
             }
             return v;
         }(),
         T::TOMATO},
    };
    for (const auto& c : cases) {
        // The map is emptied and rebuilt for every row, so that types owned in one case don't
        // carry over. Own has to come last, because clearing would discard what it adds.
        Catalogue().throwableMap.Clear();
        Catalogue().BuildThrowableMap();
        Own(c.extra);
        EXPECT_EQ(UIPrizeBox::GetPrizeFrutty(), c.prize) << c.owned;
    }
}

TEST_F(UIPrizeBoxTest, OpeningUnlocksSavesAndSelectsThePrizeEvenAfterNoThanksAppeared) {
    BuildPanels();
    hub->ShowPrizeBox();
    // The decline button is still hidden at 3.4 s and fully visible at 3.8 s. Waiting for it makes
    // the opening below start with the button on screen, so OpenBox has to hide it.
    RunFor(3.4);
    EXPECT_FALSE(PrizeBox().noThanksButton->Object().ActiveSelf());
    RunFor(0.4);
    ASSERT_TRUE(PrizeBox().noThanksButton->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(PrizeBox().noThanksButton->alpha, 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(*PrizeBox().prizeBox), 1.0f);

    PrizeBox().OpenBox(); // the advert paid out
    EXPECT_FALSE(PrizeBox().noThanksButton->Object().ActiveSelf());
    EXPECT_FALSE(PrizeBox().openBoxButtonWrapper->Object().ActiveSelf());
    EXPECT_FALSE(PrizeBox().winText->Object().ActiveSelf());
    RunFor(0.3 + FRAME);
    EXPECT_FALSE(PrizeBox().prizeBox->Object().ActiveSelf()) << "the box burst";

    // Owned, saved and selected before any claim.
    EXPECT_TRUE(Catalogue().throwableMap.ContainsKey(T::APRICOT));
    // Emptying the map and loading again separates the two places: the entry can return just
    // because the opening had saved it.
    Catalogue().throwableMap.Clear();
    Catalogue().LoadFrutties();
    EXPECT_TRUE(Catalogue().throwableMap.ContainsKey(T::APRICOT)) << "in the store";
    EXPECT_EQ(Var::GetSelectedThrowable(), T::APRICOT);

    engine::SceneObject* won = Won();
    ASSERT_NE(won, nullptr);
    EXPECT_FALSE(won->Get<Throwable>()->Enabled()) << "a trophy, not a projectile";
    // The layer is checked on the direct children as well as on the prize itself, as each object
    // carries its own layer.
    for (const engine::Transform* part : won->GetTransform().Children()) {
        EXPECT_EQ(part->Object().Layer(), UIPrizeBox::PRIZE_LAYER);
    }
    EXPECT_EQ(won->Layer(), UIPrizeBox::PRIZE_LAYER);
    RunFor(0.4);
    EXPECT_FLOAT_EQ(won->GetTransform().GetLocalScale().x, 1.0f);
    // The holder bobs, breathes and spins the prize as the shop's pedestal does.
    const FruttySelectWrapper& holder = *PrizeBox().fruttySelectWrapper;
    EXPECT_TRUE(holder.movementTween.IsActive());
    EXPECT_TRUE(holder.scaleTween.IsActive());
    EXPECT_TRUE(holder.rotationTween.IsActive());
    EXPECT_GT(holder.GetTransform().GetPosition().y, holder.defaultPosition.y) << "on its way up";
    EXPECT_FLOAT_EQ(ScaleOf(*PrizeBox().winOpenedText), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(*PrizeBox().claimFruttyButtonWrapper), 1.0f);

    // The prize is already owned by now, so claiming has nothing left to grant and simply leaves
    // the scene.
    TapOn(ButtonNamed(PrizeBox(), "ClaimButton"));
    EXPECT_NE(eng.world.FindFirst<Fader>(), nullptr) << "back to the main scene through the fade";
}

TEST_F(UIPrizeBoxTest, OpenButtonRestsHalfASecondAndOpensNothingWithoutAnAdvert) {
    BuildPanels();
    hub->ShowPrizeBox();
    RunFor(1.3);
    engine::Button& open = ButtonNamed(PrizeBox(), "OpenButton");
    // Without an advert the tap merely disables the button for a while. The checks after 0.5 s
    // prove both halves: it can be pressed again, and the box is still closed with no prize shown
    // or owned.
    TapOn(open);
    EXPECT_FALSE(open.IsInteractable());
    RunFor(0.5);
    EXPECT_TRUE(open.IsInteractable());
    EXPECT_TRUE(PrizeBox().prizeBox->Object().ActiveSelf());
    EXPECT_EQ(Won(), nullptr);
    EXPECT_FALSE(Catalogue().throwableMap.ContainsKey(T::APRICOT));
}

TEST_F(UIPrizeBoxTest, NoThanksLeavesWithoutThePrize) {
    BuildPanels();
    hub->ShowPrizeBox();
    // The same 3.8 s as in the opening test, by which time the decline button can be tapped.
    RunFor(3.8);
    engine::Button& decline = *PrizeBox().noThanksButton->Get<engine::Button>();
    TapOn(decline);
    // The button is switched off by the tap, so leaving cannot be started twice.
    EXPECT_FALSE(decline.interactable);
    EXPECT_NE(eng.world.FindFirst<Fader>(), nullptr);
    EXPECT_FALSE(Catalogue().throwableMap.ContainsKey(T::APRICOT));
}

} // namespace
} // namespace game::testing

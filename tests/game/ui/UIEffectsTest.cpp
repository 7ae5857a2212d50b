/*
 * Checks the effect that throws coins from one point to another: where they start, the path, size
 * and turn they follow, and how they end when the game freezes, coins are destroyed or tweens are
 * killed. A test fills in the flight parameters, launches them with flyToObject, steps frames and
 * reads the coins back as children of the layer they fly in. Positions are compared in world
 * space, because start, target and layer can sit under differently scaled parents. Flights draw
 * random delays and durations, so most tests step long enough for the slowest coin, and they
 * finish by checking that no flight or tween is left behind.
 */
#include "game/ui/UIEffects.h"
#include "content/ui/screens/HudLayout.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CoinFlight.h"
#include "tests/game/data/GameDataFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <map>
#include <string>

namespace game::testing {
namespace {

// A canvas with a start point, a target (the coin counter's icon stands in)
// nested under a scaled, shifted panel, and the layer the coins fly in.
class UIEffectsTest : public GameDataFixture {
protected:
    // The panel is created before the icon nested in it. Its scale of 1.5 makes the icon's local
    // offsets differ from canvas units, so a conversion that ignored parents would miss the
    // target.
    UIEffectsTest() {
        engine::World& world = eng.world;
        canvas = &world.Create("Canvas");
        canvas->Add<engine::Canvas>();
        engine::SceneObject& panel = Widget("Panel", *canvas, {0.8f, 0.9f}, {-60, -40}, {400, 200});
        panel.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
        start = &Widget("Start", *canvas, {0.5f, 0.3f}, {0, 0}, {100, 100});
        target = &Widget("Icon", panel, {0, 0.5f}, {50, 0}, {100, 100});
        layer = &Widget("Layer", *canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
        coin = content::FlyingCoinTemplate(eng.resources);
    }

    engine::SceneObject& Widget(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor,
                                glm::vec2 position, glm::vec2 size) {
        engine::SceneObject& object = eng.world.Create(name, &parent.GetTransform());
        auto& rect = object.Add<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return object;
    }
    // Start and finish are read at the moment of the call, so moving a widget afterwards does not
    // change a flight already described. The spin is a range in degrees.
    UIEffects::EffectParams Flight(int count, glm::vec2 spin = {180, 360}) const {
        return {.startPos = UIEffects::GetWorldPosition(start->GetTransform()),
                .finishPos = UIEffects::GetWorldPosition(target->GetTransform()),
                .objectTemplate = coin,
                .parent = &layer->GetTransform(),
                .count = count,
                .rotation = spin};
    }
    std::vector<engine::SceneObject*> Flying() const { return Flying(layer->GetTransform()); }
    static std::vector<engine::SceneObject*> Flying(const engine::Transform& parent) {
        std::vector<engine::SceneObject*> out;
        for (engine::Transform* child : parent.Children()) {
            // Destroyed objects stay in the child list until the destroy is flushed, and counting
            // them would make a finished flight look alive.
            if (!child->Object().IsDestroying()) {
                out.push_back(&child->Object());
            }
        }
        return out;
    }
    // Where each coin stands, how big it is and how it is turned.
    std::vector<std::vector<float>> Snapshot() const {
        std::vector<std::vector<float>> out;
        for (engine::SceneObject* copy : Flying()) {
            const engine::Transform& t = copy->GetTransform();
            const glm::vec2 at = copy->Get<engine::RectTransform>()->anchoredPosition;
            const glm::quat q = t.GetLocalRotation();
            // These coins turn about the z axis alone, so w and z describe the whole rotation.
            out.push_back({at.x, at.y, t.GetLocalScale().x, q.w, q.z});
        }
        return out;
    }
    int FlightsLeft() const { return static_cast<int>(eng.world.FindAll<CoinFlight>(true).size()); }

    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<engine::SceneObject> start;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::SceneObject> layer;
    engine::Ref<engine::SceneObject> coin;
};

TEST_F(UIEffectsTest, WidgetWorldPositionsRoundTripThroughScaledParents) {
    engine::Transform& icon = target->GetTransform();
    const glm::vec3 at = UIEffects::GetWorldPosition(icon);
    // The panel's pivot is its centre; the icon sits 50 units in from its left edge, scaled by 1.5.
    const glm::vec2 panelCentre{1080 * 0.8f - 60, 1920 * 0.9f - 40};
    // The panel centre is at 1080 * 0.8 - 60 = 804 and 1920 * 0.9 - 40 = 1688. The icon lies (50 -
    // 200) * 1.5 = -225 from it, so x is 579 and y stays 1688.
    EXPECT_NEAR(at.x * UIEffects::WORLD_UNIT, panelCentre.x + (50 - 200) * 1.5f, 1e-3f);
    EXPECT_NEAR(at.y * UIEffects::WORLD_UNIT, panelCentre.y, 1e-3f);

    const glm::vec3 somewhere{2.5f, 7.25f, 0.0f};
    UIEffects::SetWorldPosition(icon, somewhere);
    const glm::vec3 back = UIEffects::GetWorldPosition(icon);
    EXPECT_NEAR(back.x, somewhere.x, 1e-4f);
    EXPECT_NEAR(back.y, somewhere.y, 1e-4f);
}

TEST_F(UIEffectsTest, CoinsFlyToTheTargetAndVanish) {
    struct Case {
        int count;
        int flown;
    };
    // A claim of nothing still flies one coin, and a very large one is cut to MAX_FLYING.
    for (const Case c : {Case{0, 1}, Case{7, 7}, Case{1000, UIEffects::MAX_FLYING}}) {
        SCOPED_TRACE(c.count);
        const UIEffects::EffectParams flight = Flight(c.count);
        UIEffects::flyToObject(flight);
        std::vector<engine::SceneObject*> coins = Flying();
        ASSERT_EQ(static_cast<int>(coins.size()), c.flown);
        for (engine::SceneObject* copy : coins) {
            EXPECT_EQ(copy->GetTransform().GetLocalScale(), glm::vec3(0.0f));
            const glm::vec3 p = UIEffects::GetWorldPosition(copy->GetTransform());
            EXPECT_NEAR(glm::distance(p, flight.startPos), 0.0f, 1e-4f);
        }

        // Each coin passes through the target: its closest approach is (all but) exact.
        std::map<const engine::SceneObject*, float> closest;
        // The coin pointers serve only as keys here. The coins are gone by the time the maps are
        // read, so the pointers must not be followed then.
        std::map<const engine::SceneObject*, float> biggest;
        // The longest wait of 0.5 s and the longest flight of 1.2 s add up to 1.7 s, which leaves
        // room within these 120 frames for the shrinking at the end.
        for (int frame = 0; frame < 120 && !Flying().empty(); ++frame) {
            Step();
            for (engine::SceneObject* copy : Flying()) {
                const float d =
                    glm::distance(UIEffects::GetWorldPosition(copy->GetTransform()), flight.finishPos);
                // The first sighting stores the distance as it is, and later frames can only lower
                // it.
                auto [it, fresh] = closest.try_emplace(copy, d);
                it->second = std::min(it->second, d);
                biggest[copy] = std::max(biggest[copy], copy->GetTransform().GetLocalScale().x);
            }
        }
        EXPECT_TRUE(Flying().empty()) << "every coin is gone 2 s after the claim";
        ASSERT_EQ(static_cast<int>(closest.size()), c.flown);
        for (const auto& [copy, d] : closest) {
            EXPECT_LT(d, 0.05f);
        }
        for (const auto& [copy, s] : biggest) {
            EXPECT_GT(s, 0.5f) << "each coin grows on its way";
        }
        Step(2); // the last destroys are flushed
    }
}

TEST_F(UIEffectsTest, CoinsSpinOnlyWhenGivenARange) {
    for (const glm::vec2 spin : {glm::vec2(0, 0), glm::vec2(180, 360)}) {
        SCOPED_TRACE(spin.y);
        UIEffects::flyToObject(Flight(20, spin));
        std::map<const engine::SceneObject*, float> turned;
        for (int frame = 0; frame < 100; ++frame) {
            Step();
            for (engine::SceneObject* copy : Flying()) {
                const glm::quat q = copy->GetTransform().GetLocalRotation();
                // The largest angle of the whole flight is kept, because a coin that has made a
                // full turn stands just as it did at the start.
                turned[copy] = std::max(turned[copy], glm::degrees(glm::angle(q)));
            }
        }
        for (const auto& [copy, angle] : turned) {
            if (spin.y == 0) {
                EXPECT_NEAR(angle, 0.0f, 1e-3f);
            } else {
                EXPECT_GT(angle, 10.0f);
            }
        }
        // Together with the 100 frames above this outlasts every coin, so the next round starts
        // with an empty layer and its map holds only its own coins.
        Step(60);
    }
}

// One coin, replayed from the same random draws: it waits, grows, flies the
// Catmull-Rom path at constant speed, turns, shrinks and goes on the frames
// its timeline says in scaled time, placed in its parent's space whether that
// is a turned, scaled widget or a turned, scaled 3D object.
TEST_F(UIEffectsTest, ACoinFollowsItsTimelineInItsParentsSpace) {
    engine::SceneObject& panel = target->GetTransform().Parent()->Object();
    // The uneven scale and the 30 degree turn make a position written straight into local space
    // come out wrong.
    engine::SceneObject& turnedLayer = Widget("TurnedLayer", panel, {0.2f, 0.4f}, {30, -20}, {0, 0});
    turnedLayer.GetTransform().SetLocalScale({0.8f, 1.25f, 1});
    turnedLayer.GetTransform().SetLocalEulerAngles({0, 0, 30});
    engine::SceneObject& rig = eng.world.Create("Rig");
    rig.GetTransform().SetLocalPosition({1, 2, 3});
    rig.GetTransform().SetLocalEulerAngles({10, 20, 30});
    rig.GetTransform().SetLocalScale({2, 1, 0.5f});
    // The cube has a turn of its own, so the test can tell a spin added to the template's rotation
    // from one that replaces it.
    const glm::quat cubeTurn = engine::Transform::FromEuler({0, 40, 0});
    eng.resources.RegisterTemplate("Prefabs/Test/Cube", [cubeTurn](engine::SceneObject& root) {
        root.GetTransform().SetLocalRotation(cubeTurn);
    });

    struct Case {
        const char* name;
        UIEffects::EffectParams flight;
        glm::quat baseTurn;
        float timeScale;
    };
    UIEffects::EffectParams widget = Flight(1, {90, 400});
    widget.parent = &turnedLayer.GetTransform();
    widget.size = 1.5f;
    widget.xOffset = -1.0f;
    const UIEffects::EffectParams object{.startPos = {1, 1, 1},
                                         .finishPos = {4, -2, 6},
                                         .objectTemplate = eng.resources.LoadTemplate("Prefabs/Test/Cube"),
                                         .parent = &rig.GetTransform(),
                                         .count = 1,
                                         .rotation = {90, 400},
                                         .size = 0.5f};
    for (const Case& c :
         {Case{"widget", widget, glm::quat(1, 0, 0, 0), 1.0f}, Case{"3D object", object, cubeTurn, 0.5f}}) {
        SCOPED_TRACE(c.name);
        eng.time.SetTimeScale(c.timeScale);
        const UIEffects::EffectParams& f = c.flight;
        // The generator is copied before the launch, so the copy yields the very numbers the
        // flight is about to use. The draws below must keep the order and ranges of those in
        // flyToObject; one swapped or added draw shifts every value after it.
        engine::Random draws = eng.random;
        UIEffects::flyToObject(f);
        ASSERT_EQ(f.parent->ChildCount(), 1);
        engine::Ref<engine::SceneObject> coin = f.parent->Child(0).Object();

        // The argument is evaluated before the body, so the size is drawn first and the sign
        // second, with 0 meaning negative. The spin further down does the opposite: sign first,
        // and 0 means positive.
        auto sign = [&](float value) { return draws.Range(0, 2) == 0 ? -value : value; };
        const float dx = sign(draws.Range(0.0f, 5.0f));
        const float dy = sign(draws.Range(2.0f, 5.0f));
        const float t0 = draws.Range(0.0f, 0.5f);
        const float d = draws.Range(0.8f, 1.2f);
        const float g = draws.Range(0.2f, 0.5f);
        const float turnSign = draws.Range(0, 2) == 0 ? 1.0f : -1.0f;
        const float spin = turnSign * draws.Range(f.rotation.x, f.rotation.y);
        const glm::vec3 p = UIEffects::GetWorldPosition(coin->GetTransform());
        // The middle point is pushed sideways by dx and the offset, and lifted by dy plus half the
        // height difference. For the cube that half is (-2 - 1) / 2 = -1.5, so with dy = 3 a start
        // at y = 1 gives 2.5. Its depth stays that of the start.
        const glm::vec3 middle{p.x + dx + f.xOffset, p.y + dy + (f.finishPos.y - f.startPos.y) * 0.5f, p.z};
        engine::CatmullRomPath path;
        path.Build(std::vector<glm::vec3>{p, middle, f.finishPos});
        // Shrinking starts SHRINK_LEAD before the landing, so the end of a coin is counted from
        // there and not from the arrival.
        const float shrinkAt = t0 + d - CoinFlight::SHRINK_LEAD;
        const float gone = shrinkAt + CoinFlight::SHRINK_TIME + CoinFlight::DESTROY_DELAY;

        for (int frame = 1;; ++frame) {
            Step();
            // Time is counted scaled: at a time scale of 0.5, a coin needs twice as many frames to
            // reach the same point of its timeline.
            const float now = frame * STEP * c.timeScale;
            // The reference turns false once the coin is destroyed, which is the regular way out
            // of this loop.
            if (!coin) {
                EXPECT_GT(now, gone - 1e-4f) << "destroyed early";
                break;
            }
            // The loop has no frame limit of its own, so this assertion also ends it if the coin
            // is never destroyed.
            ASSERT_LT(now, gone + STEP * c.timeScale + 1e-4f) << "the coin outstays its destroy";
            SCOPED_TRACE(now);
            const engine::Transform& t = coin->GetTransform();
            // With t0 = 0.2 and d = 1, the time 0.7 gives u = 0.5 and an eased value of 0.125, so
            // the coin has covered an eighth of its path. The same eased value drives the spin,
            // which keeps turn and travel in step.
            const float u = std::clamp((now - t0) / d, 0.0f, 1.0f);
            const float eased = u * u * u;
            const glm::vec3 expected = now < t0 ? p : path.At(eased);
            EXPECT_NEAR(glm::distance(UIEffects::GetWorldPosition(t), expected), 0.0f, 1e-3f);

            // Growth starts with the flight and takes g seconds. With a size of 1.5 and half of g
            // gone, the easing gives 0.5 and the scale is 0.75.
            float scale = now < t0 ? 0.0f
                                   : f.size * engine::Easing::Evaluate(engine::Ease::IN_OUT_SINE,
                                                                       std::min((now - t0) / g, 1.0f));
            // From here on the shrink replaces the growth formula instead of multiplying it, and
            // it uses the tween system's default easing.
            if (now >= shrinkAt) {
                scale =
                    f.size * (1.0f - engine::Easing::Evaluate(eng.tweens.DefaultEase(),
                                                              (now - shrinkAt) / CoinFlight::SHRINK_TIME));
            }
            EXPECT_NEAR(t.GetLocalScale().x, scale, 1e-3f);
            EXPECT_EQ(t.GetLocalScale().x, t.GetLocalScale().y);

            const glm::quat turn =
                c.baseTurn * glm::angleAxis(glm::radians(spin * eased), glm::vec3(0, 0, 1));
            // A quaternion and its negative describe the same rotation, so only the absolute value
            // of the dot product matters.
            EXPECT_NEAR(std::abs(glm::dot(t.GetLocalRotation(), turn)), 1.0f, 1e-5f);
        }
        EXPECT_EQ(FlightsLeft(), 0);
    }
}

// A frozen game freezes the coins, in the air and while they wait to go:
// the hub pauses both the time scale and the tweens, and either alone is enough.
TEST_F(UIEffectsTest, CoinsStandStillWhileTheGameIsFrozen) {
    struct Freeze {
        const char* name;
        bool timeScale;
        bool tweens;
    };
    for (const Freeze freeze : {Freeze{"time scale 0", true, false}, Freeze{"tweens paused", false, true},
                                Freeze{"both", true, true}}) {
        // Frame 20 is 0.33 s in, when coins with longer delays are still waiting to go. At frame
        // 80, or 1.33 s, the longest delay of 0.5 s is long over.
        for (const int frozenAt : {20, 80}) {
            SCOPED_TRACE(std::string(freeze.name) + " from frame " + std::to_string(frozenAt));
            UIEffects::flyToObject(Flight(40));
            Step(frozenAt);
            const std::vector<std::vector<float>> before = Snapshot();
            ASSERT_FALSE(before.empty());
            if (freeze.timeScale) {
                eng.time.SetTimeScale(0.0f);
            }
            if (freeze.tweens) {
                eng.tweens.PauseAll();
            }
            Step(60);
            // The comparison is exact: a frozen coin may not drift by even a rounding error.
            EXPECT_EQ(Snapshot(), before);

            // Both switches are put back whichever one was used, so the next case starts from a
            // running game.
            eng.time.SetTimeScale(1.0f);
            eng.tweens.ResumeAll();
            Step(1);
            EXPECT_NE(Snapshot(), before) << "the flight goes on";
            Step(120);
            EXPECT_TRUE(Flying().empty());
            Step(1);
            EXPECT_EQ(FlightsLeft(), 0);
            EXPECT_EQ(eng.tweens.ActiveCount(), 0);
        }
    }
}

// Coins destroyed by someone else (a scene reload takes them all) are dropped;
// the rest fly on, and the flight goes away with the last of them.
TEST_F(UIEffectsTest, CoinsDestroyedMidFlightAreDropped) {
    struct Case {
        const char* name;
        int every; // destroy every n-th coin; 1 takes the whole layer
    };
    for (const Case c : {Case{"some coins", 3}, Case{"the whole layer", 1}}) {
        SCOPED_TRACE(c.name);
        engine::Ref<engine::SceneObject> lane = Widget("Lane", *canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto coins = [&lane] {
            // The lane itself is destroyed in one of the cases, so it is checked before its
            // children are read.
            return lane ? Flying(lane->GetTransform()) : std::vector<engine::SceneObject*>{};
        };
        UIEffects::EffectParams flight = Flight(30);
        flight.parent = &lane->GetTransform();
        UIEffects::flyToObject(flight);
        // Forty frames are 0.67 s, past the longest delay of 0.5 s. Any surviving coin is
        // therefore under way, and the check that it moves within one frame can use the first one.
        Step(40);
        const std::vector<engine::SceneObject*> before = coins();
        size_t survivors = 0;
        if (c.every == 1) {
            // Destroying the parent takes its coins with it, which leaves zero survivors.
            eng.world.Destroy(*lane);
        } else {
            for (size_t i = 0; i < before.size(); ++i) {
                // The first coin and every third one after it go: out of 30 that is 10 destroyed
                // and 20 left.
                if (i % c.every == 0) {
                    eng.world.Destroy(*before[i]);
                } else {
                    ++survivors;
                }
            }
        }
        Step(1);
        ASSERT_EQ(coins().size(), survivors);
        if (survivors > 0) {
            const glm::vec3 was = UIEffects::GetWorldPosition(coins()[0]->GetTransform());
            Step(1);
            EXPECT_NE(UIEffects::GetWorldPosition(coins()[0]->GetTransform()), was) << "the rest fly on";
            Step(120);
            EXPECT_TRUE(coins().empty());
            eng.world.Destroy(*lane);
        }
        Step(2);
        EXPECT_EQ(FlightsLeft(), 0);
        EXPECT_EQ(eng.tweens.ActiveCount(), 0);
    }
}

// The coins go with the tweens: killing them all (as a scene change does)
// leaves the coins where they are, completing them lands the coins at once.
TEST_F(UIEffectsTest, KillingTheTweensStopsOrEndsTheFlight) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completed" : "killed");
        const UIEffects::EffectParams flight = Flight(20);
        UIEffects::flyToObject(flight);
        // After 0.75 s the longest delay of 0.5 s is over and the shortest flight of 0.8 s is not,
        // so all 20 coins are in the air.
        Step(45);
        eng.tweens.KillAll(complete);
        const std::vector<std::vector<float>> stopped = Snapshot();
        ASSERT_EQ(stopped.size(), 20u);
        // The flight notices that its tweens are gone on the next frame, so one step is needed
        // before it is counted.
        Step(1);
        EXPECT_EQ(FlightsLeft(), 0);
        if (!complete) {
            Step(120);
            EXPECT_EQ(Snapshot(), stopped);
            // Killed coins are no longer removed by their flight, so the test clears them for the
            // next round.
            for (engine::SceneObject* copy : Flying()) {
                eng.world.Destroy(*copy);
            }
        } else {
            for (engine::SceneObject* copy : Flying()) {
                EXPECT_NEAR(
                    glm::distance(UIEffects::GetWorldPosition(copy->GetTransform()), flight.finishPos), 0.0f,
                    1e-4f);
                // Completing runs the shrink to its end too, so a landed coin already has no size
                // while it waits to be destroyed.
                EXPECT_EQ(copy->GetTransform().GetLocalScale(), glm::vec3(0.0f));
            }
            Step(6);
            EXPECT_TRUE(Flying().empty()) << "gone 0.1 s after landing";
        }
        Step(1);
        EXPECT_EQ(eng.tweens.ActiveCount(), 0);
    }
}

} // namespace
} // namespace game::testing

#include "game/ui/UIEffects.h"
#include "content/ui/screens/HudLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/data/GameDataFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <map>
#include <string>

namespace game::testing {
namespace {

// A canvas with a start point, a target (the coin counter's icon stands in)
// nested under a scaled, shifted panel, and the layer the coins fly in.
class UIEffectsTest : public GameDataFixture {
protected:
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
    UIEffects::EffectParams Flight(int count, glm::vec2 spin = {180, 360}) const {
        return {.startPos = UIEffects::GetWorldPosition(start->GetTransform()),
                .finishPos = UIEffects::GetWorldPosition(target->GetTransform()),
                .objectTemplate = coin,
                .parent = &layer->GetTransform(),
                .count = count,
                .rotation = spin};
    }
    std::vector<engine::SceneObject*> Flying() const {
        std::vector<engine::SceneObject*> out;
        for (engine::Transform* child : layer->GetTransform().Children()) {
            if (!child->Object().IsDestroying()) {
                out.push_back(&child->Object());
            }
        }
        return out;
    }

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
        std::map<const engine::SceneObject*, float> biggest;
        for (int frame = 0; frame < 120 && !Flying().empty(); ++frame) {
            Step();
            for (engine::SceneObject* copy : Flying()) {
                const float d =
                    glm::distance(UIEffects::GetWorldPosition(copy->GetTransform()), flight.finishPos);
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
        Step(60);
    }
}

} // namespace
} // namespace game::testing

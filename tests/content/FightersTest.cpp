/*
 * Checks the fighters as they are built into the arena: their hands, hats and hit volumes, what
 * sets bosses apart from the duel opponent, and how a skin change reaches the whole outfit. The
 * small helpers search a body's children by marker component or by name, inactive objects
 * included, since bosses and unworn hats are switched off. Most tests use a booted duel level; the
 * material test needs just an engine with the game's content registered.
 */
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/BodySphere.h"
#include "game/combat/HeadSphere.h"
#include "game/combat/PlayerController.h"
#include "game/data/GameResources.h"
#include "tests/content/ArenaFixture.h"

#include <set>
#include <string>
#include <tuple>

namespace content_test {
namespace {

using game::PlayerController;
using game::Skin;

class FightersTest : public ArenaFixture {
protected:
    // The true includes inactive objects; without it the waiting bosses would be left out of every
    // check.
    std::vector<PlayerController*> Bodies() { return game.Engine().world.FindAll<PlayerController>(true); }
};

// Null stands for none as well as for several, so one null check in a test catches a missing
// volume and a duplicate.
engine::SceneObject* Only(std::vector<engine::SceneObject*> objects) {
    return objects.size() == 1 ? objects[0] : nullptr;
}

// Finds the object that carries the given marker component anywhere below the body, and relies on
// Only to reject a second one.
template <class Marker> engine::SceneObject* Volume(PlayerController& body) {
    std::vector<engine::SceneObject*> found;
    for (Marker* marker : body.Object().GetAllInChildren<Marker>(true)) {
        found.push_back(&marker->Object());
    }
    return Only(found);
}

// Looks at direct children only. Repeated names merge in the set, so a caller that cares about
// duplicates must check the child count as well.
std::set<std::string> Names(const engine::Transform& parent) {
    std::set<std::string> names;
    for (const engine::Transform* child : parent.Children()) {
        names.insert(child->Object().Name());
    }
    return names;
}

TEST_F(FightersTest, EveryFighterHasAThrowingHandHitVolumesAndSixHats) {
    const std::set<std::string> hats{"HAT1", "HAT2", "HAT3", "HAT4", "HAT5", "HAT6"};
    ASSERT_EQ(Bodies().size(), 5u) << "the player, the duel opponent, two bosses and the quest's host";
    for (PlayerController* body : Bodies()) {
        SCOPED_TRACE(body->Object().Name());
        auto* player = body->Get<game::Player>();
        auto* bot = body->Get<game::Bot>();
        // True for one role only: a body with both roles, or with neither, makes the two sides
        // equal and fails.
        ASSERT_TRUE((player != nullptr) != (bot != nullptr)) << "exactly one role";

        ASSERT_TRUE(body->rightHand);
        EXPECT_EQ(body->rightHand->GetTransform().Parent()->Object().Name(), "HandR");
        EXPECT_TRUE(body->meshRenderer);
        ASSERT_TRUE(body->wearables);
        // The count and the names are both needed: a seventh hat that repeats the name HAT1 would
        // leave the set of names unchanged.
        EXPECT_EQ(body->wearables->GetTransform().ChildCount(), 6);
        EXPECT_EQ(Names(body->wearables->GetTransform()), hats);

        engine::SceneObject* head = Volume<game::HeadSphere>(*body);
        engine::SceneObject* torso = Volume<game::BodySphere>(*body);
        ASSERT_NE(head, nullptr);
        ASSERT_NE(torso, nullptr);
        ASSERT_NE(head->Get<engine::SphereCollider>(), nullptr);
        EXPECT_TRUE(head->Get<engine::SphereCollider>()->isTrigger);
        ASSERT_NE(torso->Get<engine::CapsuleCollider>(), nullptr);
        EXPECT_TRUE(torso->Get<engine::CapsuleCollider>()->isTrigger);
        EXPECT_EQ(head->GetTransform().Parent()->Object().Name(), "Head"); // it nods and falls with the head

        // The opponent aims at the throw point: the middle of the head.
        engine::SceneObject* throwPoint = player ? player->throwPoint.Get() : bot->throwPoint.Get();
        ASSERT_NE(throwPoint, nullptr);
        // The collider's radius is in local units, so it is multiplied by the world scale; bosses
        // are scaled up. A radius of 0.3 at scale 1.5 reaches 0.45, and the throw point must then
        // lie within 0.225 of the centre.
        const float reach =
            head->Get<engine::SphereCollider>()->radius * head->GetTransform().GetLossyScale().x;
        EXPECT_LT(glm::distance(throwPoint->GetTransform().GetPosition(), head->GetTransform().GetPosition()),
                  0.5f * reach);
    }
}

TEST_F(FightersTest, TheBossesAreBiggerThanTheDuelOpponentAndOneHasNoRagdoll) {
    game::Bot& duel = TheBot();
    ASSERT_FALSE(duel.playerController->isBoss);
    const float duelSize = duel.GetTransform().GetLossyScale().y;
    // Two bosses at least, or the checks on a mix of ragdolls and on distinct names below would
    // mean little.
    ASSERT_GE(Controller().bossObjects.size(), 2u);
    int withoutRagdoll = 0;
    std::set<std::string> names;
    for (const auto& boss : Controller().bossObjects) {
        ASSERT_TRUE(boss);
        SCOPED_TRACE(boss->Name());
        EXPECT_FALSE(boss->ActiveSelf()) << "waiting for a boss level";
        auto* body = boss->Get<PlayerController>();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(boss->Get<game::Bot>(), nullptr);
        EXPECT_TRUE(body->isBoss);
        // World scale is compared, so enlarging a parent counts too. For a duel opponent of scale
        // 1, a boss must be above 1.25.
        EXPECT_GT(boss->GetTransform().GetLossyScale().y, 1.25f * duelSize);
        withoutRagdoll += body->ragdoll ? 0 : 1;
        names.insert(boss->Get<game::Bot>()->specialName);
    }
    // At least one boss lacks a ragdoll and at least one has it, so both ways of falling stay
    // covered by the content.
    EXPECT_GE(withoutRagdoll, 1);
    EXPECT_LT(withoutRagdoll, static_cast<int>(Controller().bossObjects.size()));
    // The set drops repeats, so equal sizes mean that no name is used twice.
    EXPECT_EQ(names.size(), Controller().bossObjects.size()) << "each boss has its own name";
    EXPECT_EQ(names.count(""), 0u);
}

TEST_F(FightersTest, ASkinChangeDressesTheWholeOutfitAndShowsOnlyItsHat) {
    PlayerController& body = *ThePlayer().playerController;
    // Collects the pieces anew at each call, by object name and including inactive ones. Renaming
    // "Sleeve" or "Belly" in the builder breaks this lookup.
    auto outfit = [&] {
        std::vector<engine::MeshRenderer*> pieces;
        for (auto* renderer : body.Object().GetAllInChildren<engine::MeshRenderer>(true)) {
            if (renderer->Object().Name() == "Sleeve" || renderer->Object().Name() == "Belly") {
                pieces.push_back(renderer);
            }
        }
        return pieces;
    };
    // Without this check, an empty outfit would pass the material loop below unnoticed.
    ASSERT_EQ(outfit().size(), 3u);

    const struct {
        Skin::Type skin;
        const char* hat; // the one hat shown, or none
    } cases[] = {{Skin::Type::HAT4, "HAT4"}, {Skin::Type::CLASSIC2, ""}, {Skin::Type::HAT1, "HAT1"}};
    // The order matters: from one hat to none and then to another, so a hat left on by the
    // previous skin shows up as a failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(game::ToString(c.skin));
        body.UpdateSkin(c.skin);
        game.Step();
        const auto material = game::GameResources::GetSkinMaterialByType(c.skin);
        ASSERT_NE(material, nullptr);
        // Compares pointers: the body and its pieces must share the registered material itself,
        // not a copy in the same colour.
        EXPECT_EQ(body.meshRenderer->GetSharedMaterial(0), material);
        for (engine::MeshRenderer* piece : outfit()) {
            EXPECT_EQ(piece->GetSharedMaterial(0), material) << piece->Object().Name();
        }
        for (const engine::Transform* hat : body.wearables->GetTransform().Children()) {
            // Each hat must be active exactly when its name is the expected one; for a skin
            // without a hat no name matches, so all of them must be off.
            EXPECT_EQ(hat->Object().ActiveSelf(), hat->Object().Name() == c.hat) << hat->Object().Name();
        }
    }
}

TEST(SkinMaterialsTest, EverySkinHasItsOwnBodyMaterial) {
    engine::Engine eng({.dataDirectory = "", .seed = 1});
    content::RegisterGameContent(eng);
    // Compares colours and not material pointers, so two separate materials that look the same
    // merge into one entry and bring the count below 12.
    std::set<std::tuple<float, float, float>> colours;
    for (const game::Skin& skin : game::GameResources::DefaultSkins()) {
        const auto material = game::GameResources::GetSkinMaterialByType(skin.type);
        ASSERT_NE(material, nullptr) << game::ToString(skin.type);
        colours.insert({material->color.r, material->color.g, material->color.b});
    }
    EXPECT_EQ(colours.size(), 12u);
}

} // namespace
} // namespace content_test

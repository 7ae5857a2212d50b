#include "game/data/GameResources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "game/data/Var.h"
#include "tests/game/data/GameDataFixture.h"

#include <algorithm>
#include <filesystem>

namespace game {
namespace {

using FT = Frutty::Type;
using FC = Frutty::Category;

// Map keys in insertion order.
template <class Map> auto Keys(const Map& map) {
    // The key type is stripped of const and reference so that a vector can hold it. The expression
    // inside decltype is not evaluated, so an empty map works too.
    std::vector<std::remove_cvref_t<decltype(map.begin()->first)>> keys;
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    return keys;
}

// "MainScene" holds one catalogue object, as the real scene does.
void RegisterMainScene(engine::Engine& engine) {
    engine::SceneDefinition scene;
    // Runs at every load of the scene, so a second load creates a second catalogue object.
    scene.build = [](engine::World& world) { world.Create("GameResources").Add<GameResources>(); };
    engine.scenes.Register("MainScene", std::move(scene));
}

class GameResourcesTest : public testing::GameDataFixture {
protected:
    GameResourcesTest() { RegisterMainScene(eng); }

    // Loads the scene and runs its first frame (the catalogue's start).
    GameResources& Boot() {
        eng.scenes.LoadNow("MainScene");
        Step();
        // Not an ASSERT, since the function returns a value. If this fails, the next line has no
        // instance to return.
        EXPECT_TRUE(GameResources::instance);
        return *GameResources::instance;
    }
};

TEST_F(GameResourcesTest, FreshInstallOwnsOnlyTheDefaults) {
    GameResources& catalogue = Boot();
    EXPECT_EQ(Keys(catalogue.throwableMap), std::vector<FT>{FT::TOMATO});
    EXPECT_EQ(Keys(catalogue.skinMap), std::vector<Skin::Type>{Skin::Type::CLASSIC1});
    EXPECT_EQ(Keys(catalogue.danceMap), std::vector<DanceType>{DanceType::DANCE1});
    // The absent lists count as unreadable, and nothing is written back.
    EXPECT_TRUE(Logged("failed to load frutty data"));
    EXPECT_TRUE(Logged("failed to load skin data"));
    // Reading falls back to the defaults in memory; the keys appear in the store once Save is
    // called.
    EXPECT_FALSE(eng.store->HasKey("throwable_data"));
    EXPECT_FALSE(eng.store->HasKey("skin_data"));
}

TEST_F(GameResourcesTest, CatalogueListsAreInShopOrder) {
    GameResources& catalogue = Boot();
    // Reduces the records to their types, so that the comparisons below are about order alone.
    auto types = [](const std::vector<Frutty>& list) {
        std::vector<FT> out;
        for (const Frutty& f : list) {
            out.push_back(f.type);
        }
        return out;
    };
    EXPECT_EQ(types(catalogue.GetThrowablesByCategory(FC::CLASSIC)),
              (std::vector<FT>{FT::TOMATO, FT::APRICOT, FT::LEMON, FT::BANANA, FT::CARROT, FT::CHERRY}));
    EXPECT_EQ(types(catalogue.GetThrowablesByCategory(FC::GIANTS)),
              (std::vector<FT>{FT::COCONUT, FT::MANGO, FT::MELON, FT::PEACH, FT::RASPBERRY, FT::PERSIMMON}));
    EXPECT_EQ(types(catalogue.GetThrowablesByCategory(FC::SPEEDY)),
              (std::vector<FT>{FT::GRAPE, FT::ORANGE, FT::PAPRIKA, FT::PEAR, FT::CUCUMBER, FT::KIWI}));
    // A category without records yields an empty list.
    EXPECT_TRUE(catalogue.GetThrowablesByCategory(FC::LEGENDARY).empty());
    // The last argument is the locked flag of the catalogue record: true for MELON, false for the
    // default TOMATO.
    EXPECT_EQ(catalogue.GetFruttyByType(FT::MELON), Frutty(FT::MELON, FC::GIANTS, true));
    EXPECT_EQ(catalogue.GetFruttyByType(FT::TOMATO), Frutty(FT::TOMATO, FC::CLASSIC, false));

    const auto hats = catalogue.GetSkinsByCategory(Skin::Category::HATS);
    ASSERT_EQ(hats.size(), 6u);
    EXPECT_EQ(hats.front(), Skin(Skin::Type::HAT1, Skin::Category::HATS, true));
    EXPECT_EQ(catalogue.GetSkinsByCategory(Skin::Category::CLASSIC).front(),
              Skin(Skin::Type::CLASSIC1, Skin::Category::CLASSIC, false));
    // The rotation test depends on these sizes: the last index is 15 for rewards and 27 for wins.
    EXPECT_EQ(catalogue.praiseRewardTextList.size(), 16u);
    EXPECT_EQ(catalogue.praiseWinTextList.size(), 28u);
    EXPECT_EQ(catalogue.environmentList,
              (std::vector<EnvironmentType>{EnvironmentType::VIOLET_BLUE, EnvironmentType::ORANGE_VIOLET,
                                            EnvironmentType::BLUE_RED, EnvironmentType::WHITE_BLACK,
                                            EnvironmentType::GREEN}));
}

TEST_F(GameResourcesTest, SavedFreshFruttyMapHasTheExactStoredForm) {
    // The text is compared character by character because later runs read this form. A key and its
    // value share the same position in the two arrays, and types and categories are stored as
    // numbers, so renumbering an enum would change what existing saves mean.
    Boot().Save();
    EXPECT_EQ(eng.store->GetString("throwable_data", ""),
              R"({"m_keys":[0],"m_values":[{"type":0,"category":0,"locked":false}]})");
    EXPECT_EQ(eng.store->GetString("skin_data", ""),
              R"({"m_keys":[0],"m_values":[{"type":0,"category":0,"locked":false}]})");
}

// Two program runs on one data directory: what the first saves, the second owns.
TEST(GameResourcesRunsTest, SavedOwnershipLoadsInTheNextRunInInsertionOrder) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "frutty-catalogue-round-trip";
    // An aborted run may have left its files here, and they would count as owned items.
    std::filesystem::remove_all(dir);
    auto boot = [](engine::Engine& run) -> GameResources& {
        RegisterMainScene(run);
        run.scenes.LoadNow("MainScene");
        run.Frame(1.0f / 60);
        return *GameResources::instance;
    };
    // Declared outside both blocks, to compare the text of the first run with that of the second.
    std::string saved;
    {
        // This engine is destroyed at the end of the block, before the second one opens the same
        // directory, so the two share nothing but the stored data.
        engine::Engine run({.dataDirectory = dir.string(), .seed = 1});
        GameResources& catalogue = boot(run);
        // MELON goes in before APRICOT, the reverse of their shop order, so the check in the
        // second run can tell insertion order from a sorted one.
        catalogue.throwableMap.Set(FT::MELON, catalogue.GetFruttyByType(FT::MELON));
        catalogue.throwableMap.Set(FT::APRICOT, catalogue.GetFruttyByType(FT::APRICOT));
        catalogue.skinMap.Set(Skin::Type::HAT2, {Skin::Type::HAT2, Skin::Category::HATS, true});
        catalogue.Save();
        saved = run.store->GetString("throwable_data", "");
    }
    {
        engine::Engine run({.dataDirectory = dir.string(), .seed = 1});
        std::vector<std::string> lines;
        // The listener refers to the local `lines`, so it is taken off right after the boot, while
        // that vector still exists.
        engine::Log::SetListener([&lines](std::string_view line) { lines.emplace_back(line); });
        GameResources& catalogue = boot(run);
        engine::Log::SetListener(nullptr);
        EXPECT_EQ(Keys(catalogue.throwableMap), (std::vector<FT>{FT::TOMATO, FT::MELON, FT::APRICOT}));
        ASSERT_NE(catalogue.throwableMap.Find(FT::MELON), nullptr);
        // Owned, yet the record still says locked: owning a frutty means having it in the map,
        // whatever its flag says.
        EXPECT_EQ(*catalogue.throwableMap.Find(FT::MELON), Frutty(FT::MELON, FC::GIANTS, true));
        EXPECT_EQ(Keys(catalogue.skinMap), (std::vector<Skin::Type>{Skin::Type::CLASSIC1, Skin::Type::HAT2}));
        // A readable list loads without a single log line.
        EXPECT_TRUE(lines.empty());
        catalogue.Save();
        // Loading and saving again must reproduce the text, otherwise the stored list would drift
        // from run to run.
        EXPECT_EQ(run.store->GetString("throwable_data", ""), saved);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(GameResourcesTest, UnreadableStoredListsFallBackWithOneLogLineEach) {
    // A list is rejected as a whole. With keys [0,3] and a single value, for instance, the first
    // pair would be usable, but the load still counts as failed.
    const char* unreadable[] = {
        "garbage",
        "[1,2]", // not an object
        "null",
        R"({"m_keys":[0],"m_values":[{"type":"TOMATO","category":0,"locked":false}]})", // wrong type
        R"({"m_keys":[0],"m_values":[{"type":0,"category":0}]})",                       // missing member
        R"({"m_keys":[77],"m_values":[{"type":0,"category":0,"locked":false}]})",       // no such frutty
        R"({"m_keys":0,"m_values":[]})",                                                // not arrays
        R"({"m_keys":[0,3],"m_values":[{"type":0,"category":0,"locked":false}]})",      // unpaired
        R"({"m_keys":[0]})",                                                            // no values
        R"({})",                                                                        // no arrays
    };
    for (const char* text : unreadable) {
        eng.store->SetString("throwable_data", text);
        eng.store->SetString("skin_data", text);
        // Cleared for each text, so the counts below belong to one boot.
        logLines.clear();
        GameResources& catalogue = Boot();
        EXPECT_EQ(Keys(catalogue.throwableMap), std::vector<FT>{FT::TOMATO}) << text;
        EXPECT_EQ(Keys(catalogue.skinMap), std::vector<Skin::Type>{Skin::Type::CLASSIC1}) << text;
        EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "failed to load frutty data"), 1) << text;
        EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "failed to load skin data"), 1) << text;
        // The damaged text stays until the next save.
        EXPECT_EQ(eng.store->GetString("throwable_data", ""), text);
        // With this instance still alive, the next Boot would return it and its copy would destroy
        // itself, leaving the new text unread. The step completes the removal.
        eng.world.Destroy(catalogue.Object());
        Step();
    }
}

TEST_F(GameResourcesTest, DefaultSkinIsOwnedWhateverTheStoredList) {
    using ST = Skin::Type;
    struct Case {
        const char* stored;
        std::vector<ST> owned;
    };
    // In the first list keys 8 and 2 are HAT3 and CLASSIC3. They keep their stored order, and
    // CLASSIC1 comes third.
    const Case cases[] = {
        // Lacking it: appended after the loaded entries.
        {R"({"m_keys":[8,2],"m_values":[{"type":8,"category":1,"locked":true},)"
         R"({"type":2,"category":0,"locked":true}]})",
         {ST::HAT3, ST::CLASSIC3, ST::CLASSIC1}},
        // Present: its entry is replaced in place by the catalogue record.
        {R"({"m_keys":[0,8],"m_values":[{"type":0,"category":0,"locked":true},)"
         R"({"type":8,"category":1,"locked":true}]})",
         {ST::CLASSIC1, ST::HAT3}},
    };
    for (const Case& c : cases) {
        eng.store->SetString("skin_data", c.stored);
        logLines.clear();
        GameResources& catalogue = Boot();
        EXPECT_EQ(Keys(catalogue.skinMap), c.owned) << c.stored;
        ASSERT_NE(catalogue.skinMap.Find(ST::CLASSIC1), nullptr) << c.stored;
        // The second list stores this skin as locked; the catalogue's record, which is not locked,
        // wins.
        EXPECT_EQ(*catalogue.skinMap.Find(ST::CLASSIC1), Skin(ST::CLASSIC1, Skin::Category::CLASSIC, false));
        // Both lists are readable, so the default was added to them and did not come from the
        // fallback.
        EXPECT_FALSE(Logged("failed to load skin data"));
        eng.world.Destroy(catalogue.Object());
        Step();
    }
}

// As with skins: a stored map that lost the first-owned frutty (an empty one
// reads without complaint) still owns it, so the shop never sells it back.
TEST_F(GameResourcesTest, DefaultFruttyIsOwnedWhateverTheStoredMap) {
    const std::string apricot = std::to_string(static_cast<int>(FT::APRICOT));
    const std::pair<std::string, std::vector<FT>> cases[] = {
        {R"({"m_keys":[],"m_values":[]})", {FT::TOMATO}},
        {R"({"m_keys":[)" + apricot + R"(],"m_values":[{"type":)" + apricot +
             R"(,"category":0,"locked":true}]})",
         {FT::APRICOT, FT::TOMATO}},
    };
    for (const auto& [stored, owned] : cases) {
        eng.store->SetString("throwable_data", stored);
        logLines.clear();
        GameResources& catalogue = Boot();
        EXPECT_EQ(Keys(catalogue.throwableMap), owned) << stored;
        EXPECT_NE(catalogue.GetFirstLockedTypeByCategory(Frutty::Category::CLASSIC), FT::TOMATO) << stored;
        EXPECT_FALSE(Logged("failed to load frutty data"));
        eng.world.Destroy(catalogue.Object());
        Step();
    }
}

TEST_F(GameResourcesTest, FirstLockedFruttyAndPrizeAvailability) {
    GameResources& catalogue = Boot();
    // TOMATO is owned from the start, so CLASSIC begins with its second entry. LEGENDARY has no
    // records, and UNDEFINED says that nothing is left to unlock.
    const std::pair<FC, FT> fresh[] = {{FC::CLASSIC, FT::APRICOT},
                                       {FC::GIANTS, FT::COCONUT},
                                       {FC::SPEEDY, FT::GRAPE},
                                       {FC::LEGENDARY, FT::UNDEFINED}};
    for (auto [category, first] : fresh) {
        EXPECT_EQ(catalogue.GetFirstLockedTypeByCategory(category), first) << ToString(category);
    }
    EXPECT_TRUE(catalogue.IsPrizeAvailable());

    // Owning the first of a category moves on to the next in shop order, not in type order.
    catalogue.throwableMap.Set(FT::APRICOT, catalogue.GetFruttyByType(FT::APRICOT));
    // TOMATO and APRICOT are owned now, so the third CLASSIC entry is next.
    EXPECT_EQ(catalogue.GetFirstLockedTypeByCategory(FC::CLASSIC), FT::LEMON);

    // Everything but the last SPEEDY one: still a prize; then none.
    for (const Frutty& f : catalogue.throwableList) {
        // KIWI is the last of SPEEDY. Frutties owned already are set again, which does no harm to
        // the map.
        if (f.type != FT::KIWI) {
            catalogue.throwableMap.Set(f.type, f);
        }
    }
    EXPECT_EQ(catalogue.GetFirstLockedTypeByCategory(FC::CLASSIC), FT::UNDEFINED);
    EXPECT_EQ(catalogue.GetFirstLockedTypeByCategory(FC::SPEEDY), FT::KIWI);
    // One locked frutty in a single category is enough for a prize.
    EXPECT_TRUE(catalogue.IsPrizeAvailable());
    catalogue.throwableMap.Set(FT::KIWI, catalogue.GetFruttyByType(FT::KIWI));
    EXPECT_FALSE(catalogue.IsPrizeAvailable());
}

TEST_F(GameResourcesTest, PraiseRotationRepeatsTheFirstTextAfterTheLast) {
    GameResources& catalogue = Boot();
    // 30 calls on 28 texts: the first 28 give indexes 0 to 27, and the last two both give index 0.
    std::vector<std::string> expected = catalogue.praiseWinTextList;
    expected.push_back(catalogue.praiseWinTextList[0]);
    expected.push_back(catalogue.praiseWinTextList[0]);
    std::vector<std::string> shown;
    for (int win = 0; win < 30; ++win) {
        shown.push_back(catalogue.GetPraiseWinText());
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown[2], "YOU ARE AWESOME!!");
    EXPECT_EQ(shown[27], "MASTERPIECE!");
    // The 29th call finds the index past the end, shows the first text and leaves the index at 0.
    // The 30th therefore shows that text again and moves on to 1.
    EXPECT_EQ(Var::GetLastWinPraise(), 1);

    // The reward list has its own index.
    EXPECT_EQ(catalogue.GetPraiseRewardText(), "YOU ARE AMAZING!");
    EXPECT_EQ(catalogue.GetPraiseRewardText(), "YOU ARE THE BEST!");
    // 15 is the last of the 16 reward texts. The call after it wraps and leaves the index at 0, as
    // in the win list.
    Var::SetLastRewardPraise(15);
    EXPECT_EQ(catalogue.GetPraiseRewardText(), "YOU RULE!");
    EXPECT_EQ(catalogue.GetPraiseRewardText(), "YOU ARE AMAZING!");
    EXPECT_EQ(Var::GetLastRewardPraise(), 0);
    // A damaged index restarts the rotation instead of reading outside the list.
    Var::SetLastWinPraise(-4);
    // Index -4 lies outside the list, so the first text is shown.
    EXPECT_EQ(catalogue.GetPraiseWinText(), "EPIC WIN!");
}

TEST_F(GameResourcesTest, SecondCopyDestroysItselfAndStateSurvivesSceneLoads) {
    GameResources& first = Boot();
    // These values mark the first instance; if a copy took its place or reset it, the checks after
    // the loads would notice.
    first.firstBoot = false;
    first.snowQuest = true;
    first.lastBattleDifficult = true;
    first.throwableMap.Set(FT::MELON, first.GetFruttyByType(FT::MELON));

    for (int load = 0; load < 3; ++load) {
        // Unlike LoadNow, this leaves the switch to the next frame, hence the two steps below.
        eng.scenes.Load("MainScene");
        Step(2); // the switch, then the copy's destroy
        EXPECT_EQ(eng.world.FindAll<GameResources>(true).size(), 1u);
        ASSERT_TRUE(GameResources::instance);
        // Comparing addresses shows that the older object stays and the newcomer goes. `first` is
        // therefore still valid after three loads.
        EXPECT_EQ(GameResources::instance.Get(), &first);
    }
    EXPECT_FALSE(first.firstBoot);
    EXPECT_TRUE(first.snowQuest);
    EXPECT_TRUE(first.lastBattleDifficult);
    EXPECT_EQ(Keys(first.throwableMap), (std::vector<FT>{FT::TOMATO, FT::MELON}));
}

TEST_F(GameResourcesTest, InstanceReadsEmptyOnceItsObjectIsGone) {
    GameResources& catalogue = Boot();
    eng.world.Destroy(catalogue.Object());
    // The instance reads empty after this frame instead of pointing to a destroyed object.
    Step();
    EXPECT_FALSE(GameResources::instance);
    // A later scene's copy then takes over.
    eng.scenes.LoadNow("MainScene");
    // The new copy registers itself during the load; no frame has to run first.
    EXPECT_TRUE(GameResources::instance);
}

TEST_F(GameResourcesTest, ResourcesAreLookedUpByPrefixAndMemberName) {
    std::vector<std::string> built;
    for (const char* path :
         {"Prefabs/Throwables/MELON", "Prefabs/Skins/Sprites/HAT4", "Prefabs/Roads/SNOW3"}) {
        // Notes the path whenever a template is built. `path` is captured by value because the
        // loop variable changes.
        eng.resources.RegisterTemplate(path, [&built, path](engine::SceneObject&) { built.push_back(path); });
    }
    engine::SceneObject* melon = GameResources::GetThrowableByType(FT::MELON);
    ASSERT_NE(melon, nullptr);
    // The object is named after the last part of its path.
    EXPECT_EQ(melon->Name(), "MELON");
    EXPECT_NE(GameResources::GetSkinImageByType(Skin::Type::HAT4), nullptr);
    EXPECT_NE(GameResources::GetRoad("SNOW3"), nullptr);
    // One entry per path: no template was built twice.
    EXPECT_EQ(built, (std::vector<std::string>{"Prefabs/Throwables/MELON", "Prefabs/Skins/Sprites/HAT4",
                                               "Prefabs/Roads/SNOW3"}));
    // Nothing is registered under this name, and the lookup reports that with a null pointer.
    EXPECT_EQ(GameResources::GetThrowableByType(FT::KIWI), nullptr);

    using Lookup = std::shared_ptr<engine::Material> (*)(EnvironmentType);
    // Pairs each prefix with the function that has to use it, so one loop covers all four lookups.
    const std::pair<const char*, Lookup> materials[] = {
        {"Prefabs/Materials/Background/", GameResources::GetBackgroundMaterialByType},
        {"Prefabs/Materials/Sphere/", GameResources::GetSphereMaterialByType},
        {"Prefabs/Materials/Cylinder/Top/", GameResources::GetCylinderTopMaterialByType},
        {"Prefabs/Materials/Cylinder/Bottom/", GameResources::GetCylinderBottomMaterialByType},
    };
    for (auto [prefix, lookup] : materials) {
        // A new material for each prefix: a lookup that used another prefix would return a
        // different pointer or null.
        auto material = std::make_shared<engine::Material>();
        eng.resources.Register(std::string(prefix) + "ORANGE_VIOLET", material);
        EXPECT_EQ(lookup(EnvironmentType::ORANGE_VIOLET), material) << prefix;
        EXPECT_EQ(lookup(EnvironmentType::GREEN), nullptr) << prefix;
    }
    auto hat = std::make_shared<engine::Material>();
    // Skin materials sit directly under the skins prefix, while the images looked up above have a
    // "Sprites/" level of their own.
    eng.resources.Register("Prefabs/Skins/HAT6", hat);
    EXPECT_EQ(GameResources::GetSkinMaterialByType(Skin::Type::HAT6), hat);
}

} // namespace
} // namespace game

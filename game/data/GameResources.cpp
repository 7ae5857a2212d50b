#include "game/data/GameResources.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunSingleton.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "game/data/Var.h"

namespace game {

engine::Ref<GameResources> GameResources::instance;

namespace {

// Texts in list order; after the last one the index resets, so the first text
// comes twice in a row (once from the reset, once at index 0).
std::string NextPraise(const std::vector<std::string>& list, int (*getIndex)(), void (*setIndex)(int)) {
    // An empty list leaves the stored index untouched.
    if (list.empty()) {
        return "";
    }
    const int index = getIndex();
    // The index comes from the store, so it may be negative or past the end of the list; either
    // case falls through to the reset.
    if (index >= 0 && index < static_cast<int>(list.size())) {
        setIndex(index + 1);
        return list[index];
    }
    // With 16 texts, index 15 returns the last one and stores 16. The next call lands here, stores
    // 0 and returns the first text; the call after that reads 0 and returns it again.
    setIndex(0);
    return list[0];
}

// Adds or replaces but never removes, so running it over a loaded map keeps the items the player
// has won. An unlocked item already in the map has its record refreshed from the catalogue and
// keeps its place in the order.
template <class Record, class Map> void BuildMap(const std::vector<Record>& list, Map& map) {
    for (const Record& record : list) {
        if (!record.locked) {
            map.Set(record.type, record);
        }
    }
}

// Merges into the target: entries already there stay unless the source has the same key.
template <class Map> void CopyEntries(const Map& from, Map& into) {
    for (const auto& [key, value] : from) {
        into.Set(key, value);
    }
}

engine::Resources& Assets() {
    return engine::Engine::Current().resources;
}

} // namespace

void GameResources::OnCreate() {
    // A copy that is not registered stops before loading, so it never reads the stored maps.
    if (!engine::RegisterRunSingleton(*this, instance)) {
        return;
    }
    LoadFrutties();
    LoadSkins();
}

void GameResources::OnStart() {
    if (!IsLive()) {
        return; // a later scene's copy, on its way out
    }
    BuildDanceMap();
    // Again, over what was loaded: the default skins and frutties are always
    // owned, whatever the stored lists lost (a damaged list loads empty, and
    // the shop would sell the player back the frutty it starts with).
    BuildSkinMap();
    BuildThrowableMap();
}

void GameResources::LoadFrutties() {
    Var::ParseJson<ThrowableMap>(Var::GetThrowableData(), [this](ThrowableMap map, bool ok) {
        if (ok) {
            CopyEntries(map, throwableMap);
            return;
        }
        // A first start has nothing stored yet, which is no fault.
        engine::Log::Write(Var::GetThrowableData().empty() ? engine::Log::Level::INFO
                                                           : engine::Log::Level::WARNING,
                           "failed to load frutty data");
        BuildThrowableMap();
    });
}

void GameResources::LoadSkins() {
    Var::ParseJson<SkinMap>(Var::GetSkinData(), [this](SkinMap map, bool ok) {
        if (ok) {
            CopyEntries(map, skinMap);
            return;
        }
        // A first start has nothing stored yet, which is no fault.
        engine::Log::Write(Var::GetSkinData().empty() ? engine::Log::Level::INFO
                                                      : engine::Log::Level::WARNING,
                           "failed to load skin data");
        BuildSkinMap();
    });
}

void GameResources::BuildThrowableMap() {
    BuildMap(throwableList, throwableMap);
}
void GameResources::BuildSkinMap() {
    BuildMap(skinList, skinMap);
}
void GameResources::BuildDanceMap() {
    BuildMap(danceList, danceMap);
}

void GameResources::Save() {
    // The dance map is left out because it is rebuilt at every start.
    Var::SetThrowableData(Json(throwableMap).dump());
    Var::SetSkinData(Json(skinMap).dump());
}

std::vector<Frutty> GameResources::GetThrowablesByCategory(Frutty::Category category) const {
    std::vector<Frutty> out;
    // Goes through the whole catalogue, owned or not; callers that need ownership must check the
    // map.
    for (const Frutty& frutty : throwableList) {
        if (frutty.category == category) {
            out.push_back(frutty);
        }
    }
    return out;
}

std::vector<Skin> GameResources::GetSkinsByCategory(Skin::Category category) const {
    std::vector<Skin> out;
    for (const Skin& skin : skinList) {
        if (skin.category == category) {
            out.push_back(skin);
        }
    }
    return out;
}

Frutty GameResources::GetFruttyByType(Frutty::Type type) const {
    for (const Frutty& frutty : throwableList) {
        if (frutty.type == type) {
            return frutty;
        }
    }
    // Where execution continues past the assertion, the caller gets a default record: TOMATO,
    // CLASSIC, not locked.
    FRUTTY_ASSERT(false, "GetFruttyByType takes a frutty of the catalogue (APPLE and UNDEFINED are not)");
    return {};
}

Frutty::Type GameResources::GetFirstLockedTypeByCategory(Frutty::Category category) const {
    for (const Frutty& frutty : throwableList) {
        // Locked here means absent from the map. The record's own flag describes a fresh install
        // and stays true after the item is won.
        if (frutty.category == category && !throwableMap.ContainsKey(frutty.type)) {
            return frutty.type;
        }
    }
    return Frutty::Type::UNDEFINED;
}

bool GameResources::IsPrizeAvailable() const {
    // LEGENDARY is not searched, so a locked frutty of that category would not count as a prize.
    for (Frutty::Category category :
         {Frutty::Category::CLASSIC, Frutty::Category::GIANTS, Frutty::Category::SPEEDY}) {
        if (GetFirstLockedTypeByCategory(category) != Frutty::Type::UNDEFINED) {
            return true;
        }
    }
    return false;
}

std::string GameResources::GetPraiseRewardText() {
    // Reward and win texts each have their own stored index, so advancing one rotation leaves the
    // other where it was.
    return NextPraise(praiseRewardTextList, &Var::GetLastRewardPraise, &Var::SetLastRewardPraise);
}

std::string GameResources::GetPraiseWinText() {
    return NextPraise(praiseWinTextList, &Var::GetLastWinPraise, &Var::SetLastWinPraise);
}

engine::SceneObject* GameResources::GetThrowableByType(Frutty::Type type) {
    // The member name is part of the path, so renaming a member also means renaming its resource.
    // TOMATO loads "Prefabs/Throwables/TOMATO".
    return Assets().LoadTemplate("Prefabs/Throwables/" + ToString(type));
}

std::shared_ptr<engine::Material> GameResources::GetSkinMaterialByType(Skin::Type type) {
    return Assets().Load<engine::Material>("Prefabs/Skins/" + ToString(type));
}

engine::SceneObject* GameResources::GetSkinImageByType(Skin::Type type) {
    return Assets().LoadTemplate("Prefabs/Skins/Sprites/" + ToString(type));
}

std::shared_ptr<engine::Material> GameResources::GetBackgroundMaterialByType(EnvironmentType type) {
    return Assets().Load<engine::Material>("Prefabs/Materials/Background/" + ToString(type));
}

std::shared_ptr<engine::Material> GameResources::GetSphereMaterialByType(EnvironmentType type) {
    return Assets().Load<engine::Material>("Prefabs/Materials/Sphere/" + ToString(type));
}

std::shared_ptr<engine::Material> GameResources::GetCylinderTopMaterialByType(EnvironmentType type) {
    return Assets().Load<engine::Material>("Prefabs/Materials/Cylinder/Top/" + ToString(type));
}

std::shared_ptr<engine::Material> GameResources::GetCylinderBottomMaterialByType(EnvironmentType type) {
    return Assets().Load<engine::Material>("Prefabs/Materials/Cylinder/Bottom/" + ToString(type));
}

engine::SceneObject* GameResources::GetRoad(const std::string& name) {
    return Assets().LoadTemplate("Prefabs/Roads/" + name);
}

std::vector<std::string> GameResources::DefaultPraiseRewardTexts() {
    return {
        "YOU ARE AMAZING!",   "YOU ARE THE BEST!",
        "GOOD JOB!",          "KEEP IT UP!",
        "YOU ARE IN TOP 10!", "YOU ROCK!",
        "THUMBS UP!",         "BRAVO!",
        "HIGH FIVE!",         "HOW EXTRAORDINARY!",
        "GREAT EFFORT!",      "THAT'S INCREDIBLE!",
        "YOU'RE A NATURAL!",  "SWEET!",
        "YOU'RE SHARP!",      "YOU RULE!",
    };
}

std::vector<std::string> GameResources::DefaultPraiseWinTexts() {
    return {
        "EPIC WIN!",
        "GREAT SHOT!",
        "YOU ARE AWESOME!!",
        "VICTORY!",
        "NICE MOVE!",
        "YOU ARE SPECIAL!",
        "PERFECT!",
        "THE WORLD IS YOURS!",
        "YOU ARE IN TOP 1%!",
        "CONGRATS!",
        "YOU ARE TOO GOOD!",
        "A PERFECT SHOT!",
        "SIMPLY THE BEST!",
        "GODLIKE!",
        "JOB WELL DONE!",
        "PHENOMENAL!",
        "UNBELIEVABLE SHOT!",
        "TERRIFIC!",
        "YOU'VE GOT IT!",
        "YOU SHOULD BE PROUD!",
        "A+++",
        "YOU'RE NEAT!",
        "WAY TO GO!",
        "YOU'RE LEGENDARY!",
        "WHAT A GENIUS!",
        "RIGHT ON!",
        "NICE ONE!",
        "MASTERPIECE!",
    };
}

// List order is shop order and also decides which locked frutty is offered first: with only TOMATO
// owned, the first locked CLASSIC one is APRICOT, not LEMON as the enumeration's numbers would
// suggest.
std::vector<Frutty> GameResources::DefaultThrowables() {
    using T = Frutty::Type;
    using C = Frutty::Category;
    // The only frutty owned on a fresh install; the loops below add the rest as locked.
    std::vector<Frutty> list = {{T::TOMATO, C::CLASSIC, false}};
    for (T type : {T::APRICOT, T::LEMON, T::BANANA, T::CARROT, T::CHERRY}) {
        list.emplace_back(type, C::CLASSIC, true);
    }
    for (T type : {T::COCONUT, T::MANGO, T::MELON, T::PEACH, T::RASPBERRY, T::PERSIMMON}) {
        list.emplace_back(type, C::GIANTS, true);
    }
    for (T type : {T::GRAPE, T::ORANGE, T::PAPRIKA, T::PEAR, T::CUCUMBER, T::KIWI}) {
        list.emplace_back(type, C::SPEEDY, true);
    }
    return list;
}

std::vector<Skin> GameResources::DefaultSkins() {
    std::vector<Skin> list;
    // Casts 0 to 11 straight to skin types, so the list follows the enumeration's numbering and a
    // new skin needs a higher bound.
    for (int i = 0; i < 12; ++i) {
        const auto type = static_cast<Skin::Type>(i);
        // Depends on classic skins being numbered below HAT1; everything from HAT1 up is filed
        // under HATS.
        const auto category = type < Skin::Type::HAT1 ? Skin::Category::CLASSIC : Skin::Category::HATS;
        list.emplace_back(type, category, type != Skin::Type::CLASSIC1);
    }
    return list;
}

std::vector<Dance> GameResources::DefaultDances() {
    std::vector<Dance> list;
    // The bound must match the nine members of DanceType; only DANCE1 starts unlocked.
    for (int i = 0; i < 9; ++i) {
        const auto type = static_cast<DanceType>(i);
        list.emplace_back(type, type != DanceType::DANCE1);
    }
    return list;
}

} // namespace game

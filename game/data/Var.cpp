#include "game/data/Var.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/data/GameResources.h"
#include "game/data/PlayerName.h"

#include <algorithm>
#include <climits>

namespace game {

namespace {

// These strings identify values already saved on a device: after a rename the old value is no
// longer found and the getter falls back to its default.
constexpr const char* PLAYER_NAME = "player_name";
constexpr const char* PLAYER_LEVEL = "player_level";
constexpr const char* PLAYER_EXP = "player_exp";
constexpr const char* PLAYER_COINS = "player_coins";
constexpr const char* PLAYER_STRENGTH = "player_strength";
constexpr const char* BATTLE_COUNT = "battle_count";
constexpr const char* WIN_COUNT = "win_count";
constexpr const char* SELECTED_THROWABLE = "selected_throwable";
constexpr const char* SELECTED_SKIN = "selected_skin";
constexpr const char* SELECTED_DANCE = "selected_dance";
constexpr const char* THROWABLE_DATA = "throwable_data";
constexpr const char* SKIN_DATA = "skin_data";
constexpr const char* BOSS_COOLDOWN = "boss_cooldown";
constexpr const char* LAST_BOSS = "last_boss";
constexpr const char* ENVIRONMENT_COOLDOWN = "environment_cooldown";
constexpr const char* CURRENT_ENVIRONMENT = "current_environment";
constexpr const char* REWARD_COOLDOWN = "reward_cooldown";
constexpr const char* LAST_REWARD_PRAISE = "last_reward_praise";
constexpr const char* LAST_WIN_PRAISE = "last_win_praise";
constexpr const char* GDPR_SHOWN = "gdpr_shown";
constexpr const char* TUTORIAL_SHOWN = "tutorial_shown";

engine::SettingsStore& Store() {
    auto& store = engine::Engine::Current().store;
    FRUTTY_ASSERT(store != nullptr, "the engine opens its settings store at construction; do not reset it");
    return *store;
}

int GetInt(const char* key, int fallback) {
    return Store().GetInt(key, fallback);
}
void SetInt(const char* key, int value) {
    Store().SetInt(key, value);
}

// A stored number clamped to the range the game gives it meaning in.
int GetInRange(const char* key, int fallback, int lowest, int highest) {
    // The fallback passes through the clamp as well. `lowest` must not exceed `highest`, or
    // std::clamp has undefined behaviour.
    return std::clamp(GetInt(key, fallback), lowest, highest);
}
// Adds without overflow: the sum saturates at the range's ends.
void AddInRange(const char* key, int fallback, int amount, int lowest, int highest) {
    // Widened because the sum can leave the int range before it is clamped: a balance of
    // 1,000,000,000 plus 2,000,000,000 gives 3,000,000,000, which is stored as 1,000,000,000 under
    // maxCounter. Starting from the clamped value also means an out-of-range stored number is
    // replaced by one in range.
    const long long sum = static_cast<long long>(GetInRange(key, fallback, lowest, highest)) + amount;
    SetInt(key, static_cast<int>(std::clamp<long long>(sum, lowest, highest)));
}

// Selections read back as type 0 whenever the stored text is not a member.
template <class T> T GetSelection(const char* key) {
    T selected{};
    // An enumeration's text is a few digits. Selections are read every frame
    // or so, and parsing a long damaged text (half a megabyte of nested
    // arrays) each time would stall the frames: such a text reads as type 0
    // at once.
    constexpr size_t MAX_SELECTION_TEXT = 32;
    const std::string stored = Store().GetString(key, "");
    if (stored.size() > MAX_SELECTION_TEXT) {
        return selected;
    }
    Var::ParseJson<T>(stored, [&selected](T value, bool ok) {
        if (ok) {
            selected = value;
        }
    });
    return selected;
}

template <class T>

void SetSelection(const char* key, T value) {
    Store().SetString(key, Json(value).dump());
}

} // namespace

std::string Var::GetPlayerName() {
    // Cleaned on reading as well as on writing, so text that reached the store by another route
    // gets the same treatment.
    const std::string name = PlayerName::Clean(Store().GetString(PLAYER_NAME, ""));
    return name.empty() ? "Player" : name;
}
void Var::SetPlayerName(const std::string& name) {
    Store().SetString(PLAYER_NAME, PlayerName::Clean(name));
}
int Var::GetPlayerLevel() {
    return GetInRange(PLAYER_LEVEL, 1, 1, maxLevel);
}
void Var::SetPlayerLevel(int level) {
    SetInt(PLAYER_LEVEL, level);
}
int Var::GetPlayerExp() {
    return GetInRange(PLAYER_EXP, 0, 0, maxCounter);
}
void Var::AddPlayerExp(int amount) {
    AddInRange(PLAYER_EXP, 0, amount, 0, maxCounter);
}
int Var::GetPlayerCoins() {
    return GetInRange(PLAYER_COINS, 0, -maxCounter, maxCounter);
}
void Var::AddPlayerCoins(int amount) {
    AddInRange(PLAYER_COINS, 0, amount, -maxCounter, maxCounter);
}
int Var::GetPlayerStrength() {
    return GetInRange(PLAYER_STRENGTH, 0, 0, maxStrength);
}
void Var::AddPlayerStrength(int amount) {
    AddInRange(PLAYER_STRENGTH, 0, amount, 0, maxStrength);
}
int Var::GetBattleCount() {
    return GetInRange(BATTLE_COUNT, 0, 0, maxCounter);
}
void Var::AddBattleCount(int amount) {
    AddInRange(BATTLE_COUNT, 0, amount, 0, maxCounter);
}
int Var::GetWinCount() {
    return GetInRange(WIN_COUNT, 0, 0, maxCounter);
}

// The catch-up compares with the battle count as it stands at this call, so the order of
// AddBattleCount and AddWinCount matters. With 10 battles and 5 wins, adding 1 gives 6, which is
// below 9, so 7 is stored; with 8 wins, adding 1 gives 9 and no extra win.
void Var::AddWinCount(int amount) {
    const long long wins = static_cast<long long>(GetWinCount()) + amount;
    const long long caughtUp = wins < GetBattleCount() - 1 ? wins + 1 : wins;
    SetInt(WIN_COUNT, static_cast<int>(std::clamp<long long>(caughtUp, 0, maxCounter)));
}

Frutty::Type Var::GetSelectedThrowable() {
    const auto selected = GetSelection<Frutty::Type>(SELECTED_THROWABLE);
    // UNDEFINED and the types the catalogue does not hold have no frutty to
    // throw, and a fighter with nothing in its hand stalls the duel: they read
    // as unreadable, like any other bad value.
    const std::vector<Frutty> catalogue = GameResources::DefaultThrowables();
    // Tests membership in the default catalogue only; whether the player owns the frutty is not
    // checked here.
    const bool known = std::any_of(catalogue.begin(), catalogue.end(),
                                   [selected](const Frutty& frutty) { return frutty.type == selected; });
    return known ? selected : Frutty::Type{};
}
void Var::SetSelectedThrowable(Frutty::Type type) {
    SetSelection(SELECTED_THROWABLE, type);
}
Skin::Type Var::GetSelectedSkin() {
    return GetSelection<Skin::Type>(SELECTED_SKIN);
}
void Var::SetSelectedSkin(Skin::Type type) {
    SetSelection(SELECTED_SKIN, type);
}
DanceType Var::GetSelectedDance() {
    return GetSelection<DanceType>(SELECTED_DANCE);
}
void Var::SetSelectedDance(DanceType type) {
    SetSelection(SELECTED_DANCE, type);
}

std::string Var::GetThrowableData() {
    return Store().GetString(THROWABLE_DATA, "");
}
void Var::SetThrowableData(const std::string& json) {
    Store().SetString(THROWABLE_DATA, json);
}
std::string Var::GetSkinData() {
    return Store().GetString(SKIN_DATA, "");
}
void Var::SetSkinData(const std::string& json) {
    Store().SetString(SKIN_DATA, json);
}

int Var::GetBossCooldown() {
    // The default applies until a cool-down is first stored; after that the number comes back as
    // it is, zero and below included.
    return GetInt(BOSS_COOLDOWN, 3);
}
void Var::SetBossCooldown(int cooldown) {
    SetInt(BOSS_COOLDOWN, cooldown);
}
bool Var::GetLastTimeBoss() {
    // The default of 1 makes a fresh store read as if the last battle had been a boss. Any stored
    // number other than 1 reads as false.
    return GetInt(LAST_BOSS, 1) == 1;
}
void Var::SetLastBattleBoss(bool boss) {
    SetInt(LAST_BOSS, boss ? 1 : 0);
}
int Var::GetEnvironmentCooldown() {
    return GetInt(ENVIRONMENT_COOLDOWN, environmentCooldown);
}
void Var::SetEnvironmentCooldown(int cooldown) {
    SetInt(ENVIRONMENT_COOLDOWN, cooldown);
}
int Var::GetCurrentEnvironment() {
    return GetInRange(CURRENT_ENVIRONMENT, 0, 0, maxCounter);
}
void Var::SetCurrentEnvironment(int index) {
    SetInt(CURRENT_ENVIRONMENT, index);
}
int Var::GetRewardCooldown() {
    return GetInt(REWARD_COOLDOWN, minRewardCooldown);
}
void Var::SetRewardCooldown(int cooldown) {
    SetInt(REWARD_COOLDOWN, cooldown);
}
int Var::GetLastRewardPraise() {
    return GetInt(LAST_REWARD_PRAISE, 0);
}
void Var::SetLastRewardPraise(int index) {
    SetInt(LAST_REWARD_PRAISE, index);
}
int Var::GetLastWinPraise() {
    return GetInt(LAST_WIN_PRAISE, 0);
}
void Var::SetLastWinPraise(int index) {
    SetInt(LAST_WIN_PRAISE, index);
}
bool Var::GetGdprShown() {
    return GetInt(GDPR_SHOWN, 0) == 1;
}
void Var::SetGdprShown(bool shown) {
    SetInt(GDPR_SHOWN, shown ? 1 : 0);
}
bool Var::GetTutorialShown() {
    return GetInt(TUTORIAL_SHOWN, 0) == 1;
}
void Var::SetTutorialShown(bool shown) {
    SetInt(TUTORIAL_SHOWN, shown ? 1 : 0);
}

int Var::GetExpNeeded(int level) {
    // The curve is linear, 50 experience per level: level 1 needs 50, level 3 needs 150. The 2LL
    // makes the whole product long long, so level 42,949,673 yields 2,147,483,650 without overflow
    // and is then capped at INT_MAX.
    const long long needed = 2LL * levelInterval * level;
    return level <= 0 ? 0 : static_cast<int>(std::min<long long>(needed, INT_MAX));
}

// Overwrites the layer of each descendant, so a child that had a layer of its own does not keep
// it. The recursion goes one call deeper per level of the hierarchy.
void Var::MoveToLayer(engine::SceneObject& root, int layer) {
    root.SetLayer(layer);
    for (engine::Transform* child : root.GetTransform().Children()) {
        MoveToLayer(child->Object(), layer);
    }
}

namespace {
// Built on first use, so a changer can be installed without depending on the order in which static
// objects are initialised. It is empty until SetSceneChanger fills it.
Var::SceneChanger& Changer() {
    static Var::SceneChanger changer;
    return changer;
}
} // namespace

// Replaces the earlier changer. Passing an empty function uninstalls it, after which ChangeScene
// only logs and returns.
void Var::SetSceneChanger(SceneChanger changer) {
    Changer() = std::move(changer);
}

// The changer is checked before anything is killed, so a refused change leaves the current scene's
// tweens running.
void Var::ChangeScene(const std::string& scene, glm::vec4 col, float damp) {
    if (!Changer()) {
        engine::Log::Write("no scene changer installed; staying in the scene");
        return;
    }
    // Timers of the old level must not fire into the fade (or the new scene).
    engine::Engine::Current().tweens.KillAll(false);
    // Must come after the kill, or tweens the changer starts for its fade would be killed along
    // with the old ones.
    Changer()(scene, col, damp);
}

bool Var::IsAndroid() {
    return engine::Engine::Current().app.GetPlatform() == engine::Platform::ANDROID;
}
bool Var::IsIos() {
    return engine::Engine::Current().app.GetPlatform() == engine::Platform::IOS;
}
bool Var::IsMobile() {
    return IsAndroid() || IsIos();
}

} // namespace game

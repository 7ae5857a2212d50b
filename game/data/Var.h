#pragma once

#include "game/data/DanceType.h"
#include "game/data/Frutty.h"
#include "game/data/Json.h"
#include "game/data/Skin.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

namespace game {

// The game's tuning numbers and the player's persistent progress. Every
// persisted value lives under one key of the engine's settings store: a getter
// returns the stored value or its default when the key is absent, a setter
// overwrites, an Add... adds to the current value. Writes go to the store at
// once; Var never asks it to flush. Needs a running engine::Engine.
class Var {
public:
    Var() = delete;

    // Tuning. Set once at start-up, before any game code reads them, when a
    // tuning file overrides them (Tuning::Apply); read-only after that.
    static inline int aimingInterval = 75;  // aim-meter units per quality band
    static inline int levelInterval = 25;   // experience curve step
    static inline int expInterval = 10;     // per-level factor of opponent rewards
    static inline int baseHp = 10;          // health on top of the level
    static inline int minCoinsFromBot = 15; // before the level term
    static inline int maxCoinsFromBot = 100;
    static inline int minExpCount = 10;        // before it is doubled
    static inline float noThanksDelay = 3.0f;  // seconds before the defeat screen's decline shows
    static inline int minRewardAmount = 25;    // coins
    static inline int minRewardCooldown = 3;   // inclusive; also the reward cool-down's default
    static inline int maxRewardCooldown = 5;   // exclusive
    static inline int environmentCooldown = 2; // also the environment cool-down's default
    static inline int minBossCooldown = 1;     // inclusive
    static inline int maxBossCooldown = 3;     // exclusive
    // Pitch of the next quest coin sound: rises by 0.1 per coin up to
    // maxCoinPitch, back to 1 at an encounter. Class-wide, so a scene change
    // does not reset it.
    static inline float coinPitch = 1.0f;
    // One octave: the chime rises and then holds, where a road of twenty
    // coins would otherwise end in a squeak at several times the pitch.
    static constexpr float maxCoinPitch = 2.0f;
    // Address of the privacy policy. A setting: the app may override it
    // (FRUTTY_PRIVACY_LINK) before the first screen opens it.
    static inline std::string privacyLink = "https://example.com/frutty-duel/privacy";

    // Ranges every stored number is read in and saturates at, so that a
    // damaged or edited store can neither index out of bounds nor overflow
    // the arithmetic built on it (level + baseHp, 4 * level, exp needed...).
    // Far beyond anything a real game reaches.
    // Coins, exp, battles, wins and the environment index; coins also down to -maxCounter.
    static constexpr int maxCounter = 1'000'000'000;
    static constexpr int maxLevel = 1'000'000;
    static constexpr int maxStrength = 1'000'000;

    // Keys the sound player keeps in the store itself (int 0 or 1, default 1).
    static constexpr const char* SOUND_ENABLED_KEY = "sound_enabled";
    static constexpr const char* MUSIC_ENABLED_KEY = "music_enabled";

    // The name as PlayerName::Clean leaves it; "Player" when nothing is left.
    static std::string GetPlayerName();
    static void SetPlayerName(const std::string& name);
    static int GetPlayerLevel();
    static void SetPlayerLevel(int level);
    // Total experience; never reset on level-up.
    static int GetPlayerExp();
    static void AddPlayerExp(int amount);
    // Purchases pass a negative amount; the balance is stored as it comes.
    static int GetPlayerCoins();
    static void AddPlayerCoins(int amount);
    static int GetPlayerStrength();
    static void AddPlayerStrength(int amount);
    // Finished levels; the level number shown to the player is this + 1.
    static int GetBattleCount();
    static void AddBattleCount(int amount);
    static int GetWinCount();
    // Stores wins + amount, plus one more while that lags two or more behind
    // the battle count, so the win ratio slowly catches up after defeats.
    static void AddWinCount(int amount);

    // Selections are stored as the JSON text of the enumeration; unreadable
    // text reads as type 0 (TOMATO, CLASSIC1, DANCE1), and so does a frutty
    // the catalogue does not hold (UNDEFINED among them).
    static Frutty::Type GetSelectedThrowable();
    static void SetSelectedThrowable(Frutty::Type type);
    static Skin::Type GetSelectedSkin();
    static void SetSelectedSkin(Skin::Type type);
    static DanceType GetSelectedDance();
    static void SetSelectedDance(DanceType type);

    // The owned frutty and skin maps as JSON text; empty when never saved.
    static std::string GetThrowableData();
    static void SetThrowableData(const std::string& json);
    static std::string GetSkinData();
    static void SetSkinData(const std::string& json);

    // Quest levels still to play before the next duel or boss level.
    static int GetBossCooldown();
    static void SetBossCooldown(int cooldown);
    static bool GetLastTimeBoss();
    static void SetLastBattleBoss(bool boss);
    static int GetEnvironmentCooldown();
    static void SetEnvironmentCooldown(int cooldown);
    // Index into the environment cycle; only ever increases.
    static int GetCurrentEnvironment();
    static void SetCurrentEnvironment(int index);
    static int GetRewardCooldown();
    static void SetRewardCooldown(int cooldown);
    static int GetLastRewardPraise();
    static void SetLastRewardPraise(int index);
    static int GetLastWinPraise();
    static void SetLastWinPraise(int index);
    static bool GetGdprShown();
    static void SetGdprShown(bool shown);
    static bool GetTutorialShown();
    static void SetTutorialShown(bool shown);

    // Total experience at which `level` is complete: 0 for levels below 1,
    // at most INT_MAX.
    static int GetExpNeeded(int level);

    // Parses `toParse` into a T (an enumeration stored as its integer, or a
    // record or map with from_json) and calls fallback(value, true). If the
    // parse fails, the text is empty or null, or that first call of `fallback`
    // throws, calls fallback(T{}, false) instead; that second call is not
    // guarded, so a fallback must not throw on a false flag.
    template <class T>
    static void ParseJson(const std::string& toParse, std::function<void(T, bool)> fallback) {
        try {
            Json json = Json::parse(toParse);
            if (!json.is_null()) {
                fallback(json.template get<T>(), true);
                return;
            }
        } catch (...) {
            // Damaged or foreign text: fall through to the default value.
        }
        fallback(T{}, false);
    }

    // Sets the render layer (0..31) of `root` and of all its descendants,
    // depth first in child order.
    static void MoveToLayer(engine::SceneObject& root, int layer);

    // Leaves the current scene through a fade: kills every tween and delayed
    // call without completing them, then hands the fade to the scene changer
    // (Fader::FadeTo: a "Fader" object that covers the screen in `col`, loads
    // `scene` and fades out over it). `damp` is the fade speed (per second;
    // 3.25 covers the screen in about 0.73 s). Without a changer nothing is
    // killed and the scene stays, with a line in the log.
    static void ChangeScene(const std::string& scene, glm::vec4 col, float damp);

    // The fade lives in a folder above the stored values, so it is installed
    // here at boot rather than included (Fader::Install).
    using SceneChanger = std::function<void(const std::string& scene, glm::vec4 col, float damp)>;
    static void SetSceneChanger(SceneChanger changer);

    static bool IsAndroid();
    static bool IsIos();
    static bool IsMobile();
};

} // namespace game

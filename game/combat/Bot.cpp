#include "game/combat/Bot.h"

#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/DodgeStep.h"
#include "game/combat/FightScreens.h"
#include "game/combat/LevelState.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerController.h"
#include "game/combat/ThrowFlight.h"
#include "game/data/ActionSystem.h"
#include "game/data/Eng.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Seconds.
constexpr float GREETING_DELAY = 1.0f;
constexpr float GREETING_HEALTH_TIME = 3.0f;
constexpr float GREETING_IDLE_TIME = 4.5f;
constexpr float RELEASE_DELAY = 0.455f;
constexpr float END_SPEED = 15.0f;
constexpr int MIN_BATTLES_BEFORE_DODGING = 6;
constexpr int HAT_LEVEL = 25; // above it an opponent may wear a hat

bool QuestLevel() {
    LevelState* match = LevelState::current.Get();
    return match && match->questLevel;
}

bool BossLevel() {
    LevelState* match = LevelState::current.Get();
    return match && match->bossLevel;
}

// Clamps the way the designer tools do: the lower bound wins when the bounds cross.
int ClampReward(int value, int low, int high) {
    if (value < low) {
        return low;
    }
    return value > high ? high : value;
}

// The reward base shared by coins and experience; each caller draws its own.
int RewardBase(int level) {
    // The reward grows with the square root of the level, so four times the level gives about
    // twice as much. For level 10, a draw of 2.5 and an interval of 10 it is the root of 125,
    // rounded to 11.
    const float draw = Eng().random.Range(2.0f, 3.0f);
    return engine::RoundToInt(std::sqrt(draw * level + static_cast<float>(level * Var::expInterval)));
}

} // namespace

void Bot::OnStart() {
    playerController = Get<PlayerController>();
    level = GetBotLevel();
    // Integer division: levels 1 and 2 have strength 0, level 19 has 6.
    strength = level / 3;
    selectedDance = GetBotSelectedDance();
    selectedThrowable = GetSelectedThrowable();
    health = startingHealth = GetBotHealth();
    coins = GetCoins();
    exp = GetExp();
    ActionSystem::onCameraStartedMovingTowardsBot.Assign([this] { Greet(); }, GetLifetime());
    ActionSystem::OnStartedAimingEvent.Add(
        this, [this] { HandleStartedAimingEvent(); }, GetLifetime());
    if (playerController) {
        playerController->UpdateSkin(GetBotSkinType());
    }
}

void Bot::OnDisable() {
    ActionSystem::OnStartedAimingEvent.Remove(this);
}

// Also false without a controller, so code that has passed this test may use `playerController`
// without a check of its own.
bool Bot::Alive() const {
    return playerController && playerController->alive;
}

int Bot::GetBotLevel() {
    engine::Random& random = Eng().random;
    const int playerLevel = Var::GetPlayerLevel();
    const int battles = Var::GetBattleCount();

    int a = random.Range(1, 2 * playerLevel);
    // For a player at level 10 the first draw gives 1 to 19. The top 7% of rolls replace it with
    // 40 to 49, the next 13% with 35 to 44 and the next 15% with 32 to 36. The two upper bands
    // need more than 10 battles; before that their rolls keep the first draw.
    const float r = random.Value();
    if (r > 0.93f && battles > 10) {
        a = 4 * playerLevel + random.Range(0, 10);
    } else if (r > 0.8f && r <= 0.93f && battles > 10) {
        a = 3 * playerLevel + playerLevel / 2 + random.Range(0, 10);
    } else if (r > 0.65f && r <= 0.8f) {
        a = 3 * playerLevel + playerLevel / 4 + random.Range(0, 5);
    }

    // Of two hard opponents in a row, the second turns easy.
    if (a > 2 * playerLevel) {
        // The first draw stays below twice the player's level, so only the raised bands get here.
        // The flag is kept on the catalogue because this bot's own fields would not reach the next
        // opponent.
        if (GameResources* catalogue = GameResources::instance.Get()) {
            if (catalogue->lastBattleDifficult) {
                catalogue->lastBattleDifficult = false;
                a = random.Range(1, playerLevel);
            } else {
                catalogue->lastBattleDifficult = true;
            }
        }
    }

    // A boss level discards the draw above: at player level 10 the result lies between 5 and 34,
    // from 0 to 20 scaled, 5 fixed and 0 to 9 extra.
    if (BossLevel()) {
        const float scaled = random.Range(0.0f, 2.0f) * playerLevel;
        const int extra = random.Range(0, 10);
        a = static_cast<int>(scaled + static_cast<float>(playerLevel / 2) + static_cast<float>(extra));
    }

    // The fixed levels win over everything drawn, boss levels included.
    switch (battles) {
    case 0:
        return 1;
    case 1:
        return 3;
    case 2:
        return 4;
    case 10:
        return 19;
    default:
        return a;
    }
}

int Bot::GetBotHealth() {
    if (QuestLevel()) {
        return 1;
    }
    if (Var::GetPlayerLevel() <= 2) {
        return 10;
    }
    // A store whose level ran far ahead of its strength (edited or damaged)
    // would field an opponent the player's hits could never wear down. In a
    // career played through, strength keeps pace with the level and an
    // opponent takes at most 8 body hits, so the cap never shows there.
    constexpr int MAX_BODY_HITS = 20;
    return std::min(level + Var::baseHp,
                    MAX_BODY_HITS * PlayerController::BodyHitDamage(Var::GetPlayerStrength()));
}

int Bot::GetCoins() {
    // Raises the lower bound with the level: level 16 adds 3 coins to the minimum, and level 10
    // adds 2 because the fraction is dropped.
    const int floor = static_cast<int>(std::sqrt(static_cast<float>(level)) - 1.0f);
    return ClampReward(RewardBase(level), Var::minCoinsFromBot + floor, Var::maxCoinsFromBot);
}

int Bot::GetExp() {
    // Doubling follows the clamp, so the smallest result is twice Var::minExpCount.
    return ClampReward(RewardBase(level), Var::minExpCount, 1000000) * 2;
}

DanceType Bot::GetBotSelectedDance() {
    GameResources* catalogue = GameResources::instance.Get();
    const std::vector<Dance> dances = catalogue ? catalogue->danceList : GameResources::DefaultDances();
    if (dances.empty()) {
        return DanceType::DANCE1;
    }
    // The upper bound is exclusive for integers, so the list's size can be passed as it is; an
    // empty list has to leave earlier.
    return dances[Eng().random.Range(0, static_cast<int>(dances.size()))].type;
}

Frutty::Type Bot::GetSelectedThrowable() {
    engine::Random& random = Eng().random;
    Frutty::Category category = Frutty::Category::CLASSIC;
    // From level 45 the odds are 35% classic and 32.5% each for giants and speedy; from 30 they
    // are even between classic and giants; from 15 giants get 20%. Lower levels stay classic
    // without a draw.
    if (level >= 45) {
        if (random.Value() > 0.35f) {
            category = random.Value() > 0.5f ? Frutty::Category::GIANTS : Frutty::Category::SPEEDY;
        }
    } else if (level >= 30) {
        if (random.Value() > 0.5f) {
            category = Frutty::Category::GIANTS;
        }
    } else if (level >= 15) {
        if (random.Value() > 0.8f) {
            category = Frutty::Category::GIANTS;
        }
    }
    return GetBotThrowableType(category);
}

Frutty::Type Bot::GetBotThrowableType(Frutty::Category category) {
    GameResources* catalogue = GameResources::instance.Get();
    const std::vector<Frutty> list =
        catalogue ? catalogue->GetThrowablesByCategory(category) : std::vector<Frutty>{};
    if (list.empty()) {
        return Frutty::Type::TOMATO;
    }
    return list[Eng().random.Range(0, static_cast<int>(list.size()))].type;
}

Skin::Type Bot::GetBotSkinType() {
    GameResources* catalogue = GameResources::instance.Get();
    if (!catalogue) {
        return Skin::Type::CLASSIC1;
    }
    std::vector<Skin> skins = catalogue->GetSkinsByCategory(Skin::Category::CLASSIC);
    if (level > HAT_LEVEL || QuestLevel()) {
        const std::vector<Skin> hats = catalogue->GetSkinsByCategory(Skin::Category::HATS);
        // Both categories form one pool with a single pick, so the odds follow the list sizes: 6
        // classic skins and 4 hats give a hat 40% of the time.
        skins.insert(skins.end(), hats.begin(), hats.end());
    }
    if (skins.empty()) {
        return Skin::Type::CLASSIC1;
    }
    return skins[Eng().random.Range(0, static_cast<int>(skins.size()))].type;
}

void Bot::Greet() {
    After(GREETING_DELAY, [this] { GreetingDance(); });
}

void Bot::GreetingDance() {
    FightScreens::current.With([](FightScreens& screens) { screens.ShowBotHealth(true); });
    if (playerController) {
        playerController->PlayAnimation(ToString(selectedDance));
    }
    auto hideHealth = [] {
        FightScreens::current.With([](FightScreens& screens) { screens.ShowBotHealth(false); });
    };
    // Both timers count from the start of the dance, so the health goes away 1.5 seconds before
    // the bot returns to idle.
    After(GREETING_HEALTH_TIME, hideHealth);
    After(GREETING_IDLE_TIME, [this] {
        if (playerController) {
            playerController->PlayAnimation("IDLE");
        }
    });
}

void Bot::HandleStartedAimingEvent() {
    LevelState* match = LevelState::current.Get();
    if (cylinder && match) {
        match->ChangeCylinderSize(cylinder.Get(), true);
    }
}

void Bot::MaybeDodge() {
    engine::Random& random = Eng().random;
    const bool chance = random.Value() > 0.5f;
    const bool experienced = Var::GetBattleCount() >= MIN_BATTLES_BEFORE_DODGING;
    // Any refusal clears `lastDodged`, so a blocked bot is skipped once and then has its even
    // chance again at the next call.
    if (!(chance && !dodging && Alive() && !lastDodged && experienced)) {
        lastDodged = false;
        return;
    }
    dodging = true;
    // About four dodges in five block the next request; the rest allow two dodges in a row.
    if (random.Value() > 0.2f) {
        lastDodged = true;
    }
    After(random.Range(1.4f, 1.9f), [this] {
        // A bot that died meanwhile stays "dodging": it will not be asked again.
        if (!Alive()) {
            return;
        }
        playerController->PlayAnimation("DODGE");
        DodgeStep::Run(GetTransform(), [this] {
            dodging = false;
            if (playerController) {
                playerController->PlayAnimation("IDLE");
            }
        });
    });
}

void Bot::ThrowThrowable() {
    FightScreens::current.With([](FightScreens& screens) { screens.ShowPlayerHealth(true); });
    if (playerController) {
        playerController->PlayAnimation("THROWING");
        playerController->RotateThrowable();
    }
    FightScreens::current.With([](FightScreens& screens) { screens.ShowAimer(false); });
    Eng().trace.Emit("throw", {{"by", "bot"}});
    After(RELEASE_DELAY, [this] { Release(); });
}

void Bot::Release() {
    engine::Random& random = Eng().random;
    engine::SceneObject* frutty = playerController ? playerController->throwable.Get() : nullptr;

    float dx = 0.0f;
    float dy = 0.0f;
    const float r = random.Value();
    // The empty branch is the exact aim, 15% of throws. Then 10% go 0.7 low, 15% go 1.4 low, 10%
    // go 0.8 to a side and 1.0 low, and the remaining half go 1.4 to a side and 1.0 low.
    if (r > 0.85f) {
    } else if (r > 0.75f) {
        dy = -0.7f;
    } else if (r > 0.6f) {
        dy = -1.4f;
    } else if (r > 0.5f) {
        dx = random.Value() > 0.5f ? 0.8f : -0.8f;
        dy = -1.0f;
    } else {
        dx = random.Value() > 0.5f ? 1.4f : -1.4f;
        dy = -1.0f;
    }
    const bool quest = QuestLevel();
    if (quest) {
        dx = dy = 0.0f;
    }
    float flightTime = ThrowFlight::FlightTime(GameResources::GetThrowableByType(selectedThrowable));
    if (quest) {
        flightTime *= 0.5f;
    }

    LevelState* match = LevelState::current.Get();
    Player* player = match ? match->player.Get() : nullptr;
    if (frutty && !frutty->IsTemplate() && player && player->throwPoint) {
        // The point is sampled at release and passed by value, so the aim does not follow a player
        // who moves during the flight.
        const glm::vec3 point = player->throwPoint->GetTransform().GetPosition();
        ThrowFlight::Release(*frutty, {.target = point + glm::vec3(dx, dy, 0.0f),
                                       .duration = flightTime,
                                       .verticalEase = quest ? nullptr : &throwableEase,
                                       .endVelocity = glm::vec3(0, 0, -1) * END_SPEED,
                                       .strength = strength,
                                       .ownedByPlayer = false});
    }
    if (playerController) {
        ThrowFlight::ArmAfterRelease(frutty, *playerController);
    }
}

void Bot::StartDancing(float dancingDelay) {
    After(dancingDelay, [this] {
        // Tested when the delay runs out, not when it is set, so a bot that died in between does
        // not get up to dance.
        if (Alive()) {
            playerController->PlayAnimation(ToString(selectedDance));
        }
    });
}

} // namespace game

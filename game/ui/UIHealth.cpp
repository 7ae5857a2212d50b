/*
 * Fills a fighter's name-and-level line, slides and fades the bar in and out, and turns health
 * into a fill fraction. The line is written once at start-up, or polled for in OnUpdate until the
 * match and opponent have started. Health is read from the match at each call through ReadHealth
 * and HealthFraction, so no copy is kept that could go stale. Showing, hiding and refilling first
 * kill the tweens on the objects they are about to animate, because two tweens on one value would
 * fight.
 */
#include "game/ui/UIHealth.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/combat/Bot.h"
#include "game/combat/Player.h"
#include "game/data/PlayerName.h"
#include "game/data/Var.h"
#include "game/match/MainController.h"

#include <array>
#include <cctype>
#include <chrono>
#include <random>

namespace game {

namespace {

// "l" stands twice, so it comes up twice as often as any other entry.
constexpr std::array<const char*, 22> CONSONANTS{"b", "c", "d", "f", "g", "h",  "j",  "k", "l", "m", "l",
                                                 "n", "p", "q", "r", "s", "sh", "zh", "t", "v", "w", "x"};
// Some entries on both lists have two letters, so a name can be longer than the length asked for.
constexpr std::array<const char*, 7> VOWELS{"a", "e", "i", "o", "u", "ae", "y"};

// Lengths drawn for an opponent's name: 3 inclusive to 10 exclusive.
constexpr int MIN_NAME_LENGTH = 3;
constexpr int MAX_NAME_LENGTH = 10;

MainController* Match() {
    return MainController::instance.Get();
}

bool QuestLevel() {
    const MainController* match = Match();
    return match && match->questLevel;
}

// The cast to unsigned char matters: toupper is undefined for negative values other than EOF,
// which a plain char may hold.
std::string Upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

// The first pair counts as two letters and the loop adds the rest: len 3 or 4 gives two pairs, len
// 9 gives five. A len below 3 still gives one pair.
std::string UIHealth::GenerateName(int len) {
    // The letters need not replay with the game's seed: opponents are strangers every time.
    std::mt19937 letters(
        static_cast<unsigned>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    auto pick = [&letters](const auto& table) {
        // This distribution includes its upper bound, hence size minus one.
        std::uniform_int_distribution<int> index(0, static_cast<int>(table.size()) - 1);
        return std::string(table[index(letters)]);
    };
    std::string name = Upper(pick(CONSONANTS));
    name += pick(VOWELS);
    for (int counter = 2; counter < len; counter += 2) {
        name += pick(CONSONANTS);
        name += pick(VOWELS);
    }
    engine::Random& random = engine::Engine::Current().random;
    if (random.Value() > 0.5f) {
        const int first = random.Range(1, 9);
        const int second = random.Range(1, 9);
        name += std::to_string(first) + std::to_string(second);
    }
    return name;
}

void UIHealth::OnStart() {
    if (InfoReady()) {
        UpdateInfo();
    } else {
        infoPending_ = true;
    }
}

void UIHealth::OnUpdate() {
    if (infoPending_ && InfoReady()) {
        UpdateInfo();
    }
}

// With no match it reports ready, which ends the polling; UpdateInfo then finds no opponent and
// leaves the line's text alone.
bool UIHealth::InfoReady() const {
    if (!bot) {
        return true;
    }
    const MainController* match = Match();
    if (!match) {
        return true;
    }
    return match->Started() && (!match->bot || match->bot->Started());
}

void UIHealth::UpdateInfo() {
    // Cleared before the early returns, so a missing label or opponent also stops OnUpdate from
    // retrying.
    infoPending_ = false;
    engine::Text* line = nameAndLevel.Get();
    if (!line) {
        return;
    }
    std::string name;
    int level = 0;
    if (bot) {
        const MainController* match = Match();
        const Bot* opponent = match ? match->bot.Get() : nullptr;
        if (!opponent) {
            return;
        }
        // Drawn on boss levels too, where it is then replaced, so the engine's random source
        // advances either way.
        name = GenerateName(engine::Engine::Current().random.Range(MIN_NAME_LENGTH, MAX_NAME_LENGTH));
        if (match->bossLevel) {
            name = opponent->specialName;
        }
        level = opponent->level;
    } else {
        name = Var::GetPlayerName();
        level = Var::GetPlayerLevel();
    }
    // A long line runs on towards the middle of the screen, never past it
    // (the other fighter's bar is there): it shrinks a little, then the name
    // gives way, shortened with an ellipsis, and the level always shows.
    const std::string suffix = ", LEVEL " + std::to_string(level);
    const engine::RectTransform* rect = line->Get<engine::RectTransform>();
    const engine::RectTransform* screen = Get<engine::RectTransform>();
    // Taken once, before the first fit changes fontSize; reading it again later would shrink an
    // already shrunken line further.
    if (nameFontSize_ <= 0.0f) {
        nameFontSize_ = line->fontSize;
    }
    // Room runs from the line's outer edge to the screen's middle: a left-hand line starting at x
    // 40 with the middle at 540 has 500. Zero means it could not be measured, and then any width
    // is accepted.
    float room = 0.0f;
    if (rect && screen) {
        const float middle = screen->GetCanvasRect().Center().x;
        const engine::UiRect own = rect->GetCanvasRect();
        room = line->alignment == engine::TextAnchor::MIDDLE_RIGHT ? own.Max().x - middle : middle - own.x;
    }
    // Measures at the designed size, then scales if that is enough. With room 700, a width of 900
    // needs 630 at the 0.7 limit, so it passes at about 0.78 of the size; a width of 1100 needs
    // 770 and is refused.
    auto fits = [this, line, &suffix, room](const std::string& candidate) {
        line->fontSize = nameFontSize_;
        line->text = candidate + suffix;
        const float width = line->PreferredWidth();
        if (room <= 0.0f || width <= room) {
            return true;
        }
        if (width * MIN_NAME_SCALE > room) {
            return false;
        }
        line->fontSize = nameFontSize_ * room / width;
        return true;
    };
    // The text is rebuilt from the returned name, while the font size stays as the last trial left
    // it.
    line->text = PlayerName::Fitted(name, fits) + suffix;
}

void UIHealth::KillMotion() {
    engine::Tweens& tweens = engine::Engine::Current().tweens;
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        tweens.KillTarget(group->Object());
    }
    if (engine::RectTransform* rect = wrapper.Get()) {
        tweens.KillTarget(rect->Object());
    }
}

void UIHealth::ShowMenu() {
    if (QuestLevel()) {
        return;
    }
    Object().SetActive(true);
    // A show right after a hide (or the reverse) must not fight the tweens still running.
    KillMotion();
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        engine::UiTweens::FadeIn(*group, FADE_TIME);
    }
    if (engine::RectTransform* rect = wrapper.Get()) {
        // Set at once, so that the slide starts from the raised position wherever an interrupted
        // hide left the bar.
        rect->anchoredPosition.y = defaultY + SLIDE_DISTANCE;
        engine::UiTweens::MoveAnchoredY(*rect, defaultY, SLIDE_TIME);
    }
    // Sets the fill without a tween, so the bar does not appear with an old value and then move.
    PrewarmHealthbar();
}

void UIHealth::HideMenu() {
    KillMotion();
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        engine::UiTweens::Fade(*group, 0.0f, FADE_TIME);
    }
    if (engine::RectTransform* rect = wrapper.Get()) {
        engine::UiTweens::MoveAnchoredY(*rect, defaultY + SLIDE_DISTANCE, SLIDE_TIME);
    }
}

// `player` is tested first; with it unset, the opponent is read whatever `bot` says. The outputs
// are untouched when this returns false.
bool UIHealth::ReadHealth(int& health, int& startingHealth) const {
    const MainController* match = Match();
    if (!match) {
        return false;
    }
    if (player) {
        if (const Player* fighter = match->player.Get()) {
            health = fighter->health;
            startingHealth = fighter->startingHealth;
            return true;
        }
        return false;
    }
    if (const Bot* fighter = match->bot.Get()) {
        health = fighter->health;
        startingHealth = fighter->startingHealth;
        return true;
    }
    return false;
}

// Returns -1 for "unknown", which callers skip, so that it differs from a real 0 at no health. The
// casts keep 30 of 120 at 0.25 instead of an integer 0.
float UIHealth::HealthFraction() const {
    int health = 0;
    int startingHealth = 0;
    if (!ReadHealth(health, startingHealth) || startingHealth <= 0) {
        return -1.0f;
    }
    return static_cast<float>(health) / static_cast<float>(startingHealth);
}

void UIHealth::PrewarmHealthbar() {
    engine::Image* fill = healthbar.Get();
    const float fraction = HealthFraction();
    if (fill && fraction >= 0.0f) {
        // A fill tween still running would overwrite the value set on the next line.
        engine::Engine::Current().tweens.KillTarget(fill->Object());
        fill->fillAmount = fraction;
    }
}

void UIHealth::UpdateHealth() {
    engine::Image* fill = healthbar.Get();
    const float fraction = HealthFraction();
    if (fill && fraction >= 0.0f) {
        engine::Engine::Current().tweens.KillTarget(fill->Object());
        engine::UiTweens::Fill(*fill, fraction, HEALTH_TIME);
    }
}

} // namespace game

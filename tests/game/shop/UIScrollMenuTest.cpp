// The paged scroll menu, in the frutty shop of the real main scene.
#include "engine/input/Touch.h"
#include "engine/ui/Image.h"
#include "game/data/ActionSystem.h"
#include "game/shop/Dot.h"
#include "game/shop/UIDotsWrapper.h"
#include "tests/game/shop/ShopFixture.h"

#include <optional>

namespace game::testing {
namespace {

// Each test starts in the main menu with no coins and the shop still closed. The counter records
// the scroll events from then on, so tests that care only about later scrolls set it back to 0
// after opening.
class UIScrollMenuTest : public ShopFixture {
protected:
    void SetUp() override {
        Boot(0);
        ActionSystem::onScrollMenuScrolled.Add(this, [this] { ++scrolled; });
    }
    // The handler captures the fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { ActionSystem::onScrollMenuScrolled.Remove(this); }

    UIScrollMenu& Menu() const { return Pager(Frutties()); }
    float ContentX() const { return Menu().content->anchoredPosition.x; }
    // A quick flick across the view: to the left means the next page.
    void Flick(float dx) {
        const engine::ScreenRect r = Menu().Get<engine::RectTransform>()->GetScreenRect();
        const glm::vec2 start{r.x + r.width * 0.5f - dx * 0.5f, r.y + r.height * 0.5f};
        engine::Input& input = game->Engine().input;
        input.PushFinger({engine::FingerEvent::Kind::DOWN, 0, start});
        game->Step();
        input.PushFinger({engine::FingerEvent::Kind::MOVE, 0, start + glm::vec2(dx * 0.5f, 0)});
        game->Step(3);
        input.PushFinger({engine::FingerEvent::Kind::UP, 0, start + glm::vec2(dx, 0)});
        game->Step();
    }
    bool Lit(int dot) const {
        const Dot& d = *Menu().uiDotsWrapper->dotList.at(dot);
        return d.Get<engine::Image>()->sprite == d.active;
    }
    // An arrow that is active but still growing does not count as shown; its scale must have
    // practically reached 1.
    bool ArrowShown(const engine::Ref<engine::SceneObject>& arrow) const {
        return arrow->ActiveSelf() && arrow->GetTransform().GetLocalScale().x > 0.99f;
    }

    int scrolled = 0;
};

TEST_F(UIScrollMenuTest, OpeningWidensTheContentMakesTheDotsAndShowsTheArrowsAfterOneSecond) {
    // Clicks the button directly because Open would run 1.6 s, past the moment when the arrows
    // appear.
    game->Click(*ShopFixture::Menu().fruttiesButton->Get<engine::Button>());
    const float page = Menu().initialContentWidth;
    EXPECT_GT(page, 0.0f);
    EXPECT_FLOAT_EQ(Menu().content->Size().x, page * 3);
    EXPECT_EQ(Menu().uiDotsWrapper->dotList.size(), 3u);
    EXPECT_TRUE(Lit(0));
    EXPECT_EQ(scrolled, 1) << "the selected TOMATO's page 0";
    EXPECT_FALSE(Menu().rightArrow->ActiveSelf());
    game->RunFor(0.95);
    EXPECT_FALSE(ArrowShown(Menu().rightArrow));
    // Makes 1.25 s in all, beyond the 1.0 s delay and the 0.2 s of growing.
    game->RunFor(0.3);
    EXPECT_TRUE(ArrowShown(Menu().rightArrow)) << "1.0 s after opening, grown in 0.2 s";
    EXPECT_FALSE(Menu().leftArrow->ActiveSelf()) << "page 0 has no left arrow";
    // The fourth cell of a page starts popping in at 0.70 s.
    EXPECT_FLOAT_EQ(ShopScreen::CellDelay(3), 0.70f);
}

// Covers both ends and the flick that comes during a scroll. Of the five flicks, the first and the
// last have no page to go to and snap back, two turn a page and one is dropped, which gives the
// four scroll events counted at the end.
TEST_F(UIScrollMenuTest, FlicksTurnOnePageAtATimeAndStopAtTheEnds) {
    Open(Frutties());
    scrolled = 0;
    Flick(200.0f);
    EXPECT_EQ(Menu().currentPage, 0) << "a flick to the right on page 0";
    game->Step(); // the release is looked at 0.01 s after the lift
    EXPECT_TRUE(Menu().scrolling) << "its release snaps the dragged content back";
    Settle();
    Flick(-200.0f);
    EXPECT_EQ(Menu().currentPage, 1);
    EXPECT_TRUE(Menu().scrolling);
    Flick(-200.0f);
    EXPECT_EQ(Menu().currentPage, 1) << "a second flick during the scroll is dropped";
    Settle();
    EXPECT_FALSE(Menu().scrolling);
    EXPECT_EQ(Menu().currentPage, 1) << "and not applied afterwards";
    EXPECT_NEAR(ContentX(), -Menu().initialContentWidth, 0.5f);
    EXPECT_TRUE(Lit(1));
    Flick(-200.0f);
    Settle();
    EXPECT_EQ(Menu().currentPage, 2);
    Flick(-200.0f);
    Settle();
    EXPECT_EQ(Menu().currentPage, 2) << "the last page";
    EXPECT_EQ(scrolled, 4) << "two page changes and two snaps back";
    game->RunFor(0.3);
    EXPECT_FALSE(Menu().rightArrow->ActiveSelf());
    EXPECT_TRUE(ArrowShown(Menu().leftArrow));
}

// Calls FingerUp directly with a prepared finger, so that the content can stand exactly on the
// threshold, which a simulated drag could hardly hit. The threshold is a share of one page's
// width, and the comparison is strict: one unit more turns the page.
TEST_F(UIScrollMenuTest, ReleaseChangesPageOnlyPastTheThresholdAndElseSnapsBackOnAMove) {
    Open(Frutties());
    const float threshold = Menu().nextPageSwipeTreshold * Menu().initialContentWidth;
    struct Case {
        float dragged; // content x from its page position
        float fingerDx;
        int page;
        bool snaps;
    };
    const Case cases[] = {
        {-threshold, 40, 0, true},    // exactly at the threshold: no page change, a snap back
        {-threshold, 5, 0, false},    // ... and without a real move, left to the drag view
        {-threshold - 1, 0, 1, true}, // past it: the next page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dragged);
        // Brings back the start position, as a case may end on another page or leave the content
        // dragged. Settle lets this scroll finish, so that a true scrolling flag below belongs to
        // the release.
        Menu().ScrollToPage(0);
        Settle();
        Menu().content->anchoredPosition.x = Menu().currentLeftPosition + c.dragged;
        engine::Finger finger;
        finger.swipeScreenDelta = {c.fingerDx, 0};
        Menu().FingerUp(finger);
        // Two frames are enough for the delayed look at the release, yet too few for a scroll to
        // finish, so the flag still shows whether one began.
        game->Step(2);
        EXPECT_EQ(Menu().currentPage, c.page);
        EXPECT_EQ(Menu().scrolling, c.snaps);
    }
}

TEST_F(UIScrollMenuTest, ASlowDragPastTheThresholdTurnsThePageWhenReleased) {
    Open(Frutties());
    const engine::ScreenRect r = Menu().Get<engine::RectTransform>()->GetScreenRect();
    const glm::vec2 start{r.x + r.width * 0.8f, r.y + r.height * 0.5f};
    engine::Input& input = game->Engine().input;
    input.PushFinger({engine::FingerEvent::Kind::DOWN, 0, start});
    game->Step();
    // Half a page to the left over half a second: too slow for a flick.
    for (int i = 1; i <= 30; ++i) {
        // Each position is reckoned from the start, not from the last one: step 15 is a quarter of
        // the width away, step 30 half of it.
        input.PushFinger(
            {engine::FingerEvent::Kind::MOVE, 0, start - glm::vec2(r.width * 0.5f * i / 30.0f, 0)});
        game->Step();
    }
    // The bound is 0.3 of a page though the finger went 0.5, which leaves room for the content to
    // lag behind.
    EXPECT_LT(ContentX(), -Menu().initialContentWidth * 0.3f) << "the content follows the finger";
    EXPECT_EQ(Menu().currentPage, 0);
    // Lifts where the last move ended, so the release adds no movement of its own and the page
    // turns because of the distance dragged.
    input.PushFinger({engine::FingerEvent::Kind::UP, 0, start - glm::vec2(r.width * 0.5f, 0)});
    Settle();
    EXPECT_EQ(Menu().currentPage, 1);
    EXPECT_NEAR(ContentX(), -Menu().initialContentWidth, 0.5f);
    // The page nearest to an offset, halves to the even one.
    for (const auto& [pages, nearest] : {std::pair{1.5f, 2}, std::pair{0.5f, 0}, std::pair{1.2f, 1}}) {
        Menu().content->anchoredPosition.x = -Menu().initialContentWidth * pages;
        EXPECT_EQ(Menu().GetClosestPageIndex(), nearest) << pages;
    }
}

// Closing shrinks the content to one page and reopening rebuilds pages and cells, while
// currentPage has to survive both. The sizes at the end, 3 pages and 18 cells, would double if the
// old ones were kept.
TEST_F(UIScrollMenuTest, ClosedAndReopenedItKeepsItsPageWhenNothingIsSelected) {
    Open(Frutties());
    game->Click(*Menu().rightArrow->Get<engine::Button>());
    Settle();
    ASSERT_EQ(Menu().currentPage, 1);
    Frutties().HideMenu();
    game->RunFor(0.5);
    EXPECT_FLOAT_EQ(Menu().content->Size().x, Menu().initialContentWidth) << "shrunk back to one page";
    // With no cell selected (the stored choice is not owned) the page stays.
    Var::SetSelectedThrowable(Frutty::Type::KIWI);
    // Clears the scrolls of the first opening and of the arrow, so the 0 below speaks for the
    // second opening alone.
    scrolled = 0;
    // The menu must be ready again before its shop button is pressed a second time; the half
    // second after HideMenu covers only the closing.
    ASSERT_TRUE(game->RunUntil([] { return MainController::instance->readyToStart; }, 3.0));
    Open(Frutties());
    EXPECT_EQ(Menu().currentPage, 1);
    EXPECT_EQ(scrolled, 0);
    EXPECT_EQ(Menu().pageList.size(), 3u) << "rebuilt, not added to";
    EXPECT_EQ(Menu().cellList.size(), 18u);
}

} // namespace
} // namespace game::testing

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class RectTransform;
class SceneObject;
class ScrollView;
struct Finger;
} // namespace engine

namespace game {

class UIDotsWrapper;
class UIScrollMenuCell;
class UIScrollMenuPage;

// The shops' horizontal pager: pages of item cells side by side in the
// drag-scroll view's content (on the same object), one page in view. A flick
// anywhere on the screen, a drag past the threshold or the arrows change the
// page; the content then slides there and the dots follow. Raises
// ActionSystem::onScrollMenuScrolled when a page scroll starts.
//
// The shop fills pageList and cellList, then calls Initialize. Lengths are
// the content's canvas units.
class UIScrollMenu : public engine::Component {
public:
    static constexpr float SCROLL_TIME = 0.4f;  // seconds of a page scroll
    static constexpr float ARROWS_AFTER = 0.8f; // from Initialize until the arrows may show
    static constexpr float ARROW_DELAY = 0.2f;  // from a page change until the arrows follow
    static constexpr float ARROW_TIME = 0.2f;
    static constexpr float RELEASE_DELAY = 0.01f;   // lets a flick's own scroll start first
    static constexpr float SNAP_BACK_DELTA = 10.0f; // screen pixels a release must have moved to snap back

    // Designer settings.
    engine::Ref<engine::RectTransform> content;
    float nextPageSwipeTreshold = 0.2f;         // fraction of a page width a drag must pass
    engine::Ref<engine::SceneObject> leftArrow; // optional; click bound to ScrollLeft
    engine::Ref<engine::SceneObject> rightArrow;
    engine::Ref<UIDotsWrapper> uiDotsWrapper;
    engine::Ref<engine::SceneObject> dot; // template with a Dot

    std::vector<engine::Ref<UIScrollMenuPage>> pageList;
    std::vector<engine::Ref<UIScrollMenuCell>> cellList;
    float initialContentWidth = 0.0f; // one page
    int totalPageCount = 0;
    int currentPage = 0;              // kept from one opening to the next
    float currentLeftPosition = 0.0f; // content x after the last page scroll
    bool scrolling = false;
    bool initialized = false;

    // Widens the content to hold every page, listens to the fingers, makes
    // the dots and scrolls to the page of the selected cell.
    void Initialize();
    // Out-of-range requests and requests during a scroll are dropped.
    void ScrollToPage(int page);
    void ScrollRight();
    void ScrollLeft();
    // The page of the first selected cell; nothing when no cell is selected.
    void ScrollToSelectedPage();
    int GetCurrentPage() const { return currentPage; }
    // The page nearest to the content's present offset (halves to even).
    int GetClosestPageIndex() const;
    void UpdateArrows();
    void DestroyCellsAndPages();

    // The touch handlers (global swipe and finger-up events).
    void Swiped(const engine::Finger& finger);
    void FingerUp(const engine::Finger& finger);

protected:
    void OnDisable() override;

private:
    void Release(float swipeDeltaX);
    void StopDrag();
    void ShowArrow(engine::SceneObject* arrow, bool shown);

    int swipeSubscription_ = 0;
    int upSubscription_ = 0;
};

} // namespace game

/*
 * Turns a row of pages into a strip that snaps to whole pages. The owner calls
 * DestroyCellsAndPages, fills pageList and then calls Initialize, which widens the content,
 * subscribes to touches and builds the dots. Swipes, finger releases and the initial selection
 * lead to ScrollToPage, which moves the content and raises onScrollMenuScrolled. While scrolling
 * is set, further moves are refused. OnDisable puts back the width and drops the subscriptions,
 * ready for the next Initialize.
 */
#include "game/shop/UIScrollMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Touch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiTweens.h"
#include "game/data/ActionSystem.h"
#include "game/data/Eng.h"
#include "game/shop/Dot.h"
#include "game/shop/UIDotsWrapper.h"
#include "game/shop/UIScrollMenuCell.h"
#include "game/shop/UIScrollMenuPage.h"

#include <cmath>

namespace game {

namespace {

void SetContentWidth(engine::RectTransform& rect, float width) {
    // Adds the difference instead of assigning, since sizeDelta equals the width only when the
    // anchors coincide. At sizeDelta 0 and size 800, a target of 2400 gives 1600.
    rect.sizeDelta.x += width - rect.Size().x;
}

} // namespace

void UIScrollMenu::Initialize() {
    totalPageCount = static_cast<int>(pageList.size());
    if (engine::RectTransform* rect = content.Get()) {
        // The current width is taken as one page's width. This relies on OnDisable having shrunk
        // the content again, or three pages of 800 would grow from 2400 to 7200 on the next
        // opening.
        initialContentWidth = rect->Size().x;
        SetContentWidth(*rect, initialContentWidth * static_cast<float>(totalPageCount));
    }

    engine::Touch& touch = Eng().touch;
    // Dropped first so a repeated Initialize does not handle each touch twice.
    touch.Unsubscribe(swipeSubscription_);
    touch.Unsubscribe(upSubscription_);
    swipeSubscription_ = touch.Subscribe(
        engine::Touch::Gesture::SWIPE, [this](const engine::Finger& f) { Swiped(f); }, GetLifetime());
    upSubscription_ = touch.Subscribe(
        engine::Touch::Gesture::FINGER_UP, [this](const engine::Finger& f) { FingerUp(f); }, GetLifetime());

    for (engine::SceneObject* arrow : {leftArrow.Get(), rightArrow.Get()}) {
        if (arrow) {
            arrow->GetTransform().SetLocalScale(glm::vec3(0.0f));
            arrow->SetActive(false);
        }
    }

    if (UIDotsWrapper* dots = uiDotsWrapper.Get()) {
        if (const engine::SceneObject* dotTemplate = dot.Get()) {
            for (size_t i = 0; i < pageList.size(); ++i) {
                engine::SceneObject& copy = GetWorld().Spawn(*dotTemplate, &dots->GetTransform());
                dots->dotList.emplace_back(copy.Get<Dot>());
            }
        }
        dots->UpdateWidth();
    }

    // Needs totalPageCount and the dots in place. UpdateArrows does nothing until initialized is
    // set, which the timer below does.
    ScrollToSelectedPage();

    engine::Ref<UIScrollMenu> self = this;
    After(ARROWS_AFTER, [self] {
        if (self) {
            self->initialized = true;
            self->UpdateArrows();
        }
    });
}

void UIScrollMenu::ScrollToSelectedPage() {
    for (const engine::Ref<UIScrollMenuPage>& page : pageList) {
        if (!page) {
            continue;
        }
        for (const engine::Ref<UIScrollMenuCell>& cell : page->pageCellList) {
            if (cell && cell->selected) {
                // The first selected cell starts the scroll; the scrolling flag turns down calls
                // for later ones.
                ScrollToPage(page->pageIndex);
            }
        }
    }
}

void UIScrollMenu::StopDrag() {
    if (engine::ScrollView* view = Get<engine::ScrollView>()) {
        view->StopMovement();
    }
}

void UIScrollMenu::ScrollToPage(int page) {
    if (page < 0 || page >= totalPageCount || scrolling) {
        return;
    }
    // Called before currentPage changes, yet right: the arrows read currentPage after ARROW_DELAY.
    UpdateArrows();
    if (UIDotsWrapper* dots = uiDotsWrapper.Get()) {
        dots->UpdateDots(page);
    }
    scrolling = true;
    StopDrag();
    if (engine::RectTransform* rect = content.Get()) {
        engine::Ref<UIScrollMenu> self = this;
        // The content moves left for higher pages: with width 800, page 2 rests at x -1600.
        engine::UiTweens::MoveAnchored(
            *rect, {-(initialContentWidth * static_cast<float>(page)), rect->anchoredPosition.y}, SCROLL_TIME)
            .SetEase(engine::Ease::OUT_CUBIC)
            .OnComplete([self] {
                if (!self) {
                    return;
                }
                if (engine::RectTransform* moved = self->content.Get()) {
                    // The resting x that Release measures the next drag against.
                    self->currentLeftPosition = moved->anchoredPosition.x;
                }
                self->StopDrag();
                self->scrolling = false;
            });
    } else {
        scrolling = false;
    }
    // Set before the event so listeners see the new page.
    currentPage = page;
    ActionSystem::onScrollMenuScrolled();
}

void UIScrollMenu::ScrollRight() {
    // The guard repeats ScrollToPage's checks so that the index cannot move when the scroll would
    // be refused.
    if (currentPage < totalPageCount - 1 && !scrolling) {
        ++currentPage;
        ScrollToPage(currentPage);
    }
}

void UIScrollMenu::ScrollLeft() {
    if (currentPage > 0 && !scrolling) {
        --currentPage;
        ScrollToPage(currentPage);
    }
}

int UIScrollMenu::GetClosestPageIndex() const {
    const engine::RectTransform* rect = content.Get();
    if (!rect || initialContentWidth <= 0.0f) {
        return 0;
    }
    // x is negative past page 0, hence abs. With width 800, -1250 gives 1.56, so page 2.
    return static_cast<int>(std::nearbyint(std::abs(rect->anchoredPosition.x) / initialContentWidth));
}

void UIScrollMenu::Swiped(const engine::Finger& finger) {
    if (!finger.swipe) {
        return;
    }
    if (finger.swipeScreenDelta.x < 0.0f) {
        ScrollRight();
    } else if (finger.swipeScreenDelta.x > 0.0f) {
        ScrollLeft();
    }
}

void UIScrollMenu::FingerUp(const engine::Finger& finger) {
    engine::Ref<UIScrollMenu> self = this;
    const float deltaX = finger.swipeScreenDelta.x;
    // By the time this runs, a swipe may have begun a scroll, and Release then does nothing.
    After(RELEASE_DELAY, [self, deltaX] {
        if (self) {
            self->Release(deltaX);
        }
    });
}

void UIScrollMenu::Release(float swipeDeltaX) {
    const engine::RectTransform* rect = content.Get();
    if (scrolling || !rect) {
        return;
    }
    const float x = rect->anchoredPosition.x;
    const float threshold = nextPageSwipeTreshold * initialContentWidth;
    // With page width 800, nextPageSwipeTreshold 0.25 and rest at -800, x below -1000 goes right
    // and above -600 goes left; between them only a swipe longer than SNAP_BACK_DELTA snaps back.
    if (x < currentLeftPosition - threshold) {
        ScrollRight();
    } else if (x > currentLeftPosition + threshold) {
        ScrollLeft();
    } else if (std::abs(swipeDeltaX) > SNAP_BACK_DELTA) {
        ScrollToPage(currentPage);
    }
}

void UIScrollMenu::ShowArrow(engine::SceneObject* arrow, bool shown) {
    if (!arrow) {
        return;
    }
    engine::Ref<engine::SceneObject> target = arrow;
    // Switched on before it grows, but switched off only once it has shrunk.
    if (shown) {
        arrow->SetActive(true);
    }
    Eng()
        .tweens.Scale(arrow->GetTransform(), shown ? 1.0f : 0.0f, ARROW_TIME)
        .SetEase(engine::Ease::OUT_CUBIC)
        .OnComplete([target, shown] {
            if (target) {
                target->SetActive(shown);
            }
        });
}

void UIScrollMenu::UpdateArrows() {
    if (!initialized) {
        return;
    }
    engine::Ref<UIScrollMenu> self = this;
    After(ARROW_DELAY, [self] {
        if (!self) {
            return;
        }
        // On three pages, index 0 hides the left arrow and index 2 the right.
        self->ShowArrow(self->leftArrow.Get(), self->currentPage != 0);
        self->ShowArrow(self->rightArrow.Get(), self->currentPage + 1 != self->totalPageCount);
    });
}

void UIScrollMenu::DestroyCellsAndPages() {
    engine::World& world = GetWorld();
    for (const engine::Ref<UIScrollMenuPage>& page : pageList) {
        if (page) {
            world.Destroy(page->Object());
        }
    }
    pageList.clear();
    for (const engine::Ref<UIScrollMenuCell>& cell : cellList) {
        if (cell) {
            world.Destroy(cell->Object());
        }
    }
    cellList.clear();
    if (UIDotsWrapper* dots = uiDotsWrapper.Get()) {
        for (const engine::Ref<Dot>& d : dots->dotList) {
            if (d) {
                world.Destroy(d->Object());
            }
        }
        dots->dotList.clear();
    }
}

void UIScrollMenu::OnDisable() {
    initialized = false;
    if (engine::RectTransform* rect = content.Get(); rect && initialContentWidth > 0.0f) {
        SetContentWidth(*rect, initialContentWidth);
    }
    // The engine may already be gone when this runs at shutdown.
    if (engine::Engine::Exists()) {
        Eng().touch.Unsubscribe(swipeSubscription_);
        Eng().touch.Unsubscribe(upSubscription_);
    }
    swipeSubscription_ = upSubscription_ = 0;
}

} // namespace game

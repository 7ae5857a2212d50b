/*
 * Answers glyph requests from a cache; on a miss it rasterises into a shared scratch bitmap, picks
 * a page with room, reserves a rectangle there and copies the coverage in. Both lookup maps refer
 * to pages by slot number, so eviction has to clear a slot's entries from both before the slot is
 * reused. Get stamps pages with the current frame number and EndFrame advances it, which is how
 * eviction knows a page's age.
 */
#include "engine/ui/GlyphAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace engine {

namespace {

constexpr int SPACING = 1; // empty pixels between glyphs so bilinear sampling never bleeds

// Font takes bits 48-63, pixel size 36-47 and outline 28-35; the low 28 bits stay zero for Get to
// fill with the glyph.
uint64_t ChainKey(uint32_t font, int pixelSize, int outline) {
    return (static_cast<uint64_t>(font & 0xFFFF) << 48) | (static_cast<uint64_t>(pixelSize & 0xFFF) << 36) |
           (static_cast<uint64_t>(outline & 0xFF) << 28);
}

} // namespace

GlyphAtlas::GlyphAtlas() = default;
GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas::Glyph& GlyphAtlas::Get(const Font& font, int glyph, int pixelSize, int outline) {
    // Clamping comes before the key is built: 1000 fits the key's 12 size bits and 255 its 8
    // outline bits, so two sizes never share a key.
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    outline = std::clamp(outline, 0, 255);
    const uint64_t chain = ChainKey(font.Id(), pixelSize, outline);
    // REPLACEMENT_BOX (-1) becomes 0x0FFFFFFF here, far above any 16-bit TrueType glyph index.
    const uint64_t key = chain | static_cast<uint64_t>(glyph & 0x0FFFFFFF);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) {
        // A hit counts as use too, otherwise a page whose glyphs are all cached would age out
        // while still on screen.
        if (found->second.page >= 0) {
            pages_[found->second.page]->lastUse = frame_;
        }
        return found->second;
    }

    // Blank and oversized glyphs keep page -1 and are cached as well, so they are rasterised only
    // once.
    Glyph placed;
    font.Rasterize(glyph, font.ScaleForSize(static_cast<float>(pixelSize)), outline, scratch_);
    if (scratch_.width > 0 && scratch_.height > 0) {
        const int w = scratch_.width + SPACING;
        const int h = scratch_.height + SPACING;
        if (w > PAGE_WIDTH || h > MAX_PAGE_HEIGHT) {
            if (!reportedTooLarge_) {
                reportedTooLarge_ = true;
                Log::Write("ui: glyph at " + std::to_string(pixelSize) +
                           " px does not fit a glyph page; skipped");
            }
        } else {
            const int slot = PageFor(chain, w, h);
            Page& page = *pages_[slot];
            Place(page, w, h, placed.x, placed.y);
            for (int row = 0; row < scratch_.height; ++row) {
                std::memcpy(&page.pixels[static_cast<size_t>(placed.y + row) * page.width + placed.x],
                            &scratch_.pixels[static_cast<size_t>(row) * scratch_.width], scratch_.width);
            }
            ++page.version;
            page.lastUse = frame_;
            placed.page = slot;
            placed.width = scratch_.width;
            placed.height = scratch_.height;
            placed.left = scratch_.left;
            placed.top = scratch_.top;
        }
    }
    // Inserting into an unordered_map never moves existing elements, so references handed out
    // earlier survive later calls.
    return glyphs_.emplace(key, placed).first->second;
}

int GlyphAtlas::PageFor(uint64_t key, int width, int height) {
    if (auto found = currentPage_.find(key); found != currentPage_.end()) {
        const Page& page = *pages_[found->second];
        // Predicts the shelf Place will choose, and must stay in step with it: with shelfX 1000
        // and width 30, 1030 passes 1024, so the height is tested from the next shelf down.
        const int shelfY = page.shelfX + width > page.width ? page.shelfY + page.shelfHeight : page.shelfY;
        if (shelfY + height <= MAX_PAGE_HEIGHT) {
            return found->second;
        }
    }
    auto page = std::make_unique<Page>();
    page->id = nextPageId_++;
    page->key = key;
    page->height = FIRST_PAGE_HEIGHT;
    // Doubling from 128 lands exactly on 4096, so a height Get has accepted never pushes the page
    // past the limit; 300 gives 512.
    while (page->height < height) {
        page->height *= 2;
    }
    page->pixels.assign(static_cast<size_t>(page->width) * page->height, 0);
    memory_ += page->pixels.size();
    int slot = -1;
    for (int i = 0; i < PageSlots(); ++i) {
        if (!pages_[i]) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        slot = PageSlots();
        pages_.emplace_back();
    }
    pages_[slot] = std::move(page);
    // Replaces a full page as the chain's target. The full page keeps its glyphs, which are still
    // found through glyphs_.
    currentPage_[key] = slot;
    return slot;
}

// Shelf packing: glyphs of one size have similar heights, so shelves waste
// little. PageFor has checked that the glyph fits.
void GlyphAtlas::Place(Page& page, int width, int height, int& x, int& y) {
    if (page.shelfX + width > page.width) {
        page.shelfY += page.shelfHeight;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    while (page.shelfY + height > page.height) {
        // Rows are whole, so growing downwards keeps every placed glyph where it is.
        memory_ += page.pixels.size();
        page.height *= 2;
        page.pixels.resize(static_cast<size_t>(page.width) * page.height, 0);
    }
    x = page.shelfX;
    y = page.shelfY;
    page.shelfX += width;
    page.shelfHeight = std::max(page.shelfHeight, height);
}

void GlyphAtlas::EndFrame() {
    ++frame_;
    // Drops the least recently used page first and repeats until the total fits the budget.
    while (memory_ > MEMORY_BUDGET) {
        int oldest = -1;
        for (int i = 0; i < PageSlots(); ++i) {
            const Page* page = pages_[i].get();
            if (page && frame_ - page->lastUse > EVICT_AFTER_FRAMES &&
                (oldest < 0 || page->lastUse < pages_[oldest]->lastUse)) {
                oldest = i;
            }
        }
        // Every remaining page was used recently, so memory may stay over budget until some grow
        // old enough.
        if (oldest < 0) {
            return;
        }
        memory_ -= pages_[oldest]->pixels.size();
        for (auto it = glyphs_.begin(); it != glyphs_.end();) {
            it = it->second.page == oldest ? glyphs_.erase(it) : std::next(it);
        }
        for (auto it = currentPage_.begin(); it != currentPage_.end();) {
            it = it->second == oldest ? currentPage_.erase(it) : std::next(it);
        }
        pages_[oldest].reset();
    }
}

} // namespace engine

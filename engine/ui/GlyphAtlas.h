#pragma once

#include "engine/ui/Font.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// Glyph coverage bitmaps packed into pages, one page chain per (font, pixel
// size, outline width), rasterised on demand. Text is drawn from bitmaps made
// at the exact pixel size it covers on screen: that keeps small text as crisp
// as the font's own rasteriser makes it and large text free of the rounded
// corners and soft edges a distance-field atlas shows at bold weights; UI
// text uses a handful of sizes, so the memory stays small. Pages not used for
// a while are dropped once the atlas passes its memory budget (sizes pile up
// when a text's scale is animated). The budget is small: each size takes a
// page of its own, and every page is held twice (here and as a texture), so a
// generous one let a windowed run's memory climb level after level, as each
// level's animated texts left pages behind.
//
// CPU only: the UI renderer uploads a page when its version changes.
class GlyphAtlas {
public:
    static constexpr int PAGE_WIDTH = 1024;
    static constexpr int FIRST_PAGE_HEIGHT = 128;
    static constexpr int MAX_PAGE_HEIGHT = 4096;
    static constexpr int MAX_PIXEL_SIZE = 1000;
    static constexpr size_t MEMORY_BUDGET = 2u << 20; // bytes of page pixels kept before evicting
    static constexpr int EVICT_AFTER_FRAMES = 120;

    // Where a glyph sits: page slot and pixel rect, plus the bitmap's offset
    // from the pen on the baseline (y down). page < 0: nothing to draw.
    struct Glyph {
        int page = -1;
        int x = 0, y = 0, width = 0, height = 0;
        int left = 0, top = 0;
    };
    struct Page {
        uint64_t id = 0;      // unique over the atlas lifetime; a reused slot gets a new id
        uint32_t version = 0; // bumped whenever pixels change
        int width = PAGE_WIDTH;
        int height = FIRST_PAGE_HEIGHT;
        std::vector<uint8_t> pixels; // one byte of coverage per pixel, rows from the top
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        uint64_t lastUse = 0;
        uint64_t key = 0;
    };

    GlyphAtlas();
    ~GlyphAtlas();

    // The glyph at an integer pixel size and outline width (pixels);
    // rasterised and packed on the first request. The reference stays valid
    // until the next EndFrame.
    const Glyph& Get(const Font& font, int glyph, int pixelSize, int outline);

    // Page slots (some may be empty after eviction).
    int PageSlots() const { return static_cast<int>(pages_.size()); }
    const Page* GetPage(int slot) const { return pages_[slot].get(); }
    size_t MemoryUsed() const { return memory_; }

    // Once per frame, after drawing: ages pages and evicts over budget.
    void EndFrame();

private:
    int PageFor(uint64_t key, int width, int height);
    void Place(Page& page, int width, int height, int& x, int& y);

    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, int> currentPage_; // page chain key -> slot being filled
    Font::Bitmap scratch_;
    uint64_t frame_ = 1;
    uint64_t nextPageId_ = 1;
    size_t memory_ = 0;
    bool reportedTooLarge_ = false;
};

} // namespace engine

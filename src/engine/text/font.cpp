/*
 * Opens font files, measures and rasterises characters, and packs the pictures onto shared pages.
 * A `Font` asks the `GlyphAtlas` first; on a miss it turns to its typeface or the fallback, and
 * stores the answer in the atlas. Pages fill from left to right in shelves. When pages or entries
 * run out, the glyph map is emptied and filling begins again at the first page. Fonts of several
 * sizes can share a typeface, so they reach its handle through `Typeface::at`, which sets the
 * size.
 */
#include "engine/text/font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <utility>

namespace tarnwick::engine {
namespace {

constexpr int pageSide = 512;
constexpr std::size_t mostPages = 32;
/// Of all fonts together. Blank and tiny glyphs would never fill the pages.
constexpr std::size_t mostCharacters = 50'000;
/// Keeps filtering from reaching into a neighbour.
constexpr int gap = 1;

/// SDL_ttf counts these.
struct TextSystem {
    TextSystem() = default;
    TextSystem(const TextSystem&) = delete;
    TextSystem& operator=(const TextSystem&) = delete;
    ~TextSystem() {
        if (started) {
            TTF_Quit();
        }
    }

    bool started = TTF_Init() == 0;
};

} // namespace

/// One handle serves every size, so that many sizes do not use up the file descriptors.
class Typeface {
public:
    Typeface(const Path& file, int index)
        : handle_(TTF_OpenFontIndex(file.c_str(), size_, index)) {}

    bool isOpen() const { return handle_ != nullptr; }
    bool has(char32_t character) const {
        return TTF_GlyphIsProvided32(handle_.get(), character) != 0;
    }

    // The size is state of the shared handle: the pointer is good for `size` only until a call
    // with another one.
    TTF_Font* at(int size) {
        if (std::exchange(size_, size) != size) {
            TTF_SetFontSize(handle_.get(), size);
        }
        return handle_.get();
    }

private:
    // The order of these members matters: SDL_ttf starts before the font is opened and quits after
    // it is closed, and `size_` is set before the constructor reads it.
    TextSystem system_;
    int size_ = Font::largestSize;
    Owned<TTF_Font, TTF_CloseFont> handle_;
};

Result<std::shared_ptr<Typeface>> openTypeface(const Path& file, int index) {
    auto typeface = std::make_shared<Typeface>(file, index);
    if (!typeface->isOpen()) {
        return fail("cannot open the font {}: {}", file.string(), SDL_GetError());
    }
    return typeface;
}

Result<std::shared_ptr<Typeface>> openSystemTypeface() {
    using Pattern = Owned<FcPattern, FcPatternDestroy>;
    const Owned<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn")));
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult ignored{};
    const Pattern match(FcFontMatch(config.get(), wanted.get(), &ignored));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return fail("the system has no font");
    }
    // `file` belongs to `match`, which lives until the typeface has been opened. The index stays 0
    // if the pattern has none.
    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    return openTypeface(reinterpret_cast<const char*>(file), index);
}

const Glyph* GlyphAtlas::find(const Font& font, char32_t character) const {
    const auto found = glyphs_.find({&font, character});
    return found != glyphs_.end() ? &found->second : nullptr;
}

const Glyph& GlyphAtlas::add(const Font& font, char32_t character, const Image* image,
                             Point offset) {
    if (glyphs_.size() >= mostCharacters) {
        startAfresh();
    }
    const bool fits = image != nullptr && std::max(image->width(), image->height()) <= pageSide;
    // Packing may empty the glyph map, so the entry is made only afterwards. An image larger than
    // a page is stored without a picture.
    Glyph glyph{fits ? pack(*image) : Picture(), offset};
    return glyphs_[{&font, character}] = std::move(glyph);
}

std::optional<int>& GlyphAtlas::advance(const Font& font, char32_t character) {
    if (advances_.size() >= mostCharacters) {
        advances_.clear();
    }
    return advances_[{&font, character}];
}

void GlyphAtlas::forget() {
    startAfresh();
    advances_.clear();
}

Picture GlyphAtlas::pack(const Image& image) {
    // With `left_` at 500, an image 20 wide would end at 520, past 512, so it opens a new shelf
    // below the tallest image of this one.
    if (left_ + image.width() > pageSide) {
        shelfTop_ += shelfHeight_ + gap;
        left_ = shelfHeight_ = 0;
    }
    if (nextPage_ == 0 || shelfTop_ + image.height() > pageSide) {
        turnPage();
    }
    const std::shared_ptr<Image>& page = pages_[nextPage_ - 1];
    page->paste(image, left_, shelfTop_);
    const Rect area{{double(left_), double(shelfTop_)}, image.bounds().size};
    left_ += image.width() + gap;
    shelfHeight_ = std::max(shelfHeight_, image.height());
    return {page, area};
}

/// A page is used again unless it is on screen. New pages and textures for every round would leave
/// the heap so full of holes that the process grew by hundreds of megabytes.
void GlyphAtlas::turnPage() {
    if (nextPage_ == mostPages) {
        startAfresh();
    }
    pages_.resize(mostPages);
    std::shared_ptr<Image>& page = pages_[nextPage_++];
    // The count is 0 for a page not yet made, and above 1 while a picture elsewhere still holds
    // it; both need a new image. The glyph map was emptied before any reuse, so its own pictures
    // no longer count.
    if (page.use_count() != 1) {
        page = std::make_shared<Image>(pageSide, pageSide);
    }
    for (int y = 0; y < pageSide; ++y) {
        std::fill_n(page->editRow(y), pageSide, Pixel{white, 0});
    }
    left_ = shelfTop_ = shelfHeight_ = 0;
}

void GlyphAtlas::startAfresh() {
    glyphs_.clear();
    nextPage_ = 0;
}

// Ascent and descent add up to the line skip: a skip of 30 with an ascent of 24 leaves a descent
// of 6.
Font::Font(std::shared_ptr<Typeface> typeface, std::shared_ptr<Typeface> fallback, int size,
           GlyphAtlas& atlas)
    : typeface_(std::move(typeface)), fallback_(std::move(fallback)), size_(size), atlas_(atlas),
      ascent_(TTF_FontAscent(typeface_->at(size))),
      descent_(TTF_FontLineSkip(typeface_->at(size)) - ascent_) {}

double Font::advance(char32_t character) {
    std::optional<int>& known = atlas_.advance(*this, character);
    if (!known) {
        // `emplace` stores 0 and SDL_ttf then writes over it, so a failed call leaves a known
        // advance of 0.
        TTF_GlyphMetrics32(typefaceFor(character).at(size_), character, nullptr, nullptr, nullptr,
                           nullptr, &known.emplace());
    }
    return *known;
}

Glyph Font::glyph(char32_t character) {
    if (const Glyph* known = atlas_.find(*this, character)) {
        return *known;
    }
    TTF_Font* font = typefaceFor(character).at(size_);
    int left = 0;
    int top = 0;
    // With an ascent of 24, a glyph whose left is -2 and top is 30 gets the offset (-2, -30); one
    // with 3 and 18 gets (0, -24).
    TTF_GlyphMetrics32(font, character, &left, nullptr, nullptr, &top, nullptr);
    // The surface is as high as a line and begins at the pen, unless the glyph sticks out.
    const Point offset{double(std::min(left, 0)), -double(std::max(top, TTF_FontAscent(font)))};

    const Owned<SDL_Surface, SDL_FreeSurface> surface(
        TTF_RenderGlyph32_Blended(font, character, {255, 255, 255, 255}));
    // A character that cannot be rendered is stored too, without a picture, so it is not tried
    // again until the atlas is emptied.
    const Result<Image> image = surface ? Image::copyOf(*surface) : Failure();
    return atlas_.add(*this, character, image ? &*image : nullptr, offset);
}

Typeface& Font::typefaceFor(char32_t character) const {
    return typeface_->has(character) || !fallback_ ? *typeface_ : *fallback_;
}

} // namespace tarnwick::engine

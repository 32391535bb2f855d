#pragma once

#include "engine/drawing/image.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tarnwick::engine {

class Font;

/// An open font file.
class Typeface;
Result<std::shared_ptr<Typeface>> openTypeface(const Path& file, int index = 0);
/// The system's match for simplified Chinese without serifs.
Result<std::shared_ptr<Typeface>> openSystemTypeface();

/// A character, rasterised in white.
struct Glyph {
    /// None for a blank.
    Picture picture;
    /// From the pen's place on the baseline to the picture's corner.
    Point offset;
};

/// The glyphs that have been drawn, packed on shared pages, and the advances that have been
/// measured. When it is full it starts afresh, so its memory is bounded whatever text comes.
class GlyphAtlas {
public:
    const Glyph* find(const Font& font, char32_t character) const;
    const Glyph& add(const Font& font, char32_t character, const Image* image, Point offset);
    /// Where the character's advance is kept, for the font to fill in. Valid until the next call.
    std::optional<int>& advance(const Font& font, char32_t character);

    /// Due when a font is destroyed, since another may come to have its address.
    void forget();

private:
    using Key = std::pair<const Font*, char32_t>;
    struct Hash {
        std::size_t operator()(const Key& key) const noexcept {
            return std::hash<const Font*>()(key.first) * 31 + key.second;
        }
    };

    Picture pack(const Image& image);
    void turnPage();
    void startAfresh();

    std::unordered_map<Key, Glyph, Hash> glyphs_;
    std::unordered_map<Key, std::optional<int>, Hash> advances_;
    std::vector<std::shared_ptr<Image>> pages_;
    /// The page before this one is being filled; 0 if none is.
    std::size_t nextPage_ = 0;
    int left_ = 0;
    int shelfTop_ = 0;
    int shelfHeight_ = 0;
};

/// A typeface at one size. Characters that it lacks come from the fallback. Main thread only.
class Font {
public:
    static constexpr int smallestSize = 1;
    static constexpr int largestSize = 200;

    /// `fallback` may be null. The atlas must outlive the font.
    Font(std::shared_ptr<Typeface> typeface, std::shared_ptr<Typeface> fallback, int size,
         GlyphAtlas& atlas);

    int size() const { return size_; }
    /// How far a line reaches above and below its baseline.
    double ascent() const { return ascent_; }
    double descent() const { return descent_; }

    double advance(char32_t character);
    /// Rasterises the character unless the atlas has it.
    Glyph glyph(char32_t character);

private:
    Typeface& typefaceFor(char32_t character) const;

    std::shared_ptr<Typeface> typeface_;
    std::shared_ptr<Typeface> fallback_;
    int size_;
    GlyphAtlas& atlas_;
    double ascent_;
    double descent_;
};

} // namespace tarnwick::engine

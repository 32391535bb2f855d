/*
 * Finds files by name and caches what they hold. Images and typefaces are keyed by path and time
 * of last change, so a replaced file is loaded anew. Images are held weakly and go with their last
 * user, but a sheet's frames and an armature's pictures keep theirs. Typefaces and fonts stay
 * until the limit on open font files forces out the unused ones. A missing image gives an empty
 * picture and a missing font the system's, while the two load functions report a failure.
 */
#include "engine/nodes/assets.h"

#include "base/console.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarnwick::engine {
namespace {

using nlohmann::json;

/// Throws if the description is not sound.
Animation readAnimation(const json& description, const Path& folder, Assets& assets) {
    Animation animation{.secondsPerPicture = description.at("secondsPerPicture")};
    for (const json& file : description.at("pictures")) {
        // A picture that cannot be loaded is added as an empty one, so it keeps its turn and the
        // others their timing.
        animation.pictures.push_back(assets.image(folder / file.get<std::string>()));
    }
    // `Armature::paint` divides by the seconds and takes a remainder by the number of pictures, so
    // neither may be zero.
    if (animation.pictures.empty() || animation.secondsPerPicture < 0.001) {
        throw std::runtime_error("an animation needs pictures, and time to show them");
    }
    return animation;
}

} // namespace

Picture Assets::image(const std::string& name) {
    const auto identity = identify(name);
    if (!identity) {
        return {};
    }
    // For a new file this makes an empty entry, which counts as expired.
    auto image = images_[*identity].lock();
    if (!image) {
        // Sweeping before the load also removes the entry made just above, so a file that is no
        // image leaves nothing behind.
        std::erase_if(images_, [](const auto& entry) { return entry.second.expired(); });
        auto loaded = Image::load(identity->first);
        if (!loaded) {
            return {};
        }
        images_[*identity] = image = std::make_shared<const Image>(std::move(*loaded));
    }
    return {image, image->bounds()};
}

Status Assets::loadSheet(const std::string& name, const std::map<std::string, Rect>& frames) {
    const Picture sheet = image(name);
    if (!sheet) {
        return fail("cannot load the sheet {}", name);
    }
    for (const auto& [frame, area] : frames) {
        // A frame name used before now leads to the new sheet. Each frame shares ownership of the
        // image, which keeps the sheet in memory.
        sheetFrames_[frame] = {sheet.image, area};
    }
    return {};
}

Picture Assets::sheetFrame(const std::string& frame) const {
    const auto found = sheetFrames_.find(frame);
    return found != sheetFrames_.end() ? found->second : Picture();
}

std::shared_ptr<Font> Assets::font(const std::string& name, double size) {
    // Needed even when the named font opens, because every font is made with a fallback.
    const auto& fallback = systemTypeface();
    auto typeface = typefaceIn(name);
    if (!typeface) {
        typeface = fallback;
    }
    if (!typeface) {
        return nullptr;
    }
    // In this order, not-a-number comes out as the smallest size.
    const int pixels =
        int(std::fmin(std::fmax(std::round(size), Font::smallestSize), Font::largestSize));
    // Sizes that round alike share a font, as 27.6 and 28.2 do. The fallback is in the key so that
    // a font made while the system's was missing is not reused once it opens.
    auto& font = fonts_[{typeface.get(), fallback.get(), pixels}];
    if (!font) {
        font = std::make_shared<Font>(typeface, fallback, pixels, glyphs_);
    }
    return font;
}

Status Assets::loadArmatures(const std::string& name) {
    try {
        // `orThrow` turns a missing or unreadable file into an exception, so it ends in the same
        // handler as bad JSON.
        const json file = json::parse(disk::read(files_.locate(name).orThrow()).orThrow());
        for (const auto& [armature, descriptions] : file.items()) {
            Animations animations;
            for (const auto& [animation, description] : descriptions.items()) {
                // Pictures are named from the armature file's folder: "a.png" in
                // "figures/hero.json" is "figures/a.png".
                animations[animation] = readAnimation(description, Path(name).parent_path(), *this);
            }
            // Stored only once all its animations are read. If a later armature in the file fails,
            // the earlier ones stay. Nodes that already exist keep the old animations.
            armatures_[armature] = std::make_shared<const Animations>(std::move(animations));
        }
        return {};
    } catch (const std::exception& error) {
        return fail("cannot load the armatures of {}: {}", name, error.what());
    }
}

std::shared_ptr<const Animations> Assets::armature(const std::string& name) const {
    const auto found = armatures_.find(name);
    return found != armatures_.end() ? found->second : nullptr;
}

std::optional<Assets::FileIdentity> Assets::identify(const std::string& name) {
    const auto file = files_.find(name);
    // On an error `file_size` returns the largest number and not 0, so the condition has to test
    // `error` as well, and after the call.
    std::error_code error;
    // The kernel's own files look regular and empty, and reading some of them never ends.
    if (!file || file_size(*file, error) == 0 || error) {
        return std::nullopt;
    }
    return FileIdentity(canonical(*file, error), last_write_time(*file, error));
}

std::shared_ptr<Typeface> Assets::typefaceIn(const std::string& name) {
    const auto identity = identify(name);
    if (!identity) {
        return nullptr;
    }
    if (const auto known = typefaces_.find(*identity); known != typefaces_.end()) {
        return known->second;
    }
    // Unused typefaces stay open for reuse until the limit is reached.
    if (typefaces_.size() >= mostFontFiles) {
        closeUnusedFonts();
    }
    // If all of them are still in use nothing is opened, and `font` falls back to the system's
    // typeface.
    const auto opened =
        typefaces_.size() < mostFontFiles ? openTypeface(identity->first) : Failure();
    // Only a success is stored, so a file that failed is tried again at the next request.
    return opened ? typefaces_[*identity] = *opened : nullptr;
}

/// A failure may pass, as a want of file descriptors does. Only the first gets a console line.
const std::shared_ptr<Typeface>& Assets::systemTypeface() {
    if (!systemTypeface_) {
        if (const auto opened = openSystemTypeface()) {
            systemTypeface_ = *opened;
        } else if (!std::exchange(hasMissedSystemTypeface_, true)) {
            printLine(opened.failure().message);
        }
    }
    return systemTypeface_;
}

void Assets::closeUnusedFonts() {
    // A count of one means that only the cache still holds the entry.
    const auto isUnused = [](const auto& entry) { return entry.second.use_count() == 1; };
    // Fonts go before typefaces, so that a typeface held only by a dropped font counts as unused
    // below. The atlas is shared by all fonts and is reset only if one has gone.
    if (std::erase_if(fonts_, isUnused) > 0) {
        glyphs_.forget();
    }
    std::erase_if(typefaces_, isUnused);
}

} // namespace tarnwick::engine

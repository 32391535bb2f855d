#pragma once

#include "engine/drawing/shader_program.h"
#include "engine/system/files.h"
#include "engine/text/font.h"

#include <map>
#include <tuple>

namespace tarnwick::engine {

/// Pictures shown in turn, for ever.
struct Animation {
    double secondsPerPicture = 1;
    /// Never empty.
    std::vector<Picture> pictures;
};

/// An armature's animations by name.
using Animations = std::map<std::string, Animation>;

/// Loads what nodes draw with, each thing once. Names may come from outside the client: one that
/// leads to nothing usable gives nothing, never an error. Main thread only.
class Assets {
public:
    /// Each takes a file descriptor. While this many are in use, any other counts as missing.
    static constexpr std::size_t mostFontFiles = 16;

    explicit Assets(Files& files) : files_(files) {}

    /// The whole of an image file on the search paths; none if it is missing or no image.
    Picture image(const std::string& name);

    /// Gives names to parts of an image file, for `sheetFrame`.
    Status loadSheet(const std::string& name, const std::map<std::string, Rect>& frames);
    /// None if no loaded sheet has that frame.
    Picture sheetFrame(const std::string& frame) const;

    /// The font file on the search paths, or the system's font in its place, at the nearest size
    /// that can be drawn. It must not outlive this object. Null only while the system's font
    /// cannot be opened.
    std::shared_ptr<Font> font(const std::string& name, double size);

    /// Reads a file of armatures; docs/scripting.md shows its form.
    Status loadArmatures(const std::string& name);
    /// Null if no loaded file has that armature.
    std::shared_ptr<const Animations> armature(const std::string& name) const;

    /// What a sprite is drawn through unless it is given another.
    const std::shared_ptr<ShaderProgram>& standardProgram() const { return standardProgram_; }

private:
    /// The same however a file was named, and another once an update has replaced it.
    using FileIdentity = std::pair<Path, std::filesystem::file_time_type>;

    std::optional<FileIdentity> identify(const std::string& name);
    std::shared_ptr<Typeface> typefaceIn(const std::string& name);
    const std::shared_ptr<Typeface>& systemTypeface();
    void closeUnusedFonts();

    Files& files_;
    std::map<FileIdentity, std::weak_ptr<const Image>> images_;
    std::map<std::string, Picture> sheetFrames_;
    std::map<std::string, std::shared_ptr<const Animations>> armatures_;
    std::shared_ptr<Typeface> systemTypeface_;
    bool hasMissedSystemTypeface_ = false;
    std::map<FileIdentity, std::shared_ptr<Typeface>> typefaces_;
    GlyphAtlas glyphs_;
    /// By typeface, fallback and size.
    std::map<std::tuple<const Typeface*, const Typeface*, int>, std::shared_ptr<Font>> fonts_;
    std::shared_ptr<ShaderProgram> standardProgram_ =
        std::make_shared<ShaderProgram>(standardVertexSource, standardFragmentSource);
};

} // namespace tarnwick::engine

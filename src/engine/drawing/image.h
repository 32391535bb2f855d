#pragma once

#include "base/disk.h"
#include "engine/drawing/geometry.h"

#include <memory>
#include <vector>

struct SDL_Surface;

namespace tarnwick::engine {

struct Pixel {
    Color color;
    std::uint8_t alpha = 0;

    bool operator==(const Pixel&) const = default;
};

/// Pixels in main memory, row by row from the top. The renderer makes textures of them.
class Image {
public:
    Image(int width, int height, Pixel fill = {});

    /// Decodes a PNG or JPEG file, or whatever else SDL_image knows.
    static Result<Image> load(const Path& file);
    static Result<Image> copyOf(SDL_Surface& surface);
    Status savePng(const Path& file) const;

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const { return {{}, {double(width_), double(height_)}}; }

    const Pixel* row(int y) const { return &pixels_[static_cast<std::size_t>(y) * width_]; }
    Pixel* editRow(int y);
    /// `other` must fit.
    void paste(const Image& other, int left, int top);
    /// Differs after every edit.
    unsigned revision() const { return revision_; }

private:
    int width_;
    int height_;
    std::vector<Pixel> pixels_;
    unsigned revision_ = 0;
};

/// A part of an image, in its pixels. False when it has no image.
struct Picture {
    std::shared_ptr<const Image> image;
    Rect area;

    bool operator==(const Picture&) const = default;
    explicit operator bool() const { return image != nullptr; }
};

} // namespace tarnwick::engine

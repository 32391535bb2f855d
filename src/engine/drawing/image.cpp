/*
 * Moves pixels between files, SDL surfaces and the engine's own tightly packed RGBA rows. Loading
 * goes through `copyOf`, which converts whatever format SDL decoded, while saving lends the rows
 * to SDL without a copy. Writes to an existing image go through `editRow`, whose revision count
 * tells the renderer when its texture is stale.
 */
#include "engine/drawing/image.h"

#include <SDL_image.h>

#include <algorithm>

namespace tarnwick::engine {
namespace {

using Surface = Owned<SDL_Surface, SDL_FreeSurface>;

static_assert(sizeof(Pixel) == 4, "SDL and OpenGL take rows of pixels as RGBA bytes");

} // namespace

Image::Image(int width, int height, Pixel fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

Result<Image> Image::load(const Path& file) {
    const Surface surface(IMG_Load(file.c_str()));
    if (!surface) {
        return fail("cannot load {}: {}", file.string(), SDL_GetError());
    }
    return copyOf(*surface);
}

Result<Image> Image::copyOf(SDL_Surface& surface) {
    const Surface rgba(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w == 0 || rgba->h == 0) {
        return fail("cannot convert an image: {}", SDL_GetError());
    }
    Image image(rgba->w, rgba->h);
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    // SDL may pad its rows, so the source advances by `pitch` and not by the width times 4.
    for (int y = 0; y < image.height_; ++y, bytes += rgba->pitch) {
        SDL_memcpy(image.editRow(y), bytes, image.width_ * sizeof(Pixel));
    }
    return image;
}

Status Image::savePng(const Path& file) const {
    // The surface only borrows the pixels, which must stay put until it is freed at the end of
    // this call.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(row(0)), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        return fail("cannot save {}: {}", file.string(), SDL_GetError());
    }
    return {};
}

Pixel* Image::editRow(int y) {
    // Counted when the pointer is handed out, so finish writing through it before the image is
    // next drawn.
    ++revision_;
    return &pixels_[static_cast<std::size_t>(y) * width_];
}

void Image::paste(const Image& other, int left, int top) {
    for (int y = 0; y < other.height_; ++y) {
        std::copy_n(other.row(y), other.width_, editRow(top + y) + left);
    }
}

} // namespace tarnwick::engine

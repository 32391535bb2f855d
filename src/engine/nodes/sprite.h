#pragma once

#include "engine/nodes/assets.h"
#include "engine/nodes/node.h"

namespace tarnwick::engine {

/// A picture at its own size.
class Sprite : public Node {
public:
    /// Without a picture it is empty, and shows nothing.
    explicit Sprite(const Assets& assets, Picture picture = {})
        : picture_(std::move(picture)), program_(assets.standardProgram()) {}
    /// Null if the image is missing.
    static std::shared_ptr<Sprite> fromFile(Assets& assets, const std::string& image);

    Size size() override { return picture_.area.size; }

    std::shared_ptr<ShaderProgram> program() const { return program_; }
    void setProgram(std::shared_ptr<ShaderProgram> program) { program_ = std::move(program); }

private:
    void paint(Canvas& canvas, const Rect& place) override;

    Picture picture_;
    std::shared_ptr<ShaderProgram> program_;
};

/// A rectangle of plain colour. No click gets through it, which is what makes a dialog modal.
class Panel : public Node {
public:
    explicit Panel(Size size) : size_(size) {}

    Size size() override { return size_; }

private:
    void paint(Canvas& canvas, const Rect& place) override { canvas.add({place, tint()}); }
    bool takesClick(Point /*point*/) override { return true; }

    Size size_;
};

} // namespace tarnwick::engine

#pragma once

#include "engine/nodes/assets.h"
#include "engine/nodes/node.h"
#include "engine/text/text_flow.h"

namespace tarnwick::engine {

/// Plain text in the system's font. It breaks only at line feeds.
class Label : public Node {
public:
    Label(Assets& assets, std::string_view text, double fontSize);

    void setText(std::string_view text);
    Size size() override { return flow_.size(); }

private:
    void paint(Canvas& canvas, const Rect& place) override;

    Assets& assets_;
    double fontSize_;
    std::shared_ptr<Font> font_;
    TextFlow flow_;
};

} // namespace tarnwick::engine

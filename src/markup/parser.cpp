#include "markup/parser.h"

#include "markup/steps.h"

#include <utility>

namespace tarnwick::markup {
namespace {

class Lists final : public Workspace {
public:
    /// One head and one record for each label is about the most, and growing is the costly part.
    explicit Lists(std::size_t labelCount) {
        labelheadstack.reserve(labelCount);
        parsedtable.reserve(labelCount);
    }

    std::optional<OpenHead> top() override {
        return labelheadstack.empty() ? std::nullopt : std::optional(labelheadstack.back());
    }
    void push(const Label& head) override { labelheadstack.push_back({head.text, head.end}); }
    void pop() override { labelheadstack.pop_back(); }
    void advance(std::size_t endindex, std::size_t linkindex) override {
        labelheadstack.back().endindex = endindex;
        labelheadstack.back().linkindex = linkindex;
    }

    std::size_t recordCount() const override { return parsedtable.size(); }
    void append(Record&& record) override { parsedtable.push_back(std::move(record)); }
    void completeLink(std::string_view content,
                      const std::optional<AttributeValue>& colour) override {
        parsedtable.back().content = content;
        setAttribute(parsedtable.back().attributes, {"value"}, colour);
    }

    std::vector<OpenHead> labelheadstack;
    std::vector<Record> parsedtable;
};

/// Where a label lies in the text: [begin, end).
struct Place {
    std::size_t begin;
    std::size_t end;
};

/// The outermost pairs of "<" and ">". They are paired in one pass: to look ahead from each "<"
/// would take quadratic time over many that never close.
std::vector<Place> findLabels(std::string_view text) {
    std::vector<Place> labels;
    labels.reserve(16); // Enough for a chat line.
    std::vector<std::size_t> unclosed;
    std::size_t open = text.find('<');
    for (auto close = text.find('>'); close != text.npos; close = text.find('>', close + 1)) {
        for (; open < close; open = text.find('<', open + 1)) {
            unclosed.push_back(open);
        }
        if (unclosed.empty()) {
            continue;
        }
        while (!labels.empty() && labels.back().begin > unclosed.back()) {
            labels.pop_back();
        }
        labels.push_back({unclosed.back(), close + 1});
        unclosed.pop_back();
    }
    return labels;
}

bool needsWrapper(std::string_view text, const std::vector<Place>& labels) {
    return labels.empty() || labels.front().begin != 0 || labels.back().end != text.size() ||
           labels.front().end >= labels.back().begin;
}

bool isSelfClosing(std::string_view label) {
    const auto holds = [&](auto part) { return label.find(part) != label.npos; };
    // Each word has a letter that few heads hold, and one byte is far quicker to look for.
    return label.ends_with("/>") || (holds('B') && (holds("RICHBTN") || holds("<BR>"))) ||
           (holds('G') && holds("FACEGIF"));
}

void dispose(Steps& steps, const Label& label) {
    if (label.text.starts_with("</")) {
        steps.disposeLabelTail(label);
    } else if (isSelfClosing(label.text)) {
        steps.disposeLabelSelfClosing(label);
    } else {
        steps.disposeLabelHead(label);
    }
}

} // namespace

std::vector<Record> parse(std::string_view text, const PrintLine& print) {
    const std::vector<Place> labels = findLabels(text);
    const bool wrapped = needsWrapper(text, labels);
    Lists lists(labels.size() + 1);
    Steps steps(text, lists, print, recordBudget(text.size()));

    // The wrapper's labels take up no room, which spares a copy of the text.
    if (wrapped) {
        steps.disposeLabelHead({LABEL_DIV_BEGIN, 0, 0});
    }
    for (auto at = labels.begin(); at != labels.end() && !steps.isOverBudget(); ++at) {
        dispose(steps, {text.substr(at->begin, at->end - at->begin), at->begin, at->end});
    }
    if (wrapped && !steps.isOverBudget()) {
        steps.disposeLabelTail({LABEL_DIV_END, text.size(), text.size()});
    }

    if (steps.isOverBudget()) {
        print("labelparser # error: result too large, rest of the text dropped");
    }
    return std::move(lists.parsedtable);
}

} // namespace tarnwick::markup

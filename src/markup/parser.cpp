#include "markup/parser.h"

#include "markup/steps.h"

#include <utility>

namespace tarnwick::markup {
namespace {

class Lists final : public Workspace {
public:
    std::optional<OpenHead> top() override {
        return labelheadstack.empty() ? std::nullopt : std::optional(labelheadstack.back());
    }
    void push(const Label& head) override { labelheadstack.push_back({head.text, head.end}); }
    void pop() override { labelheadstack.pop_back(); }
    void advance(std::size_t endindex, std::optional<std::size_t> linkindex) override {
        labelheadstack.back().endindex = endindex;
        labelheadstack.back().linkindex = linkindex;
    }

    std::size_t recordCount() const override { return parsedtable.size(); }
    void append(Record&& record) override { parsedtable.push_back(std::move(record)); }
    void completeLink(std::string_view content,
                      const std::optional<AttributeValue>& colour) override {
        parsedtable.back().content = content;
        setAttribute(parsedtable.back().attributes, "value", colour);
    }

    std::vector<OpenHead> labelheadstack;
    std::vector<Record> parsedtable;
};

/// The outermost pairs of "<" and ">". They are paired in one pass: to look ahead from each "<"
/// would take quadratic time over many that never close.
std::vector<Label> findLabels(std::string_view text) {
    std::vector<Label> labels;
    std::vector<std::size_t> unclosed;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            unclosed.push_back(i);
        } else if (text[i] == '>' && !unclosed.empty()) {
            const std::size_t begin = unclosed.back();
            unclosed.pop_back();
            while (!labels.empty() && labels.back().begin > begin) {
                labels.pop_back();
            }
            labels.push_back({text.substr(begin, i + 1 - begin), begin, i + 1});
        }
    }
    return labels;
}

bool needsWrapper(std::string_view text, const std::vector<Label>& labels) {
    return labels.empty() || labels.front().begin != 0 || labels.back().end != text.size() ||
           labels.front().end >= labels.back().begin;
}

bool isSelfClosing(std::string_view label) {
    const auto holds = [&](std::string_view word) { return label.find(word) != label.npos; };
    return label.ends_with("/>") || holds("RICHBTN") || holds("FACEGIF") || holds("<BR>");
}

} // namespace

std::vector<Record> parse(std::string_view text, const PrintLine& print) {
    std::vector<Label> labels = findLabels(text);
    if (needsWrapper(text, labels)) {
        // The wrapper takes up no room, which spares a copy of the text.
        labels.insert(labels.begin(), {LABEL_DIV_BEGIN, 0, 0});
        labels.push_back({LABEL_DIV_END, text.size(), text.size()});
    }

    Lists lists;
    Steps steps(text, lists, print, recordBudget(text.size()));
    for (const Label& label : labels) {
        if (label.text.starts_with("</")) {
            steps.disposeLabelTail(label);
        } else if (isSelfClosing(label.text)) {
            steps.disposeLabelSelfClosing(label);
        } else {
            steps.disposeLabelHead(label);
        }
        if (steps.isOverBudget()) {
            print("labelparser # error: result too large, rest of the text dropped");
            break;
        }
    }
    return std::move(lists.parsedtable);
}

} // namespace tarnwick::markup

#include "markup/steps.h"

#include "base/console.h"
#include "markup/ascii.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

namespace tarnwick::markup {
namespace {

bool isLink(std::string_view label) {
    return label.find("HREF") != std::string_view::npos;
}

/// Whether an open head is itself a link. Only one at the top level is ever pushed.
bool isBareLink(std::string_view head) {
    // A link has letters, so nothing is printed.
    return isLink(head) && parseLabelname(head, {}) == Name{"href"};
}

/// The label that lends a link in `head` its name and colour. A bare link has neither to lend, and
/// a record named after it would not show.
std::string_view labelAroundLink(std::string_view head) {
    return isBareLink(head) ? LABEL_DIV_BEGIN : head;
}

Record linkRecord(std::string_view head, std::string_view link, const PrintLine& print) {
    Record record{.labelname = parseLabelname(labelAroundLink(head), print),
                  .attributes = parseLabelHead(link)};
    setAttribute(record.attributes, {"url"}, findAttribute(record.attributes, {"value"}));
    return record;
}

} // namespace

Name parseLabelname(std::string_view label, const PrintLine& print) {
    static constexpr ascii::Set nameBytes(ascii::letters, ascii::digits);
    const std::size_t begin = nameBytes.find(label);
    if (begin == label.size()) {
        print("labelparser # error: label name not found");
    }
    return {label.substr(begin, nameBytes.skip(label, begin) - begin)};
}

bool checkLabelMatch(std::string_view head, std::string_view tail, const PrintLine& print) {
    return parseLabelname(head, print) == parseLabelname(tail, print);
}

std::optional<Record> parseLabelWithContent(std::string_view head, std::string_view content,
                                            bool selfClosing, const PrintLine& print) {
    if (!selfClosing && content.empty()) {
        return std::nullopt;
    }
    return Record{.labelname = parseLabelname(head, print),
                  .content = selfClosing ? std::string_view() : content,
                  .attributes = parseLabelHead(head)};
}

void Steps::disposeLabelHead(const Label& label) {
    if (const auto top = workspace_.top()) {
        appendRecord(top->labelhead, pendingText(*top, label));
        if (isLink(label.text)) {
            disposeLinkHead(*top, label);
            return;
        }
    }
    workspace_.push(label);
}

void Steps::disposeLabelTail(const Label& label, bool selfClosing) {
    const auto top = workspace_.top();
    if (!top) {
        return;
    }
    if (isLink(label.text)) {
        disposeLinkTail(*top, label, selfClosing);
        return;
    }

    workspace_.pop();
    if (!checkLabelMatch(top->labelhead, label.text, print_)) {
        // The outer head does not advance, so its next record repeats all this as plain text.
        // Stored markup may rely on that.
        print_(fmt::format("labelparser # error: label can not match({}, {})",
                           printable(top->labelhead), printable(label.text)));
        return;
    }
    appendRecord(top->labelhead, pendingText(*top, label), selfClosing);
    if (workspace_.top()) {
        workspace_.advance(label.end, 0);
    }
}

void Steps::disposeLabelSelfClosing(const Label& label) {
    disposeLabelHead(label);
    disposeLabelTail(label, true);
}

void Steps::disposeLinkHead(const OpenHead& top, const Label& label) {
    // A link's record draws on both heads.
    if (spend(top.labelhead.size() + label.text.size())) {
        workspace_.append(linkRecord(top.labelhead, label.text, print_));
        workspace_.advance(label.end, workspace_.recordCount());
    }
}

void Steps::disposeLinkTail(const OpenHead& top, const Label& label, bool selfClosing) {
    const std::string_view content = pendingText(top, label);
    const bool linkWaits = top.linkindex != 0 && top.linkindex == workspace_.recordCount();
    if (!linkWaits) {
        // The last record is none of this tail's business, and the text must not be lost.
        appendRecord(top.labelhead, content);
    } else if (spend(content.size())) {
        const Attributes around = parseLabelHead(labelAroundLink(top.labelhead));
        workspace_.completeLink(content, findAttribute(around, {"value"}));
    }

    // At the top level the link's head was pushed, and no other tail will come for it.
    if (!linkWaits && (selfClosing || isBareLink(top.labelhead))) {
        workspace_.pop();
    } else {
        workspace_.advance(label.end, 0);
    }
}

std::string_view Steps::pendingText(const OpenHead& top, const Label& label) const {
    return top.endindex < label.begin ? text_.substr(top.endindex, label.begin - top.endindex)
                                      : std::string_view();
}

void Steps::appendRecord(std::string_view head, std::string_view content, bool selfClosing) {
    auto record = parseLabelWithContent(head, content, selfClosing, print_);
    if (!record || !spend(head.size() + content.size())) {
        return;
    }
    if (isBareLink(head) && !selfClosing) {
        record = linkRecord(head, head, print_);
        record->content = content;
        setAttribute(record->attributes, {"value"}, std::nullopt);
    }
    workspace_.append(std::move(*record));
}

bool Steps::spend(std::size_t bytes) {
    overBudget_ = overBudget_ || bytes > budget_;
    budget_ -= std::min(bytes, budget_);
    return !overBudget_;
}

} // namespace tarnwick::markup

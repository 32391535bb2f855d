#pragma once

// What the parser does with each label. `parse` runs these steps on its own lists, and the Lua
// module offers them one by one on a script's tables.

#include "markup/parser.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

namespace tarnwick::markup {

/// The first run of letters and digits. Without one, prints a line and is empty.
Name parseLabelname(std::string_view label, const PrintLine& print);

/// Whether the two labels have the same name, or both have none.
bool checkLabelMatch(std::string_view head, std::string_view tail, const PrintLine& print);

/// The record of `head`: for a self-closing label without content, for any other only with some.
std::optional<Record> parseLabelWithContent(std::string_view head, std::string_view content,
                                            bool selfClosing, const PrintLine& print);

/// A label, and the range [begin, end) that it takes up in the text.
struct Label {
    std::string_view text;
    std::size_t begin = 0;
    std::size_t end = 0;
};

/// A head whose tail has not come yet.
struct OpenHead {
    std::string_view labelhead;
    /// The end of the label last consumed for this head: where its pending text begins.
    std::size_t endindex = 0;
    /// The place, counted from 1, of the link record that waits for the pending text; 0 for none.
    std::size_t linkindex = 0;
};

/// The head stack and the result list. Views that it hands out last as long as it does.
class Workspace {
public:
    Workspace() = default;
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
    virtual ~Workspace() = default;

    /// The innermost open head, if there is one. `pop` and `advance` need one.
    virtual std::optional<OpenHead> top() = 0;
    virtual void push(const Label& head) = 0;
    virtual void pop() = 0;
    /// Sets these two fields of the innermost head.
    virtual void advance(std::size_t endindex, std::size_t linkindex) = 0;

    virtual std::size_t recordCount() const = 0;
    virtual void append(Record&& record) = 0;
    /// Sets the content and the "value" of the last record, of which there is one.
    virtual void completeLink(std::string_view content,
                              const std::optional<AttributeValue>& colour) = 0;
};

/// The steps over one text. Every label that they are given must lie within it.
class Steps {
public:
    /// Keeps the references. Once the records would exceed `budget`, no more are made.
    Steps(std::string_view text, Workspace& workspace, const PrintLine& print,
          std::size_t budget = std::numeric_limits<std::size_t>::max())
        : text_(text), workspace_(workspace), print_(print), budget_(budget) {}

    /// Makes a record of the text before `label`, then opens it or, for a link, starts its record.
    void disposeLabelHead(const Label& label);
    /// Closes the innermost head, or the link in it, and makes a record of the text before `label`.
    void disposeLabelTail(const Label& label, bool selfClosing = false);
    void disposeLabelSelfClosing(const Label& label);

    bool isOverBudget() const { return overBudget_; }

private:
    void disposeLinkHead(const OpenHead& top, const Label& label);
    void disposeLinkTail(const OpenHead& top, const Label& label, bool selfClosing);

    std::string_view pendingText(const OpenHead& top, const Label& label) const;
    void appendRecord(std::string_view head, std::string_view content, bool selfClosing = false);
    bool spend(std::size_t bytes);

    std::string_view text_;
    Workspace& workspace_;
    const PrintLine& print_;
    std::size_t budget_;
    bool overBudget_ = false;
};

} // namespace tarnwick::markup

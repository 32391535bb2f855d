#include "markup/parser_lua.h"

#include "markup/steps.h"
#include "script/binding.h"

namespace tarnwick::markup {
namespace {

using script::Value;

/// To scripts, a name or a content that is missing is nil.
std::optional<std::string_view> nilIfEmpty(std::string_view text) {
    return text.empty() ? std::nullopt : std::optional(text);
}

Value withAttributes(const Value& labelparams, const Attributes& attributes) {
    for (const auto& [name, value] : attributes) {
        labelparams.set(name.lowerCased(), value);
    }
    return labelparams;
}

} // namespace
} // namespace tarnwick::markup

template <>
struct tarnwick::script::Convert<tarnwick::markup::Record> {
    static Value toScript(State& lua, const markup::Record& record) {
        Value labelparams = markup::withAttributes(lua.newTable(), record.attributes);
        // Last, so that no attribute can pose as one of these.
        labelparams.set("labelname", markup::nilIfEmpty(record.labelname.lowerCased()));
        labelparams.set("content", markup::nilIfEmpty(record.content));
        return labelparams;
    }
};

namespace tarnwick::markup {
namespace {

Value peekstack(const Value& stack) {
    const std::size_t size = stack.length();
    return size == 0 ? Value() : stack.get(size);
}

void pushstack(const Value& stack, const Value& entry) {
    stack.append(entry);
}

Value popstack(const Value& stack) {
    Value top = peekstack(stack);
    if (!top.isNil()) {
        stack.set(stack.length(), Value());
    }
    return top;
}

/// A script's head stack and result list. `endindex` needs no conversion: the position of a
/// label's last byte, counted from 1, is its end.
class Tables final : public Workspace {
public:
    Tables(const Value& labelheadstack, const Value& parsedtable)
        : labelheadstack_(labelheadstack.expect(Value::Kind::Table)),
          parsedtable_(parsedtable.expect(Value::Kind::Table)) {}

    std::optional<OpenHead> top() override {
        const Value labelinfo = peekstack(labelheadstack_);
        if (labelinfo.isNil()) {
            return std::nullopt;
        }
        heads_.push_back(labelinfo.get("labelhead"));
        return OpenHead{heads_.back().text(), labelinfo.field<std::size_t>("endindex"),
                        labelinfo.fieldOr<std::size_t>("linkindex", 0)};
    }
    void push(const Label& head) override {
        const Value labelinfo = labelheadstack_.state().newTable();
        labelinfo.set("labelhead", head.text);
        labelinfo.set("endindex", head.end);
        pushstack(labelheadstack_, labelinfo);
    }
    void pop() override { popstack(labelheadstack_); }
    void advance(std::size_t endindex, std::size_t linkindex) override {
        const Value labelinfo = peekstack(labelheadstack_);
        labelinfo.set("endindex", endindex);
        labelinfo.set("linkindex", linkindex == 0 ? std::nullopt : std::optional(linkindex));
    }

    std::size_t recordCount() const override { return parsedtable_.length(); }
    void append(Record&& record) override { parsedtable_.append(record); }
    void completeLink(std::string_view content,
                      const std::optional<AttributeValue>& colour) override {
        const Value link = peekstack(parsedtable_);
        link.set("content", nilIfEmpty(content));
        link.set("value", colour);
    }

private:
    Value labelheadstack_;
    Value parsedtable_;
    /// Keeps the texts that `top` has handed out from the collector, also after a `pop`.
    script::Values heads_;
};

/// A step as scripts call it. `step` takes the `Steps`, the label and the self-closing flag.
template <class Step>
auto onTables(const PrintLine& print, Step step) {
    return [=](const Value& labelheadstack, const Value& parsedtable, std::string_view text,
               std::string_view label, std::size_t first, std::size_t last, bool selfClosing) {
        if (first < 1 || first > last || last > text.size()) {
            throw script::TypeError(fmt::format("the text has no bytes {} to {}", first, last));
        }
        Tables tables(labelheadstack, parsedtable);
        Steps steps(text, tables, print);
        step(steps, Label{label, first - 1, last}, selfClosing);
    };
}

Value makeModule(script::State& lua) {
    // Looked up for each line, because scripts replace `print` to collect their log.
    const PrintLine print = [&lua](std::string_view line) { lua.neededGlobal("print")(line); };

    Value labelparser = lua.newTable();
    labelparser.set("LABEL_DIV_BEGIN", LABEL_DIV_BEGIN);
    labelparser.set("LABEL_DIV_END", LABEL_DIV_END);
    labelparser.set("BOOLEAN_TRUE", BOOLEAN_TRUE);
    labelparser.set("BOOLEAN_FALSE", BOOLEAN_FALSE);

    const auto head = [](Steps& steps, const Label& label, bool) { steps.disposeLabelHead(label); };
    const auto tail = std::mem_fn(&Steps::disposeLabelTail);
    const auto both = [](Steps& steps, const Label& label, bool) {
        steps.disposeLabelSelfClosing(label);
    };
    script::Library(labelparser, "labelparser")
        .function("parse", [print](std::string_view text) { return parse(text, print); })
        .function("disposeLabelHead", onTables(print, head))
        .function("disposeLabelTail", onTables(print, tail))
        .function("disposeLabelSelfClosing", onTables(print, both))
        .function("checkLabelMatch",
                  [print](std::string_view labelhead, std::string_view labeltail) {
                      return checkLabelMatch(labelhead, labeltail, print);
                  })
        .function("parseLabelWithContent",
                  [print](std::string_view labelhead, std::optional<std::string_view> content,
                          bool selfClosing) {
                      return parseLabelWithContent(labelhead, content.value_or(""), selfClosing,
                                                   print);
                  })
        .function("parseLabelname",
                  [&lua, print](std::string_view label) {
                      return lua.make(nilIfEmpty(parseLabelname(label, print).lowerCased()));
                  })
        .function("parseLabelHead",
                  [&lua](std::string_view label) {
                      return withAttributes(lua.newTable(), parseLabelHead(label));
                  })
        .function("parseinsertLabelHead",
                  [](const Value& labelparams, std::string_view label) {
                      withAttributes(labelparams.expect(Value::Kind::Table), parseLabelHead(label));
                  })
        .function("peekstack", peekstack)
        .function("pushstack", pushstack)
        .function("popstack", popstack);
    return labelparser;
}

} // namespace

void addParserModule(script::State& lua, script::ModuleLoader& loader) {
    loader.addBuiltIn("framework/extends/labelparser", [&lua] { return makeModule(lua); });
}

} // namespace tarnwick::markup

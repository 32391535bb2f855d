#pragma once

#include "base/object.h"
#include "script/value.h"

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace tarnwick::script {

struct Box;

/// The script's side of shared objects. An object has one handle, which owns it and carries the
/// fields that scripts store on it. A look-up tries those fields, then the type's properties, then
/// the type's table, then the base type's table.
///
/// A handle lasts for as long as a script or the engine can reach its object. Handlers are kept
/// among its fields, so one that refers back to its object or to that object's containers is no
/// leak. Any other owner in C++ counts as the engine, and a cycle through one is never collected.
class Handles {
public:
    struct Type {
        std::string name;
        /// The global that scripts know the type by, and may add to.
        Value table;
        /// Read-only fields: name to getter.
        Value properties;
        Value metatable;
    };

    explicit Handles(Runtime& runtime);

    /// Every type has `retain` and `release`. `base` must have been defined, or be `Object`.
    const Type& define(std::type_index type, std::string name, std::type_index base);
    const Type& typeOf(std::type_index type) const { return types_.at(type); }
    std::string nameOf(std::type_index type) const {
        return types_.contains(type) ? typeOf(type).name : "object";
    }

    /// The handle of `object`, made if it has none; nil for null.
    Value wrap(const std::shared_ptr<Object>& object);
    /// The handle of `object`, or nil if it has none.
    Value find(const Object& object);
    /// Null if `value` is no handle.
    std::shared_ptr<Object> unwrap(const Value& value);

    /// Keeps the object and its handle until the matching `release`.
    void retain(const Value& handle);
    /// Undoes one `retain`, if there is one. Returns whether the object is still retained.
    bool release(const Value& handle);

private:
    Value addressOf(const Object& object) const;
    Box* boxOf(const Value& value) const;
    Value makeMetatable(const Value& table, const Value& properties);
    void setMetatable(const Value& target, const Value& metatable) const;

    void watchNextCycle();
    void cycleEnded();
    void regroup();
    const Object* rootHeldOnlyByScripts(const Object& object);

    Runtime& runtime_;
    State& lua_;
    std::unordered_map<std::type_index, Type> types_;
    /// Object address to handle; weak.
    Value byAddress_;
    /// The set of handles that must stay although no script may hold them.
    Value anchored_;
    /// A key that scripts cannot name: marks our metatables, and a handle's group in its fields.
    Value secret_;
    /// The operations that all types share.
    Value common_;
    Value cycleWatcher_;
    /// The handles that the last regrouping visited, less the credit earned since.
    long regroupDebt_ = 0;
};

} // namespace tarnwick::script

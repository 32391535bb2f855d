#pragma once

#include <memory>

namespace tarnwick {

/// Base of everything that scripts and the engine share. Always owned by `std::shared_ptr`, the
/// one counting scheme: a script's handle is one more owner, and so is its `retain`.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// The object that holds this one as a part of itself, as a node holds its children. It lets
    /// the script runtime collect a whole tree whose handlers refer back to it.
    virtual const Object* container() const { return nullptr; }
};

/// A new owner of an object that is already shared.
template <class T>
std::shared_ptr<T> share(T& object) {
    return std::static_pointer_cast<T>(object.shared_from_this());
}

/// A callback that calls `method` if `object` still exists, and keeps it alive during the call.
template <class T, class... Args>
auto whileAlive(T& object, void (T::*method)(Args...)) {
    return [weak = std::weak_ptr(share(object)), method](Args... args) {
        if (const auto self = weak.lock()) {
            (*self.*method)(std::forward<Args>(args)...);
        }
    };
}

} // namespace tarnwick

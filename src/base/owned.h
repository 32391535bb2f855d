#pragma once

#include <memory>

namespace tarnwick {

template <auto destroy>
struct DestroyWith {
    template <class T>
    void operator()(T* handle) const {
        destroy(handle);
    }
};

/// The owner of a C library's handle: `Owned<SDL_Window, SDL_DestroyWindow>`.
template <class T, auto destroy>
using Owned = std::unique_ptr<T, DestroyWith<destroy>>;

} // namespace tarnwick

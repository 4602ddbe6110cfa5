#pragma once
// The two words by which code reaches an engine system S, the same for every system:
//   S::Find(engine)  the engine's S, or null when it has none;
//   S::Of(engine)    the engine's S, added on first use (made with the engine when S takes it).
// A system takes them by deriving from SystemOf<S> (both) or SystemFind<S> (only Find: a system
// that needs more than the engine to be made, like the renderer's window).
#include <memory>
#include <type_traits>

#include "platform/core/engine.h"

namespace sj {

template <class S>
struct SystemFind {
    static S* Find(const Engine& engine) { return engine.GetSystem<S>(); }
};

template <class S>
struct SystemOf : SystemFind<S> {
    static S& Of(Engine& engine) {
        if (S* s = engine.GetSystem<S>()) return *s;
        if constexpr (std::is_constructible_v<S, Engine&>)
            return engine.AddSystem(std::make_unique<S>(engine));
        else
            return engine.AddSystem(std::make_unique<S>());
    }
};

}  // namespace sj

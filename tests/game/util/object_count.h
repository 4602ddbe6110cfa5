#pragma once
// How many live objects of the scene carry that name, active or not: a copy that should have
// removed itself shows up here.
#include <string>

#include "platform/core/engine.h"

namespace sj::test {

inline int CountNamed(const Engine& engine, const std::string& name) {
    int n = 0;
    for (const GameObject* o : engine.Objects(true)) n += o->name() == name;
    return n;
}

}  // namespace sj::test

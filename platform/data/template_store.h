#pragma once
// The engine templates made from template files, for fields given as {"template": "crate"}:
// game code copies them with Instantiate. Each is made once per engine and lives as long as the
// engine, across scene loads.
#include <map>
#include <string>

#include "platform/core/engine.h"

namespace sj {

class TemplateStore : public EngineSystem {
public:
    // The engine's store, added on first use.
    static TemplateStore& Of(Engine& engine);
    GameObject* Find(const std::string& name) const;  // nullptr when not made (yet)
    void Add(const std::string& name, GameObject& root);

private:
    std::map<std::string, Ref<GameObject>> made_;
};

}  // namespace sj

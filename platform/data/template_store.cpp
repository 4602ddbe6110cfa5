/*
 * Keeps one template object per name as a system owned by the engine, created on first use; adding
 * a name again replaces its object.
 */
#include "platform/data/template_store.h"

namespace sj {

TemplateStore& TemplateStore::Of(Engine& engine) {
    if (TemplateStore* s = engine.GetSystem<TemplateStore>()) return *s;
    return engine.AddSystem(std::make_unique<TemplateStore>());
}

GameObject* TemplateStore::Find(const std::string& name) const {
    const auto it = made_.find(name);
    return it == made_.end() ? nullptr : it->second.get();
}

void TemplateStore::Add(const std::string& name, GameObject& root) { made_[name] = Ref<GameObject>(&root); }

}  // namespace sj

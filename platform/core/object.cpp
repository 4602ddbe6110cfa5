#include "platform/core/object.h"

#include <atomic>

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace sj {
namespace {
std::atomic<int> nextInstanceId{1};

// "PrivacyPolicy.PrivacyPnl (a GameObject) on Canvas" when `ref` is a registered field of a
// component in the running scene; else "a GameObject reference". Only looked for when one fails.
std::string WhichReference(const std::type_info& type, const RefBase& ref) {
    const std::string typeName = ReadableTypeName(type);
    if (const Engine* engine = Engine::TryCurrent()) {
        for (const GameObject* o : engine->Objects(true))
            for (const auto& c : o->components()) {
                const std::string field = FieldPathOf(*c, &ref);
                if (!field.empty()) return c->Type().name + "." + field + " (a " + typeName + ") on " + o->Path();
            }
    }
    return "a " + typeName + " reference";
}
}  // namespace

Object::Object() : handle_(std::make_shared<ObjectHandle>()), instanceId_(nextInstanceId++) {
    handle_->target = this;
}

Object::~Object() { handle_->target = nullptr; }

void ThrowMissingReference(const std::type_info& type, const RefBase& ref) {
    throw MissingReference("MissingReference: " + WhichReference(type, ref) +
                           (ref.WasSet() ? " was used after its object was destroyed" : " is not set"));
}

}  // namespace sj

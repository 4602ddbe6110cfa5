#include "platform/core/object.h"

#include <atomic>

namespace sj {
namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : handle_(std::make_shared<ObjectHandle>()), instanceId_(nextInstanceId++) {
    handle_->target = this;
}

Object::~Object() { handle_->target = nullptr; }

void ThrowMissingReference(const char* typeName) {
    throw MissingReference(std::string("MissingReference: a reference to ") + typeName +
                           " was used after its object was destroyed or was never set");
}

}  // namespace sj

#pragma once
// Named assets that scene data points at with {"asset": "name"}: materials, sky materials, audio
// clips and the like. Other modules add theirs (render its materials, audio its clips) before
// scenes are read; an asset lives until the program ends (or Clear), across scene loads.
// Names are unique per asset type; the same name may serve a clip and a material.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/registry.h"

namespace sj {

class Assets {
public:
    // Takes the asset; nullptr (with a log line) when an asset of the same type has that name.
    template <class T>
        requires std::is_base_of_v<Object, T>
    static T* Add(const std::string& name, std::unique_ptr<T> asset) {
        return static_cast<T*>(AddObject(name, std::move(asset)));
    }
    template <class T>
    static T* Find(const std::string& name) {
        for (Object* o : Named(name))
            if (auto* t = dynamic_cast<T*>(o)) return t;
        return nullptr;
    }
    // Every asset of that name (of any type), in the order added.
    static std::vector<Object*> Named(const std::string& name);
    // Every asset of that name that a field of type `ref` (a Ref to an asset type) can hold.
    static std::vector<Object*> Matching(const std::string& name, const ValueType& ref);
    static std::vector<std::string> Names();
    static void Clear();  // tests
    // Grows with every asset added and with Clear: what a scene check found may have changed.
    static std::uint64_t Revision();

private:
    static Object* AddObject(const std::string& name, std::unique_ptr<Object> asset);
};

}  // namespace sj

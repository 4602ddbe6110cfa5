/*
 * Owns the named assets in one process-wide table. A name may be shared by assets of different
 * types, so lookups return lists, and Matching narrows them with the accepts test of a Ref type.
 * Pointers handed out stay good until Clear.
 */
#include "platform/data/assets.h"

#include <map>
#include <typeinfo>

#include "platform/core/log.h"

namespace sj {
namespace {

std::multimap<std::string, std::unique_ptr<Object>>& Table() {
    static std::multimap<std::string, std::unique_ptr<Object>> table;
    return table;
}

std::uint64_t revision = 0;

}  // namespace

Object* Assets::AddObject(const std::string& name, std::unique_ptr<Object> asset) {
    if (!asset) return nullptr;
    auto& t = Table();
    const auto [first, last] = t.equal_range(name);
    for (auto it = first; it != last; ++it) {
        const Object& existing = *it->second;
        const Object& added = *asset;
        // References are compared so that typeid sees the objects' real classes.
        if (typeid(existing) == typeid(added)) {
            Log::Error("Asset \"" + name + "\" was not added: there is already one of its type with that name");
            return nullptr;
        }
    }
    // Moves only once the asset is accepted; a refused one leaves the revision as it was.
    ++revision;
    return t.emplace(name, std::move(asset))->second.get();
}

std::vector<Object*> Assets::Named(const std::string& name) {
    std::vector<Object*> out;
    const auto [first, last] = Table().equal_range(name);
    for (auto it = first; it != last; ++it) out.push_back(it->second.get());
    return out;
}

std::vector<Object*> Assets::Matching(const std::string& name, const ValueType& ref) {
    std::vector<Object*> out;
    if (ref.kind != ValueKind::Ref || !ref.accepts) return out;
    for (Object* o : Named(name))
        if (ref.accepts(o)) out.push_back(o);
    return out;
}

std::vector<std::string> Assets::Names() {
    std::vector<std::string> out;
    // Equal keys sit next to each other in the multimap, so checking the last name is enough.
    for (const auto& [name, asset] : Table())
        if (out.empty() || out.back() != name) out.push_back(name);
    return out;
}

void Assets::Clear() {
    Table().clear();
    ++revision;
}

std::uint64_t Assets::Revision() { return revision; }

}  // namespace sj

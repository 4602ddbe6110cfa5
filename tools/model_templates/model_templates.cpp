/*
 * Turns the game's model list into template entries, and each entry into the text of a JSON scene
 * template. ModelTemplates pairs a mesh with one material per sub-mesh; ModelTemplateJson then
 * looks up the part data by mesh name and builds a JSON tree. That tree gets its keys sorted and
 * is dumped on one line, and FormatSceneJson lays it out. Nothing is written to disk here.
 */
#include "tools/model_templates/model_templates.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "game/content/model_list.h"
#include "tools/scene_format/scene_format.h"

namespace sj {
namespace {

using Json = nlohmann::ordered_json;  // keys are sorted by hand below, so that order is ours

// A float as its shortest decimal, so that 0.35f reads "0.35" and not 0.3499999940395355.
Json Number(float v) {
    if (std::fabs(v) < 1e-6f) v = 0;  // no "-0"
    // Whole values go out as integers, as the library would dump the double 12.0 as "12.0" and not
    // "12".
    if (v == std::round(v) && std::fabs(v) < 1e6f) return static_cast<long>(v);
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof(buf), v).ptr;
    // Parsing the short text as a double makes the dump print those same digits; handing over the
    // float would widen it and bring the long tail back.
    return std::strtod(std::string(buf, end).c_str(), nullptr);
}

Json Vec(const Vector3& v) { return Json::array({Number(v.x), Number(v.y), Number(v.z)}); }

// Euler degrees in (-180, 180], rounded to a thousandth: the file stays short and stable.
Json Euler(const Quaternion& q) {
    const Vector3 e = q.eulerAngles();
    auto angle = [](float a) {
        // Rounding comes before the wrap, so 359.9999 becomes 360 and then 0, while 270 becomes
        // -90.
        float r = std::round(a * 1000.0f) / 1000.0f;
        if (r > 180.0f) r -= 360.0f;
        return Number(r);
    };
    return Json::array({angle(e.x), angle(e.y), angle(e.z)});
}

// Keys in sorted order, all the way down.
Json Sorted(const Json& j) {
    // Array items keep their order, since materials go by sub-mesh and bones by part index; only
    // keys inside them are sorted.
    if (j.is_array()) {
        Json a = Json::array();
        for (const Json& e : j) a.push_back(Sorted(e));
        return a;
    }
    if (!j.is_object()) return j;
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    std::sort(keys.begin(), keys.end());
    Json o = Json::object();
    for (const std::string& k : keys) o[k] = Sorted(j.at(k));
    return o;
}

Json Asset(const std::string& name) { return Json{{"asset", name}}; }

// Leaves out whatever is at its default, so a part at rest gives an empty object, which callers
// test to drop "transform" altogether.
Json PartTransform(const ModelPart& p) {
    Json t = Json::object();
    if (p.position != Vector3{}) t["position"] = Vec(p.position);
    if (Quaternion::Angle(p.rotation, Quaternion::identity()) > 1e-3f) t["rotation"] = Euler(p.rotation);
    if (p.scale != Vector3::one()) t["scale"] = Vec(p.scale);
    return t;
}

// The path of a part from the model's root object: its parents' names, then its own.
std::string PartPath(const ModelData& m, int index) {
    std::string path = m.parts[index].name;
    // Climbs until a negative parent, so each chain of parents must end in one; "Motor" under
    // "Hull" gives "Hull/Motor".
    for (int p = m.parts[index].parent; p >= 0; p = m.parts[p].parent) path = m.parts[p].name + "/" + path;
    return path;
}

Json PartObject(const ModelData& m, int index) {
    Json o = Json::object();
    o["name"] = m.parts[index].name;
    const Json t = PartTransform(m.parts[index]);
    if (!t.empty()) o["transform"] = t;
    Json children = Json::array();
    for (int i = 0; i < static_cast<int>(m.parts.size()); ++i)
        if (m.parts[i].parent == index) children.push_back(PartObject(m, i));
    if (!children.empty()) o["children"] = children;
    return o;
}

}  // namespace

std::vector<ModelTemplate> ModelTemplates() {
    std::vector<ModelTemplate> out;
    for (const GameModel& m : GameModels()) {
        const int subMeshes = BuildRigMesh(m.make()).SubMeshCount();
        ModelTemplate t{m.templateName, m.mesh, {}};
        // Slot 0 takes the model's skin and later slots a shared material: a creature with three
        // sub-meshes gets its skin, "Details", "Details".
        for (int s = 0; s < subMeshes; ++s)
            t.materials.push_back(s == 0 ? m.skin : m.creature ? "Details" : "Default-Material");
        out.push_back(std::move(t));
    }
    std::sort(out.begin(), out.end(), [](const ModelTemplate& a, const ModelTemplate& b) { return a.name < b.name; });
    return out;
}

static std::string TemplateText(const ModelTemplate& entry, const ModelData& model) {
    Json root = Json::object();
    root["name"] = entry.name;
    Json materials = Json::array();
    for (const std::string& m : entry.materials) materials.push_back(Asset(m));
    if (model.parts.size() <= 1) {
        // One part: a plain mesh on the root, no part objects.
        root["components"] = Json::array({Json{{"type", "MeshFilter"}, {"mesh", Asset(entry.mesh)}},
                                          Json{{"type", "MeshRenderer"}, {"materials", materials}}});
        // The lone part's transform moves to the root and its name is not written; a model without
        // parts gets no transform.
        if (!model.parts.empty()) {
            const Json t = PartTransform(model.parts[0]);
            if (!t.empty()) root["transform"] = t;
        }
    } else {
        Json bones = Json::array();
        Json children = Json::array();
        // Each part adds a bone path, in part order, but only parentless ones are added as
        // children here, because PartObject brings in their descendants.
        for (int i = 0; i < static_cast<int>(model.parts.size()); ++i) {
            bones.push_back(PartPath(model, i));
            if (model.parts[i].parent < 0) children.push_back(PartObject(model, i));
        }
        root["components"] = Json::array(
            {Json{{"type", "SkinnedMeshRenderer"}, {"sharedMesh", Asset(entry.mesh)}, {"materials", materials}, {"bones", bones}}});
        root["children"] = children;
    }
    std::string out, error;
    FormatSceneJson(Sorted(root).dump(), out, error);  // our own dump: always valid JSON
    return out;
}

// Materials are taken from the entry as passed, not worked out again from the model.
std::string ModelTemplateJson(const ModelTemplate& entry) { return TemplateText(entry, GameModelData(entry.mesh)); }

}  // namespace sj

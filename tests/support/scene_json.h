#pragma once
// Test scenes built in code, written as the scene files are (platform/data/README.md) and read
// by the real loader, in place of JSON glued together from strings:
//
//   LoadScene(SceneJson()
//       .Add(ObjectJson("Gator").Tag("Player").At(0, 4.3, 0)
//                .With(ComponentJson("Rigidbody").Set("mass", 5).Set("useGravity", false))
//                .Child(ObjectJson("Body").With(ComponentJson("SphereCollider").Set("radius", 0.5))))
//       .Add(ObjectJson("Flag").Active(false))
//       .Text());
//
// A field's value is any JSON: numbers, texts, true and false, nullptr, arrays ({1, 2, 3}),
// records and asset references ({{"asset", "bite"}}), an object of a template
// ({{"template", "victim"}}). Keys keep the order they were given in.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace sj::test {

using Json = nlohmann::ordered_json;

class ComponentJson {
public:
    explicit ComponentJson(const std::string& type) { json_["type"] = type; }
    ComponentJson& Set(const std::string& field, Json value) {
        json_[field] = std::move(value);
        return *this;
    }
    const Json& json() const { return json_; }

private:
    Json json_;
};

class ObjectJson {
public:
    explicit ObjectJson(const std::string& name) { json_["name"] = name; }
    ObjectJson& Active(bool active) { return Set("active", active); }
    ObjectJson& Tag(const std::string& tag) { return Set("tag", tag); }
    ObjectJson& Layer(const std::string& layer) { return Set("layer", layer); }
    ObjectJson& At(double x, double y, double z) { return Transform("position", {x, y, z}); }
    ObjectJson& Rotation(double x, double y, double z) { return Transform("rotation", {x, y, z}); }
    ObjectJson& Scale(double x, double y, double z) { return Transform("scale", {x, y, z}); }
    ObjectJson& With(const ComponentJson& component) { return Append("components", component.json()); }
    ObjectJson& Child(const ObjectJson& child) { return Append("children", child.json()); }
    ObjectJson& Children(const std::vector<ObjectJson>& children) {
        if (children.empty()) json_["children"] = Json::array();
        for (const ObjectJson& c : children) Child(c);
        return *this;
    }
    // Any other key of an object entry ("template", "overrides", a "//" note).
    ObjectJson& Set(const std::string& key, Json value) {
        json_[key] = std::move(value);
        return *this;
    }
    const Json& json() const { return json_; }
    std::string Text() const { return json_.dump(2); }  // as a template file

private:
    ObjectJson& Transform(const char* key, Json value) {
        json_["transform"][key] = std::move(value);
        return *this;
    }
    ObjectJson& Append(const char* key, const Json& value) {
        json_[key].push_back(value);
        return *this;
    }
    Json json_;
};

class SceneJson {
public:
    SceneJson() { json_["objects"] = Json::array(); }
    SceneJson& Add(const ObjectJson& object) {
        json_["objects"].push_back(object.json());
        return *this;
    }
    SceneJson& Add(const std::vector<ObjectJson>& objects) {
        for (const ObjectJson& o : objects) Add(o);
        return *this;
    }
    // One key a line, so that the loader's line numbers point somewhere readable.
    std::string Text() const { return json_.dump(2); }

private:
    Json json_;
};

}  // namespace sj::test

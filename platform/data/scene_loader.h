#pragma once
// Scenes and templates from JSON files under assets/ (full reference: platform/data/README.md).
//
//   { "objects": [
//       { "name": "Canvas", "tag": "Untagged", "layer": "UI", "active": true,
//         "transform": { "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//         "components": [ { "type": "PrivacyPolicy", "enabled": true, "loadTime": 5,
//                           "PrivacyPnl": "/Canvas/PrivacyPanel" } ],
//         "children": [ ... ] },
//       { "template": "crate", "name": "Crate 1", "transform": { "position": [4, 0, 2] },
//         "overrides": [ { "object": "Head", "type": "Eyes", "blink": 0.5 } ] } ] }
//
// A template file (assets/templates/NAME.json) is one such object. Field values go by the names
// the component registered; references are paths ("/Canvas/HUD" from the file's top, "HUD/Pause"
// or "../Back" from the object that carries the component), {"object": path, "component": type},
// {"template": name} or {"asset": name}; events are lists of
// {"target": path, "component": type, "operation": name, "arg": 5}, where an operation taking a
// Ref<T> gets its "arg" as a reference ({"object": "/Canvas/Daily"}). A reference registered as
// Required() must be given, and not as null.
//
// Loading takes two steps: Prepare reads and checks everything and builds nothing; Build makes the
// objects of a scene that checked clean. Every problem is reported, each with file, line, column,
// object path and field:
//   assets/scenes/Privacy.json:12:7: /Canvas/PrivacyPanel: PrivacyPolicy.loadTime: expected a number, got text
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/data/load_error.h"
#include "platform/data/scene_files.h"

namespace sj {

class PreparedScene {
public:
    bool ok() const { return errors_.empty(); }
    const std::vector<LoadError>& errors() const { return errors_; }
    std::string ErrorText() const { return FormatErrors(errors_); }

    // Makes the scene's objects in one construction batch of `engine`: they wake (Awake, OnEnable)
    // when the outermost batch ends. Engine templates that fields name are made first, once per
    // engine. Returns the new root objects; makes nothing (with a log line) if there were errors.
    std::vector<GameObject*> Build(Engine& engine) const;

    // A clean scene prepared from its file, whose file and every template file it read still
    // read the same (byte for byte), with no asset added or removed since: building it again is
    // building that file now. False for a text in hand.
    bool Unchanged(const SceneFiles& files) const;

    struct Impl;

private:
    friend PreparedScene PrepareSceneText(std::shared_ptr<const SceneFiles>, const std::string&, std::string_view);
    friend PreparedScene PrepareScene(std::shared_ptr<const SceneFiles>, const std::string&);
    std::shared_ptr<const Impl> impl_;
    std::vector<LoadError> errors_;
};

// Reads and checks scenes/NAME.json and every template it uses; builds nothing.
PreparedScene PrepareScene(std::shared_ptr<const SceneFiles> files, const std::string& name);
// The same for a text in hand (tests, the fuzzer); `label` names it in messages.
PreparedScene PrepareSceneText(std::shared_ptr<const SceneFiles> files, const std::string& label, std::string_view text);
// Checks templates/NAME.json and every template it uses.
std::vector<LoadError> CheckTemplate(std::shared_ptr<const SceneFiles> files, const std::string& name);

// A build-list entry whose prepare step reads and checks the scene's file when it is loaded. It
// keeps the last clean result and uses it again while the files are Unchanged, so switching back
// to a scene parses and checks nothing; any change, or an error, means a full check.
SceneEntry SceneEntryFor(std::shared_ptr<const SceneFiles> files, const std::string& name);

}  // namespace sj

/*
 * Checks the build list, the registered field names, the template files and the scene files in
 * turn, gathering the problems in one list that is tidied and printed at the end. A failing file
 * does not stop the run. Templates and scenes go through one shared Library, templates first. The
 * exit code depends only on whether the list is empty.
 */
#include "platform/data/check_scenes.h"

#include <cstdio>

#include "platform/core/log.h"
#include "platform/data/build_list.h"
#include "platform/data/scene_tree.h"

namespace sj {

using namespace scenedata;

int CheckScenes(const std::string& assetsDir) {
    const std::shared_ptr<const SceneFiles> files = SceneFiles::Directory(assetsDir);
    std::vector<LoadError> errors;
    // The returned names are dropped: only the errors matter here, since the scenes to check are
    // taken from the directory below.
    ReadBuildListNames(*files, errors);

    // Scene-file fields that a component can never be given, because the key means something else.
    for (const auto& [name, type] : Registry::All())
        for (const FieldInfo* f : type->AllFields())
            if (f->name == "type" || f->name == "enabled")
                errors.push_back({"(registry)", 0, 0, "", name + "." + f->name, "a field cannot be named \"" + f->name +
                                                                              "\": scene files use that key for the component itself"});

    // One library for the whole check, so each template is read and reported once.
    Library lib(files);
    const std::vector<std::string> templates = files->List(FileKind::Template);
    const std::vector<std::string> scenes = files->List(FileKind::Scene);
    // Labels of scenes whose check counted muted problems, kept aside until it is known whether
    // anything else was reported.
    std::vector<std::string> mutedIn;
    for (const std::string& name : templates) {
        // The name is tested before the library is asked for the template, so a bad name yields
        // just this error.
        if (!IsPlainName(name)) {
            errors.push_back({files->Label(FileKind::Template, name), 0, 0, "", "", "a template's file name must be plain (letters, digits, space, '_' and '-')"});
            continue;
        }
        const TemplateEntry& e = lib.Check(name);
        errors.insert(errors.end(), e.problems.list.begin(), e.problems.list.end());
    }
    for (const std::string& name : scenes) {
        const std::string label = files->Label(FileKind::Scene, name);
        std::string text, why;
        if (!IsPlainName(name)) {
            errors.push_back({label, 0, 0, "", "", "a scene's file name must be plain (letters, digits, space, '_' and '-')"});
            continue;
        }
        if (!files->Read(FileKind::Scene, name, text, why)) {
            errors.push_back({label, 0, 0, "", "", why});
            continue;
        }
        const SceneCheck c = CheckScene(lib, label, text);
        errors.insert(errors.end(), c.problems.list.begin(), c.problems.list.end());
        // A copy's problems are its template's; this only guards against one that passed alone.
        if (c.problems.muted > 0) mutedIn.push_back(label);
    }
    // The test is made once, before the loop, so each label gets its error even though the first
    // push makes the list non-empty.
    if (errors.empty())
        for (const std::string& label : mutedIn) errors.push_back({label, 0, 0, "", "", "a template copy in this scene has errors"});
    errors = Tidied(errors);
    // Escaped because messages can quote text from the scene files.
    for (const LoadError& e : errors) std::fprintf(stderr, "%s\n", EscapeForLog(e.ToString()).c_str());
    if (!errors.empty()) {
        std::fprintf(stderr, "%zu problem%s in the scene data under %s\n", errors.size(), errors.size() == 1 ? "" : "s",
                     EscapeForLog(assetsDir).c_str());
        return 1;
    }
    std::fprintf(stderr, "Scene data under %s is fine: %zu scenes, %zu templates\n", EscapeForLog(assetsDir).c_str(), scenes.size(),
                 templates.size());
    return 0;
}

}  // namespace sj

/*
 * Turns the text of the build list into the scene names that can be used and reports what is wrong
 * with the rest. ReadBuildListNames reads, parses and checks the list; ReadBuildList makes a scene
 * entry of each name it returns. Errors are appended to the caller's list, so one run can report
 * several problems.
 */
#include "platform/data/build_list.h"

#include <set>

#include "platform/data/json.h"
#include "platform/data/scene_loader.h"

namespace sj {

std::vector<std::string> ReadBuildListNames(const SceneFiles& files, std::vector<LoadError>& errors) {
    const std::string label = files.BuildListLabel();
    // With no value to point at, line and column are 0 and the error concerns the list as a whole.
    auto error = [&](const JsonValue* at, std::string message) {
        errors.push_back({label, at ? at->line : 0, at ? at->column : 0, "", "", std::move(message)});
    };
    std::vector<std::string> names;
    std::string text, why;
    if (!files.ReadBuildList(text, why)) {
        error(nullptr, why);
        return names;
    }
    JsonValue doc;
    JsonError je;
    if (!ParseJson(text, doc, je)) {
        errors.push_back({label, je.line, je.column, "", "", je.message});
        return names;
    }
    const JsonValue* scenes = doc.Is(JsonValue::Kind::Object) ? doc.Find("scenes") : nullptr;
    if (!scenes || !scenes->Is(JsonValue::Kind::Array)) {
        error(scenes ? scenes : &doc, "the build list is {\"scenes\": [\"Privacy\", \"MainMenu\", ...]}");
        return names;
    }
    // An unknown key is an error but does not stop the reading; keys starting with "//" pass as
    // comments.
    for (std::size_t i = 0; i < doc.keys.size(); ++i)
        if (doc.keys[i].name != "scenes" && doc.keys[i].name.rfind("//", 0) != 0) {
            JsonValue at;
            at.line = doc.keys[i].line;
            at.column = doc.keys[i].column;
            error(&at, "unknown key \"" + doc.keys[i].name + "\" in the build list");
        }
    if (scenes->items.empty()) error(scenes, "the build list names no scenes");
    // A name enters the set before its file is looked for, so a scene without a file that is
    // listed twice gets one error for the file and one for the repeat.
    std::set<std::string> seen;
    for (const JsonValue& s : scenes->items) {
        if (!s.Is(JsonValue::Kind::String)) {
            error(&s, "expected a scene's name, got " + Describe(s));
        } else if (!IsPlainName(s.text)) {
            error(&s, "\"" + s.text + "\" is not a plain name (letters, digits, space, '_' and '-')");
        } else if (!seen.insert(s.text).second) {
            error(&s, "scene \"" + s.text + "\" is listed twice");
        } else if (!files.Exists(FileKind::Scene, s.text)) {
            error(&s, "scene \"" + s.text + "\" has no file " + files.Label(FileKind::Scene, s.text));
        } else {
            names.push_back(s.text);
        }
    }
    return names;
}

bool ReadBuildList(const std::shared_ptr<const SceneFiles>& files, std::vector<SceneEntry>& entries,
                   std::vector<LoadError>& errors) {
    // Errors already in the caller's list do not count: with 2 before and 2 after, the result is
    // true.
    const std::size_t before = errors.size();
    entries.clear();
    for (const std::string& name : ReadBuildListNames(*files, errors)) entries.push_back(SceneEntryFor(files, name));
    return errors.size() == before;
}

}  // namespace sj

#pragma once
// Where scene, template and build-list texts come from: the assets directory
//   ASSETS/build_list.json, ASSETS/scenes/NAME.json, ASSETS/templates/NAME.json
// or, for tests and the fuzzer, texts held in memory. Only plain names (letters, digits, space,
// '_' and '-') are ever turned into a file name, so no name can reach any other path.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sj {

enum class FileKind { Scene, Template };

bool IsPlainName(std::string_view name);

class SceneFiles {
public:
    static std::shared_ptr<SceneFiles> Directory(std::string assetsDir);
    static std::shared_ptr<SceneFiles> InMemory();

    // Memory only: adds or replaces a text.
    void Add(FileKind kind, const std::string& name, std::string text);
    void SetBuildList(std::string text);

    // How messages name the file: "assets/scenes/Privacy.json".
    std::string Label(FileKind kind, const std::string& name) const;
    std::string BuildListLabel() const;
    // False with a reason (no such file, not a plain name, too large, unreadable).
    bool Read(FileKind kind, const std::string& name, std::string& text, std::string& error) const;
    bool ReadBuildList(std::string& text, std::string& error) const;
    // The names of every file of that kind that is there, sorted (including names that are not plain).
    std::vector<std::string> List(FileKind kind) const;
    bool Exists(FileKind kind, const std::string& name) const;

private:
    SceneFiles() = default;
    std::string dir_;  // empty: in memory
    bool inMemory_ = false;
    std::map<std::string, std::string> scenes_, templates_;
    std::string buildList_;
    bool hasBuildList_ = false;
};

}  // namespace sj

/*
 * Serves scene, template and build-list texts either from a directory or from maps in memory,
 * chosen once by the factory function that makes the object. Read and Exists refuse names that are
 * not plain before they touch either source, so both behave alike for bad names. In directory mode
 * the labels shown in messages are also the paths that are opened.
 */
#include "platform/data/scene_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/data/json.h"

namespace sj {
namespace fs = std::filesystem;

namespace {

const char* Folder(FileKind kind) { return kind == FileKind::Scene ? "scenes" : "templates"; }

bool ReadRegularFile(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    // The error_code forms are used so that file problems come back as a reason and not as an
    // exception.
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) {
        error = "no such file";
        return false;
    }
    // Anything but a plain file (a directory, a pipe) could block or mislead the reader.
    if (!fs::is_regular_file(st)) {
        error = "not a regular file";
        return false;
    }
    const auto size = fs::file_size(path, ec);
    if (ec) {
        error = "cannot read the file size: " + ec.message();
        return false;
    }
    // Checked before reading, so an oversized file is never loaded. The bound is the JSON reader's
    // own default.
    if (size > JsonLimits{}.maxBytes) {
        error = "the file is larger than " + std::to_string(JsonLimits{}.maxBytes) + " bytes";
        return false;
    }
    // Binary mode keeps the bytes as they are on every platform, with no line-ending conversion.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    // Only the input stream is tested: for an empty file the << sets the fail bit on `s`, yet an
    // empty text is a valid result here.
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    text = s.str();
    return true;
}

}  // namespace

// Dots and slashes are not in the set, so "../x" or "a.json" fails. The limit of 100 is in bytes,
// and non-ASCII letters are refused.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 100) return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::shared_ptr<SceneFiles> SceneFiles::Directory(std::string assetsDir) {
    // make_shared cannot be used because the constructor is private.
    auto f = std::shared_ptr<SceneFiles>(new SceneFiles());
    while (assetsDir.size() > 1 && assetsDir.back() == '/') assetsDir.pop_back();
    // By now "assets/" has become "assets", and an empty name means the current directory.
    f->dir_ = assetsDir.empty() ? "." : assetsDir;
    return f;
}

std::shared_ptr<SceneFiles> SceneFiles::InMemory() {
    auto f = std::shared_ptr<SceneFiles>(new SceneFiles());
    f->inMemory_ = true;
    return f;
}

void SceneFiles::Add(FileKind kind, const std::string& name, std::string text) {
    (kind == FileKind::Scene ? scenes_ : templates_)[name] = std::move(text);
}

void SceneFiles::SetBuildList(std::string text) {
    buildList_ = std::move(text);
    // A separate flag, so that a build list set to an empty text still counts as present.
    hasBuildList_ = true;
}

// Does not check the name, so anything that opens the result must call IsPlainName first, as Read
// and Exists do.
std::string SceneFiles::Label(FileKind kind, const std::string& name) const {
    const std::string rel = std::string(Folder(kind)) + "/" + name + ".json";
    return inMemory_ ? rel : dir_ + "/" + rel;
}

std::string SceneFiles::BuildListLabel() const { return inMemory_ ? "build_list.json" : dir_ + "/build_list.json"; }

bool SceneFiles::Read(FileKind kind, const std::string& name, std::string& text, std::string& error) const {
    if (!IsPlainName(name)) {
        error = "\"" + name + "\" is not a plain name (letters, digits, space, '_' and '-')";
        return false;
    }
    if (inMemory_) {
        const auto& m = kind == FileKind::Scene ? scenes_ : templates_;
        const auto it = m.find(name);
        if (it == m.end()) {
            error = "no such file";
            return false;
        }
        text = it->second;
        return true;
    }
    return ReadRegularFile(Label(kind, name), text, error);
}

bool SceneFiles::ReadBuildList(std::string& text, std::string& error) const {
    if (inMemory_) {
        if (!hasBuildList_) {
            error = "no such file";
            return false;
        }
        text = buildList_;
        return true;
    }
    return ReadRegularFile(BuildListLabel(), text, error);
}

std::vector<std::string> SceneFiles::List(FileKind kind) const {
    std::vector<std::string> out;
    if (inMemory_) {
        // A std::map iterates in key order, so this list needs no sorting.
        for (const auto& [name, text] : kind == FileKind::Scene ? scenes_ : templates_) out.push_back(name);
        return out;
    }
    std::error_code ec;
    // A missing folder sets `ec` at once and gives an empty list; an error on the way ends the
    // listing with the names found so far.
    for (fs::directory_iterator it(dir_ + "/" + Folder(kind), ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() == ".json") out.push_back(p.stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool SceneFiles::Exists(FileKind kind, const std::string& name) const {
    if (!IsPlainName(name)) return false;
    if (inMemory_) return (kind == FileKind::Scene ? scenes_ : templates_).count(name) > 0;
    std::error_code ec;
    return fs::is_regular_file(Label(kind, name), ec);
}

}  // namespace sj

#include "tools/scene_format/scene_format.h"

#include <algorithm>
#include <vector>

#include "platform/data/json.h"

namespace sj {
namespace {

constexpr std::size_t kMaxFlatLine = 72;

bool IsScalar(const JsonValue& v) { return !v.Is(JsonValue::Kind::Array) && !v.Is(JsonValue::Kind::Object); }

bool IsNumbers(const JsonValue& v) {
    return v.Is(JsonValue::Kind::Array) && !v.items.empty() &&
           std::all_of(v.items.begin(), v.items.end(), [](const JsonValue& e) { return e.Is(JsonValue::Kind::Number); });
}

// What may sit inside a one-line container: a scalar or a list of numbers.
bool IsSmall(const JsonValue& v) { return IsScalar(v) || IsNumbers(v); }

std::size_t Characters(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Writes values back with the text of their numbers, texts and keys taken from the source, which
// the reader points into by line and column (columns count characters, not bytes).
class Writer {
public:
    explicit Writer(std::string_view text) : text_(text) {
        lineStarts_.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') lineStarts_.push_back(i + 1);
    }

    void Write(const JsonValue& v, int indent, std::string& out) const {
        if (IsScalar(v)) {
            out += Scalar(v);
            return;
        }
        const bool object = v.Is(JsonValue::Kind::Object);
        if (const std::string flat = Flat(v); !flat.empty()) {
            out += flat;
            return;
        }
        const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
        out += object ? "{\n" : "[\n";
        for (std::size_t i = 0; i < v.items.size(); ++i) {
            out += pad;
            if (object) out += Quoted(v.keys[i].line, v.keys[i].column) + ": ";
            Write(v.items[i], indent + 2, out);
            out += i + 1 < v.items.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<std::size_t>(indent), ' ') + (object ? "}" : "]");
    }

private:
    // The one-line form of a container, or "" when it takes one line an item.
    std::string Flat(const JsonValue& v) const {
        const bool object = v.Is(JsonValue::Kind::Object);
        if (v.items.empty()) return object ? "{}" : "[]";
        if (!std::all_of(v.items.begin(), v.items.end(), IsSmall)) return "";
        std::string line = object ? "{" : "[";
        for (std::size_t i = 0; i < v.items.size(); ++i) {
            if (i) line += ", ";
            if (object) line += Quoted(v.keys[i].line, v.keys[i].column) + ": ";
            Write(v.items[i], 0, line);
        }
        line += object ? "}" : "]";
        return IsNumbers(v) || Characters(line) <= kMaxFlatLine ? line : "";
    }

    std::string Scalar(const JsonValue& v) const {
        switch (v.kind) {
            case JsonValue::Kind::Number: return v.text;  // the literal as written
            case JsonValue::Kind::String: return Quoted(v.line, v.column);
            case JsonValue::Kind::Bool: return v.boolean ? "true" : "false";
            default: return "null";
        }
    }

    // The quoted text that starts at (line, column), escapes and all.
    std::string Quoted(int line, int column) const {
        std::size_t at = lineStarts_[static_cast<std::size_t>(line - 1)];
        for (int c = 1; c < column; ++c)
            do ++at;
            while (at < text_.size() && (text_[at] & 0xC0) == 0x80);
        std::size_t end = at + 1;
        while (text_[end] != '"') end += text_[end] == '\\' ? 2 : 1;
        return std::string(text_.substr(at, end + 1 - at));
    }

    std::string_view text_;
    std::vector<std::size_t> lineStarts_;
};

}  // namespace

bool FormatSceneJson(std::string_view text, std::string& out, std::string& error) {
    JsonValue doc;
    JsonError je;
    if (!ParseJson(text, doc, je)) {
        error = std::to_string(je.line) + ":" + std::to_string(je.column) + ": " + je.message;
        return false;
    }
    out.clear();
    Writer(text).Write(doc, 0, out);
    out += "\n";
    return true;
}

}  // namespace sj

#pragma once
// A small, strict JSON reader that remembers where every value and key starts (line and column,
// both counted from 1, columns in characters), so that scene errors can point at the exact place.
// Strict: no comments, no trailing commas, no duplicate keys, valid UTF-8 only. Nesting depth,
// file size and value count are limited so that no file can exhaust the stack or the memory.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sj {

struct JsonKey {
    std::string name;
    int line = 0, column = 0;
};

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    int line = 0, column = 0;
    bool boolean = false;
    double number = 0;
    bool outOfRange = false;        // a number too large (or too small) for a double
    std::string text;               // a string's value; a number's literal as written
    std::vector<JsonValue> items;   // array elements, or an object's values in file order
    std::vector<JsonKey> keys;      // an object's keys, one per value

    bool Is(Kind k) const { return kind == k; }
    const JsonValue* Find(std::string_view key) const;  // an object's value by key, or nullptr
};

struct JsonLimits {
    std::size_t maxBytes = 4u << 20;
    int maxDepth = 64;
    std::size_t maxValues = 1u << 20;
};

struct JsonError {
    int line = 0, column = 0;
    std::string message;  // "expected ',' or '}'"
};

// Parses the whole text into `out`; false with the first problem in `error`.
bool ParseJson(std::string_view text, JsonValue& out, JsonError& error, const JsonLimits& limits = {});

// How a message names what was found: "null", "true", "a number (2.5)", "text", "a list", "an object".
std::string Describe(const JsonValue& v);

}  // namespace sj

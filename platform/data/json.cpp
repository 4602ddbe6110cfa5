/*
 * Parses JSON text by recursive descent into a tree of JsonValue nodes. ParseJson clears the
 * result and runs a Reader over the text; Document deals with what surrounds the one top value,
 * and Value picks a branch from the next character, with Object and Array calling back into it.
 * These methods share one cursor, and Advance moves its line and column along with it, so
 * positions stay right only if characters are consumed there. The first failure fills the
 * JsonError and returns false through every caller, which can leave a partly filled tree behind.
 */
#include "platform/data/json.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <unordered_set>

namespace sj {
namespace {

// Good for one text only: the cursor and the value count are never reset.
class Reader {
public:
    Reader(std::string_view text, const JsonLimits& limits) : s_(text), limits_(limits) {}

    // The byte-order mark is skipped by setting pos_ directly, not through Advance, so the first
    // real character still counts as column 1.
    bool Document(JsonValue& out, JsonError& error) {
        if (s_.size() > limits_.maxBytes) {
            return Fail(error, "the file is larger than " + std::to_string(limits_.maxBytes) + " bytes");
        }
        // A byte-order mark is harmless and some editors add one.
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        SkipSpace();
        if (!Value(out, 0, error)) return false;
        SkipSpace();
        if (pos_ < s_.size()) return Fail(error, "unexpected text after the end of the document");
        return true;
    }

private:
    // Reports the cursor's current place, so a check must call this before moving past the
    // offending character. It returns false so that callers can write "return Fail(...)".
    bool Fail(JsonError& error, std::string message) {
        error.line = line_;
        error.column = column_;
        error.message = std::move(message);
        return false;
    }

    bool AtEnd() const { return pos_ >= s_.size(); }
    // The '\0' at the end matches no JSON syntax, so callers can test the next character without a
    // separate end check.
    char Peek() const { return AtEnd() ? '\0' : s_[pos_]; }

    // Must not be called at the end of the text, since it reads s_[pos_] unchecked.
    void Advance() {
        const unsigned char c = static_cast<unsigned char>(s_[pos_++]);
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else if ((c & 0xC0) != 0x80) {  // continuation bytes belong to the character before
            ++column_;
        }
    }

    void SkipSpace() {
        while (!AtEnd()) {
            const char c = s_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            Advance();
        }
    }

    // Gives the tail of an "expected ..." message. Only visible ASCII is quoted; for a space, a
    // control character or a byte of a longer UTF-8 character it adds nothing, so messages never
    // carry half a character.
    std::string Found() const {
        if (AtEnd()) return " but the file ends";
        const unsigned char c = static_cast<unsigned char>(s_[pos_]);
        if (c >= 0x21 && c < 0x7F) return std::string(", found '") + static_cast<char>(c) + "'";
        return "";
    }

    // Expects the cursor on the value's first character, with white space already skipped, because
    // that place is recorded as the value's position. `depth` is the number of lists and objects
    // already open around it.
    bool Value(JsonValue& out, int depth, JsonError& error) {
        // Counts over the whole document, and a list or object counts as one value besides its
        // contents: [1,2] is three.
        if (++values_ > limits_.maxValues) {
            return Fail(error, "more than " + std::to_string(limits_.maxValues) + " values in one file");
        }
        out.line = line_;
        out.column = column_;
        const char c = Peek();
        if (c == '{' || c == '[') {
            // The outermost list or object arrives with depth 0, so with maxDepth 64 the 64th
            // nested level has depth 63 and passes, and the 65th fails. This bounds the recursion.
            if (depth >= limits_.maxDepth) {
                return Fail(error, "nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
            }
            return c == '{' ? Object(out, depth + 1, error) : Array(out, depth + 1, error);
        }
        if (c == '"') {
            out.kind = JsonValue::Kind::String;
            return String(out.text, error);
        }
        if (c == '-' || (c >= '0' && c <= '9')) return Number(out, error);
        if (Word("true")) {
            out.kind = JsonValue::Kind::Bool;
            out.boolean = true;
            return true;
        }
        // `boolean` is not written here: it is still false because every value parsed is a fresh
        // one.
        if (Word("false")) {
            out.kind = JsonValue::Kind::Bool;
            return true;
        }
        if (Word("null")) {
            out.kind = JsonValue::Kind::Null;
            return true;
        }
        return Fail(error, "expected a value" + Found());
    }

    // Consumes the word only on a full match, so Value can try one word after another from the
    // same place.
    bool Word(std::string_view w) {
        if (s_.substr(pos_, w.size()) != w) return false;
        // "trueish" is not "true" followed by garbage we then misreport.
        const std::size_t end = pos_ + w.size();
        if (end < s_.size() && std::isalnum(static_cast<unsigned char>(s_[end]))) return false;
        for (std::size_t i = 0; i < w.size(); ++i) Advance();
        return true;
    }

    // Starts on the '{'. `depth` already includes this object and is handed to its values
    // unchanged.
    bool Object(JsonValue& out, int depth, JsonError& error) {
        out.kind = JsonValue::Kind::Object;
        Advance();  // {
        SkipSpace();
        if (Peek() == '}') {
            Advance();
            return true;
        }
        std::unordered_set<std::string> seen;
        for (;;) {
            SkipSpace();
            if (Peek() != '"') return Fail(error, "expected a key in double quotes" + Found());
            JsonKey key{"", line_, column_};
            if (!String(key.name, error)) return false;
            if (!seen.insert(key.name).second) {
                // Filled in by hand because the cursor is already past the key, and Fail would
                // point behind it.
                error.line = key.line;
                error.column = key.column;
                error.message = "duplicate key \"" + key.name + "\"";
                return false;
            }
            SkipSpace();
            if (Peek() != ':') return Fail(error, "expected ':' after the key" + Found());
            Advance();
            SkipSpace();
            // The key and its value slot are appended together, so keys[i] always belongs to
            // items[i]; JsonValue::Find relies on that.
            out.keys.push_back(std::move(key));
            out.items.emplace_back();
            if (!Value(out.items.back(), depth, error)) return false;
            SkipSpace();
            if (Peek() == ',') {
                Advance();
                // The next round insists on a key, which is how a trailing comma as in {"a":1,} is
                // refused.
                continue;
            }
            if (Peek() == '}') {
                Advance();
                return true;
            }
            return Fail(error, "expected ',' or '}'" + Found());
        }
    }

    bool Array(JsonValue& out, int depth, JsonError& error) {
        out.kind = JsonValue::Kind::Array;
        Advance();  // [
        SkipSpace();
        if (Peek() == ']') {
            Advance();
            return true;
        }
        for (;;) {
            SkipSpace();
            out.items.emplace_back();
            // The reference to the last item stays valid during the call, because nested values
            // are appended to that item's own list and not to this one. After a trailing comma, as
            // in [1,], this call fails on the ']'.
            if (!Value(out.items.back(), depth, error)) return false;
            SkipSpace();
            if (Peek() == ',') {
                Advance();
                continue;
            }
            if (Peek() == ']') {
                Advance();
                return true;
            }
            return Fail(error, "expected ',' or ']'" + Found());
        }
    }

    // Checks the JSON grammar by hand before converting, because std::from_chars is laxer: it
    // would also take "01", "1." or "-inf".
    bool Number(JsonValue& out, JsonError& error) {
        out.kind = JsonValue::Kind::Number;
        const std::size_t start = pos_;
        auto digits = [&] {
            std::size_t n = 0;
            while (!AtEnd() && s_[pos_] >= '0' && s_[pos_] <= '9') {
                Advance();
                ++n;
            }
            return n;
        };
        if (Peek() == '-') Advance();
        // A leading 0 must be the whole integer part: 0.5 and -0 pass, 01 does not.
        if (Peek() == '0') {
            Advance();
            if (Peek() >= '0' && Peek() <= '9') return Fail(error, "a number cannot start with 0");
        } else if (digits() == 0) {
            return Fail(error, "expected digits in the number");
        }
        if (Peek() == '.') {
            Advance();
            if (digits() == 0) return Fail(error, "expected digits after the decimal point");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            Advance();
            if (Peek() == '+' || Peek() == '-') Advance();
            if (digits() == 0) return Fail(error, "expected digits in the exponent");
        }
        // Catches 12abc or 1.2.3 here, where the message can speak of the number; otherwise the
        // caller would complain about a missing comma.
        if (!AtEnd() && (std::isalpha(static_cast<unsigned char>(Peek())) || Peek() == '.')) {
            return Fail(error, "unexpected character in a number" + Found());
        }
        // The conversion reads from this copy, so the kept literal and the parsed digits are the
        // same characters.
        out.text = std::string(s_.substr(start, pos_ - start));
        const char* first = out.text.data();
        const char* last = first + out.text.size();
        const auto [end, ec] = std::from_chars(first, last, out.number);
        // from_chars leaves its target unchanged in this case, so a value is set explicitly. The
        // parse still succeeds: -1e999 gives -HUGE_VAL with outOfRange set, and the reader of the
        // tree has to look at that flag.
        if (ec == std::errc::result_out_of_range) {
            out.outOfRange = true;
            out.number = out.text[0] == '-' ? -HUGE_VAL : HUGE_VAL;
        } else if (ec != std::errc() || end != last) {
            return Fail(error, "unreadable number");
        }
        return true;
    }

    // Expects a code point up to 0x10FFFF that is not a surrogate, which String makes sure of. For
    // example 0x20AC takes the three-byte branch and becomes E2 82 AC.
    static void AppendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Reads exactly four hex digits, most significant first: "0041" gives 4 * 16 + 1 = 65. On
    // failure the cursor stays at the first character that is not a hex digit, and `cp` holds only
    // part of a value.
    bool Hex4(unsigned& cp) {
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = Peek();
            unsigned d;
            if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
            else return false;
            cp = cp * 16 + d;
            Advance();
        }
        return true;
    }

    // Copies one UTF-8 character (already known not to be ASCII), checking that it is well formed.
    bool Utf8(std::string& out, JsonError& error) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s_[i]); };
        const unsigned char b0 = byte(pos_);
        int len;
        unsigned cp;
        // C0 and C1 could only start overlong forms, F5 and above lie beyond 0x10FFFF, and 80 to
        // BF are continuation bytes, so none of them may lead a character.
        if (b0 >= 0xC2 && b0 <= 0xDF) len = 2, cp = b0 & 0x1Fu;
        else if (b0 >= 0xE0 && b0 <= 0xEF) len = 3, cp = b0 & 0x0Fu;
        else if (b0 >= 0xF0 && b0 <= 0xF4) len = 4, cp = b0 & 0x07u;
        else return Fail(error, "invalid UTF-8 in text");
        // Must come before the loop, which reads the continuation bytes without checking for the
        // end.
        if (pos_ + static_cast<std::size_t>(len) > s_.size()) return Fail(error, "invalid UTF-8 in text");
        for (int i = 1; i < len; ++i) {
            const unsigned char b = byte(pos_ + static_cast<std::size_t>(i));
            if ((b & 0xC0) != 0x80) return Fail(error, "invalid UTF-8 in text");
            cp = (cp << 6) | (b & 0x3Fu);
        }
        const unsigned minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
        // The lead byte alone does not rule out everything: E0 80 80 is an overlong zero, ED A0 80
        // is a surrogate, and F4 90 80 80 is 0x110000.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return Fail(error, "invalid UTF-8 in text");
        }
        // The cursor moves only once the whole character has passed, so the failures above point
        // at its first byte. The character then adds one column, however many bytes it has.
        for (int i = 0; i < len; ++i) {
            out += s_[pos_];
            Advance();
        }
        return true;
    }

    // Starts on the opening quote and appends the decoded text to `out` without clearing it, so
    // callers pass an empty string.
    bool String(std::string& out, JsonError& error) {
        // Kept for unclosed text: the opening quote is a more useful place to report than the end
        // of the file.
        const int line = line_, column = column_;
        Advance();  // "
        for (;;) {
            if (AtEnd()) {
                error.line = line;
                error.column = column;
                error.message = "text without its closing '\"'";
                return false;
            }
            const unsigned char c = static_cast<unsigned char>(s_[pos_]);
            if (c == '"') {
                Advance();
                return true;
            }
            if (c < 0x20) return Fail(error, "a control character (such as a line break) inside text; write it as \\n");
            if (c >= 0x80) {
                if (!Utf8(out, error)) return false;
                continue;
            }
            if (c != '\\') {
                out += static_cast<char>(c);
                Advance();
                continue;
            }
            // Escape problems point at the backslash that starts them.
            const int escLine = line_, escColumn = column_;
            const auto escapeError = [&](const char* message) {
                error.line = escLine;
                error.column = escColumn;
                error.message = message;
                return false;
            };
            Advance();
            // If the text ends right after the backslash, this is '\0' and falls into the default
            // case.
            const char e = Peek();
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    Advance();
                    unsigned cp;
                    if (!Hex4(cp)) return escapeError("expected four hex digits after \\u");
                    // A low half may only follow a high one, where it is read further down, so
                    // meeting it first is an error.
                    if (cp >= 0xDC00 && cp <= 0xDFFF) return escapeError("a lone low surrogate in a \\u escape");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        if (s_.substr(pos_, 2) != "\\u") return escapeError("a high surrogate without its low half");
                        Advance();
                        Advance();
                        unsigned low;
                        if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                            return escapeError("a high surrogate without its low half");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, cp);
                    // Goes on with the outer loop and so skips the Advance after the switch: Hex4
                    // has already moved past the last digit, and another step would swallow a
                    // character.
                    continue;
                }
                default:
                    return escapeError("unknown escape in text");
            }
            Advance();
        }
    }

    std::string_view s_;
    // A reference, not a copy, so the limits must outlive the Reader; the same holds for the text
    // behind s_.
    const JsonLimits& limits_;
    std::size_t pos_ = 0;
    int line_ = 1, column_ = 1;
    std::size_t values_ = 0;
};

}  // namespace

// Searches from the front, and returns nullptr for anything but an object, since only objects have
// keys. The pointer leads into `items` and lasts only as long as that vector is unchanged.
const JsonValue* JsonValue::Find(std::string_view key) const {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].name == key) return &items[i];
    return nullptr;
}

bool ParseJson(std::string_view text, JsonValue& out, JsonError& error, const JsonLimits& limits) {
    // Needed when the caller reuses a value: the parser appends to items and text and leaves
    // fields it does not need as they are.
    out = JsonValue{};
    return Reader(text, limits).Document(out, error);
}

std::string Describe(const JsonValue& v) {
    switch (v.kind) {
        case JsonValue::Kind::Null: return "null";
        case JsonValue::Kind::Bool: return v.boolean ? "true" : "false";
        // The literal is cut to 32 characters so that a number with thousands of digits cannot
        // flood a message.
        case JsonValue::Kind::Number: return "a number (" + v.text.substr(0, 32) + ")";
        case JsonValue::Kind::String: return "text";
        case JsonValue::Kind::Array: return "a list";
        case JsonValue::Kind::Object: return "an object";
    }
    return "?";
}

}  // namespace sj

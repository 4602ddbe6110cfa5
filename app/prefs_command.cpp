/*
 * Carries out one `prefs` command on the saved progress and turns the outcome into an exit code.
 * The words are checked first: the command's name, then the count, then the number for a set
 * command, so bad usage ends with 2 before a store exists. list and get then go through Read,
 * which opens the store for reading; the set commands open it for writing and store one value.
 * Results go to `out`, complaints and notes to `err`, so a caller can pipe the values.
 */
#include "app/prefs_command.h"

#include <charconv>
#include <iostream>
#include <optional>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"

namespace sj {
namespace {

constexpr const char* kUsage =
    "usage: swampjaw [--prefs FILE] prefs list\n"
    "       swampjaw [--prefs FILE] prefs get KEY\n"
    "       swampjaw [--prefs FILE] prefs set-int KEY N\n"
    "       swampjaw [--prefs FILE] prefs set-float KEY X\n"
    "       swampjaw [--prefs FILE] prefs set-text KEY TEXT\n";

// The whole text must be the number: "12x" parses as 12 but stops short of the end, so it gives
// nothing. Empty text, a leading space or plus sign and a value out of T's range give nothing too.
template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

// Shortest text that reads back to the same value.
std::string Format(const PrefValue& value) {
    if (const std::string* s = std::get_if<std::string>(&value)) return *s;
    char buf[64];
    // Text has returned above, so what is not an int is a float here. 64 bytes hold the longest of
    // either, which is why r.ec is not looked at.
    const auto r = std::holds_alternative<int>(value)
                       ? std::to_chars(buf, buf + sizeof buf, std::get<int>(value))
                       : std::to_chars(buf, buf + sizeof buf, std::get<float>(value));
    // to_chars writes no terminating zero; the length comes from r.ptr.
    return std::string(buf, r.ptr);
}

// Keeps one key per line whatever the key or text holds.
std::string Escape(const std::string& text) {
    // A backslash is doubled so that the output stays unambiguous: a real tab prints as \t, a
    // backslash followed by a t as \\t.
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\\': out += "\\\\"; break;
            default: out += EscapeForLog(std::string_view(&c, 1));
        }
    }
    return out;
}

// The value that a set-* command asks for, or nothing after telling why.
std::optional<PrefValue> ParseValue(const std::string& command, const std::string& text,
                                    std::ostream& err) {
    if (command == "set-text") return PrefValue(text);
    if (command == "set-int") {
        if (const auto i = ParseWhole<int>(text)) return PrefValue(*i);
        err << "prefs: \"" << EscapeForLog(text) << "\" is not a 32-bit integer (-2147483648 to 2147483647)\n";
        return std::nullopt;
    }
    // What is left is set-float: RunPrefsCommand asks here for the three-word commands alone.
    if (const auto f = ParseWhole<float>(text)) return PrefValue(*f);
    err << "prefs: \"" << EscapeForLog(text) << "\" is not a 32-bit float (e.g. 0.5, -3, 1e-6, inf, nan)\n";
    return std::nullopt;
}

// Counts the command word itself, so get KEY is 2; 0 stands for an unknown command.
size_t ArgCount(const std::string& command) {
    if (command == "list") return 1;
    if (command == "get") return 2;
    if (command == "set-int" || command == "set-float" || command == "set-text") return 3;
    return 0;
}

// list and get only look: a file that is not a store stays where it is, a missing one stays missing.
int Read(const std::string& command, const std::vector<std::string>& args, const std::string& prefsPath,
         PrefsStore& store, std::ostream& out, std::ostream& err) {
    std::string why;
    switch (store.OpenToRead(prefsPath, why)) {
        case PrefsRead::Loaded:
        case PrefsRead::Missing: break;
        case PrefsRead::NotAStore:
            err << "prefs: " << EscapeForLog(store.Path()) << " is not a saved-progress store (" << EscapeForLog(why)
                << "); it is left as it is\n";
            return 1;
        case PrefsRead::Failed:
            err << "prefs: cannot read " << EscapeForLog(store.Path()) << ": " << EscapeForLog(why) << "\n";
            return 1;
    }
    if (command == "list") {
        // The note goes to err, so the listing itself stays empty, and an empty or missing store
        // still ends with 0.
        if (store.Entries().empty()) err << "prefs: the store at " << EscapeForLog(store.Path()) << " is empty\n";
        for (const auto& [key, v] : store.Entries())
            out << Escape(key) << '\t' << PrefTypeName(v) << '\t' << Escape(Format(v)) << '\n';
        return 0;
    }
    const PrefValue* v = store.Find(args[1]);
    if (!v) {
        err << "prefs: no value under \"" << EscapeForLog(args[1]) << "\"\n";
        return 1;
    }
    // Left unescaped, unlike in list, so a text with line breaks prints over several lines.
    out << Format(*v) << '\n';
    return 0;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::string& prefsPath) {
    return RunPrefsCommand(args, prefsPath, std::cout, std::cerr);
}

int RunPrefsCommand(const std::vector<std::string>& args, const std::string& prefsPath,
                    std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << "prefs: missing command\n" << kUsage;
        return 2;
    }
    const std::string& command = args[0];
    const size_t wanted = ArgCount(command);
    if (wanted == 0) {
        err << "prefs: unknown command \"" << EscapeForLog(command) << "\"\n" << kUsage;
        return 2;
    }
    if (args.size() != wanted) {
        err << "prefs: wrong number of arguments for " << command << "\n" << kUsage;
        return 2;
    }
    // A bad number is refused before the store is touched.
    std::optional<PrefValue> value;
    if (wanted == 3 && !(value = ParseValue(command, args[2], err))) return 2;

    PrefsStore store;
    if (command == "list" || command == "get") return Read(command, args, prefsPath, store, out, err);
    // The same rule as the game: a store that another running game writes, or that cannot be
    // written now, is left as it is.
    if (store.Open(prefsPath) != PrefsOpen::ReadWrite) {
        err << "prefs: cannot write to the store at \"" << EscapeForLog(prefsPath) << "\": " << EscapeForLog(store.Problem())
            << "; nothing was written\n";
        return 1;
    }
    // value is set here, as the commands without one returned through Read. A value that reached
    // memory alone counts as a failure, because this store ends with the call.
    if (store.Set(args[1], *value) == PrefsWrite::MemoryOnly) {
        err << "prefs: could not save \"" << EscapeForLog(args[1]) << "\" to " << EscapeForLog(store.Path()) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace sj

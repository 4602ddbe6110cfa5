#pragma once
// `swampjaw prefs ...`: look at and edit the saved progress from the command line.
//   list                 one line per key, sorted: KEY<TAB>int|float|text<TAB>VALUE
//                        (tab, newline, carriage return and backslash escaped as \t \n \r \\,
//                        other control characters as \u001b); an empty store says so on stderr
//   get KEY              the value alone, as stored
// list and get only read: they create nothing and leave a file that is not a store as it is.
//   set-int KEY N        set-float KEY X        set-text KEY TEXT
// Exit code 0 when done, 2 for bad usage or a bad number, 1 for anything else.
#include <iosfwd>
#include <string>
#include <vector>

namespace sj {

// args are the words after "prefs".
int RunPrefsCommand(const std::vector<std::string>& args, const std::string& prefsPath);
int RunPrefsCommand(const std::vector<std::string>& args, const std::string& prefsPath,
                    std::ostream& out, std::ostream& err);

}  // namespace sj

/*
 * Feeds text straight to ParseJson and checks the value tree or the first error it gives back.
 * Malformed texts run through one parameterised test that compares place and message; the
 * remaining tests cover positions in good text, exact numbers and strings, and the size limits.
 * Places are counted from 1, because they end up in messages that people look up in an editor.
 */
#include <gtest/gtest.h>

#include "platform/data/json.h"

namespace sj::test {
namespace {

// One bad text with the place and a part of the message it must produce. The message is searched
// for as a fragment, so wording around it may change.
struct Malformed {
    const char* text;
    int line, column;
    const char* message;
};

class JsonMalformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(JsonMalformed, StopsAtTheFirstProblemWithItsPlace) {
    const Malformed& m = GetParam();
    JsonValue v;
    JsonError e;
    // Stops here if the text parses, since the error would then hold nothing worth comparing.
    ASSERT_FALSE(ParseJson(m.text, v, e)) << m.text;
    EXPECT_EQ(e.line, m.line) << m.text;
    EXPECT_EQ(e.column, m.column) << m.text;
    EXPECT_NE(e.message.find(m.message), std::string::npos) << e.message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonMalformed,
    ::testing::Values(Malformed{"", 1, 1, "expected a value but the file ends"},
                      Malformed{"{\"a\": 1\n \"b\": 2}", 2, 2, "expected ',' or '}', found '\"'"},
                      Malformed{"[1, 2,]", 1, 7, "expected a value, found ']'"},
                      Malformed{"{\"a\": 1,}", 1, 9, "expected a key in double quotes"},
                      Malformed{"{a: 1}", 1, 2, "expected a key in double quotes"},
                      Malformed{"{\"a\" 1}", 1, 6, "expected ':'"},
                      Malformed{"{\"a\": 1, \"a\": 2}", 1, 10, "duplicate key \"a\""},
                      Malformed{"[1] 2", 1, 5, "unexpected text after the end"},
                      Malformed{"[01]", 1, 3, "cannot start with 0"},
                      Malformed{"[1.]", 1, 4, "digits after the decimal point"},
                      Malformed{"[-]", 1, 3, "expected digits"},
                      Malformed{"[1e]", 1, 4, "digits in the exponent"},
                      Malformed{"[tru]", 1, 2, "expected a value"},
                      Malformed{"[truex]", 1, 2, "expected a value"},
                      Malformed{"\"abc", 1, 1, "without its closing"},
                      Malformed{"[\"a\nb\"]", 1, 4, "control character"},
                      Malformed{"[\"\\x\"]", 1, 3, "unknown escape"},
                      Malformed{"[\"\\u12\"]", 1, 3, "four hex digits"},
                      Malformed{"[\"\\udc00\"]", 1, 3, "lone low surrogate"},
                      Malformed{"[\"\\ud800x\"]", 1, 3, "without its low half"},
                      Malformed{"[\"\xff\"]", 1, 3, "invalid UTF-8"},
                      Malformed{"[\"\xc0\xaf\"]", 1, 3, "invalid UTF-8"},      // overlong '/'
                      Malformed{"[\"\xed\xa0\x80\"]", 1, 3, "invalid UTF-8"},  // an encoded surrogate
                      Malformed{"[\"\xe2\x82\"]", 1, 3, "invalid UTF-8"},      // cut short
                      Malformed{"// no\n{}", 1, 1, "expected a value, found '/'"},
                      Malformed{"{} \n\n  ,", 3, 3, "unexpected text"}));

TEST(Json, KeepsTheLineAndColumnOfEveryValueAndKey) {
    JsonValue v;
    JsonError e;
    // Columns count characters, not bytes: "é" is one.
    ASSERT_TRUE(ParseJson("{\n  \"é\": [1,\n    true],\r\n  \"b\": {\"c\": null}}", v, e)) << e.message;
    // Keys and items run in parallel: keys[0] names items[0].
    ASSERT_EQ(v.keys.size(), 2u);
    EXPECT_EQ(v.keys[0].name, "é");
    EXPECT_EQ(v.keys[0].line, 2);
    EXPECT_EQ(v.keys[0].column, 3);
    const JsonValue& list = v.items[0];
    EXPECT_EQ(list.line, 2);
    // Two spaces, the three characters of the quoted key, a colon and a space fill columns 1 to 7.
    // Counting the two bytes of "é" would give 9.
    EXPECT_EQ(list.column, 8);
    EXPECT_EQ(list.items[1].line, 3);
    EXPECT_EQ(list.items[1].column, 5);
    EXPECT_TRUE(list.items[1].boolean);
    const JsonValue* c = v.Find("b")->Find("c");
    ASSERT_NE(c, nullptr);
    // The \r\n before this line counts as one line end, or the line would be 5.
    EXPECT_EQ(c->line, 4);
    EXPECT_EQ(c->column, 14);
    EXPECT_TRUE(c->Is(JsonValue::Kind::Null));
}

TEST(Json, ReadsNumbersAndTextExactly) {
    JsonValue v;
    JsonError e;
    ASSERT_TRUE(ParseJson(R"(["a\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00", -0.5e2, 0, 1e400, 12345678901])", v, e)) << e.message;
    // The surrogate pair joins into one code point, U+1F600, written as four UTF-8 bytes, rather
    // than two separate halves of three.
    EXPECT_EQ(v.items[0].text, "a\"\\/\b\f\n\r\t\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_EQ(v.items[1].number, -50.0);
    // The number's spelling is kept beside its value.
    EXPECT_EQ(v.items[1].text, "-0.5e2");
    EXPECT_EQ(v.items[2].number, 0.0);
    EXPECT_TRUE(v.items[3].outOfRange);  // kept, so that the field it goes to can say so
    // Too big for 32 bits, yet a double holds it exactly.
    EXPECT_EQ(v.items[4].number, 12345678901.0);
}

TEST(Json, RefusesFilesThatWouldExhaustTheReader) {
    JsonValue v;
    JsonError e;
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    EXPECT_FALSE(ParseJson(deep, v, e));
    // The 65th bracket is the first one past the limit, so its column is the one reported.
    EXPECT_EQ(e.column, 65);
    EXPECT_NE(e.message.find("nested deeper than 64"), std::string::npos);
    EXPECT_TRUE(ParseJson(std::string(64, '[') + std::string(64, ']'), v, e));

    JsonLimits small;
    small.maxBytes = 10;
    EXPECT_FALSE(ParseJson("[1, 2, 3, 4, 5]", v, e, small));
    EXPECT_NE(e.message.find("larger than 10 bytes"), std::string::npos);
    // Back to the defaults, so that the next case tests the count of values alone.
    small = {};
    small.maxValues = 3;
    // The list itself counts as a value: with its three numbers that makes 4.
    EXPECT_FALSE(ParseJson("[1, 2, 3]", v, e, small));
    EXPECT_NE(e.message.find("more than 3 values"), std::string::npos);
}

}  // namespace
}  // namespace sj::test

/*
 * Pins down the scene formatter by comparing whole output texts. Format serves the tests whose
 * input must be accepted, while the refusal test calls FormatSceneJson itself to see its result,
 * its message and what happens to the output. Together they hold it to one layout for each kind of
 * value, unchanged contents, and an error for malformed text.
 */
#include "tools/scene_format/scene_format.h"

#include <gtest/gtest.h>

namespace sj {
namespace {

// A refusal is recorded as a failure but does not stop the test; the caller's comparison still
// runs on whatever `out` holds.
std::string Format(std::string_view text) {
    std::string out, error;
    EXPECT_TRUE(FormatSceneJson(text, out, error)) << error;
    return out;
}

TEST(SceneFormat, LaysOutEachKindOfValueOneWay) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Each row is an input and its exact layout, including the newline that ends every output.
    // Rows also serve as input in their formatted form, so `out` must itself be valid JSON.
    const Case cases[] = {
        // Vectors and colours on one line, however long; the rest one key a line.
        {R"({"name":"Crate","transform":{"position":[1.8,
            2.9,-11]},"components":[{"type":"Image","color":[0.04,0.16,0.18,0.96],"sprite":"rounded:36","raycastTarget":false}]})",
         "{\n"
         "  \"name\": \"Crate\",\n"
         "  \"transform\": {\"position\": [1.8, 2.9, -11]},\n"
         "  \"components\": [\n"
         "    {\n"
         "      \"type\": \"Image\",\n"
         "      \"color\": [0.04, 0.16, 0.18, 0.96],\n"
         "      \"sprite\": \"rounded:36\",\n"
         "      \"raycastTarget\": false\n"
         "    }\n"
         "  ]\n"
         "}\n"},
        {R"({"numbers": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25]})",
         "{\n  \"numbers\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25]\n}\n"},
        // Short lists and objects of scalars stay on a line; a nested object or a long line does not.
        {R"({"scenes": ["Privacy", "MainMenu"], "empty": [], "none": {}, "mesh": {"asset": "Coin"}})",
         "{\n  \"scenes\": [\"Privacy\", \"MainMenu\"],\n  \"empty\": [],\n  \"none\": {},\n  \"mesh\": {\"asset\": \"Coin\"}\n}\n"},
        {R"([{"type": "MeshFilter", "mesh": {"asset": "Coin"}}])",
         "[\n  {\n    \"type\": \"MeshFilter\",\n    \"mesh\": {\"asset\": \"Coin\"}\n  }\n]\n"},
        {R"({"target": "/PrivacyPolicy", "component": "PrivacyPolicy", "operation": "OnClickQuitButton"})",
         "{\n  \"target\": \"/PrivacyPolicy\",\n  \"component\": \"PrivacyPolicy\",\n  \"operation\": \"OnClickQuitButton\"\n}\n"},
        {R"([null, true, [1, "a"]])", "[\n  null,\n  true,\n  [1, \"a\"]\n]\n"},
        {"5", "5\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.in), c.out) << c.in;
        // Formatted text must come back the same, or formatting a file again would keep changing
        // it.
        EXPECT_EQ(Format(c.out), c.out) << "formatting twice changes " << c.in;
    }
}

// Nothing but the white space changes: numbers as written, texts with their escapes, every key
// (notes too) in its order.
TEST(SceneFormat, KeepsNumbersTextsAndKeysAsWritten) {
    const std::string in = "{\"// note\": \"h\\u00e9 said \\\"go\\\"\\n\", \"zeta\": [0.1, 0.10000000149, 1e-7, -0, 1.50, 2E+3],"
                           "\n\t\"alpha\": \"caf\xc3\xa9 \\\\ \\/\", \"\xc3\xa9t\xc3\xa9\": {\"k\": \"\xc3\xa9\", \"j\": \"\\t\"}}";
    EXPECT_EQ(Format(in),
              "{\n"
              "  \"// note\": \"h\\u00e9 said \\\"go\\\"\\n\",\n"
              "  \"zeta\": [0.1, 0.10000000149, 1e-7, -0, 1.50, 2E+3],\n"
              "  \"alpha\": \"caf\xc3\xa9 \\\\ \\/\",\n"
              "  \"\xc3\xa9t\xc3\xa9\": {\"k\": \"\xc3\xa9\", \"j\": \"\\t\"}\n"
              "}\n");
}

TEST(SceneFormat, MalformedTextIsRefusedWithItsPlace) {
    // Starts with text in it, so that the check below can tell an output left alone from one that
    // was cleared.
    std::string out = "untouched", error;
    EXPECT_FALSE(FormatSceneJson("{\n  \"a\": [1, 2,]\n}", out, error));
    EXPECT_EQ(error.rfind("2:", 0), 0u) << error;
    EXPECT_EQ(out, "untouched");
    // Valid in shape, but keeping either value would silently drop the other, so the text is
    // refused.
    EXPECT_FALSE(FormatSceneJson("{\"a\": 1, \"a\": 2}", out, error));
    EXPECT_NE(error.find("duplicate key"), std::string::npos) << error;
}

}  // namespace
}  // namespace sj

// Writing a picture: a file that is not complete is an error, and only PNG names are written.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "platform/render/bitmap.h"

namespace sj {
namespace {

// Writes a small red picture, decodes it again with stb_image, then walks a table of paths that
// WritePng must refuse with a fitting message.
TEST(Png, WritesOnlyWholeFilesUnderPngNames) {
    const Bitmap picture(4, 3, Color{1, 0, 0, 1});
    const std::string dir = testing::TempDir() + "/png_test";
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(WritePng(picture, dir + "/red.png", error)) << error;
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load((dir + "/red.png").c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    // Both sizes in one number: 4 * 10 + 3 = 43, where a swapped width and height would give 34.
    EXPECT_EQ(w * 10 + h, 43);
    EXPECT_EQ(pixels[0], 255);
    stbi_image_free(pixels);

    struct Case {
        std::string path;
        const char* error;
    };
    // The link gives /dev/full a name ending in .png, so the failure comes from the writing and
    // not from the name check. create_symlink throws if the link exists, so remove_all clears it
    // for the next run.
    std::filesystem::create_symlink("/dev/full", dir + "/full.png");
    const Case cases[] = {
        {dir + "/full.png", "could not be written completely: No space left on device"},  // a full disk
        {dir + "/none/x.png", "cannot write"},
        {dir + "/red.jpg", "does not end in .png"},
        {"/dev/full", "does not end in .png"},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(WritePng(picture, c.path, error)) << c.path;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/red.jpg"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sj

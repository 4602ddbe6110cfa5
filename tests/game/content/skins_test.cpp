// The shop's skins: registered for both animals, each a picture of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "game/content/content.h"
#include "game/content/skins.h"
#include "platform/data/assets.h"
#include "platform/render/texture.h"

namespace sj {
namespace {

TEST(Skins, EveryShopAnimalHasDistinctSkins) {
    // Starts from an empty asset store, so the skins found below are the ones RegisterGameContent
    // has just registered.
    Assets::Clear();
    RegisterGameContent();
    // Gathers the pixels of both animals in one set, so a picture repeated within an animal or
    // across the two makes insert return false.
    std::set<std::vector<uint8_t>> seen;
    for (int animal = 0; animal < 2; ++animal) {
        const std::vector<std::string> names = AnimalSkinNames(animal);
        ASSERT_GE(names.size(), 3u) << animal;
        for (const std::string& name : names) {
            const Texture* t = Assets::Find<Texture>(name);
            ASSERT_NE(t, nullptr) << name;
            EXPECT_GT(t->width(), 0) << name;
            EXPECT_TRUE(seen.insert(t->pixels().rgba).second) << name << " looks like another skin";
        }
    }
    // The loop covers animals 0 and 1; an index past them must give an empty list.
    EXPECT_TRUE(AnimalSkinNames(2).empty());
    Assets::Clear();
}

}  // namespace
}  // namespace sj

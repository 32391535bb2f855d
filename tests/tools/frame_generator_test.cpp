#include "action_sets.h"

#include <gmock/gmock.h>

namespace tarnwick::frames {
namespace {

TEST(FrameGenerator, RefusesASheetThatIsNoDigitFrom1To9) {
    Recipe recipe = catalogue().front();
    recipe.story[0] = "abcb defg hijklm hijklm";
    recipe.quirks.sheets[0] = "1222 12";
    EXPECT_TRUE(makeActionSet(recipe));

    // In the last, the slip lies under a repeat, which takes its sheet from the first showing.
    for (const char* sheets : {"1 22 12", "1222 10", "x", "1220"}) {
        recipe.quirks.sheets[0] = sheets;
        const auto set = makeActionSet(recipe);
        ASSERT_FALSE(set) << sheets;
        EXPECT_THAT(set.failure().message, testing::HasSubstr(sheets));
    }
}

} // namespace
} // namespace tarnwick::frames

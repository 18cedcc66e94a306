// The replaceable functions: a replacement takes the place of the one held, which comes
// back to the caller; an empty replacement puts the standard function back.
#include "CReplaceableFunction.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

namespace {

using Answer = std::function<int()>;

int StandardAnswer()
{
    return 1;
}

} // namespace

TEST(ReplaceableFunction, TheReplacementIsHeldAndTheFormerOneHandedBack)
{
    Answer held = StandardAnswer;
    const Answer standard(StandardAnswer);
    struct Step
    {
        Answer replacement;
        int held_after;
        int handed_back;
    };
    const Step steps[] = {
        {[] { return 2; }, 2, 1},
        {[] { return 3; }, 3, 2},
        // Empty: the standard function again.
        {Answer(), 1, 3},
        {Answer(), 1, 1},
    };
    for (size_t k = 0; k < std::size(steps); ++k) {
        SCOPED_TRACE(k);
        const Answer before = ReplaceFunction(held, steps[k].replacement, standard);
        ASSERT_TRUE(before);
        ASSERT_TRUE(held);
        EXPECT_EQ(before(), steps[k].handed_back);
        EXPECT_EQ(held(), steps[k].held_after);
    }
}

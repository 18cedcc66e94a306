// Where the analysis-function header's scroll bar stands for each thumb rule.
#include "CAwinFnHeader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Rule = CAwinFnHeader::ThumbRule;

TEST(AwinFnHeader, BarLayoutForEachThumbRule)
{
    struct Case
    {
        std::vector<int> rights; // function columns, then "Add Function"
        int width;
        int first;
        Rule rule;
        int want_first, want_thumb, want_range;
    };
    const Case cases[] = {
        // Only "Add Function", and it fits: position 0, thumb, range and page 1.
        {{80}, 500, 0, Rule::FittingColumns, 0, 1, 1},
        {{80}, 500, 0, Rule::Proportional, 0, 1, 1},
        // Everything fits: the position goes back to 0.
        {{70, 140, 220}, 300, 2, Rule::FittingColumns, 0, 3, 3},
        {{70, 140, 220}, 220, 2, Rule::Proportional, 0, 3, 3},
        // Too wide: the leading function columns left of the grid's edge, stopping at the
        // first that is not, make the thumb...
        {{70, 140, 210, 290}, 150, 2, Rule::FittingColumns, 2, 2, 4},
        {{70, 140, 210, 290}, 140, 1, Rule::FittingColumns, 1, 1, 4},
        // ... or the grid's share of the width, in columns, product first.
        {{70, 140, 210, 290}, 150, 2, Rule::Proportional, 2, 2, 4},
        {{100, 200, 300, 400, 500, 600, 700}, 650, 0, Rule::Proportional, 0, 6, 7},
        // "Add Function" alone wider than the grid: no function column counts.
        {{80}, 50, 0, Rule::FittingColumns, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const CAwinFnHeader::BarLayout layout = CAwinFnHeader::Layout(c.rights, c.width, c.first, c.rule);
        EXPECT_EQ(layout.first, c.want_first) << c.width << " " << int(c.rule);
        EXPECT_EQ(layout.thumb, c.want_thumb) << c.width << " " << int(c.rule);
        EXPECT_EQ(layout.range, c.want_range) << c.width << " " << int(c.rule);
    }
}

} // namespace

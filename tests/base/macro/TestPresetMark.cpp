// Preset mark texts split into the text and channel columns and joined back, and the
// row labels of the preset grid.
#include "CPresetMark.h"

#include <gtest/gtest.h>

namespace {

TEST(PresetMark, SplitAndJoin)
{
    struct Case
    {
        const char* preset;
        const char* text;
        const char* channel;
    } cases[] = {
        {"Rest", "Rest", "All"}, {"Rest^A3", "Rest", "A3"}, {"Test^C2", "Test", "C2"}, {"Rest^", "Rest^", "All"},
        {"a^b^c", "a", "b^c"},   {"", "", "All"},           {"^S1", "", "S1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        const CPresetMark::Parts parts = CPresetMark::Split(wxString::FromUTF8(c.preset), wxT("All"));
        EXPECT_EQ(parts.text, c.text);
        EXPECT_EQ(parts.channel, c.channel);
        EXPECT_EQ(CPresetMark::Join(parts.text, parts.channel, wxT("All")), c.preset);
    }
    // Column 2 typed by hand: only the exact "All" stands for all channels.
    EXPECT_EQ(CPresetMark::Join(wxT("Rest"), wxT("all"), wxT("All")), "Rest^all");
    EXPECT_EQ(CPresetMark::Join(wxT("Rest"), wxT(""), wxT("All")), "Rest^");
}

TEST(PresetMark, RowLabels)
{
    struct Case
    {
        int row;
        const char* label;
    } cases[] = {{0, "F1"}, {11, "F12"}, {12, "Alt0"}, {21, "Alt9"}, {22, "-"}, {100, "-"}};
    for (const Case& c : cases)
        EXPECT_EQ(CPresetMark::RowLabel(c.row), c.label) << c.row;
}

} // namespace

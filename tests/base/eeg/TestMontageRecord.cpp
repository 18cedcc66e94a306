// The text record of one EEG montage.
#include "CMontageData.h"
#include "MontageTestSupport.h"

#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// A failed write is reported by the expectation but does not stop the helper, so the caller still
// compares whatever bytes reached the stream.
std::string Written(const CMontageData& montage)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(montage.WriteFile(out));
    return zvotest::BytesOf(out);
}

TEST(MontageRecord, WritesTheDocumentedLines)
{
    CMontageData montage;
    montage.m_title = wxT("Test");
    montage.m_channels = {CMontageChannelData(wxT("FP1"), wxT("F7")), CMontageChannelData(wxT("F7"), wxT("T3"))};
    // The parameters line holds the y range, the montage type and a reference number, and the
    // title follows on a line of its own. The number after BEGIN is the size of the channel list,
    // here 2.
    EXPECT_EQ(Written(montage), "    EEG_MONTAGE_DATA_PARAMETERS^0.5000000000000000^0^-1^\nTest\n"
                                "    EEG_MONTAGE_CHANNEL_DATA_BEGIN^2\nFP1^F7^\nF7^T3^\n"
                                "    EEG_MONTAGE_CHANNEL_DATA_END\n");
    montage.m_channels.clear();
    // An empty list still writes both its BEGIN and END lines, with a count of 0.
    EXPECT_EQ(Written(montage), "    EEG_MONTAGE_DATA_PARAMETERS^0.5000000000000000^0^-1^\nTest\n"
                                "    EEG_MONTAGE_CHANNEL_DATA_BEGIN^0\n    EEG_MONTAGE_CHANNEL_DATA_END\n");
}

TEST(MontageRecord, ChannelLines)
{
    struct Case
    {
        const char* line;
        bool taken;
        const char* active;
        const char* reference;
    };
    // Both labels start as "old", which shows what a refused line has already changed. "FP1^^" is
    // refused for its empty second field, yet the active label has become FP1. An empty first
    // field is accepted, blanks and tabs around a label are trimmed, and fields after the second
    // are ignored.
    const Case cases[] = {
        {"FP1^F7^", true, "FP1", "F7"},     {"^F7^", true, "", "F7"},  {"FP1^^", false, "FP1", "old"},
        {"FP1", false, "FP1", "old"},       {"", false, "old", "old"}, {"  C3 ^\tCz  ^", true, "C3", "Cz"},
        {"O1^O2^extra^", true, "O1", "O2"},
    };
    for (const Case& c : cases) {
        CMontageChannelData channel(wxT("old"), wxT("old"));
        wxString line = c.line;
        EXPECT_EQ(channel.ParseLine(line), c.taken) << c.line;
        EXPECT_EQ(channel.m_active_label, c.active) << c.line;
        EXPECT_EQ(channel.m_reference_label, c.reference) << c.line;
    }
}

TEST(MontageRecord, Reading)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool read;
        const char* title;
        double y_range;
        int type;
        size_t channels;
    };
    const std::string begin = "    EEG_MONTAGE_CHANNEL_DATA_BEGIN^2\n";
    const std::string end = "    EEG_MONTAGE_CHANNEL_DATA_END\n";
    // The announced count is not binding: the first record says 2 and yields one channel. A failed
    // read can leave partial results: "no channel list" returns false with the title and numbers
    // already replaced, while the old channel stays. Fields that are not numbers leave the former
    // values 2 and 5 in place.
    const Case cases[] = {
        {"whole record", "    EEG_MONTAGE_DATA_PARAMETERS^0.75^0^3^\nA ^ title\n" + begin + "FP1^F7^\n" + end, true,
         "A ^ title", 0.75, 0, 1},
        {"end of the entry", "END_ACQUISITION_EEG_SETTINGS:\n", false, "before", 2, 5, 1},
        {"no parameters line", begin + "C3^C4^\nC4^Cz^\n" + end, true, "before", 2, 5, 2},
        {"words for numbers", "    EEG_MONTAGE_DATA_PARAMETERS^wide^x^\nT\n" + begin + end, true, "T", 2, 5, 0},
        {"no channel list", "    EEG_MONTAGE_DATA_PARAMETERS^1.5^0^3^\nT\nsomething else\n", false, "T", 1.5, 0, 1},
        {"list ends at a one-field line", begin + "FP1^F7^\nFP1^^\nO1^O2^\n" + end, true, "before", 2, 5, 1},
        {"cut inside the list", begin + "FP1^F7^\nO1^O2^", true, "before", 2, 5, 2},
        {"empty stream", "", false, "before", 2, 5, 1},
    };
    // Shared by the whole loop on purpose of the last check: the first record sets it to 3, and
    // later records without a readable reference must leave it alone.
    int32_t reference = CMontageData::NO_REFERENCE;
    for (const Case& c : cases) {
        CMontageData montage;
        montage.m_title = wxT("before");
        montage.m_y_range = 2;
        montage.m_montage_type = 5;
        // One channel beforehand tells a list that was never reached (size 1) from one that was
        // read as empty (size 0).
        montage.m_channels.resize(1);
        wxMemoryInputStream in(c.text.data(), c.text.size());
        EXPECT_EQ(montage.ReadFile(in, &reference), c.read) << c.what;
        EXPECT_EQ(montage.m_title, c.title) << c.what;
        EXPECT_EQ(montage.m_y_range, c.y_range) << c.what;
        EXPECT_EQ(montage.m_montage_type, c.type) << c.what;
        EXPECT_EQ(montage.m_channels.size(), c.channels) << c.what;
    }
    EXPECT_EQ(reference, 3);
}

} // namespace

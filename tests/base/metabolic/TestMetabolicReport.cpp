// The defaults of the metabolic report template.
#include "CMetabolicReport.h"

#include <gtest/gtest.h>

namespace {

TEST(MetabolicReport, DefaultSections)
{
    struct Section
    {
        const char* name;
        bool selected;
    };
    // The position in this list is the section's index and also its bit in the selection, so the
    // order matters. The size comes from the class: a section added there without a row here would
    // leave a null name.
    const Section expected[CMetabolicReport::NUM_SECTIONS] = {
        {"Introduction", true},
        {"Test Conditions", true},
        {"Zones", true},
        {"Results", true},
        {"Normative Data", true},
        {"Graph: RER,VO2,VCO2 vs Time", true},
        {"Graph: VCO2 vs VO2", true},
        {"Graph: VE vs VO2", true},
        {"Graph: VE vs VCO2", true},
        {"Graph: HR,VCO2 vs VO2", true},
        {"Graph: TV vs VE", true},
        {"Graph: VE vs Watts", false},
        {"Graph: HR,VO2 vs Watts", false},
        {"Graph: VO2,VCO2 vs Watts", false},
        {"Graph: VE,VO2,VCO2 vs Watts", false},
        {"Graph: REE vs Watts", false},
        {"Graph: % Fat", true},
        {"Graph: % Fat vs HR", true},
        {"Graph: Custom", false},
        {"Graph: Trend HR", false},
        {"Graph: Trend VO2", false},
        {"Graph: Trend VCO2", false},
        {"Table", true},
    };
    CMetabolicReport report;
    report.m_logo_filename = "/labs/logo.png";
    // An emptied list and a selection of 0 show that Reset builds both anew. The logo set above
    // must survive, as it is not one of the defaults.
    report.m_sections.clear();
    report.m_selection = 0;
    report.Reset();
    ASSERT_EQ(report.m_sections.size(), 23u);
    for (int i = 0; i < CMetabolicReport::NUM_SECTIONS; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(report.m_sections[i].m_name, expected[i].name);
        // The shift binds tighter than the "&", so this takes bit i alone. In 0xFFC307FF bits 0 to
        // 10 are set, 11 to 15 clear, 16 and 17 set, 18 to 21 clear and 22 set.
        EXPECT_EQ((report.m_selection >> i & 1) != 0, expected[i].selected);
        // Only the last section, the table, does not let its side text be edited.
        EXPECT_EQ(report.m_sections[i].m_side_text_editable, i != 22);
        EXPECT_TRUE(report.m_sections[i].m_pre_text_editable);
    }
    // Bits 23 to 31 stay set as well; nothing above the low 32 bits.
    EXPECT_EQ(report.m_selection, 0xFFC307FFu);
    EXPECT_EQ(report.m_sections[0].m_pre_text, "Congratulations, you have just taken the first step towards making "
                                               "your metabolism work for you!.");
    EXPECT_EQ(report.m_title, "Fitness Assessment Report");
    EXPECT_EQ(report.m_graph_width, 300);
    EXPECT_EQ(report.m_logo_filename, "/labs/logo.png");
}

} // namespace

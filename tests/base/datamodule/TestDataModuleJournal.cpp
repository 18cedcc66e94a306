// The journal's pieces of text, the audit trail read back and the file properties.
#include "TimelineFixture.h"

#include "CPlurimondConstants.h"
#include "PlurimondDefines.h"
#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

namespace {

using timeline::P;

// Gives each test a module with a temporary current-file folder, on top of what the timeline
// fixture sets up.
class DataModuleJournal : public timeline::TimelineTest
{
public:
    void SetUp() override
    {
        // Has to come first, as the next line already uses the module.
        TimelineTest::SetUp();
        P::m_current_file_folder(*module) = dir.Path();
    }
    // Sets the names alone and leaves the other fields at their defaults, which is enough for the
    // title rows.
    std::vector<FN_STRUCT> Functions(std::initializer_list<const char*> names)
    {
        std::vector<FN_STRUCT> list;
        for (const char* name : names) {
            list.emplace_back();
            list.back().function_name = name;
        }
        return list;
    }
    zvotest::TempDir dir;
};

} // namespace

TEST_F(DataModuleJournal, AuditTrailIsRereadOnlyAfterAWrite)
{
    ASSERT_TRUE(module->WriteAuditData(0, "Load File: /data/a.zvodata"));
    // Holds three awkward characters. Read back, the percent sign is unchanged, the 0x1D has
    // become a space, which gives two blanks after "5%", and the newline has become 0x1C, so the
    // entry is still a single item.
    ASSERT_TRUE(module->WriteAuditData(3, wxString("Added Mark: 5% ") + wxChar(0x1D) + "x\nnext"));
    CAuditData* trail = module->GetAuditTrail();
    // Fatal, because the lines below index the list.
    ASSERT_EQ(trail->m_items.size(), 2u);
    EXPECT_EQ(trail->m_items[0].m_category, "File");
    EXPECT_EQ(trail->m_items[0].m_message, "Load File: /data/a.zvodata");
    EXPECT_EQ(trail->m_items[0].m_time_text.length(), 24u);
    EXPECT_EQ(trail->m_items[1].m_category, "Mark");
    EXPECT_EQ(trail->m_items[1].m_message, wxString("Added Mark: 5%  x") + wxChar(0x1C) + "next");
    // A change of the file behind the module's back shows only after the next line.
    wxRemoveFile(module->GetAuditFilename());
    // No line was written since the last read, so the list in memory is given back although its
    // file has gone.
    EXPECT_EQ(module->GetAuditTrail()->m_items.size(), 2u);
    ASSERT_TRUE(module->WriteAuditData(4, "s"));
    // The write made the file anew with one line and caused a new read, so the count falls from 2
    // to 1.
    EXPECT_EQ(module->GetAuditTrail()->m_items.size(), 1u);
    // An unreadable file yields an empty trail.
    wxRemoveFile(module->GetAuditFilename());
    // A folder under the file's name makes it impossible to open the file for writing or reading.
    wxMkdir(module->GetAuditFilename());
    EXPECT_FALSE(module->WriteAuditData(0, "lost"));
    // Set by hand, so that the next call reads again whatever the failed write did to the flag.
    P::m_audit_reload(*module) = true;
    EXPECT_TRUE(module->GetAuditTrail()->m_items.empty());
}

TEST_F(DataModuleJournal, FileNamesAndJournalCopy)
{
    P::m_user_folder(*module) = dir.Path();
    EXPECT_EQ(module->GetJournalFilename(), dir.File("journal.xml"));
    EXPECT_EQ(module->GetJournalTableFilename(), dir.File("jrnl_table.txt"));
    const std::string bytes(100000, 'j');
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxMemoryOutputStream out;
    EXPECT_EQ(module->CopyJournalFile(in, out), 0);
    // All bytes are alike, so the size is what tells a full copy from a cut one.
    EXPECT_EQ(out.GetSize(), bytes.size());
}

TEST_F(DataModuleJournal, TitlesListEachWindowsFunctionsWithTheSeparator)
{
    // The leading blank in the second name has to come through to the title unchanged.
    module->GetAwinFnMap() = Functions({"Max", " Baseline"});
    P::m_xy_functions(*module) = Functions({"Y1", "Length"});
    P::m_fft_functions(*module) = Functions({"Power1"});
    for (int s = 0; s < 5; ++s) {
        P::m_display_settings(*module).m_data_separator = s;
        const wxString sep = CPlurimondConstants::Data_Separator_String[s];
        SCOPED_TRACE(s);
        // Kinds 1 and 2 share the analysis window's list, and the last argument picks the form.
        // With 0 the row is "Title" and the function names, with 1 the names alone, and with 2 the
        // given text twice. Each piece is followed by the separator, the last one too.
        for (int kind : {1, 2}) {
            EXPECT_EQ(module->OnAddTitleToJournal(kind, "x", 0), "Title" + sep + "Max" + sep + " Baseline" + sep);
            EXPECT_EQ(module->OnAddTitleToJournal(kind, "Input 1", 2), "Input 1" + sep + "Input 1" + sep);
            EXPECT_EQ(module->OnAddTitleToJournal(kind, "x", 1), "Max" + sep + " Baseline" + sep);
        }
        // Kinds 3 and 4 take the names from their own lists and put no title in front. Kind 0
        // gives an empty text.
        EXPECT_EQ(module->OnAddTitleToJournal(3, "x", 0), "Y1" + sep + "Length" + sep);
        EXPECT_EQ(module->OnAddTitleToJournal(4, "x", 2), "Power1" + sep);
        EXPECT_EQ(module->OnAddTitleToJournal(0, "x", 0), "");
    }
    P::m_xy_functions(*module).clear();
    EXPECT_EQ(module->OnAddTitleToJournal(3, "x", 0), "");
}

TEST_F(DataModuleJournal, ChannelRowsHoldTitleAndAnalysisValues)
{
    Build(timeline::ThreeBlocks());
    ShowWindow(12, 5);
    std::vector<FN_STRUCT> list(2);
    list[0].subtype_index = 5; // T2-T1
    // A function without a category has no value to show and appears as "-" in the row.
    list[1].category_index = -1;
    module->GetAwinFnMap() = list;
    // The window only points to the module's list, so the list must stay in place while the rows
    // are made. The pointer is taken out again at the end of the test.
    module->GetDisplayWindow().p_awin_fn_struct_vector = &module->GetAwinFnMap();
    module->GetDisplayWindow().m_value_format_str = "%.3f";
    Cursors(1000, 4000);
    P::m_display_settings(*module).m_data_separator = 3;
    CDisplayChannel& channel = Displays()[1];
    // The cursors are 4000 - 1000 = 3000 points apart, and dividing by the display speed turns
    // that into the time for T2-T1.
    const wxString expected = wxString::Format("%.3f", 3000 / module->GetDisplayWindow().m_current_display_speed);
    for (int kind : {1, 2, 3})
        EXPECT_EQ(module->OnAddChDataToJournal(channel.m_mapped_index, kind),
                  channel.GetTitle() + "; " + expected + "; -; \n");
    // Kinds outside 1 to 3 still give the channel title with its separator, but no values and no
    // line end.
    EXPECT_EQ(module->OnAddChDataToJournal(channel.m_mapped_index, 0), channel.GetTitle() + "; ");
    EXPECT_EQ(module->OnAddChDataToJournal(channel.m_mapped_index, 4), channel.GetTitle() + "; ");
    // No channel has this index, so not even a title is written.
    EXPECT_EQ(module->OnAddChDataToJournal(9999, 1), "");
    module->GetDisplayWindow().p_awin_fn_struct_vector = nullptr;
}

TEST_F(DataModuleJournal, PropertiesOfTheFileAndOfOneBlock)
{
    Build(timeline::ThreeBlocks());
    P::m_total_recorded_time(*module) = 35;
    // Starts with a character of its own to show that the properties are appended and do not
    // replace the text.
    wxString whole = "<";
    module->GetGeneralProperties(whole, -1);
    wxString expected = "<";
    module->GetAcquisitionSettings().GetGeneralProperties(expected, 35);
    // Index -1 means the whole file. Only the start is compared, as more text may follow the
    // acquisition settings.
    EXPECT_TRUE(whole.StartsWith(expected));
    wxString block = "<";
    module->GetGeneralProperties(block, 1);
    expected = "<";
    // For a single block the recorded time is passed as -1 and not as the file's 35.
    Block(1).m_acq_settings.GetGeneralProperties(expected, -1);
    EXPECT_EQ(block, expected);
    EXPECT_GT(block.length(), 1u);
    wxString beyond = "<";
    // Three blocks have the indexes 0 to 2, so 3 is the first one past the end and must leave the
    // text as it was.
    module->GetGeneralProperties(beyond, 3);
    EXPECT_EQ(beyond, "<");
    module->SetLanguage(wxLANGUAGE_GERMAN);
    EXPECT_EQ(P::m_display_settings(*module).m_language, static_cast<int>(wxLANGUAGE_GERMAN));
}

// Both conditions are needed: a set flag without recorded time is no change, nor is recorded time
// without a flag.
TEST_F(DataModuleJournal, ChangedOnlyWithRecordedTime)
{
    P::m_changed_flags(*module) = 1;
    P::m_total_recorded_time(*module) = 0;
    EXPECT_FALSE(module->IsFileChanged());
    P::m_total_recorded_time(*module) = 1;
    EXPECT_TRUE(module->IsFileChanged());
    P::m_changed_flags(*module) = 0;
    EXPECT_FALSE(module->IsFileChanged());
}

// The display options page: every control filled from the record and stored back (with the
// spins' clamps), the category rows and bits, the fields the page must not write, the colour
// chooser, and stored choices the lists do not offer, which the page keeps.
#include "../../frame/ColourDialogAnswer.h"
#include "../../frame/FrameTestSupport.h"
#include "ChPrefTestSettings.h"

#include "CDisplaySettings.h"
#include "CDsplPrefPanel.h"
#include "CPlurimondConstants.h"
#include "ZvoColourConversion.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>

#include <string>
#include <vector>

namespace dspl_pref_page_tests {

using Page = CDsplPrefPanel;

// Tests fill the page from one record with SetDisplaySettings and collect the result with
// GetNewDisplaySettings. The target record is the caller's, so a test can prepare it to see which
// fields the page writes.
class DsplPrefPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page = zvotest::PageFillingAFrame<Page>(frame, wxT("options"), wxSize(1000, 800), 16039);
        zvotest::Settle();
    }
    void TearDown() override
    {
        frame->Destroy();
        zvotest::Settle();
    }
    // The record through the page and back into a copy of itself.
    CDisplaySettings RoundTrip(const CDisplaySettings& stored)
    {
        page->SetDisplaySettings(&stored);
        // The copy makes fields that the page leaves alone equal to the stored ones. A field that
        // is never written therefore looks correct here; where that matters, a test uses a
        // separate target record.
        CDisplaySettings back = stored;
        page->GetNewDisplaySettings(&back);
        return back;
    }

    zvotest::AppEnvironment environment;
    wxFrame* frame = nullptr;
    Page* page = nullptr;
};

// The fields behind the spins are partly long and partly int, so a case carries two member
// pointers and sets exactly one of them; the other is null and tells the loop which type to use.
struct SpinCase
{
    const char* name;
    long CDisplaySettings::*long_field;
    int CDisplaySettings::*int_field;
    long stored;
    long stored_back;
};

TEST_F(DsplPrefPage, SpinsShowAndStoreTheirValuesWithinTheirRanges)
{
    // Values outside a spin's range come back as the nearest limit: 500 display points become
    // 1000, a line width of 12 becomes 10, a separator width of 0 becomes 1. The lower limits
    // differ: minor divisions start at 2, while minor time divisions accept 0.
    const std::vector<SpinCase> cases = {
        {"display points above the range", &CDisplaySettings::m_max_display_length, nullptr, 2000000000, 1000000000},
        {"display points below the range", &CDisplaySettings::m_max_display_length, nullptr, 500, 1000},
        {"online points", &CDisplaySettings::m_max_online_display_length, nullptr, 250000, 250000},
        {"online points above", &CDisplaySettings::m_max_online_display_length, nullptr, 20000000, 10000000},
        {"minor divisions 1", nullptr, &CDisplaySettings::m_num_minor_divisions, 1, 2},
        {"minor divisions 4", nullptr, &CDisplaySettings::m_num_minor_divisions, 4, 4},
        {"minor time divisions 0", nullptr, &CDisplaySettings::m_num_minor_time_divisions, 0, 0},
        {"line width 12", nullptr, &CDisplaySettings::m_graph_line_width, 12, 10},
        {"cursor width", nullptr, &CDisplaySettings::m_cursor_width, 3, 3},
        {"click width", nullptr, &CDisplaySettings::m_cursor_click_width, 150, 100},
        {"separator width", nullptr, &CDisplaySettings::m_block_separator_width, 0, 1},
        {"mark width", nullptr, &CDisplaySettings::m_mark_line_width, 7, 7},
        {"precision", nullptr, &CDisplaySettings::m_data_precision, 6, 6},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDisplaySettings stored;
        if (c.long_field)
            stored.*c.long_field = c.stored;
        else
            stored.*c.int_field = static_cast<int>(c.stored);
        const CDisplaySettings back = RoundTrip(stored);
        // Both kinds of field are compared as long, the type of the expected value.
        EXPECT_EQ(c.long_field ? back.*c.long_field : static_cast<long>(back.*c.int_field), c.stored_back);
    }
}

// Row r stands for bit r + 1, so bits 1, 11 and 24 select rows 0, 10 and 23. Bit 0 has no row; it
// is set here to show that the page carries it through.
TEST_F(DsplPrefPage, TheListHoldsCategoriesOneTo24AndTheirBits)
{
    CDisplaySettings stored;
    stored.m_visible_functions.reset();
    stored.m_visible_functions.set(0);
    stored.m_visible_functions.set(1);
    stored.m_visible_functions.set(11);
    stored.m_visible_functions.set(24);
    page->SetDisplaySettings(&stored);
    ASSERT_EQ(page->m_functions_list->GetCount(), 24u);
    EXPECT_EQ(page->m_functions_list->GetString(0), "Periodic");
    EXPECT_EQ(page->m_functions_list->GetString(2), "Derivative");
    EXPECT_EQ(page->m_functions_list->GetString(10), "Cardiac");
    wxArrayInt selected;
    page->m_functions_list->GetSelections(selected);
    EXPECT_EQ(std::vector<int>(selected.begin(), selected.end()), (std::vector<int>{0, 10, 23}));
    // Clearing row 10 removes bit 11. The list allows several selections, so selecting row 4 adds
    // bit 5 and leaves rows 0 and 23 as they are.
    page->m_functions_list->SetSelection(10, false);
    page->m_functions_list->SetSelection(4);
    CDisplaySettings back = stored;
    page->GetNewDisplaySettings(&back);
    EXPECT_TRUE(back.m_visible_functions.test(0));
    EXPECT_TRUE(back.m_visible_functions.test(1));
    EXPECT_TRUE(back.m_visible_functions.test(5));
    EXPECT_FALSE(back.m_visible_functions.test(11));
    EXPECT_TRUE(back.m_visible_functions.test(24));
    // No row selected: bits 1 to 24 cleared, bit 0 left alone.
    page->m_functions_list->DeselectAll();
    page->GetNewDisplaySettings(&back);
    EXPECT_EQ(back.m_visible_functions.count(), 1u);
    EXPECT_TRUE(back.m_visible_functions.test(0));
}

TEST_F(DsplPrefPage, FieldsThePageDoesNotShowStayAsTheyWere)
{
    CDisplaySettings stored;
    stored.m_raw_ch_bar_color = CZvoColour(1, 2, 3);
    stored.m_mark_line_color = CZvoColour(9, 8, 7);
    stored.m_data_separator = 3;
    page->SetDisplaySettings(&stored);
    EXPECT_EQ(page->m_data_separator_combo->GetStringSelection(), "SemiColon");
    EXPECT_EQ(page->m_raw_ch_clr_button->GetBackgroundColour(), wxColour(1, 2, 3));
    // A second record with its own values is the target. Had the stored record been copied, a
    // field overwritten with the same value would go unnoticed. The two colours and the separator
    // must come from the page, the rest must keep what is set here.
    CDisplaySettings target;
    target.m_language = 4;
    target.m_voltmeter_setting = 7;
    target.m_display_scaling = 150;
    target.m_num_divisions = 11;
    target.m_num_time_divisions = 12;
    target.m_num_journal_sheet_columns = 40;
    target.m_graph_disabled_background_color = CZvoColour(5, 5, 5);
    target.m_last_used_hardware = wxT("unit");
    target.m_startup_tip_index = 6;
    target.m_show_tips_at_startup = false;
    page->GetNewDisplaySettings(&target);
    EXPECT_EQ(target.m_language, 4);
    EXPECT_EQ(target.m_voltmeter_setting, 7);
    EXPECT_EQ(target.m_display_scaling, 150);
    EXPECT_EQ(target.m_num_divisions, 11);
    EXPECT_EQ(target.m_num_time_divisions, 12);
    EXPECT_EQ(target.m_num_journal_sheet_columns, 40);
    EXPECT_EQ(target.m_graph_disabled_background_color, CZvoColour(5, 5, 5));
    EXPECT_EQ(target.m_last_used_hardware, "unit");
    EXPECT_EQ(target.m_startup_tip_index, 6);
    EXPECT_FALSE(target.m_show_tips_at_startup);
    EXPECT_EQ(target.m_raw_ch_bar_color, CZvoColour(1, 2, 3));
    EXPECT_EQ(target.m_mark_line_color, CZvoColour(9, 8, 7));
    EXPECT_EQ(target.m_data_separator, 3);
    // A separator outside the table falls back to the first entry.
    stored.m_data_separator = 9;
    // 9 has no entry in the separator list, and unlike the choices tested further down it is not
    // kept: 0 is stored back.
    EXPECT_EQ(RoundTrip(stored).m_data_separator, 0);
}

TEST_F(DsplPrefPage, TheColourChooserChangesOnlyItsButton)
{
    CDisplaySettings stored;
    stored.m_grid_color = CZvoColour(10, 20, 30);
    page->SetDisplaySettings(&stored);
    // The chooser is modal, so the click returns after the answer. Cancel must leave the button's
    // background alone, because that background is where the page keeps the colour until it is
    // stored.
    wxTEST_DIALOG(chpreftest::Click(page->m_grid_clr_button),
                  zvotest::ExpectDriven<wxColourDialog>([](wxColourDialog&) { return wxID_CANCEL; }));
    EXPECT_EQ(page->m_grid_clr_button->GetBackgroundColour(), wxColour(10, 20, 30));
    wxTEST_DIALOG(chpreftest::Click(page->m_cur_clr_button),
                  zvotest::ExpectDriven<wxColourDialog>([](wxColourDialog& d) {
                      zvotest::ChooseColourInDialog(d, wxColour(0, 200, 100));
                      return wxID_OK;
                  }));
    // Both outcomes are read from one record: the accepted colour in the cursor field, and the
    // grid colour as it was before the cancelled dialog.
    CDisplaySettings back = stored;
    page->GetNewDisplaySettings(&back);
    EXPECT_EQ(back.m_cursor_color, CZvoColour(0, 200, 100));
    EXPECT_EQ(back.m_grid_color, CZvoColour(10, 20, 30));
}

// The case pairs a field of the record with the list that shows it, both as member pointers, so
// one loop covers three lists. shown is the text expected in the list, which for unlisted values
// is made from the number.
struct KeptCase
{
    const char* name;
    long CDisplaySettings::*field;
    wxChoice* Page::*choice;
    long stored;
    wxString shown;
    long stored_back;
};

// A stored shortcut, analysis type or port that the list lacks is shown as an extra entry and
// kept on OK; choosing a listed entry replaces it.
TEST_F(DsplPrefPage, StoredChoicesTheListsLackAreKept)
{
    // Port 5000, shortcut 12 and metabolic type 4 are not in their lists. The port appears as its
    // bare number and the other two as "Other (n)"; each is stored back unchanged. The listed
    // values beside them show that the extra entry does not disturb the normal way.
    const std::vector<KeptCase> cases = {
        {"port 5000", &CDisplaySettings::m_socket_server_port, &Page::m_server_port_choice, 5000, "5000", 5000},
        {"port 3000", &CDisplaySettings::m_socket_server_port, &Page::m_server_port_choice, 3000, "3000", 3000},
        {"no port", &CDisplaySettings::m_socket_server_port, &Page::m_server_port_choice, 0, "None", 0},
        {"shortcut 12", &CDisplaySettings::m_analysis_button_index, &Page::m_analysis_button_choice, 12, "Other (12)",
         12},
        {"shortcut 3", &CDisplaySettings::m_analysis_button_index, &Page::m_analysis_button_choice, 3, "ECG", 3},
        {"metabolic 4", &CDisplaySettings::m_metabolic_analysis_type, &Page::m_metabolic_type_choice, 4, "Other (4)",
         4},
        {"metabolic 1", &CDisplaySettings::m_metabolic_analysis_type, &Page::m_metabolic_type_choice, 1,
         "Breath By Breath", 1},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDisplaySettings stored;
        stored.*c.field = c.stored;
        // A colour changed beside it changes nothing of the choice.
        stored.m_comp_ch_bar_color = CZvoColour(1, 1, 1);
        page->SetDisplaySettings(&stored);
        page->m_comp_ch_clr_button->SetBackgroundColour(wxColour(2, 2, 2));
        EXPECT_EQ((page->*c.choice)->GetStringSelection(), c.shown);
        CDisplaySettings back = stored;
        page->GetNewDisplaySettings(&back);
        EXPECT_EQ(back.*c.field, c.stored_back);
        (page->*c.choice)->SetSelection(0);
        // Row 0 means 0 in all three lists, so after this choice the kept number must be gone,
        // even where an extra entry still stands in the list.
        page->GetNewDisplaySettings(&back);
        EXPECT_EQ(back.*c.field, 0);
    }
    // The port list's second entry is port 3000.
    CDisplaySettings stored;
    stored.m_socket_server_port = 5000;
    page->SetDisplaySettings(&stored);
    // The list now holds "None", "3000" and the extra "5000". Row 1 has to be stored as the port
    // number 3000, not as the row number 1.
    page->m_server_port_choice->SetSelection(1);
    page->GetNewDisplaySettings(&stored);
    EXPECT_EQ(stored.m_socket_server_port, 3000);
    EXPECT_EQ(page->m_server_port_choice->GetCount(), 3u);
    // Filled again, the extra entry of the earlier record goes.
    stored.m_socket_server_port = 0;
    // Filling must take the old extra entry out before deciding on a new one. Otherwise the list
    // would still have 3 entries here and grow with later records.
    page->SetDisplaySettings(&stored);
    EXPECT_EQ(page->m_server_port_choice->GetCount(), 2u);
}

} // namespace dspl_pref_page_tests

namespace dspl_pref_page_tests {

// The page laid out in its frame, every row with its control; a picture for the eye when
// ZVO_OPTIONS_PAGE_SCREENSHOT names a file.
TEST_F(DsplPrefPage, ShowsEveryRow)
{
    CDisplaySettings stored;
    page->SetDisplaySettings(&stored);
    frame->Layout();
    zvotest::Settle();
    EXPECT_GT(page->m_functions_list->GetSize().y, 100);
    // Compares two rows by position: the online points have to lie below the data precision, which
    // fails if rows are laid on top of each other.
    EXPECT_GT(page->m_max_online_points_spin->GetPosition().y, page->m_data_precision_spin->GetPosition().y);
    wxString path;
    // Without the variable the test ends at the layout checks. With it, the pauses let the page be
    // painted before the external command runs, and the synchronous call keeps the frame alive
    // until it is done.
    if (wxGetEnv(wxT("ZVO_OPTIONS_PAGE_SCREENSHOT"), &path)) {
        wxYield();
        wxMilliSleep(200);
        wxYield();
        wxExecute(wxT("import -window root ") + path, wxEXEC_SYNC);
    }
}

// Every spin control of the page is laid out at least as wide as its number and both of
// its buttons need: a narrower one cuts its "+" off.
TEST_F(DsplPrefPage, SpinControlsKeepBothButtons)
{
    frame->Layout();
    zvotest::Settle();
    int spins = 0;
    for (wxWindow* child : page->GetChildren()) {
        // The two spin classes are not derived from one another, so both are tested; other
        // children are skipped.
        if (!wxDynamicCast(child, wxSpinCtrl) && !wxDynamicCast(child, wxSpinCtrlDouble))
            continue;
        ++spins;
        // The best size is what the control itself asks for on this platform, so no fixed pixel
        // width has to be kept here. The running number in the message tells which spin is too
        // narrow.
        EXPECT_GE(child->GetSize().x, child->GetBestSize().x) << "spin control " << spins;
    }
    // Without this check the test would pass with no spin found, for instance if the controls were
    // moved into a child panel, which this loop over direct children does not enter.
    EXPECT_GT(spins, 0);
}

} // namespace dspl_pref_page_tests

// The peak-analysis automark dialog on documents with and without marks: its lists, the
// record read back from the controls (texts, offsets, peak type, flags, parameter masks with
// a bit of their own for each parameter), the text fields shown by choice, OK without a
// channel, and the frame's command marking peaks across two blocks.
#include "../../document/MemoryBlocksDocument.h"
#include "../../frame/FrameTestSupport.h"

#include "CMainFrame.h"
#include "CMaxRespAutoMarkDlg.h"
#include "MainFrameIds.h"
#include "PlurimondApp.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using AutoMarkDlg = CMaxRespAutoMarkDlg;

std::unique_ptr<AutoMarkDlg> NewAutoMarkDialog()
{
    return std::make_unique<AutoMarkDlg>(nullptr, AutoMarkDlg::DIALOG_ID, wxT("Peak Analysis AutoMark Dialog"));
}

void SelectAutoMarkChoice(AutoMarkDlg& dialog, wxComboBox* list, int item)
{
    list->SetSelection(item);
    wxCommandEvent event(wxEVT_COMBOBOX, list->GetId());
    event.SetInt(item);
    event.SetEventObject(list);
    dialog.ProcessWindowEvent(event);
}

std::vector<wxString> AutoMarkItems(const wxComboBox* list)
{
    std::vector<wxString> items;
    for (unsigned k = 0; k < list->GetCount(); ++k)
        items.push_back(list->GetString(k));
    return items;
}

} // namespace

// Without marks the general lists hold the document's start and end alone; with marks every
// mark has its own entry (repeated texts too), "Stop At" starts on the last one, and a
// second binding refills only the general lists.
TEST(MaxRespAutoMarkDlg, ListsFromTheDocumentWithAndWithoutMarks)
{
    zvotest::MemoryBlocksDocument bare({{200, 1000}});
    std::unique_ptr<AutoMarkDlg> dialog = NewAutoMarkDialog();
    EXPECT_EQ(dialog->GetId(), 16850);
    dialog->UpdateDialogWithData(&bare.doc);
    EXPECT_EQ(AutoMarkItems(dialog->m_start_mark_combo), std::vector<wxString>{"Document Start"});
    EXPECT_EQ(AutoMarkItems(dialog->m_stop_mark_combo), std::vector<wxString>{"Document End"});
    ASSERT_EQ(dialog->m_channel_combo->GetCount(), 1u);
    EXPECT_EQ(dialog->m_channel_combo->GetSelection(), 0);
    EXPECT_TRUE(dialog->FindWindow(wxID_OK)->IsEnabled());
    CAutoMarkData data = dialog->GetDataFromDialog();
    EXPECT_EQ(data.m_start_mark, -1);
    EXPECT_EQ(data.m_stop_mark, -1);
    EXPECT_EQ(data.m_channel, 0);
    ASSERT_EQ(dialog->m_parameter_list->GetCount(), 16u);
    EXPECT_EQ(dialog->m_parameter_list->GetString(4), "Low Width");
    EXPECT_EQ(dialog->m_parameter_list->GetString(15), "Time at Min Slope");

    zvotest::MemoryBlocksDocument marked({{200, 1000, 0, {{100, "drug"}, {300, "wash"}, {500, "drug"}}}});
    dialog->m_start_text->ChangeValue(wxT("kept"));
    dialog->m_use_first_spin->SetValue(3);
    dialog->m_parameter_list->SetSelection(2);
    dialog->UpdateDialogWithData(&marked.doc);
    EXPECT_EQ(AutoMarkItems(dialog->m_start_mark_combo),
              (std::vector<wxString>{"Document Start", "drug", "wash", "drug"}));
    EXPECT_EQ(AutoMarkItems(dialog->m_stop_mark_combo),
              (std::vector<wxString>{"Document End", "drug", "wash", "drug"}));
    EXPECT_EQ(dialog->m_start_mark_combo->GetSelection(), 0);
    EXPECT_EQ(dialog->m_stop_mark_combo->GetSelection(), 3);
    EXPECT_EQ(dialog->m_start_text->GetValue(), "kept");
    EXPECT_EQ(dialog->m_use_first_spin->GetValue(), 3);
    EXPECT_FALSE(dialog->m_parameter_list->IsSelected(2)) << "the parameter list is filled anew";

    const std::vector<MarkValueTime>& marks = marked.doc.GetMarkTimeVector(false);
    ASSERT_EQ(marks.size(), 3u);
    data = dialog->GetDataFromDialog();
    EXPECT_EQ(data.m_start_mark, -1);
    EXPECT_EQ(data.m_stop_mark, marks[2].m_mark_id);
    dialog->m_start_mark_combo->SetSelection(2);
    EXPECT_EQ(dialog->GetDataFromDialog().m_start_mark, marks[1].m_mark_id);
    dialog->m_stop_mark_combo->SetSelection(0);
    EXPECT_EQ(dialog->GetDataFromDialog().m_stop_mark, -1);
}

// The record as one table of control settings and what they give.
TEST(MaxRespAutoMarkDlg, RecordFromTheControls)
{
    zvotest::MemoryBlocksDocument doc({{200, 1000}});
    struct Case
    {
        const char* what;
        std::function<void(AutoMarkDlg&)> set;
        std::function<void(const CAutoMarkData&)> check;
    };
    const std::vector<Case> cases = {
        {"untouched", [](AutoMarkDlg&) {},
         [](const CAutoMarkData& d) {
             EXPECT_EQ(d.m_mark_flags, CAutoMarkData::READY);
             EXPECT_EQ(d.m_parameter_mask, 0u);
             EXPECT_EQ(d.m_selection_texts, "^^");
             EXPECT_EQ(d.m_selection_settings, (std::vector<double>{0, 0, 0, 0, 0, 0, 75, 50, 25}));
             EXPECT_EQ(d.m_peak_number, 0);
         }},
        {"texts that are numbers and letters",
         [](AutoMarkDlg& g) {
             g.m_start_text->ChangeValue(wxT("1.5"));
             g.m_stop_text->ChangeValue(wxT("wash"));
         },
         [](const CAutoMarkData& d) {
             EXPECT_EQ(d.m_start_level, 1.5);
             EXPECT_EQ(d.m_stop_level, 0);
             EXPECT_EQ(d.m_selection_texts, "1.5^^wash");
         }},
        {"texts with carets and a number with letters",
         [](AutoMarkDlg& g) {
             g.m_start_text->ChangeValue(wxT("a^b"));
             g.m_stop_text->ChangeValue(wxT("-2x"));
         },
         [](const CAutoMarkData& d) {
             EXPECT_EQ(d.m_selection_texts, "a^b^^-2x");
             EXPECT_EQ(d.m_start_level, 0);
             EXPECT_EQ(d.m_stop_level, 0);
         }},
        {"choices, offsets, levels and the starting index",
         [](AutoMarkDlg& g) {
             g.m_selection_start_combo->SetSelection(3);
             g.m_start_offset_spin->SetValue(-2);
             g.m_selection_stop_combo->SetSelection(4);
             g.m_stop_offset_spin->SetValue(12);
             g.m_peak_type_combo->SetSelection(1);
             g.m_use_first_spin->SetValue(4);
             g.m_upper_level_spin->SetValue(90);
             g.m_pulse_width_spin->SetValue(40);
             g.m_lower_level_spin->SetValue(10);
             g.m_starting_index_spin->SetValue(7);
         },
         [](const CAutoMarkData& d) {
             EXPECT_EQ(d.m_selection_settings, (std::vector<double>{3, -2, 4, 12, 1, 4, 90, 40, 10}));
             EXPECT_EQ(d.m_peak_number, 7);
         }},
        {"no peak type chosen", [](AutoMarkDlg& g) { g.m_peak_type_combo->SetValue(wxT("both")); },
         [](const CAutoMarkData& d) { EXPECT_EQ(d.m_selection_settings[CAutoMarkData::PEAK_TYPE], -1); }},
        {"both marks",
         [](AutoMarkDlg& g) {
             g.m_mark_maximum_check->SetValue(true);
             g.m_mark_minimum_check->SetValue(true);
         },
         [](const CAutoMarkData& d) { EXPECT_EQ(d.m_mark_flags, CAutoMarkData::READY | 3u); }},
        {"the minimum mark only", [](AutoMarkDlg& g) { g.m_mark_minimum_check->SetValue(true); },
         [](const CAutoMarkData& d) { EXPECT_EQ(d.m_mark_flags, CAutoMarkData::READY | CAutoMarkData::MARK_MINIMUM); }},
        {"the time at the largest slope has its own bit", [](AutoMarkDlg& g) { g.m_parameter_list->SetSelection(14); },
         [](const CAutoMarkData& d) { EXPECT_EQ(d.m_parameter_mask, 16384u); }},
        {"low width and the time at the largest slope",
         [](AutoMarkDlg& g) {
             g.m_parameter_list->SetSelection(4);
             g.m_parameter_list->SetSelection(14);
         },
         [](const CAutoMarkData& d) { EXPECT_EQ(d.m_parameter_mask, 2048u | 16384u); }},
        {"every parameter",
         [](AutoMarkDlg& g) {
             for (int k = 0; k < 16; ++k)
                 g.m_parameter_list->SetSelection(k);
         },
         [](const CAutoMarkData& d) { EXPECT_EQ(d.m_parameter_mask, 0xFFFFu); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<AutoMarkDlg> dialog = NewAutoMarkDialog();
        dialog->UpdateDialogWithData(&doc.doc);
        c.set(*dialog);
        c.check(dialog->GetDataFromDialog());
    }
}

// The start text shows unless the start is the block's; the stop text unless the stop is
// the block's start or the selection's start; hidden texts still go into the record.
TEST(MaxRespAutoMarkDlg, TextFieldsShownByChoice)
{
    std::unique_ptr<AutoMarkDlg> dialog = NewAutoMarkDialog();
    EXPECT_TRUE(dialog->m_start_text->IsShown());
    EXPECT_TRUE(dialog->m_stop_text->IsShown());
    dialog->m_start_text->ChangeValue(wxT("s"));
    for (int choice = 0; choice < 4; ++choice) {
        SelectAutoMarkChoice(*dialog, dialog->m_selection_start_combo, choice);
        EXPECT_EQ(dialog->m_start_text->IsShown(), choice != 1) << choice;
    }
    for (int choice = 0; choice < 5; ++choice) {
        SelectAutoMarkChoice(*dialog, dialog->m_selection_stop_combo, choice);
        EXPECT_EQ(dialog->m_stop_text->IsShown(), choice != 1 && choice != 4) << choice;
        EXPECT_TRUE(dialog->m_stop_offset_spin->IsShown());
    }
    SelectAutoMarkChoice(*dialog, dialog->m_selection_start_combo, 1);
    EXPECT_EQ(dialog->GetDataFromDialog().m_selection_texts, "s^^");
}

// A document without a channel in use or displayed: the list is empty and OK stays off.
TEST(MaxRespAutoMarkDlg, NoChannelLeavesOkDisabled)
{
    zvotest::MemoryBlocksDocument doc({});
    CAcquisitionSettings& settings = doc.doc.DataModule().GetAcquisitionSettings();
    settings.m_ain_calibration.clear();
    settings.m_dac_calibration.clear();
    settings.m_din_calibration.clear();
    settings.m_comp_calibration.clear();
    std::map<int, wxString> titles;
    doc.doc.GetChTitlesMap(titles);
    ASSERT_TRUE(titles.empty());
    std::unique_ptr<AutoMarkDlg> dialog = NewAutoMarkDialog();
    dialog->UpdateDialogWithData(&doc.doc);
    EXPECT_TRUE(dialog->m_channel_combo->IsListEmpty());
    EXPECT_FALSE(dialog->FindWindow(wxID_OK)->IsEnabled());
}

// The dialog's record through the document's automark pass over two blocks: a window at each
// mark "s", marks at each peak's maximum and minimum numbered from the starting index across
// both blocks, and a report of the chosen parameters alone (the time at the largest slope
// without the low width that once shared its bit).
TEST(MaxRespAutoMarkDlg, RecordMarksPeaksAcrossTwoBlocks)
{
    zvotest::MemoryBlocksDocument doc(
        {{200, 1000, 0, {{120, "s"}, {520, "s"}}}, {200, 1000, 10, {{220, "s"}, {700, "other"}}}});
    std::unique_ptr<AutoMarkDlg> dialog = NewAutoMarkDialog();
    dialog->UpdateDialogWithData(&doc.doc);
    dialog->m_stop_mark_combo->SetSelection(0); // to the document's end
    dialog->m_start_text->ChangeValue(wxT("s"));
    dialog->m_selection_stop_combo->SetSelection(AutoMarkDlg::SELECTION_START);
    dialog->m_stop_offset_spin->SetValue(0.3);
    dialog->m_starting_index_spin->SetValue(5);
    dialog->m_mark_maximum_check->SetValue(true);
    dialog->m_mark_minimum_check->SetValue(true);
    dialog->m_parameter_list->SetSelection(0);
    dialog->m_parameter_list->SetSelection(14);
    CAutoMarkData data = dialog->GetDataFromDialog();
    wxString report;
    ASSERT_EQ(doc.doc.AddAutomarks(data, report), 0);

    std::vector<wxString> placed;
    for (const MarkValueTime& mark : doc.doc.GetMarkTimeVector(true))
        if (mark.m_text.StartsWith(wxT("Peak_")))
            placed.push_back(mark.m_text);
    for (const char* text : {"Peak_Max#5", "Peak_Min#5", "Peak_Max#6", "Peak_Min#6", "Peak_Max#7", "Peak_Min#7"})
        EXPECT_NE(std::find(placed.begin(), placed.end(), wxString(text)), placed.end()) << text;
    EXPECT_EQ(placed.size(), 6u);
    EXPECT_NE(report.Find(wxT("Peak#")), wxNOT_FOUND) << report;
    EXPECT_NE(report.Find(wxT("Max Amplitude")), wxNOT_FOUND) << report;
    EXPECT_NE(report.Find(wxT("Time at Max Slope")), wxNOT_FOUND) << report;
    EXPECT_EQ(report.Find(wxT("Low Width")), wxNOT_FOUND) << report;
}

// The frame's command shows the dialog modally with its id, title and the document's lists;
// a cancelled run places nothing.
TEST(MaxRespAutoMarkDlg, FrameCommandShowsTheDialog)
{
    zvotest::AppEnvironment environment;
    auto* frame = zvotest::NewMainFrame(wxGetApp(), wxSize(800, 600));
    const size_t marks = wxGetApp().GetDocument()->GetMarkTimeVector(true).size();
    int id = 0;
    wxString title;
    size_t start_entries = 0;
    wxCommandEvent command(wxEVT_MENU, ID_AUTOMARK_PEAK_ANALYSIS);
    wxTEST_DIALOG(frame->ProcessWindowEvent(command), zvotest::ExpectDriven<AutoMarkDlg>([&](AutoMarkDlg& dialog) {
                      id = dialog.GetId();
                      title = dialog.GetTitle();
                      start_entries = dialog.m_start_mark_combo->GetCount();
                      return int(wxID_CANCEL);
                  }));
    EXPECT_EQ(id, AutoMarkDlg::DIALOG_ID);
    EXPECT_EQ(title, "Peak Analysis AutoMark Dialog");
    EXPECT_EQ(start_entries, marks + 1);
    EXPECT_EQ(wxGetApp().GetDocument()->GetMarkTimeVector(true).size(), marks);
    delete frame;
    zvotest::Settle();
}

// The montage editor on a copy of the document's montages: built-in and user montages in
// the sheet, duplicating and renaming, the channels read back from the sheet, the vertical
// range and the common reference channel.
#include "../../document/MemoryBlocksDocument.h"
#include "../../frame/FrameTestSupport.h"

#include "CMontageSetupDialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/spinctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using zvotest::ExpectTextEntry;

// Three lists are kept apart here: montages is the caller's, m_montages is the dialog's working
// copy, and the tests receive the result of GetDataFromDialog in a list of their own.
class MontageSetupDialogTest : public ::testing::Test
{
protected:
    // Inputs FP1, Cz and F7 and one computed channel.
    MontageSetupDialogTest() : recording({{1000, 2000}})
    {
        CAcquisitionSettings& s = Module().GetAcquisitionSettings();
        // The added entries are copies of the first one, so the calibration list must not be empty
        // at this point.
        s.m_ain_calibration.resize(3, s.m_ain_calibration[0]);
        const char* labels[] = {"FP1", "Cz", "F7"};
        for (size_t c = 0; c < 3; ++c) {
            s.m_ain_calibration[c].m_mode_index = 0;
            s.m_ain_calibration[c].SetTitle(wxString::Format("EEG %zu", c + 1));
            s.m_ain_used.set(c);
        }
        s.m_comp_settings.assign(1, CCompChannelSettings());
        s.m_comp_calibration.assign(1, CChannelUnitsSettings());
        s.m_comp_calibration[0].SetTitle(wxT("Alpha index"));
        // The hardware labels are assigned only after this call, so nothing it does to the channel
        // settings can replace them.
        Module().OnAcquisitionSettingsChanged(false);
        for (size_t c = 0; c < 3; ++c)
            s.m_ain_calibration[c].m_hardware_label = labels[c];
        // A copy, so montages appended by a test do not reach the module's own list.
        montages = Module().GetEEGMontageData();
    }
    ~MontageSetupDialogTest() override
    {
        dialog.reset();
        zvotest::Settle();
    }
    CDataModule& Module() { return recording.doc.DataModule(); }
    // Hands the dialog the list as it is now, so user montages must be added before this call.
    // Opening again destroys the earlier dialog and leaves references to it dangling.
    CMontageSetupDialog& Open(int current)
    {
        dialog = std::make_unique<CMontageSetupDialog>(nullptr, &recording.doc, 10000, wxT("Montage Setup Dialog"));
        dialog->SetupDialogParameters(montages, current, &recording.doc);
        return *dialog;
    }
    // SetSelection alone sends no event, so the combobox event is processed by hand. Its handler
    // stores the montage being left and loads the chosen one, which is why tests switch away and
    // back to see what was kept.
    void Choose(int montage)
    {
        dialog->m_montage_combobox->SetSelection(montage);
        wxCommandEvent event(wxEVT_COMBOBOX, dialog->m_montage_combobox->GetId());
        event.SetEventObject(dialog->m_montage_combobox);
        dialog->m_montage_combobox->GetEventHandler()->ProcessEvent(event);
    }
    // Calls the handler directly rather than through the button, so it also works while the button
    // is hidden.
    void Click(void (CMontageSetupDialog::*handler)(wxCommandEvent&))
    {
        wxCommandEvent event;
        (dialog.get()->*handler)(event);
    }
    int Rows() const { return dialog->m_electrode_sheet->GetNumberRows(); }
    wxString Cell(int row, int column) const { return dialog->m_electrode_sheet->GetCellValue(row, column); }
    // A user montage of the given channels appended to the list.
    int AddUserMontage(std::vector<CMontageChannelData> channels)
    {
        CMontageData mine;
        mine.m_title = wxT("Mine");
        mine.m_channels = std::move(channels);
        montages.push_back(mine);
        return static_cast<int>(montages.size()) - 1;
    }

    zvotest::MemoryBlocksDocument recording;
    std::vector<CMontageData> montages;
    std::unique_ptr<CMontageSetupDialog> dialog;
};

TEST_F(MontageSetupDialogTest, ABuiltInShowsExactlyItsChannelsWithoutRename)
{
    CMontageSetupDialog& d = Open(3);
    EXPECT_EQ(d.m_montage_combobox->GetCount(), 23u);
    EXPECT_EQ(d.m_montage_combobox->GetSelection(), 3);
    // A built-in gets one row per channel, here 16, while a user montage gets 20 rows with room
    // for more channels.
    EXPECT_EQ(Rows(), 16);
    EXPECT_EQ(Cell(0, 0), "FP1");
    EXPECT_EQ(Cell(0, 1), "F7");
    EXPECT_FALSE(d.m_rename_button->IsShown());
    // The built-ins' range shows, and survives OK.
    EXPECT_DOUBLE_EQ(d.m_yaxis_spinctrl->GetValue(), 0.5);
    Choose(0);
    EXPECT_EQ(Rows(), 18);
    std::vector<CMontageData> back;
    // Starts at a value that is no valid index, so the check below proves that the dialog wrote
    // it.
    int current = -1;
    d.GetDataFromDialog(back, current);
    EXPECT_EQ(current, 0);
    // Montage 3 was left by the switch to montage 0, so its range has been through the box and
    // must come back unchanged.
    EXPECT_DOUBLE_EQ(back[3].m_y_range, 0.5);
    EXPECT_DOUBLE_EQ(back[0].m_y_range, 0.5);
    // An index outside the list shows the first montage.
    Open(99);
    EXPECT_EQ(dialog->m_current_montage, 0);
}

TEST_F(MontageSetupDialogTest, TheRangeReadBackIsTheRangeShown)
{
    CMontageSetupDialog& d = Open(3);
    // The box shows three decimals, and the stored range must match that text: 0.123 rather than
    // the 0.12345 that was set.
    d.m_yaxis_spinctrl->SetValue(0.12345);
    EXPECT_EQ(d.m_yaxis_spinctrl->GetTextValue(), "0.123");
    std::vector<CMontageData> back;
    int current = -1;
    d.GetDataFromDialog(back, current);
    EXPECT_NEAR(back[3].m_y_range, 0.123, 1e-12);
}

TEST_F(MontageSetupDialogTest, DuplicatingABuiltInGivesAUserCopyWithTwentyRows)
{
    CMontageSetupDialog& d = Open(0);
    std::vector<wxString> seen;
    // The hook answers the name prompt and records two strings in seen: the dialog's caption, then
    // the suggested name, which is the source title followed by "Copy".
    wxTEST_DIALOG(Click(&CMontageSetupDialog::OnMontageNewButtonClick), ExpectTextEntry("LB mine", &seen));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "Create New Montage Dialog");
    EXPECT_EQ(seen[1], "Longitudinal Bipolar Montage: LB-18.1 Copy");
    EXPECT_EQ(d.m_montages.size(), 24u);
    // The 23 built-ins take indices 0 to 22, so the copy lands at 23 and becomes the current
    // montage.
    EXPECT_EQ(d.m_current_montage, 23);
    EXPECT_EQ(d.m_montage_combobox->GetStringSelection(), "LB mine");
    EXPECT_EQ(Rows(), 20);
    // The 18 channels fill rows 0 to 17. Rows 18 and 19 are blank and do not count as channels.
    EXPECT_EQ(Cell(17, 0), "T6");
    EXPECT_EQ(Cell(18, 0), "");
    EXPECT_TRUE(d.m_rename_button->IsShown());
    // This reference points into the vector, so it must not be used once another montage has been
    // added.
    const CMontageData& copy = d.m_montages.back();
    EXPECT_EQ(copy.m_montage_type, CMontageData::TYPE_USER);
    EXPECT_EQ(copy.m_channels.size(), 18u);
    EXPECT_DOUBLE_EQ(copy.m_y_range, 0.5);
    // Cancelled, nothing is added.
    wxTEST_DIALOG(Click(&CMontageSetupDialog::OnMontageNewButtonClick), ExpectTextEntry(nullptr));
    EXPECT_EQ(d.m_montages.size(), 24u);
    // The copy is renamed; a built-in is not.
    wxTEST_DIALOG(Click(&CMontageSetupDialog::OnMontageRenameButtonClick), ExpectTextEntry("Renamed"));
    EXPECT_EQ(d.m_montages.back().m_title, "Renamed");
    EXPECT_EQ(d.m_montage_combobox->GetString(23), "Renamed");
    Choose(1);
    // No dialog hook is set here: for a built-in the handler has to return without asking for a
    // name.
    Click(&CMontageSetupDialog::OnMontageRenameButtonClick);
    EXPECT_EQ(d.m_montages[1].m_title, "Longitudinal Bipolar Montage: LB-18.2");
}

TEST_F(MontageSetupDialogTest, TheSheetsPairsBecomeTheUserMontagesChannels)
{
    const int mine = AddUserMontage({{wxT("FP1"), wxT("F7")}, {wxT("F7"), wxT("Gnd")}, {wxT("Cz"), wxT("Ref")}});
    CMontageSetupDialog& d = Open(mine);
    EXPECT_EQ(Rows(), 20);
    // The spaces around the label must be trimmed. Row 3 stays empty, so there is also a gap in
    // front of this pair.
    d.m_electrode_sheet->SetCellValue(4, 0, wxT("  O1 "));
    d.m_electrode_sheet->SetCellValue(4, 1, wxT("O2"));
    // The blank choice in either cell removes the channel.
    d.m_electrode_sheet->SetCellValue(1, 1, wxT(" "));
    // Leaving the montage turns the sheet into channels, and returning fills the sheet from them.
    // Row 1 is dropped for its blank reference and row 3 is empty, so FP1, Cz and O1 close up and
    // O1 moves from row 4 to row 2.
    Choose(0);
    Choose(mine);
    EXPECT_EQ(Cell(2, 0), "O1");
    std::vector<CMontageData> back;
    int current = -1;
    d.GetDataFromDialog(back, current);
    const std::vector<CMontageChannelData>& channels = back[static_cast<size_t>(mine)].m_channels;
    ASSERT_EQ(channels.size(), 3u);
    EXPECT_EQ(channels[1].m_active_label, "Cz");
    EXPECT_EQ(channels[2].m_active_label, "O1");
    EXPECT_EQ(channels[2].m_reference_label, "O2");
    // No input carries the label O1, so the pair is kept by its labels but has no channel to point
    // to.
    EXPECT_EQ(channels[2].m_active_channel, nullptr);
    EXPECT_EQ(current, mine);
    // The caller's list is the caller's until then.
    EXPECT_EQ(montages[static_cast<size_t>(mine)].m_channels.size(), 3u);
    // Both lists hold three channels, so the size alone could not show a change. The Gnd pair,
    // which the dialog removed from its own copy, can.
    EXPECT_EQ(montages[static_cast<size_t>(mine)].m_channels[1].m_reference_label, "Gnd");
}

TEST_F(MontageSetupDialogTest, ABuiltInKeepsItsLabelsButTakesANewRange)
{
    CMontageSetupDialog& d = Open(0);
    d.m_electrode_sheet->SetCellValue(0, 0, wxT("O2"));
    d.m_yaxis_spinctrl->SetValue(1.25);
    // Switching away and back makes the dialog store montage 0 and load it again: the edited cell
    // is discarded, the new range is kept.
    Choose(1);
    Choose(0);
    EXPECT_EQ(Cell(0, 0), "FP1");
    EXPECT_DOUBLE_EQ(d.m_yaxis_spinctrl->GetValue(), 1.25);
}

TEST_F(MontageSetupDialogTest, TheReferenceChoiceAndWhatItStores)
{
    CMontageSetupDialog& d = Open(0);
    EXPECT_EQ(d.m_cz_index, 1);
    // Three inputs come first, then the computed channel, which has no hardware label in front of
    // its title.
    ASSERT_EQ(d.m_reference_choice->GetCount(), 4u);
    EXPECT_EQ(d.m_reference_choice->GetString(0), "FP1:EEG 1");
    EXPECT_EQ(d.m_reference_choice->GetString(3), "Alpha index");
    // The cells offer the input labels, then Gnd and the blank that removes a channel. The
    // computed channel can be a common reference but is not offered here.
    const std::vector<wxString> choices(d.m_electrode_choices.begin(), d.m_electrode_choices.end());
    EXPECT_EQ(choices, (std::vector<wxString>{"FP1", "Cz", "F7", "Gnd", " "}));
    // Without a chosen reference, the Cz channel is shown.
    EXPECT_EQ(d.m_reference_choice->GetSelection(), 1);
    std::vector<CMontageData> back;
    int current = 0;
    // The 7 is a marker that must be overwritten. Cz is selected only as the default, so -1 is
    // stored for no chosen reference, not the Cz position 1.
    Module().SetMontageReferenceChannel(7);
    d.GetDataFromDialog(back, current);
    EXPECT_EQ(Module().GetMontageReferenceChannel(), -1);
    // What is stored is a channel number, not the position in the list: the computed channel at
    // position 3 is stored as 128, and the next dialog has to map 128 back to position 3.
    d.m_reference_choice->SetSelection(3);
    d.GetDataFromDialog(back, current);
    EXPECT_EQ(Module().GetMontageReferenceChannel(), 128);
    // Opened again, the chosen channel is shown.
    Open(0);
    EXPECT_EQ(dialog->m_reference_choice->GetSelection(), 3);
}

TEST_F(MontageSetupDialogTest, WithoutChannelsTheReferenceStaysAsItWas)
{
    CAcquisitionSettings& s = Module().GetAcquisitionSettings();
    s.m_ain_calibration.clear();
    s.m_ain_used.reset();
    s.m_comp_settings.clear();
    s.m_comp_calibration.clear();
    Module().OnAcquisitionSettingsChanged(false);
    CMontageSetupDialog& d = Open(0);
    EXPECT_EQ(d.m_reference_choice->GetCount(), 0u);
    // With an empty list there is no selection to store, so the 5 must survive, unlike the marker
    // in the test above that is reset to -1.
    Module().SetMontageReferenceChannel(5);
    std::vector<CMontageData> back;
    int current = 0;
    d.GetDataFromDialog(back, current);
    EXPECT_EQ(Module().GetMontageReferenceChannel(), 5);
    EXPECT_EQ(back.size(), 23u);
}

TEST_F(MontageSetupDialogTest, CancelledInAModalRunNothingChanges)
{
    const int mine = AddUserMontage({CMontageChannelData(wxT("FP1"), wxT("F7"))});
    // A second copy to compare with, since the dialog was opened on montages itself.
    const std::vector<CMontageData> before = montages;
    CMontageSetupDialog& d = Open(mine);
    wxTEST_DIALOG(EXPECT_EQ(d.ShowModal(), wxID_CANCEL),
                  zvotest::ExpectDriven<CMontageSetupDialog>([](CMontageSetupDialog& shown) {
                      shown.m_yaxis_spinctrl->SetValue(7.5);
                      shown.m_electrode_sheet->SetCellValue(0, 1, wxT("Cz"));
                      // Saving puts the edits into the dialog's own list, so the checks below also
                      // cover edits that were already stored there when the dialog was cancelled.
                      shown.SaveMontage();
                      return wxID_CANCEL;
                  }));
    ASSERT_EQ(montages.size(), before.size());
    EXPECT_EQ(montages[mine].m_channels.size(), 1u);
    EXPECT_EQ(montages[mine].m_channels[0].m_reference_label, before[mine].m_channels[0].m_reference_label);
    EXPECT_DOUBLE_EQ(montages[mine].m_y_range, before[mine].m_y_range);
    // GetDataFromDialog is not called in this test, so the reference channel keeps its initial -1.
    EXPECT_EQ(Module().GetMontageReferenceChannel(), -1);
}

} // namespace

// The channel commands of the strips that the main chart panel handles: computed channels,
// sizes, visibility, sign, calibration, input modes, the hand-over to the main frame and
// the artifact regions, each sent through the strip's pop-up menu to a panel over the
// application's document with recorded blocks.
#include "../document/MemoryBlocksDocument.h"
#include "../frame/FrameTestSupport.h"
#include "ChannelStripTestSupport.h"
#include "ZvoLogCapture.h"

#include "CAcquisitionSettings.h"
#include "CAdvancedUnitsConversionDialog.h"
#include "CPlurimondConstants.h"
#include "CHardwareChannel.h"
#include "CInputManager648Bio.h"
#include "CInputManagerKXX.h"
#include "CArtifactMarkingDialog.h"
#include "CMainChartPanel.h"
#include "CNotBuiltReport.h"
#include "CMainWinChView.h"
#include "CPeriodicSetupDlg.h"
#include "CPlxDocument.h"
#include "CSimpleUnitsDlg.h"
#include "ChannelMenuIds.h"
#include "Dspl_Channel_info.h"
#include "PlurimondApp.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <algorithm>
#include <memory>
#include <vector>

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectDriven;

namespace {

// Strip 0 shows analog input A1 of a document holding one block of 2 s at 1000/s, or none.
class MainChartPanelCommands : public zvotest::StripFixture
{
public:
    void SetUp() override
    {
        StripFixture::SetUp();
        m_doc = wxGetApp().GetDocument();
        m_saved_views = m_doc->MainWindowViews();
        m_saved_current = m_doc->CurrentViewIndex();
        m_saved_settings = std::make_unique<CAcquisitionSettings>(m_doc->GetAcquisitionSettings());
        auto recorder = std::make_unique<zvotest::DocumentUiRecorder>();
        m_ui = recorder.get();
        m_doc->SetUi(std::move(recorder));
        m_doc->SetSelectedChannel(-1);
        TestDisplayWindow().m_cursor1_point_index = 100;
        TestDisplayWindow().m_cursor2_point_index = 600;
        CNotBuiltReport::ForgetShown();
    }
    void TearDown() override
    {
        StripFixture::TearDown();
        CDataModule& module = m_doc->DataModule();
        CDataModuleTestPeer::m_block_list(module).clear();
        module.UpdateBlockList();
        module.GetAcquisitionSettings() = *m_saved_settings;
        module.OnAcquisitionSettingsChanged(false);
        m_doc->MainWindowViews() = m_saved_views;
        m_doc->SetCurrentViewIndex(m_saved_current);
        m_doc->OnAcquisitionSettingsChanged();
        m_doc->SetUi(nullptr);
        m_doc->SetSelectedChannel(-1);
        TestDisplayWindow().p_mark_vector = nullptr;
        zvotest::Settle();
    }

    // The document with the block (or without one) in its default view, and a panel on it.
    CMainChartPanel& Open(bool recorded)
    {
        std::vector<zvotest::MemoryBlock> blocks;
        if (recorded)
            blocks.push_back({1000, 2000});
        zvotest::FillMemoryBlocks(*m_doc, blocks, 1000);
        m_doc->SetCurrentViewIndex(0);
        m_panel_under_test =
            new CMainChartPanel(0, wxGetApp().GetDocument(), m_panel, CMainChartPanel::ID_MAIN_RECORDING_PANEL,
                                wxDefaultPosition, wxSize(880, 500));
        m_sizer->Add(m_panel_under_test, 1, wxEXPAND);
        m_panel->Layout();
        m_panel_under_test->ChangeView();
        return *m_panel_under_test;
    }

    // The command chosen in strip i's pop-up menu; true when it went on past the panel.
    bool Choose(int strip, int id)
    {
        zvotest::MenuAnswer answer;
        answer.picks = {id};
        m_panel->commands.clear();
        m_panel_under_test->GetChannelChart(strip)->ShowContextMenu(false);
        return std::count(m_panel->commands.begin(), m_panel->commands.end(), id) == 1;
    }

    // Marks of the recorded block.
    size_t BlockMarks() { return CDataModuleTestPeer::m_block_list(m_doc->DataModule()).front()->m_marks.size(); }
    // A second analog input A2, shown beside A1 (so that A1 may be switched off).
    void AddSecondInput()
    {
        CDataModule& module = m_doc->DataModule();
        CAcquisitionSettings& settings = module.GetAcquisitionSettings();
        settings.m_ain_calibration.push_back(settings.m_ain_calibration[0]);
        settings.m_ain_calibration[1].SetTitle("Input 2");
        settings.m_ain_used.set(1);
        settings.m_displayed.set(1);
        module.OnAcquisitionSettingsChanged(false);
        m_doc->OnAcquisitionSettingsChanged();
        m_panel_under_test->ChangeView();
    }
    CChannelUnitsSettings& A1Units() { return m_doc->GetAcquisitionSettings().m_ain_calibration[0]; }
    CDisplayChannel* Shown(int strip) { return m_panel_under_test->GetChannelChart(strip)->m_p_display_channel; }
    std::vector<Dspl_Channel_info>& Entries() { return m_doc->GetCurrentView().m_chart_channels; }

    CPlxDocument* m_doc = nullptr;
    zvotest::DocumentUiRecorder* m_ui = nullptr;
    CMainChartPanel* m_panel_under_test = nullptr;
    std::vector<CMainWinChView> m_saved_views;
    int m_saved_current = 0;
    std::unique_ptr<CAcquisitionSettings> m_saved_settings;
};

int PanelFunctionMenuId(int category, int subtype = 0)
{
    return CPlurimondConstants::m_Comp_fn_MENU_ID_START[category] + subtype;
}

} // namespace

// Commands that change the strip, the view or the document's selected channel, as one table.
TEST_F(MainChartPanelCommands, CommandsOnAnAnalogStrip)
{
    struct Case
    {
        const char* what;
        int id;
        bool passed_on;
        void (*check)(MainChartPanelCommands& t);
    };
    const Case cases[] = {
        {"minimise", ID_CH_MINIMIZE, false,
         [](MainChartPanelCommands& t) { EXPECT_EQ(t.Entries()[0].m_height_weight, 0.0f); }},
        {"restore the size", ID_CH_RESTORE_SIZE, false,
         [](MainChartPanelCommands& t) { EXPECT_EQ(t.Entries()[0].m_height_weight, 1.0f); }},
        {"invert", ID_CH_INVERT, false, [](MainChartPanelCommands& t) { EXPECT_TRUE(t.Shown(0)->IsInverted()); }},
        {"channel data to the journal", ID_ADD_CH_DATA_TO_JOURNAL, true,
         [](MainChartPanelCommands& t) { EXPECT_EQ(t.m_doc->SelectedChannel(), 0); }},
        {"blood pressure calculation", ID_CALC_BP, true,
         [](MainChartPanelCommands& t) { EXPECT_EQ(t.m_doc->SelectedChannel(), 0); }},
        {"input mode at position 0 switches the input off", ID_INPUT_MODE_FIRST, false,
         [](MainChartPanelCommands& t) { EXPECT_EQ(t.A1Units().m_mode_index, -1); }},
    };
    CMainChartPanel& panel = Open(true);
    AddSecondInput();
    ASSERT_EQ(panel.GetNumChannels(), 2);
    ASSERT_NE(Shown(0), nullptr);
    ASSERT_EQ(Shown(0)->m_mapped_index, 0);
    A1Units().m_options = wxArrayString(2, std::vector<wxString>{"Off", "Mode 1"}.data());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_doc->SetSelectedChannel(-1);
        EXPECT_EQ(Choose(0, c.id), c.passed_on);
        c.check(*this);
    }
}

TEST_F(MainChartPanelCommands, HideAsksInTheDefaultViewAndTakesTheEntryOutOfAUserView)
{
    CMainChartPanel& panel = Open(true);
    // In the default view hiding turns the channel off everywhere: the document asks.
    m_ui->answers = {wxNO};
    EXPECT_FALSE(Choose(0, ID_CH_HIDE));
    EXPECT_EQ(m_ui->boxes.size(), 1u);
    ASSERT_FALSE(Entries().empty());
    EXPECT_EQ(Entries()[0].m_ch_index, 0);

    CMainWinChView user;
    user.m_chart_channels.emplace_back(0);
    m_doc->MainWindowViews().push_back(user);
    m_doc->SetCurrentViewIndex(static_cast<int>(m_doc->MainWindowViews().size()) - 1);
    panel.ChangeView();
    ASSERT_EQ(Shown(0)->m_mapped_index, 0);
    EXPECT_FALSE(Choose(0, ID_CH_HIDE));
    EXPECT_EQ(m_ui->boxes.size(), 1u);
    EXPECT_TRUE(Entries().empty());
    EXPECT_FALSE(panel.GetSashWindow(0)->IsShown());
}

// A function chosen from the new-function button adds computed channel 1 over A1, opens
// its set-up, autoscales its strip and makes every strip equal; the same function again
// on that channel only opens the set-up; Delete asks and is passed on.
TEST_F(MainChartPanelCommands, AddingAFunctionMakesComputedChannelOneWithItsStrip)
{
    CMainChartPanel& panel = Open(true);
    Entries()[0].m_height_weight = 0.0f;
    CChannelChart* strip = panel.GetChannelChart(0);
    // The set-up opened on the new channel: its title, and the timing channel A1.
    std::vector<wxString> setups;
    const auto periodic = [&setups]() {
        return ExpectDriven<CPeriodicSetupDlg>([&setups](CPeriodicSetupDlg& dialog) {
            setups.push_back(dialog.GetTitle() + wxT(" on ") + dialog.m_timing_combo->GetStringSelection());
            return wxID_CANCEL;
        });
    };
    {
        zvotest::MenuAnswer answer;
        answer.picks = {PanelFunctionMenuId(1)};
        wxCommandEvent click(wxEVT_BUTTON, CChannelChart::ID_NEW_FN_BUTTON);
        wxTEST_DIALOG(strip->OnChButtonNewFnClick(click), periodic());
    }
    const CAcquisitionSettings& settings = m_doc->GetAcquisitionSettings();
    ASSERT_EQ(settings.m_comp_settings.size(), 1u);
    ASSERT_EQ(settings.m_comp_calibration.size(), 1u);
    EXPECT_EQ(settings.m_comp_settings[0].m_function_type, 1);
    EXPECT_EQ(settings.m_comp_settings[0].m_source_channels[0], 0);
    EXPECT_EQ(settings.m_comp_calibration[0].m_hardware_label, "C1");
    EXPECT_TRUE(settings.m_displayed.test(128));
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_TRUE(setups[0].StartsWith("Periodic Setup on ")) << setups[0];
    std::vector<int> indices;
    for (const Dspl_Channel_info& entry : Entries()) {
        indices.push_back(entry.m_ch_index);
        EXPECT_EQ(entry.m_height_weight, 1.0f);
    }
    EXPECT_EQ(std::count(indices.begin(), indices.end(), 128), 1);
    const int added = static_cast<int>(std::find(indices.begin(), indices.end(), 128) - indices.begin());
    ASSERT_LT(added, panel.GetNumChannels());
    EXPECT_EQ(CChannelChart::m_current_ch_id, CMainChartPanel::FIRST_STRIP_ID + added);
    ASSERT_NE(Shown(added), nullptr);
    EXPECT_EQ(Shown(added)->m_mapped_index, 128);

    // The same function on the computed channel: the settings stay, the set-up opens.
    CChannelChart::m_ch_fn_add = 0;
    CChannelChart::m_current_ch_id = CMainChartPanel::FIRST_STRIP_ID + added;
    const CCompChannelSettings before = settings.m_comp_settings[0];
    wxCommandEvent same(wxEVT_MENU, PanelFunctionMenuId(1));
    wxTEST_DIALOG(panel.ProcessWindowEvent(same), periodic());
    EXPECT_EQ(setups.size(), 2u);
    EXPECT_EQ(m_doc->GetAcquisitionSettings().m_comp_settings.size(), 1u);
    EXPECT_EQ(m_doc->GetAcquisitionSettings().m_comp_settings[0].m_subtype, before.m_subtype);

    // Delete asks first; No keeps the channel, Yes removes it; both go on.
    m_ui->answers = {wxNO, wxYES};
    EXPECT_TRUE(Choose(added, ID_CH_DELETE));
    EXPECT_EQ(m_doc->GetAcquisitionSettings().m_comp_settings.size(), 1u);
    EXPECT_TRUE(Choose(added, ID_CH_DELETE));
    EXPECT_TRUE(m_doc->GetAcquisitionSettings().m_comp_settings.empty());
    ASSERT_EQ(m_ui->boxes.size(), 2u);
    EXPECT_EQ(m_ui->boxes[0].text, "Are you sure you want to delete this Computed Channel?");
}

// "Off (all blocks)" takes the range back through the old line; a slope of 0 keeps it.
TEST_F(MainChartPanelCommands, UnitsOffTakesTheRangeBackToRawValues)
{
    struct Case
    {
        double slope, offset, max, min;
        double expected_max, expected_min;
    };
    const Case cases[] = {
        {2, 1, 9, -1, 4, -1},
        {-2, 1, 9, -1, 1, -4},
        {0, 1, 9, -1, 9, -1},
    };
    Open(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slope);
        CChannelUnitsSettings& units = *Shown(0)->m_units_settings;
        units.m_slope = c.slope;
        units.m_offset = c.offset;
        units.m_display_max = c.max;
        units.m_display_min = c.min;
        units.m_units = "kPa";
        units.m_default_units = "  mV";
        EXPECT_FALSE(Choose(0, ID_UNITS_OFF));
        const CChannelUnitsSettings& now = *Shown(0)->m_units_settings;
        EXPECT_EQ(now.m_slope, 1.0);
        EXPECT_EQ(now.m_offset, 0.0);
        EXPECT_DOUBLE_EQ(now.m_display_max, c.expected_max);
        EXPECT_DOUBLE_EQ(now.m_display_min, c.expected_min);
        EXPECT_EQ(now.m_units, "mV");
        EXPECT_EQ(A1Units().m_slope, 1.0);
    }
}

TEST_F(MainChartPanelCommands, SimpleUnitsOnOkOnlyAndTheCalibrationsRefusalIsShown)
{
    const auto answer = [](int result, bool all_blocks, long* c1, long* c2) {
        return ExpectDriven<CSimpleUnitsDlg>([=](CSimpleUnitsDlg& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Simple Units Conversion");
            EXPECT_EQ(dialog.GetId(), 16534);
            *c1 = dialog.m_cursor1;
            *c2 = dialog.m_cursor2;
            dialog.m_slope = 3;
            dialog.m_offset = 0.5;
            dialog.m_units_str = "kPa";
            dialog.m_mode = CSimpleUnitsDlg::MODE_TWO_POINTS;
            dialog.m_all_blocks_checkbox->SetValue(all_blocks);
            return result;
        });
    };
    long c1 = 0, c2 = 0;
    {
        // Without recorded time the dialog opens without cursors; Cancel changes nothing.
        Open(false);
        wxTEST_DIALOG(EXPECT_FALSE(Choose(0, ID_UNITS_SIMPLE)), answer(wxID_CANCEL, true, &c1, &c2));
        EXPECT_EQ(c1, -1);
        EXPECT_EQ(c2, -1);
        EXPECT_EQ(A1Units().m_slope, 1.0);
    }
    m_sizer->Clear(true);
    Open(true);
    wxTEST_DIALOG(EXPECT_TRUE(Choose(0, ID_UNITS_SIMPLE)), answer(wxID_OK, true, &c1, &c2));
    EXPECT_EQ(c1, 100);
    EXPECT_EQ(c2, 600);
    EXPECT_NE(Shown(0)->m_units_settings->m_slope, 1.0);

    // Cursors that are not placed over a block: the calibration is refused and said so.
    TestDisplayWindow().m_cursor1_point_index = -1;
    TestDisplayWindow().m_cursor2_point_index = -1;
    const double slope = Shown(0)->m_units_settings->m_slope;
    DialogRecord boxes;
    wxTEST_DIALOG(EXPECT_FALSE(Choose(0, ID_UNITS_SIMPLE)), answer(wxID_OK, false, &c1, &c2), ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.captions, (std::vector<wxString>{"Error Dialog"}));
    EXPECT_EQ(boxes.messages[0], CPlurimondConstants::GetError(37));
    EXPECT_EQ(Shown(0)->m_units_settings->m_slope, slope);
}

TEST_F(MainChartPanelCommands, OffsetNeedsTwoCursorsAndRecordedTime)
{
    Open(true);
    TestDisplayWindow().m_cursor2_point_index = -1;
    {
        zvotest::LogCapture log;
        EXPECT_FALSE(Choose(0, ID_UNITS_SET_OFFSET));
        EXPECT_EQ(log.Texts(wxLOG_Message), (std::vector<wxString>{"Please Select a region with 2 cursors"}));
        EXPECT_TRUE(m_ui->offset_means.empty());
    }
    TestDisplayWindow().m_cursor2_point_index = 600;
    m_ui->offset_answers.push_back({0.0, false, 0});
    EXPECT_FALSE(Choose(0, ID_UNITS_SET_OFFSET));
    ASSERT_EQ(m_ui->offset_means.size(), 1u);
}

// Artifact commands mark the block between the cursors and go on; without recorded time
// they do nothing and stop at the panel.
TEST_F(MainChartPanelCommands, ArtifactCommandsWithAndWithoutRecordedTime)
{
    const int ids[] = {ID_ARTIFACT_ADD, ID_ARTIFACT_REMOVE, ID_ARTIFACT_ADD_ALL, ID_ARTIFACT_REMOVE_ALL,
                       ID_ARTIFACT_DELETE_ALL};
    for (bool recorded : {false, true}) {
        SCOPED_TRACE(recorded);
        m_sizer->Clear(true);
        Open(recorded);
        for (int id : ids) {
            SCOPED_TRACE(id);
            EXPECT_EQ(Choose(0, id), recorded);
        }
    }
    const size_t before = BlockMarks();
    EXPECT_TRUE(Choose(0, ID_ARTIFACT_ADD));
    EXPECT_EQ(BlockMarks(), before + 2);
    EXPECT_TRUE(Choose(0, ID_ARTIFACT_DELETE_ALL));
    EXPECT_EQ(BlockMarks(), before);
}

TEST_F(MainChartPanelCommands, AutomaticArtifactsOpenTheLimitsDialogOnTheDisplayedRange)
{
    Open(true);
    Shown(0)->m_units_settings->m_display_max = 40;
    Shown(0)->m_units_settings->m_display_min = -20;
    const auto limits = [](int result) {
        return ExpectDriven<CArtifactMarkingDialog>([=](CArtifactMarkingDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Artifact Marking Dialog");
            EXPECT_EQ(dialog.GetId(), 10663);
            EXPECT_EQ(dialog.m_upper_limit->GetValue(), 40);
            EXPECT_EQ(dialog.m_lower_limit->GetValue(), -20);
            // The sawtooth runs 0 .. 99: above 60 is outside.
            dialog.m_upper_limit->SetValue(60);
            dialog.m_lower_limit->SetValue(-1);
            return result;
        });
    };
    const size_t before = BlockMarks();
    wxTEST_DIALOG(EXPECT_FALSE(Choose(0, ID_ARTIFACT_AUTO_ADD)), limits(wxID_CANCEL));
    EXPECT_EQ(BlockMarks(), before);
    wxTEST_DIALOG(EXPECT_TRUE(Choose(0, ID_ARTIFACT_AUTO_ADD)), limits(wxID_OK));
    // Every tooth of the sawtooth above 60: 20 teeth in 2000 samples, two marks each.
    EXPECT_EQ(BlockMarks(), before + 40);
}

// The input manager of inputs without bio-amplifier modes is not in the program yet; the
// mode is applied again all the same.
TEST_F(MainChartPanelCommands, InputManagerEditsTheListAndAppliesTheModeAgain)
{
    Open(true);
    CHardwareChannel input;
    std::vector<CChannelMode> modes(6);
    for (size_t k = 0; k < modes.size(); ++k) {
        modes[k].m_name = wxString::Format("Mode %zu", k + 1);
        modes[k].m_mode_type = 3;
        modes[k].m_hp_filter = 500;
        modes[k].m_lp_filter = 30;
    }
    input.SetChRecordingOptions(modes);
    input.SetCurrentChannelMode(0);
    A1Units().SetHardwareChannel(&input);
    A1Units().SetChannelModeVector(modes, false);
    A1Units().m_mode_index = 0;
    wxTEST_DIALOG(EXPECT_FALSE(Choose(0, ID_INPUT_MANAGER)),
                  ExpectDriven<CInputManager648Bio>([&](CInputManager648Bio& dialog) {
                      EXPECT_EQ(dialog.m_units_text->GetLabel(), "mV");
                      dialog.m_mode_combo->SetSelection(5);
                      wxCommandEvent chosen(wxEVT_COMBOBOX, CInputManager648Bio::ID_INPUT_COMBOBOX);
                      dialog.ProcessWindowEvent(chosen);
                      dialog.m_lp_combo->SetStringSelection("150");
                      return wxID_OK;
                  }));
    EXPECT_EQ(A1Units().m_mode_index, 5);
    EXPECT_EQ(A1Units().m_channel_modes[5].m_lp_filter, 150);
    A1Units().SetHardwareChannel(nullptr);
}

// On a bio-amplifier input the manager edits the presets that A1 holds for every input
// (A1's own input records such modes) and the chosen mode is applied again.
TEST_F(MainChartPanelCommands, InputManagerEditsThePresetsOfABioAmplifierInputAndAppliesTheMode)
{
    Open(true);
    AddSecondInput();
    ASSERT_EQ(Shown(1)->m_mapped_index, 1);
    const auto bio_modes = [](std::initializer_list<const char*> names) {
        std::vector<CChannelMode> modes;
        for (const char* name : names) {
            CChannelMode mode;
            mode.m_name = name;
            mode.m_mode_type = 4;
            modes.push_back(mode);
        }
        return modes;
    };
    std::vector<CChannelMode> presets = bio_modes({"ECG", "EMG", "EEG"});
    std::vector<CChannelMode> own = bio_modes({"Own"});
    CHardwareChannel holder_input;
    CHardwareChannel own_input;
    holder_input.SetChRecordingOptions(presets);
    holder_input.SetCurrentChannelMode(0);
    own_input.SetChRecordingOptions(own);
    own_input.SetCurrentChannelMode(0);
    CAcquisitionSettings& settings = m_doc->GetAcquisitionSettings();
    settings.m_ain_calibration[0].SetHardwareChannel(&holder_input);
    settings.m_ain_calibration[1].SetHardwareChannel(&own_input);
    settings.m_ain_calibration[1].m_mode_index = 0;

    std::vector<wxString> listed;
    wxTEST_DIALOG(EXPECT_FALSE(Choose(1, ID_INPUT_MANAGER)),
                  ExpectDriven<CInputManagerKXX>([&](CInputManagerKXX& dialog) {
                      for (unsigned k = 0; k < dialog.m_mode_combo->GetCount(); ++k)
                          listed.push_back(dialog.m_mode_combo->GetString(k));
                      dialog.m_mode_combo->SetSelection(2);
                      wxCommandEvent chosen(wxEVT_COMBOBOX, CInputManagerKXX::ID_INPUT_COMBOBOX);
                      dialog.OnInputComboboxSelected(chosen);
                      return wxID_OK;
                  }));
    EXPECT_EQ(listed, (std::vector<wxString>{"ECG", "EMG", "EEG"}));
    const CChannelUnitsSettings& a2 = m_doc->GetAcquisitionSettings().m_ain_calibration[1];
    EXPECT_EQ(a2.m_mode_index, 2);
    EXPECT_EQ(a2.m_options.GetCount(), 4u);
    EXPECT_EQ(a2.m_options[3], "EEG");
}

// The advanced conversion takes the cursors only with recorded time, applies on OK and
// stops at the panel.
TEST_F(MainChartPanelCommands, AdvancedUnitsApplyTheDialogsLineOnOk)
{
    Open(true);
    const auto answer = [](int result) {
        return ExpectDriven<CAdvancedUnitsConversionDialog>([=](CAdvancedUnitsConversionDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Advanced Units Conversion Dialog");
            EXPECT_EQ(dialog.GetId(), 10484);
            // Raw 0 is 1 unit, raw 10 is 21 units: slope 2, offset 1.
            dialog.m_left_raw_spin->SetValue(0);
            dialog.m_left_units_spin->SetValue(1);
            dialog.m_right_raw_spin->SetValue(10);
            dialog.m_right_units_spin->SetValue(21);
            dialog.m_all_blocks_checkbox->SetValue(true);
            return result;
        });
    };
    wxTEST_DIALOG(EXPECT_FALSE(Choose(0, ID_UNITS_ADVANCED)), answer(wxID_CANCEL));
    EXPECT_EQ(Shown(0)->m_units_settings->m_slope, 1.0);
    wxTEST_DIALOG(EXPECT_FALSE(Choose(0, ID_UNITS_ADVANCED)), answer(wxID_OK));
    EXPECT_DOUBLE_EQ(Shown(0)->m_units_settings->m_slope, 2.0);
    EXPECT_DOUBLE_EQ(Shown(0)->m_units_settings->m_offset, 1.0);
}

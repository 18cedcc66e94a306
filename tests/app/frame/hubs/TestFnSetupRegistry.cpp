// The set-up dispatcher of computed channels: which function opens what, the sampling speed
// it always takes over, the missing source trace, the digital-input dialog and the number
// box of the time shift; and the input manager.
#include "../../document/MemoryBlocksDocument.h"
#include "../../frame/FrameTestSupport.h"

#include "AppResources.h"
#include "CAcquisitionSettings.h"
#include "CDigInputSetupDlg.h"
#include "CInputManager648Bio.h"
#include "CMultiPointCalDlg.h"
#include "CTempResistanceData.h"
#include "CSpiroCalDlg.h"
#include "CTransducerCalDialog.h"
#include "CZvoBaseChart.h"
#include "CNotBuiltReport.h"
#include "ZvoLogCapture.h"

#include <gtest/gtest.h>
#include <wx/numdlg.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/testing.h>

#include <vector>

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectDriven;

namespace {

// Settings at 500/s with one computed channel of the function, source A1.
CAcquisitionSettings FnSetupSettings(int category, int subtype)
{
    CAcquisitionSettings settings;
    settings.m_speed = 500;
    CCompChannelSettings entry;
    entry.m_function_type = category;
    entry.m_subtype = subtype;
    entry.m_source_channels[0] = 0;
    entry.m_parameters[0] = 100;
    settings.m_comp_settings.push_back(entry);
    settings.m_comp_calibration.emplace_back();
    return settings;
}

TEST(AppResourcesFnSetup, EachFunctionOpensItsSetupOrNothing)
{
    struct Case
    {
        int category, subtype;
        const char* box;      // the one box shown, or null
        const char* caption;  // its caption
        bool not_implemented; // "Not Yet Implemented" logged
    };
    const Case cases[] = {
        {3, 0, nullptr, nullptr, false},
        {4, 3, nullptr, nullptr, false}, // metabolic output without a document
        {4, 9, nullptr, nullptr, false},
        {4, 0, "Raw Data Channel is not available.", "Message", false},
        {5, 0, "Raw Data Channel is not available.", "Message", false},
        {9, 0, "Raw Data Channel is not available.", "Message", false},
        {11, 5, "Raw Data Channel is not available.", "Message", false},
        {11, 6, "Raw Data Channel is not available.", "Message", false},
        {11, 7, "Raw Data Channel is not available.", "Message", false},
        {11, 8, nullptr, nullptr, false},
        {12, 3, nullptr, nullptr, false},
        {16, 0, "Raw Data Channel is not available.", "Message", false},
        {19, 1, nullptr, nullptr, false},
        {20, 1, nullptr, nullptr, false},
        {21, 0, nullptr, nullptr, false}, // the transducer calibration needs a source, silently
        {21, 2, nullptr, nullptr, false},
        {22, 0, nullptr, nullptr, false},
        {23, 0, nullptr, nullptr, false},
        {24, 1, nullptr, nullptr, false},
        {100, 0, nullptr, nullptr, false}, // the online set-ups need a document
        {101, 0, nullptr, nullptr, false},
        {103, 4, nullptr, nullptr, false},
        {0, 0, nullptr, nullptr, true},
        {25, 0, nullptr, nullptr, true},
        {30, 0, nullptr, nullptr, true},
        {99, 0, nullptr, nullptr, true},
        {104, 0, nullptr, nullptr, true},
        {-1, 0, nullptr, nullptr, true},
        {-2, 0, nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << "/" << c.subtype);
        CNotBuiltReport::ForgetShown();
        CAcquisitionSettings settings = FnSetupSettings(c.category, c.subtype);
        const CCompChannelSettings before = settings.m_comp_settings[0];
        DialogRecord boxes;
        zvotest::LogCapture log;
        if (c.box) {
            wxTEST_DIALOG(AppResources::OnFnSetup(&settings, 128, nullptr, nullptr), ExpectBox(&boxes, wxOK));
        } else {
            AppResources::OnFnSetup(&settings, 128, nullptr, nullptr);
        }
        if (c.box) {
            EXPECT_EQ(boxes.messages, (std::vector<wxString>{c.box}));
            EXPECT_EQ(boxes.captions, (std::vector<wxString>{c.caption}));
        }
        EXPECT_EQ(log.Texts(wxLOG_Message).size(), c.not_implemented ? 1u : 0u);
        // Only the sampling speed is taken over.
        const CCompChannelSettings& after = settings.m_comp_settings[0];
        EXPECT_EQ(after.m_parameters[0], 500);
        EXPECT_EQ(after.m_parameters[1], before.m_parameters[1]);
        EXPECT_EQ(after.m_subtype, before.m_subtype);
    }
}

TEST(AppResourcesFnSetup, AChannelThatDoesNotExistIsLeftAlone)
{
    CAcquisitionSettings settings = FnSetupSettings(1, 0);
    AppResources::OnFnSetup(&settings, 129, nullptr, nullptr);
    AppResources::OnFnSetup(&settings, 12, nullptr, nullptr);
    AppResources::OnFnSetup(nullptr, 128, nullptr, nullptr);
    EXPECT_EQ(settings.m_comp_settings[0].m_parameters[0], 100);
}

TEST(AppResourcesFnSetup, DigitalInputsOpenTheirDialogAndOnlyOkWrites)
{
    for (int result : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(result);
        CAcquisitionSettings settings = FnSetupSettings(14, 0);
        settings.m_comp_settings[0].m_parameters[4] = 10;
        wxTEST_DIALOG(AppResources::OnFnSetup(&settings, 128, nullptr, nullptr),
                      ExpectDriven<CDigInputSetupDlg>([=](CDigInputSetupDlg& dialog) {
                          EXPECT_EQ(dialog.GetTitle(), "Digital Inputs");
                          EXPECT_EQ(dialog.GetId(), 16757);
                          dialog.m_reset_time_spin->SetValue(77);
                          return result;
                      }));
        EXPECT_EQ(settings.m_comp_settings[0].m_parameters[4], result == wxID_OK ? 77 : 10);
    }
}

// The box offers whole milliseconds; OK stores the number as seconds, Cancel keeps the shift.
TEST(AppResourcesFnSetup, TimeShiftInWholeMillisecondsStoredAsSeconds)
{
    struct Case
    {
        double shift;
        int result;
        long offered;
        double stored;
    };
    const Case cases[] = {
        {0.0025, wxID_CANCEL, 2, 0.0025},
        {0.0025, wxID_OK, 2, 0.002},
        {-0.2509, wxID_OK, -250, -0.25},
        {500.0, wxID_CANCEL, 100000, 500.0},
        // A shift typed as 2.01 s is offered as 2010 ms and kept as 2.01 s.
        {2.01, wxID_OK, 2010, 2.01},
        {-2.01, wxID_OK, -2010, -2.01},
        // -1 ms is a shift like any other, not a cancelled box.
        {-0.001, wxID_OK, -1, -0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift);
        CAcquisitionSettings settings = FnSetupSettings(18, 0);
        settings.m_comp_settings[0].m_parameters[1] = c.shift;
        long offered = 0;
        wxTEST_DIALOG(AppResources::OnFnSetup(&settings, 128, nullptr, nullptr),
                      ExpectDriven<wxNumberEntryDialog>([&](wxNumberEntryDialog& box) {
                          EXPECT_EQ(box.GetTitle(), "Time Shift Channel Dialog");
                          offered = box.GetValue();
                          return c.result;
                      }));
        EXPECT_EQ(offered, c.offered);
        EXPECT_DOUBLE_EQ(settings.m_comp_settings[0].m_parameters[1], c.stored);
    }
}

// Every mode type but the bio-amplifier's opens the manager of fixed tables on the
// reference channel's list with the tables of its type; Cancel leaves the channel as it was.
TEST(AppResourcesFnSetup, InputManagerOfOtherModeTypesOpensWithTheTablesOfTheType)
{
    const struct
    {
        int mode_type;
        unsigned high_pass_entries;
        const char* units;
    } cases[] = {{0, 4, "mV"}, {2, 4, "mV"}, {3, 5, "mV"}, {5, 4, ""}, {6, 1, "Volts"}, {7, 5, "uV"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode_type);
        std::vector<CChannelMode> modes(6);
        modes[5].m_name = "Listed";
        CChannelUnitsSettings channel;
        channel.SetChannelModeVector(modes, false);
        channel.m_mode_index = 5;
        CChannelUnitsSettings reference;
        std::vector<CChannelMode> shared(6);
        shared[5].m_name = "Shared";
        reference.SetChannelModeVector(shared, false);
        wxString shown;
        unsigned high_pass_entries = 0;
        wxString units;
        wxTEST_DIALOG(AppResources::CustomInputMode(nullptr, c.mode_type, &channel, &reference),
                      ExpectDriven<CInputManager648Bio>([&](CInputManager648Bio& dialog) {
                          shown = dialog.m_mode_combo->GetStringSelection();
                          high_pass_entries = dialog.m_hp_combo->GetCount();
                          units = dialog.m_units_text->GetLabel();
                          return wxID_CANCEL;
                      }));
        EXPECT_EQ(shown, "Shared");
        EXPECT_EQ(high_pass_entries, c.high_pass_entries);
        EXPECT_EQ(units, c.units);
        EXPECT_EQ(channel.m_channel_modes[5].m_name, "Listed");
        EXPECT_EQ(channel.m_mode_index, 5);
    }
}

} // namespace

// With the source displayed, the multi-point and the probe calibration open their dialogs
// on the channel's definition; only OK writes.
TEST(AppResourcesFnSetup, CalibrationDialogsOpenOnTheSourceAndOnlyOkWrites)
{
    zvotest::MemoryBlocksDocument memory({{200, 2000}});
    ASSERT_NE(memory.doc.FindDsplChannelByMappedIndex(0), nullptr);
    for (int result : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(result);
        CAcquisitionSettings settings = FnSetupSettings(5, 0);
        settings.m_comp_settings[0].m_extra_parameters = {1, 2, 10, 20};
        settings.m_comp_settings[0].m_expression = "A";
        settings.m_comp_calibration[0].m_units = "kPa";
        wxTEST_DIALOG(AppResources::OnFnSetup(&settings, 128, nullptr, &memory.doc),
                      ExpectDriven<CMultiPointCalDlg>([=](CMultiPointCalDlg& dialog) {
                          EXPECT_EQ(dialog.GetTitle(), "Multipoint Units Conversion Dialog");
                          EXPECT_EQ(dialog.GetId(), 10000);
                          EXPECT_EQ(dialog.m_units_ctrl->GetValue(), "kPa");
                          EXPECT_TRUE(dialog.m_trace_chart->IsShown());
                          dialog.m_units_ctrl->SetValue("mmHg");
                          dialog.m_form_combo->SetSelection(1);
                          return result;
                      }));
        EXPECT_EQ(settings.m_comp_calibration[0].m_units, result == wxID_OK ? "mmHg" : "kPa");
        EXPECT_EQ(settings.m_comp_settings[0].m_subtype, result == wxID_OK ? 102 : 0);

        CAcquisitionSettings probe = FnSetupSettings(21, 1);
        probe.m_comp_settings[0].m_parameters[2] = 3;
        wxTEST_DIALOG(AppResources::OnFnSetup(&probe, 128, nullptr, &memory.doc),
                      ExpectDriven<CTransducerCalDialog>([=](CTransducerCalDialog& dialog) {
                          EXPECT_EQ(dialog.GetTitle(), "Transducer Calibration Dialog");
                          EXPECT_EQ(dialog.GetId(), 10484);
                          EXPECT_EQ(dialog.m_table, CTempResistanceData::TM_570_voltage);
                          return result;
                      }));
        EXPECT_EQ(probe.m_comp_settings[0].m_parameters[2], result == wxID_OK ? 1.0 : 3.0);
    }
}

// A spirometer volume channel (category 4 but the subtypes 3 to 6 and 9) opens the
// spirometer's set-up on the settings, the source's display channel and the channel's
// number; only OK stores the rows.
TEST(AppResourcesFnSetup, SpirometerChannelsOpenTheirSetUpOnTheSource)
{
    zvotest::MemoryBlocksDocument memory({{200, 2000}});
    for (int subtype : {0, 1, 2, 7, 8}) {
        for (int result : {wxID_CANCEL, wxID_OK}) {
            SCOPED_TRACE(subtype);
            SCOPED_TRACE(result);
            CAcquisitionSettings settings = FnSetupSettings(4, subtype);
            settings.m_comp_settings.insert(settings.m_comp_settings.begin(), CCompChannelSettings());
            settings.m_comp_calibration.emplace_back();
            settings.m_comp_settings[1].m_extra_parameters = {760, 0, 0, 0};
            CAcquisitionSettings* const expected_settings = &settings;
            wxTEST_DIALOG(AppResources::OnFnSetup(&settings, 129, nullptr, &memory.doc),
                          ExpectDriven<CSpiroCalDlg>([=, &memory](CSpiroCalDlg& dialog) {
                              EXPECT_EQ(dialog.GetTitle(), "Spirometer Calibration Dialog");
                              EXPECT_EQ(dialog.GetId(), CSpiroCalDlg::ID_CSPIROCALDLG);
                              EXPECT_TRUE(dialog.GetWindowStyleFlag() & wxRESIZE_BORDER);
                              EXPECT_TRUE(dialog.GetWindowStyleFlag() & wxMINIMIZE_BOX);
                              EXPECT_EQ(dialog.m_subtype, subtype);
                              EXPECT_EQ(dialog.m_settings, expected_settings);
                              EXPECT_EQ(dialog.m_index, 1);
                              EXPECT_EQ(dialog.m_channel, memory.doc.FindDsplChannelByMappedIndex(0));
                              return result;
                          }));
            EXPECT_EQ(settings.m_comp_settings[1].m_extra_parameters.size(), result == wxID_OK ? 13u : 4u);
            EXPECT_EQ(settings.m_comp_settings[1].m_parameters[0], 500);
        }
    }
}

// Every row built so far opens its dialog with the row's caption, id and frame on the
// channel being set up; Cancel writes nothing but the sampling speed.
TEST(AppResourcesFnSetup, BuiltRowsOpenWithTheirCaptionIdAndFrame)
{
    zvotest::MemoryBlocksDocument memory({{200, 2000}});
    constexpr long RESIZABLE = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;
    const struct
    {
        int category, subtype;
        const char* caption;
        int id;
        long style;
    } rows[] = {
        {1, 0, "Periodic Setup", 10000, 0},
        {1, 16, "Periodic Setup", 10000, 0},
        {2, 3, "Integral Setup", 16455, wxDEFAULT_DIALOG_STYLE},
        {4, 5, "RER Calculation Dialog", 10000, RESIZABLE},
        {5, 0, "Multipoint Units Conversion Dialog", 10000, RESIZABLE},
        {6, 0, "Channel Math Setup Dialog", 16481, RESIZABLE},
        {7, 0, "Filter Setup Dialog", 16556, wxDEFAULT_DIALOG_STYLE},
        {7, 2, "Filter Setup Dialog", 16556, wxDEFAULT_DIALOG_STYLE},
        {7, 1, "Notch Filter Dialog", 10526, RESIZABLE},
        {8, 0, "Smoothing Dialog", 16566, RESIZABLE},
        {9, 0, "AutoCorrelation Dialog", 12971, RESIZABLE},
        {10, 0, "Power Setup Dialog", 16551, wxDEFAULT_DIALOG_STYLE},
        {11, 5, "Periodic Setup", 10000, 0},
        {11, 7, "Periodic Setup", 10000, 0},
        {12, 16, "EEGIndexSetupDialog", 10000, RESIZABLE},
        {13, 0, "Gain Telegraph Dialog", 10000, RESIZABLE},
        {14, 3, "Digital Inputs", 16757, RESIZABLE},
        {15, 0, "Cross Time Channel Setup Dialog", 16700, RESIZABLE},
        {16, 0, "Template Match Dialog", 16869, RESIZABLE},
        {19, 4, "Correct Response Dialog", 10705, RESIZABLE},
        {21, 0, "Transducer Calibration Dialog", 10484, RESIZABLE},
        {24, 0, "BioFeedbackSetupDialog", 10000, RESIZABLE},
        {23, 1, "Eye Tracking Area of Interest Setup Dialog", 10000, RESIZABLE},
        {23, 2, "Eye Tracking Pupil Diameter Setup Dialog", 10550, RESIZABLE},
        {24, 2, "BaselineSetupDialog", 10000, RESIZABLE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caption);
        CAcquisitionSettings settings = FnSetupSettings(row.category, row.subtype);
        // The channel set up is the second one.
        settings.m_comp_settings.insert(settings.m_comp_settings.begin(), CCompChannelSettings());
        settings.m_comp_calibration.emplace_back();
        const CCompChannelSettings first = settings.m_comp_settings[0];
        CCompChannelSettings before = settings.m_comp_settings[1];
        wxTEST_DIALOG(AppResources::OnFnSetup(&settings, 129, nullptr, &memory.doc),
                      ExpectDriven<wxDialog>([&](wxDialog& dialog) {
                          EXPECT_EQ(dialog.GetTitle(), row.caption);
                          EXPECT_EQ(dialog.GetId(), row.id);
                          EXPECT_EQ(dialog.GetWindowStyleFlag() & (RESIZABLE | wxMINIMIZE_BOX), row.style);
                          return wxID_CANCEL;
                      }));
        before.m_parameters[0] = 500;
        const CCompChannelSettings& after = settings.m_comp_settings[1];
        EXPECT_FALSE(after.NeedsUpdate(before, {}));
        EXPECT_EQ(after.m_parameters[0], 500);
        EXPECT_EQ(settings.m_comp_settings[0].m_parameters[0], first.m_parameters[0]);
    }
}

// The spirometer set-up dialog: its rows by subtype, filled from a new channel and stored
// back, the spirometer's rules on the rows, the baseline row, the linear and the non-linear
// calibration on a display channel holding a syringe stroke, Load, and Cancel.
#include "CSpiroCalDlg.h"

#include "../frame/FrameTestSupport.h"
#include "CAcquisitionSettings.h"
#include "CChannelUnitsSettings.h"
#include "CCompChannelSettings.h"
#include "CDisplayChannel.h"
#include "CFlowCalFile.h"
#include "CSpiroLinearCalibration.h"
#include "CZvoBaseChart.h"
#include "ZvoSpiroChannel.h"
#include "ZvoTestSupport.h"
#include "ZvoTestDisplayWindow.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using zvotest::DialogRecord;
using zvotest::ExpectBox;

namespace {

// Settings at 100 samples per second whose computed channel 0 is a new spirometer channel.
CAcquisitionSettings SpiroSettings(int subtype)
{
    CAcquisitionSettings settings;
    settings.m_speed = 100;
    CCompChannelSettings record = zvotest::NewSpirometerChannel(subtype);
    // The seed "A" makes a write to the expression visible. A test that finds another value there
    // after GetCompChSettingsFromDialog knows that the dialog stored it.
    record.m_expression = wxT("A");
    settings.m_comp_settings.push_back(record);
    return settings;
}

// The display points of the flow signal while a test runs: point i holds values(i).
class SpiroFlowChannel
{
public:
    // Members are initialised in declaration order, so the window's point count is saved before
    // the channel is built or filled. The count belongs to the shared test window, not to this
    // object.
    SpiroFlowChannel(int n, const std::function<double(long)>& values)
        : m_saved(TestDisplayWindow().m_num_data_points), m_channel(TestDisplayWindow(), 0, 0, &m_units, nullptr)
    {
        m_units.m_display_max = 2;
        m_units.m_display_min = -2;
        m_channel.ReserveDataSize(n, 1);
        for (long i = 0; i < n; ++i)
            m_channel.AddData(static_cast<float>(values(i)));
    }
    // Puts the shared window's point count back, so that one test's samples do not change what the
    // next one sees. With two objects alive, destruction in reverse order unwinds the saved counts
    // correctly.
    ~SpiroFlowChannel() { TestDisplayWindow().m_num_data_points = m_saved; }
    CDisplayChannel* Get() { return &m_channel; }

private:
    int m_saved;
    // Declared before m_channel because the channel is given its address. The units therefore
    // exist when the channel is built and outlive it on destruction.
    CChannelUnitsSettings m_units;
    CDisplayChannel m_channel{TestDisplayWindow()};
};

// Sends the button event straight to the dialog. The handler has finished when this returns, so
// the caller can check the result at once without an event loop.
void SpiroClick(wxWindow& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    dialog.ProcessWindowEvent(click);
}

// SetSelection changes a wxChoice without sending an event, so the event a user's pick would cause
// is built by hand. Both the control and the event carry the position, whichever of them the
// handler reads.
void SpiroChoose(wxWindow& dialog, wxChoice* choice, int position)
{
    choice->SetSelection(position);
    wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
    chosen.SetInt(position);
    dialog.ProcessWindowEvent(chosen);
}

// Places the two cursors at data point positions, in either order. Call it after
// SetDialogParameters, because it passes on the dialog's current m_num_points.
void SpiroCursors(CSpiroCalDlg& dialog, float a, float b)
{
    std::vector<wxString> labels;
    dialog.m_chart->SetMultipleCursors(1, {a, b}, dialog.m_num_points, labels, true, {}, *wxBLUE);
}

} // namespace

TEST(SpiroCalDlg, RowsBySubtypeAndANewChannelsDefaults)
{
    for (int subtype : {0, 1, 2, 7, 8}) {
        SCOPED_TRACE(subtype);
        CAcquisitionSettings settings = SpiroSettings(subtype);
        CSpiroCalDlg dialog(nullptr, subtype);
        // The null channel means there is no signal to preview. What the rows show then comes from
        // the settings and the subtype alone.
        dialog.SetDialogParameters(&settings, nullptr, 0);
        EXPECT_EQ(dialog.m_pressure_source != nullptr, subtype == 2 || subtype == 7 || subtype == 8);
        EXPECT_EQ(dialog.m_inhaled_field != nullptr, subtype == 2 || subtype == 7);
        EXPECT_EQ(dialog.m_exhaled_field != nullptr, subtype == 2 || subtype == 7 || subtype == 8);
        EXPECT_EQ(dialog.m_humidity_field != nullptr, subtype == 2 || subtype == 7);
        EXPECT_EQ(dialog.m_reset_combo->IsShown(), subtype != 8);
        // No preview channel: no chart, no calibration row.
        EXPECT_FALSE(dialog.m_chart->IsShown());
        EXPECT_FALSE(dialog.m_calibrate->IsShown());
        EXPECT_EQ(dialog.m_num_points, 0);
        EXPECT_EQ(dialog.m_litre_field->GetValue(), "0.450000");
        EXPECT_EQ(dialog.m_baseline_field->GetValue(), "5.000000");
        EXPECT_EQ(dialog.m_baseline_choice->GetSelection(), 0);
        EXPECT_EQ(dialog.m_baseline_label->GetLabel(), "seconds as zero");
        EXPECT_FALSE(dialog.m_set_baseline->IsShown());
        EXPECT_EQ(dialog.m_flowhead_choice->GetSelection(), subtype == 8 ? 1 : 0);
        EXPECT_TRUE(dialog.m_curve_name->GetLabel().empty());
        // "630" or "2600" with "SP-704": the linear row, not the curve row.
        EXPECT_TRUE(dialog.m_litre_field->IsShown());
        EXPECT_FALSE(dialog.m_load_button->IsShown());
        // Subtypes 0 and 1 have no pressure rows and their pointers are null, so these checks must
        // stay behind the guard. Subtype 8 passes this guard but not the humidity one below.
        if (dialog.m_pressure_field) {
            EXPECT_EQ(dialog.m_pressure_field->GetValue(), "760.000000");
            EXPECT_EQ(dialog.m_exhaled_field->GetValue(), "29");
            EXPECT_EQ(dialog.m_pressure_source->GetCount(), 1u);
        }
        if (dialog.m_humidity_field) {
            EXPECT_EQ(dialog.m_inhaled_field->GetValue(), "0.000000");
            EXPECT_EQ(dialog.m_humidity_field->GetValue(), "60");
        }
        if (subtype == 8)
            EXPECT_EQ(dialog.m_exhaled_label->GetLabel(), "Mixing Chamber Temp.(Avg of 37deg and Room Temp)= ");

        CCompChannelSettings& record = settings.m_comp_settings[0];
        dialog.GetCompChSettingsFromDialog(&record);
        // 13 is the length without a loaded curve. Curve values add to it, as the later counts of
        // 113 and 16 show. The assertion stops the test before any list of another length is
        // compared.
        ASSERT_EQ(record.m_extra_parameters.size(), 13u);
        if (subtype == 0 || subtype == 1)
            EXPECT_EQ(record.m_extra_parameters, (std::vector<double>{760, 0, 0, 0, 0, 50, 0, 1, 1, 1, 0, 1, 1}));
        // The typed rows land in m_parameters: the litre value in element 4 and the baseline
        // number, here 5 seconds, in element 3.
        EXPECT_EQ(record.m_parameters[4], 0.45);
        EXPECT_EQ(record.m_parameters[3], 5);
        EXPECT_EQ(record.m_expression, "");
    }
}

TEST(SpiroCalDlg, PressureUnitsStoredInMmHgAndShownOnReopening)
{
    CAcquisitionSettings settings = SpiroSettings(2);
    {
        // The inner scope destroys this dialog before the second one opens, so what the second
        // shows can come only from the stored record.
        CSpiroCalDlg dialog(nullptr, 2);
        dialog.SetDialogParameters(&settings, nullptr, 0);
        // ChangeValue sends no text event, so no handler reacts to the typed text. The dialog
        // picks it up from the controls when the settings are stored.
        dialog.m_pressure_field->ChangeValue(wxT("1013.25"));
        dialog.m_pressure_unit->SetSelection(1);
        dialog.m_inhaled_field->ChangeValue(wxT("21"));
        dialog.m_humidity_field->ChangeValue(wxT("60"));
        dialog.GetCompChSettingsFromDialog(&settings.m_comp_settings[0]);
    }
    const std::vector<double>& list = settings.m_comp_settings[0].m_extra_parameters;
    // 1013.25 in unit 1 times about 0.75006 gives 760.0021. The tolerance of 5e-5 is tight enough
    // to reject a plain 760.
    EXPECT_NEAR(list[0], 760.0021, 5e-5);
    // Element 2 does not hold the humidity as typed: 11.16 is 60 percent of 18.6, which is close
    // to the saturated water vapour pressure in mmHg at 21 degrees.
    EXPECT_NEAR(list[2], 11.16, 1e-9);
    CSpiroCalDlg reopened(nullptr, 2);
    reopened.SetDialogParameters(&settings, nullptr, 0);
    // The typed unit is not remembered. The field shows the converted number with six decimals,
    // and the unit choice is back at position 0.
    EXPECT_EQ(reopened.m_pressure_field->GetValue(), wxString::Format(wxT("%f"), list[0]));
    EXPECT_EQ(reopened.m_pressure_unit->GetSelection(), 0);
    EXPECT_EQ(reopened.m_humidity_field->GetValue(), "60");
}

TEST(SpiroCalDlg, TheSpirometerDecidesTheRows)
{
    CAcquisitionSettings settings = SpiroSettings(7);
    CSpiroCalDlg dialog(nullptr, 7);
    dialog.SetDialogParameters(&settings, nullptr, 0);

    // This one choice forces the calibrated head and hides its row, swaps the litre row for the
    // Load row, and adds a second pressure source that it selects at once. With that source the
    // typed pressure is not needed, so its field and unit disappear.
    SpiroChoose(dialog, dialog.m_spiro_choice, 3); // Ambor
    EXPECT_EQ(dialog.m_flowhead_choice->GetSelection(), CSpiroLinearCalibration::HEAD_CALIBRATED);
    EXPECT_FALSE(dialog.m_flowhead_choice->IsShown());
    EXPECT_FALSE(dialog.m_flowhead_label->IsShown());
    EXPECT_TRUE(dialog.m_load_button->IsShown());
    EXPECT_FALSE(dialog.m_litre_field->IsShown());
    ASSERT_EQ(dialog.m_pressure_source->GetCount(), 2u);
    EXPECT_EQ(dialog.m_pressure_source->GetSelection(), 1);
    EXPECT_FALSE(dialog.m_pressure_field->IsShown());
    EXPECT_FALSE(dialog.m_pressure_unit->IsShown());

    // The second source is a default, not a lock: going back to source 0 by hand brings the typed
    // pressure back.
    SpiroChoose(dialog, dialog.m_pressure_source, 0);
    EXPECT_TRUE(dialog.m_pressure_field->IsShown());

    // Leaving Ambor must remove the extra source again and move the selection to 0, or the choice
    // would point at an entry that is gone.
    SpiroChoose(dialog, dialog.m_spiro_choice, 0); // SP-704
    EXPECT_TRUE(dialog.m_flowhead_choice->IsShown());
    EXPECT_EQ(dialog.m_pressure_source->GetCount(), 1u);
    EXPECT_EQ(dialog.m_pressure_source->GetSelection(), 0);
    // The head is picked explicitly, so the litre row checked next follows from head 1 and not
    // from whatever the Ambor step left selected.
    SpiroChoose(dialog, dialog.m_flowhead_choice, 1);
    EXPECT_FALSE(dialog.m_load_button->IsShown());
    EXPECT_TRUE(dialog.m_litre_field->IsShown());
    SpiroChoose(dialog, dialog.m_spiro_choice, 2); // SPN-704: no linear row
    EXPECT_FALSE(dialog.m_litre_field->IsShown());
    EXPECT_FALSE(dialog.m_load_button->IsShown());

    // The reset row shows its seconds for "Reset After" and "Time Constant".
    for (int type : {0, 1, 2, 3}) {
        dialog.m_reset_combo->SetSelection(type);
        // No position is set on this event, so its integer stays 0 for all four types. The handler
        // has to read the type from the combo box itself.
        wxCommandEvent chosen(wxEVT_COMBOBOX, CSpiroCalDlg::ID_RESET_COMBO);
        dialog.ProcessWindowEvent(chosen);
        EXPECT_EQ(dialog.m_reset_seconds->IsShown(), type == 1 || type == 3) << type;
    }
}

TEST(SpiroCalDlg, CancelKeepsOnlyTheResetRowsWrites)
{
    CAcquisitionSettings settings = SpiroSettings(0);
    CCompChannelSettings& record = settings.m_comp_settings[0];
    // 7 is a marker. It must be gone afterwards although nothing is stored, which shows that the
    // reset row writes to the record while the dialog is in use.
    record.m_parameters[1] = 7;
    // A copy, not a reference: it has to keep the list as it was before the dialog touched the
    // record.
    const std::vector<double> list = record.m_extra_parameters;
    {
        CSpiroCalDlg dialog(nullptr, 0);
        dialog.SetDialogParameters(&settings, nullptr, 0);
        // This edit must be lost. Leaving the scope without calling GetCompChSettingsFromDialog
        // stands for Cancel, so the record still holds 0.45 below.
        dialog.m_litre_field->ChangeValue(wxT("0.9"));
    }
    EXPECT_EQ(record.m_parameters[1], 0);
    EXPECT_EQ(record.m_parameters[4], 0.45);
    EXPECT_EQ(record.m_extra_parameters, list);
}

TEST(SpiroCalDlg, BaselineRowAndTheMeanBetweenTheCursors)
{
    // The level steps up at point 100, so the mean depends on exactly which points are counted.
    SpiroFlowChannel flow(200, [](long i) { return i < 100 ? 0.25 : 0.75; });
    CAcquisitionSettings settings = SpiroSettings(0);
    CSpiroCalDlg dialog(nullptr, 0);
    dialog.SetDialogParameters(&settings, flow.Get(), 0);
    EXPECT_EQ(dialog.m_num_points, 200);
    int mode = 0, n = 0;
    std::vector<float> at;
    dialog.m_chart->GetCursorLocations(mode, at, n);
    // The starting cursors stand four points in from either end of the 200 points.
    EXPECT_EQ(at, (std::vector<float>{4, 196}));
    EXPECT_TRUE(dialog.m_chart->IsShown());

    SpiroChoose(dialog, dialog.m_baseline_choice, 1);
    EXPECT_TRUE(dialog.m_baseline_label->GetLabel().empty());
    EXPECT_TRUE(dialog.m_set_baseline->IsShown());
    // The cursors are given in reverse order and must still work. Points 50 to 99 hold 0.25 and
    // 100 to 149 hold 0.75, 50 of each, so the mean is 0.5. Counting point 150 as well would give
    // about 0.5025, so the later cursor's own point is left out.
    SpiroCursors(dialog, 150, 50);
    SpiroClick(dialog, CSpiroCalDlg::ID_SET_BASELINE);
    EXPECT_EQ(dialog.m_baseline_field->GetValue(), "0.500000");
    // A cursor outside the displayed points changes nothing.
    SpiroCursors(dialog, 10, 250);
    // The text is not a number, so any mean written by the click would replace it visibly. Cursor
    // 250 lies beyond the 200 points.
    dialog.m_baseline_field->ChangeValue(wxT("x"));
    SpiroClick(dialog, CSpiroCalDlg::ID_SET_BASELINE);
    EXPECT_EQ(dialog.m_baseline_field->GetValue(), "x");
    SpiroChoose(dialog, dialog.m_baseline_choice, 0);
    EXPECT_EQ(dialog.m_baseline_label->GetLabel(), "seconds as zero");
    EXPECT_FALSE(dialog.m_set_baseline->IsShown());
}

TEST(SpiroCalDlg, LinearCalibrationOfAStroke)
{
    // Points 50 to 109 hold 1: one stroke of 60 points at 100 samples per second.
    SpiroFlowChannel flow(200, [](long i) { return i >= 50 && i < 110 ? 1.0 : 0.0; });
    CAcquisitionSettings settings = SpiroSettings(0);
    CSpiroCalDlg dialog(nullptr, 0);
    dialog.SetDialogParameters(&settings, flow.Get(), 0);
    // With choice 1 the baseline field holds the zero level itself, not a time. The 0 typed next
    // therefore leaves the samples as they are.
    SpiroChoose(dialog, dialog.m_baseline_choice, 1);
    dialog.m_baseline_field->ChangeValue(wxT("0"));
    // The cursors take in the whole stroke and 40 points of rest after it. The stroke's area is 60
    // points / 100 per second * 1 = 0.6.
    SpiroCursors(dialog, 50, 150);
    SpiroClick(dialog, CSpiroCalDlg::ID_CALIBRATE);
    EXPECT_EQ(dialog.m_litre_field->GetValue(), "0.369088");
    EXPECT_EQ(dialog.m_litres_label->GetLabel(), "litres.  Calibration Completed!.");
    // The same samples are calibrated again with another head. The result changes from 0.369088 to
    // 0.645818, so the factor depends on the head as well as on the stroke.
    SpiroChoose(dialog, dialog.m_flowhead_choice, 1);
    SpiroClick(dialog, CSpiroCalDlg::ID_CALIBRATE);
    EXPECT_EQ(dialog.m_litre_field->GetValue(), "0.645818");
    dialog.GetCompChSettingsFromDialog(&settings.m_comp_settings[0]);
    // The value is compared within 1e-6 because the field shows it rounded to six decimals.
    EXPECT_NEAR(settings.m_comp_settings[0].m_parameters[4], 0.645818, 1e-6);

    // A stroke of 50 points or fewer counts for nothing: the field stays and a box says so.
    SpiroFlowChannel short_flow(200, [](long i) { return i >= 50 && i < 100 ? 1.0 : 0.0; });
    CSpiroCalDlg short_dialog(nullptr, 0);
    short_dialog.SetDialogParameters(&settings, short_flow.Get(), 0);
    SpiroChoose(short_dialog, short_dialog.m_baseline_choice, 1);
    short_dialog.m_baseline_field->ChangeValue(wxT("0"));
    SpiroCursors(short_dialog, 50, 150);
    // Read from the dialog rather than written as a number, because the settings already carry the
    // result stored by the first dialog.
    const wxString before = short_dialog.m_litre_field->GetValue();
    DialogRecord boxes;
    // The message box is modal and would wait for a user. The hook answers it with OK and records
    // its text for the check below.
    wxTEST_DIALOG(SpiroClick(short_dialog, CSpiroCalDlg::ID_CALIBRATE), ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.messages,
              (std::vector<wxString>{"No stroke was found between the cursors: the calibration is unchanged."}));
    EXPECT_EQ(short_dialog.m_litre_field->GetValue(), before);
    EXPECT_EQ(short_dialog.m_litres_label->GetLabel(), "Liters");
}

TEST(SpiroCalDlg, NonLinearCalibrationThroughZvTaAndItsRefusal)
{
    // 0 for 20 points, 0.5 for 100, 0 for 80, with "Baseline: Use first" 0.2 s: the scale of
    // the default curve is 1.858710.
    SpiroFlowChannel flow(200, [](long i) { return i >= 20 && i < 120 ? 0.5 : 0.0; });
    CAcquisitionSettings settings = SpiroSettings(0);
    CSpiroCalDlg dialog(nullptr, 0);
    dialog.SetDialogParameters(&settings, flow.Get(), 0);
    // Calibrating with this spirometer needs a curve. None is loaded here, so the click loads the
    // default one, switches the head to calibrated and then computes the scale.
    SpiroChoose(dialog, dialog.m_spiro_choice, 1); // ZV-TA with "630"
    // 0.2 s at 100 samples per second is 20 points, exactly the rest before the stroke. A longer
    // time would take stroke points into the zero level.
    dialog.m_baseline_field->ChangeValue(wxT("0.2"));
    SpiroCursors(dialog, 0, 150);
    SpiroClick(dialog, CSpiroCalDlg::ID_CALIBRATE);
    EXPECT_EQ(dialog.m_flowhead_choice->GetSelection(), CSpiroLinearCalibration::HEAD_CALIBRATED);
    EXPECT_EQ(dialog.m_curve_name->GetLabel(), "Default Calibration Loaded.");
    EXPECT_EQ(dialog.m_curve.curve.size(), 100u);
    EXPECT_NEAR(dialog.m_curve.nl_scale, 1.858710, 5e-7);
    EXPECT_EQ(dialog.m_litres_label->GetLabel(), "litres.  Calibration Completed!.");
    CCompChannelSettings& record = settings.m_comp_settings[0];
    dialog.GetCompChSettingsFromDialog(&record);
    // The 13 fixed values are followed by the 100 of the curve. The head goes to element 3 and the
    // scale to element 9.
    ASSERT_EQ(record.m_extra_parameters.size(), 113u);
    EXPECT_EQ(record.m_extra_parameters[3], CSpiroLinearCalibration::HEAD_CALIBRATED);
    // Exact equality holds here because the scale is stored from the curve itself and does not
    // pass through a text field, unlike the litre value.
    EXPECT_EQ(record.m_extra_parameters[9], dialog.m_curve.nl_scale);

    // No stroke between the cursors: the scale stays and a box says so.
    const double scale = dialog.m_curve.nl_scale;
    // The stroke ends at point 119, so this range holds nothing but zeros. Point 199 is the last
    // one displayed, so the cursors themselves are valid and the refusal comes from the missing
    // stroke.
    SpiroCursors(dialog, 150, 199);
    DialogRecord boxes;
    wxTEST_DIALOG(SpiroClick(dialog, CSpiroCalDlg::ID_CALIBRATE), ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(dialog.m_curve.nl_scale, scale);
}

TEST(SpiroCalDlg, LoadReplacesTheCurveOnlyWithAUsableFile)
{
    zvotest::AppEnvironment environment;
    zvotest::TempDir folder;
    CFlowCalData data;
    data.step = 0.005;
    data.conductance = {0.039, 0.0391, 0.0392};
    ASSERT_EQ(CFlowCalFile::Write(folder.File("head.zvofcd"), data), 0);
    ASSERT_EQ(CFlowCalFile::Write(folder.File("caps.ZVOFCD"), data), 0);
    {
        // The inner scope closes the file, so its text is on disk before the dialog reads it. It
        // has a version and a conductance list but no voltage step, without which the list cannot
        // be used.
        wxFFile stepless(folder.File("stepless.zvofcd"), wxT("wb"));
        stepless.Write(wxT("FLOW_CAL_VERSION:2\nFLOW_CAL_CONDUCTANCE_VCTR, 1, 2, \n"));
    }

    CAcquisitionSettings settings = SpiroSettings(0);
    CSpiroCalDlg dialog(nullptr, 0);
    dialog.SetDialogParameters(&settings, nullptr, 0);
    SpiroChoose(dialog, dialog.m_flowhead_choice, CSpiroLinearCalibration::HEAD_CALIBRATED);
    EXPECT_TRUE(dialog.m_load_button->IsShown());

    // The chooser's answer has to be set before the click, since the handler asks for it while the
    // click is being processed.
    environment.chooser.Answer(folder.Path(), wxT("head.zvofcd"));
    SpiroClick(dialog, CSpiroCalDlg::ID_LOAD_CURVE);
    ASSERT_EQ(environment.chooser.requests.size(), 1u);
    EXPECT_EQ(environment.chooser.requests[0].message, "Choose a file");
    EXPECT_EQ(environment.chooser.requests[0].wildcard, "FlowHead Calibration file (*.zvofcd)|*.zvofcd");
    EXPECT_EQ(dialog.m_curve.curve, data.conductance);
    EXPECT_EQ(dialog.m_curve.step_voltage, 0.005);
    EXPECT_EQ(dialog.m_curve_name->GetLabel(), "head");

    // Capitals in the extension: nothing, not even a box.
    environment.chooser.Answer(folder.Path(), wxT("caps.ZVOFCD"));
    // The marker text would be overwritten by a load, so finding it unchanged shows that the file
    // was passed over.
    dialog.m_curve_name->SetLabel(wxT("shown"));
    SpiroClick(dialog, CSpiroCalDlg::ID_LOAD_CURVE);
    EXPECT_EQ(dialog.m_curve_name->GetLabel(), "shown");
    // A stepless file and a missing one keep the curve and name the file.
    for (const char* name : {"stepless.zvofcd", "missing.zvofcd"}) {
        SCOPED_TRACE(name);
        environment.chooser.Answer(folder.Path(), name);
        DialogRecord boxes;
        wxTEST_DIALOG(SpiroClick(dialog, CSpiroCalDlg::ID_LOAD_CURVE), ExpectBox(&boxes, wxOK));
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_NE(boxes.messages[0].Find(folder.File(name)), wxNOT_FOUND);
        EXPECT_EQ(dialog.m_curve.curve, data.conductance);
        // The curve's own name is compared, because the label was overwritten with the marker
        // above.
        EXPECT_EQ(dialog.m_curve.name, "head");
    }
    // Cancel loads nothing.
    environment.chooser.Cancel();
    SpiroClick(dialog, CSpiroCalDlg::ID_LOAD_CURVE);
    EXPECT_EQ(dialog.m_curve.curve, data.conductance);

    CCompChannelSettings& record = settings.m_comp_settings[0];
    dialog.GetCompChSettingsFromDialog(&record);
    // After two refusals and a cancelled choice the first file is still what gets stored: 13 fixed
    // values plus its three conductances make 16. Its step goes to element 7, and its name
    // replaces the expression.
    ASSERT_EQ(record.m_extra_parameters.size(), 16u);
    EXPECT_EQ(record.m_extra_parameters[7], 0.005);
    EXPECT_EQ(record.m_extra_parameters[8], 2);
    EXPECT_EQ(record.m_expression, "head");
}

// The vessel normalization dialog: the table and fields a record opens with, the pressure
// column, deleting rows, the fit's results and drawing, its stops, and what OK stores.
#include "../../../base/chart/BaseChartPixels.h"
#include "../../../support/ZvoLogCapture.h"
#include "FnSetupHarness.h"

#include "CChannelUnitsSettings.h"
#include "CMultiYAxisPanel.h"
#include "CNormalizationDialog.h"
#include "CXYDataChart.h"
#include "ZvoTestPaths.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <cmath>
#include <vector>

using namespace zvotest::fnsetup;

namespace {

// Tests a dialog that turns wire distances and forces into a pressure column and an exponential
// fit. The fixture puts a record into a channel's unit settings and opens the dialog on it; the
// tests then edit cells and spins, send events by hand and compare what is shown, drawn or stored.
// Table cells, the lists last read from them and the stored record are separate states: a typed
// cell reaches the lists when the table is read, and the record when GetDataFromDialog runs. The
// constants number the table's columns from the left.
constexpr int MICROMETER = 0;
constexpr int FORCE = 1;
constexpr int PRESSURE = 2;

// The 77 is a marker the tests look for again after OK, to show that storing keeps a value the
// dialog does not edit. With the parameters left out the list is empty, which is the case that
// brings up the field defaults.
CNormalizationData Record(std::vector<float> micrometer, std::vector<float> force, std::vector<float> parameters = {})
{
    CNormalizationData data;
    data.m_reserved = 77;
    data.m_micrometer = std::move(micrometer);
    data.m_force = std::move(force);
    data.m_parameters = std::move(parameters);
    return data;
}

// A recorded channel whose record is the one given, and the dialog opened on it.
class NormalizationDialogTest : public testing::Test
{
protected:
    NormalizationDialogTest() : recording(1000, 2, 10, 0) {}

    // Returns the channel's own record by reference, so assigning to it changes what the dialog
    // opens with, and reading it after GetDataFromDialog shows what was stored. The channel and
    // its unit settings must exist.
    CNormalizationData& Stored() { return recording.channel->m_units_settings->m_normalization; }

    // The record has to be in the channel before the dialog is updated, since the dialog is given
    // the channel and not the data.
    void Open(const CNormalizationData& data)
    {
        Stored() = data;
        dialog.UpdateDialogWithData(recording.channel);
    }

    wxString Cell(int row, int column) { return dialog.m_table->GetCellValue(row, column); }
    std::vector<wxString> PressureColumn()
    {
        std::vector<wxString> cells;
        for (int row = 0; row < dialog.m_table->GetNumberRows(); ++row)
            cells.push_back(Cell(row, PRESSURE));
        return cells;
    }
    // ProcessWindowEvent runs the handler before it returns, so a test can check the outcome on
    // the next line without an event loop.
    void Click(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        dialog.ProcessWindowEvent(event);
    }
    // SetValue alone changes the number without an event. The spin event is therefore built by
    // hand and sent from the control, from where it travels up to the dialog's handler. Tests that
    // want no reaction call SetValue directly.
    void StepInt(wxSpinCtrl* spin, int value)
    {
        spin->SetValue(value);
        wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
        event.SetEventObject(spin);
        event.SetPosition(value);
        spin->ProcessWindowEvent(event);
    }

    // Declared before the dialog, so the recording is built first and destroyed last, and its
    // channel outlives the dialog opened on it.
    ShownRecording recording;
    CNormalizationDialog dialog{nullptr};
};

// Three distances against two forces give two rows; the unpaired 200 is dropped, and OK then
// writes both lists back with two values each.
TEST_F(NormalizationDialogTest, OpensWithTheShorterListAndTheFieldDefaults)
{
    ASSERT_TRUE(recording.channel && recording.channel->m_units_settings);
    Open(Record({100, 150, 200}, {1, 2}));
    ASSERT_EQ(dialog.m_table->GetNumberRows(), 2);
    EXPECT_EQ(dialog.m_table->GetNumberCols(), 3);
    EXPECT_EQ(dialog.m_table->GetColLabelValue(0), "Micrometer");
    EXPECT_EQ(dialog.m_table->GetColLabelValue(1), "Force(mN)");
    EXPECT_EQ(dialog.m_table->GetColLabelValue(2), "Pressure(kPa)");
    EXPECT_EQ(Cell(1, MICROMETER), "150.000000");
    EXPECT_EQ(Cell(1, FORCE), "2.000000");
    // Without parameters: 13.3, 90, 40 and 1.
    EXPECT_DOUBLE_EQ(dialog.m_target_pressure_spin->GetValue(), 13.3);
    EXPECT_EQ(dialog.m_ratio_spin->GetValue(), 90);
    EXPECT_EQ(dialog.m_wire_diameter_spin->GetValue(), 40);
    EXPECT_DOUBLE_EQ(dialog.m_tissue_length_spin->GetValue(), 1.0);
    // No fit on opening.
    EXPECT_EQ(dialog.m_equation_label->GetLabel(), "Equation:");
    EXPECT_EQ(dialog.m_results_label->GetLabel(), "Micrometer X1 :");

    dialog.GetDataFromDialog(recording.channel);
    EXPECT_EQ(Stored().m_micrometer, (std::vector<float>{100, 150}));
    EXPECT_EQ(Stored().m_force, (std::vector<float>{1, 2}));
    // The stored order differs from the order of the checks above: target pressure, wire diameter,
    // tissue length, ratio, then a fifth value that becomes 0 when the record had none.
    EXPECT_EQ(Stored().m_parameters, (std::vector<float>{13.3f, 40, 1, 90, 0}));
    EXPECT_EQ(Stored().m_reserved, 77u);
}

// A stored wire diameter is shown, so that OK without a change keeps it.
TEST_F(NormalizationDialogTest, StoredParametersOpenAndAreKept)
{
    // The ratio is shown in a whole-number spin, so 80.9 opens as 80 and OK stores 80. The fifth
    // parameter, 7, must come back as it was.
    Open(Record({100, 150}, {1, 2}, {20.5f, 25, 2.5f, 80.9f, 7}));
    EXPECT_DOUBLE_EQ(dialog.m_target_pressure_spin->GetValue(), 20.5);
    EXPECT_EQ(dialog.m_ratio_spin->GetValue(), 80);
    EXPECT_EQ(dialog.m_wire_diameter_spin->GetValue(), 25);
    EXPECT_DOUBLE_EQ(dialog.m_tissue_length_spin->GetValue(), 2.5);
    dialog.GetDataFromDialog(recording.channel);
    EXPECT_EQ(Stored().m_parameters, (std::vector<float>{20.5f, 25, 2.5f, 80, 7}));
    EXPECT_EQ(Stored().m_reserved, 77u);
}

TEST_F(NormalizationDialogTest, PressureColumn)
{
    Open(Record({100, 150, 200}, {1, 2, 4}, {13.3f, 40, 2, 90, 0}));
    EXPECT_EQ(PressureColumn(), (std::vector<wxString>{"0.000000", "5.138971", "11.616494"}));
    // A tissue length changed alone leaves the column; the wire diameter refreshes it from
    // the cells as last read.
    dialog.m_tissue_length_spin->SetValue(1);
    dialog.m_table->SetCellValue(2, FORCE, "8");
    EXPECT_EQ(Cell(2, PRESSURE), "11.616494");
    // The spin is set to the value it already has; the event is what matters. Row 2 comes out with
    // tension (4 - 1) / 2 = 1.5, from the force 4 read earlier, where the typed 8 would give 3.5.
    StepInt(dialog.m_wire_diameter_spin, 40);
    EXPECT_EQ(Cell(1, PRESSURE), wxString::Format("%f", 0.5 / (305.6636 / 6283.1853)));
    EXPECT_EQ(Cell(2, PRESSURE), wxString::Format("%f", 1.5 / (405.6636 / 6283.1853)));
    // A pressure that is not a number shows "-": a tissue length of 0, or a wire diameter of
    // 0 for the first row.
    dialog.m_tissue_length_spin->SetValue(0);
    // Row 0 becomes 0 / 0 and the other rows a positive number over 0, so none of the three has a
    // finite pressure.
    StepInt(dialog.m_wire_diameter_spin, 40);
    EXPECT_EQ(PressureColumn(), (std::vector<wxString>{"-", "-", "-"}));
    dialog.m_tissue_length_spin->SetValue(2);
    // Without a wire the first row's circumference is 0 and its tension is 0 too, which has no
    // quotient. Row 1 still has 2 * 50 = 100 and gives a number.
    StepInt(dialog.m_wire_diameter_spin, 0);
    EXPECT_EQ(Cell(0, PRESSURE), "-");
    EXPECT_EQ(Cell(1, PRESSURE), wxString::Format("%f", 0.25 / (100 / 6283.1853)));
}

// Adjacent rows show whether the deletion allows for shifting indices. Removing row 1 first moves
// 200 to row 1 and 250 to row 2, so removing row 2 next would take 250 and leave 200 behind.
TEST_F(NormalizationDialogTest, DeletingTwoAdjacentRows)
{
    Open(Record({100, 150, 200, 250}, {1, 2, 4, 8}));
    dialog.m_table->SelectRow(1);
    dialog.m_table->SelectRow(2, true);
    Click(CNormalizationDialog::ID_NORM_DELETE_POINT);
    ASSERT_EQ(dialog.m_table->GetNumberRows(), 2);
    EXPECT_EQ(Cell(0, MICROMETER), "100.000000");
    EXPECT_EQ(Cell(1, MICROMETER), "250.000000");
    dialog.GetDataFromDialog(recording.channel);
    EXPECT_EQ(Stored().m_micrometer, (std::vector<float>{100, 250}));
    EXPECT_EQ(Stored().m_force, (std::vector<float>{1, 8}));
}

// A row whose cell does not begin with a number is left out; text after a number counts
// for nothing.
TEST_F(NormalizationDialogTest, CellsWithoutANumberLeaveTheirRowOut)
{
    // The emptied row stays in the table but not in the lists, so table row 2 is list entry 1. Its
    // pressure must still appear in row 2, with "-" in row 1. The distance term there is 2 *
    // (200.5 - 100) = 201 and the tension (4 - 1) / 4 = 0.75.
    Open(Record({100, 150, 200}, {1, 2, 4}, {13.3f, 40, 2, 90, 0}));
    dialog.m_table->SetCellValue(1, FORCE, "");
    dialog.m_table->SetCellValue(2, MICROMETER, "  200.5 um ");
    dialog.ReadDataFromTable();
    EXPECT_EQ(dialog.m_micrometer_list, (std::vector<float>{100, 200.5f}));
    EXPECT_EQ(Cell(1, PRESSURE), "-");
    EXPECT_EQ(Cell(2, PRESSURE), wxString::Format("%f", 0.75 / ((201 + 205.6636) / 6283.1853)));
    dialog.GetDataFromDialog(recording.channel);
    EXPECT_EQ(Stored().m_micrometer, (std::vector<float>{100, 200.5f}));
    EXPECT_EQ(Stored().m_force, (std::vector<float>{1, 4}));
}

TEST_F(NormalizationDialogTest, FitShowsItsResultsAndDrawsOnePairOfMarkers)
{
    Open(Record({100, 150, 200, 250}, {1, 2, 4, 7}, {13.3f, 40, 2, 90, 0}));
    Click(CNormalizationDialog::ID_NORM_FIT_BUTTON);
    const CNormalizationFit& fit = dialog.m_fit;
    // An empty sweep would mean that no fit was made, and the labels below would have nothing to
    // agree with.
    ASSERT_FALSE(fit.m_sweep_x.empty());
    EXPECT_EQ(dialog.m_results_label->GetLabel(),
              wxString::Format("IC100= %d, IC1 = %d, Micrometer = %d", static_cast<int>(fit.m_ic100), fit.m_ic1,
                               fit.m_micrometer_setting));
    EXPECT_EQ(dialog.m_equation_label->GetLabel(), wxString::Format("Equation: y = %fexp(%fx)", fit.m_a, fit.m_b));
    EXPECT_EQ(dialog.m_equation_text, wxString::Format("%f*exp(%f*A)", fit.m_a, fit.m_b));
    EXPECT_EQ(dialog.m_xtitle_text->GetLabel(), wxString::FromUTF8("IC(\xC2\xB5m"));
    EXPECT_EQ(dialog.m_xmin_text->GetLabel(), wxString::Format("%4.0f", fit.m_xmin));
    EXPECT_EQ(dialog.m_xmax_text->GetLabel(), wxString::Format("%4.0f", fit.m_xmax));
    // Four rows give three points: the first row is the zero for the forces, so its tension is 0
    // and has no logarithm to fit.
    EXPECT_EQ(dialog.m_points[CNormalizationDialog::DATA_POINTS].size(), 3u);
    EXPECT_EQ(dialog.m_points[CNormalizationDialog::TARGET_LINE].size(), fit.m_sweep_x.size());
    EXPECT_EQ(dialog.m_points[CNormalizationDialog::FIT_CURVE].size(), fit.m_sweep_x.size());

    // A second fit (a ratio step) replaces the markers.
    StepInt(dialog.m_ratio_spin, 80);
    EXPECT_EQ(dialog.m_fit.m_ic1, CNormalizationFit::WorkingCircumference(dialog.m_fit.m_ic100, 80));
    const std::vector<wxPoint2DDouble>& markers = dialog.m_points[CNormalizationDialog::MARKERS];
    ASSERT_EQ(markers.size(), 4u);
    // Marker positions are stored as fractions of the x range, 0 at its minimum and 1 at its
    // maximum, and run from -1 to 1 vertically. The same fraction times the chart width gives the
    // pixel column checked further down.
    const auto u = [&](double x) { return (x - dialog.m_fit.m_xmin) / (dialog.m_fit.m_xmax - dialog.m_fit.m_xmin); };
    EXPECT_DOUBLE_EQ(markers[0].m_x, u(dialog.m_fit.m_ic100));
    EXPECT_DOUBLE_EQ(markers[2].m_x, u(dialog.m_fit.m_ic1));
    EXPECT_EQ(markers[0].m_y, -1.0);
    EXPECT_EQ(markers[1].m_y, 1.0);

    // Drawn: two cyan marker columns, the green target line and the blue curve.
    CXYDataChart& chart = *dialog.m_chart;
    chart.SetSize(500, 300);
    wxSizeEvent resized(chart.GetSize(), chart.GetId());
    // Sent by hand so that the chart's size handler has run before the drawing and before its
    // width and height are read.
    chart.ProcessWindowEvent(resized);
    wxBitmap bitmap(500, 300, 24);
    {
        // The inner block ends the device context before the bitmap is converted, because a bitmap
        // should not be read while it is still selected into one.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        chart.PaintInto(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    const double w = chart.m_width;
    const int h = static_cast<int>(chart.m_height);
    ASSERT_GT(w, 400);
    // One pixel row at half height is enough to find the vertical markers, since they span the
    // full height. A line wider than one pixel gives neighbouring columns, which Runs groups
    // together.
    const auto cyan = charttest::Runs(charttest::ColumnsOfColour(image, h / 2, *wxCYAN));
    EXPECT_TRUE(charttest::LinesAt(cyan, {u(dialog.m_fit.m_ic1) * w, u(dialog.m_fit.m_ic100) * w}))
        << testing::PrintToString(cyan);
    // Lower bounds rather than exact counts, as the number of coloured pixels depends on line
    // width and on where lines cross.
    EXPECT_GT(charttest::CountOfColour(image, *wxGREEN), 50);
    EXPECT_GT(charttest::CountOfColour(image, *wxBLUE), 50);
}

// A fit that cannot be made must leave the previous labels and curve in place. The first
// successful fit supplies something to compare with, and the two failing cases are then told apart
// by whether a message is logged.
TEST_F(NormalizationDialogTest, FitStopsLeaveWhatIsShown)
{
    Open(Record({100, 150, 200}, {1, 2, 4}, {13.3f, 40, 2, 90, 0}));
    Click(CNormalizationDialog::ID_NORM_FIT_BUTTON);
    const wxString results = dialog.m_results_label->GetLabel();
    const std::vector<wxPoint2DDouble> curve = dialog.m_points[CNormalizationDialog::FIT_CURVE];
    // If the label still had its opening text, the later comparisons would pass without proving
    // that a result was kept.
    ASSERT_NE(results, "Micrometer X1 :");

    // A tension not above 0: the message, and the pressure column refreshed all the same.
    dialog.m_table->SetCellValue(0, FORCE, "2");
    {
        zvotest::LogCapture log;
        Click(CNormalizationDialog::ID_NORM_FIT_BUTTON);
        EXPECT_EQ(log.Texts(wxLOG_Message), (std::vector<wxString>{"Log functions take only positive numbers"}));
    }
    EXPECT_EQ(Cell(1, PRESSURE), "0.000000");
    EXPECT_EQ(dialog.m_results_label->GetLabel(), results);
    EXPECT_EQ(dialog.m_points[CNormalizationDialog::FIT_CURVE].size(), curve.size());

    // Two rows: a and b not finite, silently nothing.
    dialog.m_table->SetCellValue(0, FORCE, "1");
    // The first force is put back before this, so that row 1 has a positive tension again and the
    // logarithm is not what stops the fit. One usable point is left, and a slope through a single
    // point is 0 / 0.
    dialog.m_table->DeleteRows(2, 1);
    {
        zvotest::LogCapture log;
        Click(CNormalizationDialog::ID_NORM_FIT_BUTTON);
        EXPECT_TRUE(log.entries.empty());
    }
    EXPECT_EQ(dialog.m_results_label->GetLabel(), results);
}

// A reading typed far too large still fits within one bounded sweep.
TEST_F(NormalizationDialogTest, HugeReadingFitsInBoundedTime)
{
    Open(Record({100, 150, 200}, {1, 2, 4}, {13.3f, 40, 2, 90, 0}));
    // The circumference for this row is 2 * (10000000 - 100) + 205.66, about 20 million, so the
    // number of sweep points must not grow with the range.
    dialog.m_table->SetCellValue(2, MICROMETER, "1e7");
    Click(CNormalizationDialog::ID_NORM_FIT_BUTTON);
    EXPECT_LE(dialog.m_points[CNormalizationDialog::FIT_CURVE].size(),
              static_cast<size_t>(CNormalizationFit::MAX_SWEEP_POINTS));
}

// Through the strip's "Calculate": Cancel after deleting and fitting leaves the record; OK
// stores it, and the settings file holds it as read from outside.
TEST_F(NormalizationDialogTest, CancelLeavesTheRecordAndOkIsSaved)
{
    // The wire diameter 25 and the fifth value 3 differ from the defaults 40 and 0, so a record
    // filled from defaults would show up in the comparisons.
    Stored() = Record({100, 150, 200, 250}, {1, 2, 4, 7}, {13.3f, 25, 2, 90, 3});
    const CNormalizationData before = Stored();
    // The block stores on wxID_OK alone. With Cancel, the row deletion and the fit must have
    // worked on the dialog's own data, or the record would already have changed.
    wxTEST_DIALOG(
        {
            CNormalizationDialog shown(nullptr);
            shown.UpdateDialogWithData(recording.channel);
            if (shown.ShowModal() == wxID_OK)
                shown.GetDataFromDialog(recording.channel);
        },
        zvotest::ExpectDriven<CNormalizationDialog>([](CNormalizationDialog& d) {
            d.m_table->SelectRow(1);
            wxCommandEvent event(wxEVT_BUTTON, CNormalizationDialog::ID_NORM_DELETE_POINT);
            d.ProcessWindowEvent(event);
            wxCommandEvent fit(wxEVT_BUTTON, CNormalizationDialog::ID_NORM_FIT_BUTTON);
            d.ProcessWindowEvent(fit);
            return wxID_CANCEL;
        }));
    EXPECT_EQ(Stored().m_micrometer, before.m_micrometer);
    EXPECT_EQ(Stored().m_force, before.m_force);
    EXPECT_EQ(Stored().m_parameters, before.m_parameters);

    // This is the fixture's dialog, not the one cancelled above. It is opened on the unchanged
    // record and its fields are set without events, so what OK stores has to come from the
    // controls and cells themselves.
    dialog.UpdateDialogWithData(recording.channel);
    dialog.m_target_pressure_spin->SetValue(12.5);
    dialog.m_table->SetCellValue(3, FORCE, "7.25");
    dialog.GetDataFromDialog(recording.channel);
    EXPECT_EQ(Stored().m_parameters, (std::vector<float>{12.5f, 25, 2, 90, 3}));

    // A copy, so placing the record in the first input's calibration entry leaves the recording's
    // document alone. The assertion guards the access to entry 0.
    CAcquisitionSettings settings = recording.memory.doc.DataModule().GetAcquisitionSettings();
    ASSERT_FALSE(settings.m_ain_calibration.empty());
    settings.m_ain_calibration[0].m_normalization = Stored();
    zvotest::TempDir folder;
    zvotest::MemoryBlocksDocument saver({});
    saver.doc.DataModule().GetAcquisitionSettings() = settings;
    const wxString path = folder.File("Normalization.zvoset");
    ASSERT_EQ(saver.doc.SaveFile(path, true, false), 0);
    EXPECT_TRUE(zvotest::fnsetup::OutsideCheckPasses(wxT("normalization_settings_check.py"), {path}));
}

} // namespace

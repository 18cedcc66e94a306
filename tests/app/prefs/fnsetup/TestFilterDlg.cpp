// The FIR filter set-up: the preview and its cursors as each record designs them, the order
// raised to what the cut-offs need, the filter kinds, the cursor drags and field edits, what
// OK stores, the preview as drawn and the dispatcher.
#include "BandPreview.h"

#include "CFilterDlg.h"
#include "CZvoBaseChart.h"
#include "CZvoFilter.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/file.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

using namespace zvotest::fnsetup;

namespace {

using Fields = std::vector<std::string>;

CCompChannelSettings FirRecord(double speed, double high, double low, double order, double window = 0)
{
    CCompChannelSettings record;
    record.m_function_type = 7;
    record.m_source_channels[0] = 0;
    record.m_parameters[0] = speed;
    record.m_parameters[1] = high;
    record.m_parameters[2] = low;
    record.m_parameters[3] = order;
    record.m_parameters[4] = window;
    return record;
}

// The preview value at a frequency.
float ResponseAt(const CFilterDlg& dialog, double hertz, double speed)
{
    const std::vector<float>& response = dialog.Response();
    const size_t i = static_cast<size_t>(hertz * 2 / speed * static_cast<double>(response.size()));
    return response.at(i);
}

} // namespace

// A new channel at 1000 samples/s passes every frequency: a flat band at 0.9 from the second
// point on, the cursors at 0 and n = 512, the axis at 0, 250 and 500.
TEST(FilterDlg, NewChannelShowsAFlatBand)
{
    CCompChannelSettings record = FirRecord(1000, 500, 0, 51);
    CFilterDlg dialog(nullptr);
    dialog.SetDialogParameters(&record);
    const std::vector<float>& response = dialog.Response();
    ASSERT_EQ(response.size(), 512u);
    EXPECT_EQ(response[0], 0.0f);
    for (size_t i = 1; i < response.size(); ++i)
        ASSERT_NEAR(response[i], 0.9f, 1e-4) << i;
    EXPECT_EQ(dialog.m_chart->m_graph_style, 1);
    EXPECT_EQ(dialog.m_chart->m_cursor_location[0], 0.0f);
    EXPECT_EQ(dialog.m_chart->m_cursor_location[1], 512.0f);
    EXPECT_EQ(dialog.m_left_label->GetLabel(), "0");
    EXPECT_EQ(dialog.m_middle_label->GetLabel(), "250");
    EXPECT_EQ(dialog.m_right_label->GetLabel(), "500");
    EXPECT_EQ(dialog.m_window_combo->GetSelection(), 0);
    EXPECT_EQ(dialog.m_window_combo->GetString(3), "Hanning Window ");
    EXPECT_EQ(dialog.m_order_spin->GetValue(), 51);
}

// The order is raised to the sampling speed over the lower cut-off plus one; the transform
// doubles from 1024 points until it holds the taps; a very low cut-off at a high speed
// keeps the field at its limit and the preview at 2^19 values. Filling writes nothing.
TEST(FilterDlg, OrderRaisedToWhatTheCutoffsNeed)
{
    struct Case
    {
        double speed, high, low, order;
        double shown_order;
        size_t points;
    };
    const Case cases[] = {
        {1000, 500, 10, 51, 101, 512},  {1000, 500, 0.5, 51, 2001, 1024},           {1000, 100, 0, 51, 51, 512},
        {1000, 500, 10, 301, 301, 512}, {100000, 50000, 0.001, 51, 5001, 1u << 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.low);
        CCompChannelSettings record = FirRecord(c.speed, c.high, c.low, c.order);
        const CCompChannelSettings before = record;
        CFilterDlg dialog(nullptr);
        dialog.SetDialogParameters(&record);
        EXPECT_EQ(dialog.m_order_spin->GetValue(), c.shown_order);
        EXPECT_EQ(dialog.Response().size(), c.points);
        EXPECT_TRUE(zvotest::fnsetup::ChangedFields(before, record).empty());
        dialog.GetCompChSettingsFromDialog(&record);
        EXPECT_EQ(record.m_parameters[3], c.shown_order);
    }
    EXPECT_EQ(CFilterDlg::MinimumOrder(1000, 10, 500), 101);
    EXPECT_EQ(CFilterDlg::MinimumOrder(1000, 0, 0), 0);
}

// The kind of filter follows from the two cut-offs: low-pass, high-pass, band-pass and
// band-stop, each seen in the preview's pass and stop bands, for every window.
TEST(FilterDlg, CutoffsChooseTheFilterKind)
{
    struct Case
    {
        const char* name;
        double high, low;
        std::vector<double> passed, blocked;
    };
    const Case cases[] = {
        {"low-pass", 100, 0, {20, 60}, {200, 450}},
        {"high-pass", 500, 100, {200, 450}, {20, 60}},
        {"band-pass", 300, 100, {180, 220}, {20, 450}},
        {"band-stop", 100, 300, {20, 450}, {180, 220}},
    };
    for (const Case& c : cases) {
        for (int window = 0; window < CFilterDlg::NUM_WINDOWS; ++window) {
            SCOPED_TRACE(testing::Message() << c.name << " window " << window);
            CCompChannelSettings record = FirRecord(1000, c.high, c.low, 201, window);
            CFilterDlg dialog(nullptr);
            dialog.SetDialogParameters(&record);
            // Bartlett and the rectangular window leak the most: 20 dB and more.
            for (const double f : c.passed)
                EXPECT_NEAR(ResponseAt(dialog, f, 1000), 0.9f, 0.02f) << f;
            for (const double f : c.blocked)
                EXPECT_LT(ResponseAt(dialog, f, 1000), 0.7f) << f;
        }
    }
}

// A cursor drag sets the cut-offs to the cursors' frequencies held to 0.001 Hz: point 127
// of 512 at 1000 samples/s is 124.023 Hz; cursor 1 dragged past cursor 2 designs a
// band-stop, stored with param2 above param1.
TEST(FilterDlg, CursorDragsMoveTheCutoffs)
{
    CCompChannelSettings record = FirRecord(1000, 200, 100, 51);
    CFilterDlg dialog(nullptr);
    dialog.SetDialogParameters(&record);
    CZvoBaseChart& chart = *dialog.m_chart;
    EXPECT_EQ(chart.m_cursor_location[0], 102.0f);
    EXPECT_EQ(chart.m_cursor_location[1], 204.0f);
    DragCursors(chart, 127, 204.6f);
    EXPECT_DOUBLE_EQ(dialog.m_low_spin->GetValue(), 124.023);
    EXPECT_DOUBLE_EQ(dialog.m_high_spin->GetValue(), 199.805);
    EXPECT_EQ(chart.m_cursor_location[0], 126.0f); // 124.023 Hz lies just below point 127
    dialog.GetCompChSettingsFromDialog(&record);
    EXPECT_EQ(record.m_parameters[2], 124.023);
    EXPECT_EQ(record.m_parameters[1], 199.805);

    DragCursors(chart, 400, chart.m_cursor_location[1]);
    EXPECT_LT(ResponseAt(dialog, 300, 1000), 0.7f);
    EXPECT_NEAR(ResponseAt(dialog, 30, 1000), 0.9f, 0.02f);
    EXPECT_NEAR(ResponseAt(dialog, 490, 1000), 0.9f, 0.02f);
    dialog.GetCompChSettingsFromDialog(&record);
    EXPECT_EQ(record.m_parameters[2], 390.625);
    EXPECT_GT(record.m_parameters[2], record.m_parameters[1]);
}

// Field edits as the fields send them: both cut-offs taken over, the order raised when a
// cut-off needs more taps, an even order stored as typed (the design takes one tap more),
// the window chosen.
TEST(FilterDlg, FieldEditsRedesignThePreview)
{
    CCompChannelSettings record = FirRecord(1000, 500, 0, 51);
    CFilterDlg dialog(nullptr);
    dialog.SetDialogParameters(&record);
    EditSpin(dialog.m_high_spin, 100.25);
    EXPECT_LT(ResponseAt(dialog, 300, 1000), 0.7f);
    EditSpin(dialog.m_low_spin, 20);
    EXPECT_EQ(dialog.m_order_spin->GetValue(), 51);
    EditSpin(dialog.m_low_spin, 5);
    EXPECT_EQ(dialog.m_order_spin->GetValue(), 201);
    EditSpin(dialog.m_low_spin, 0);
    EditSpin(dialog.m_order_spin, 50);
    ChooseEntry(dialog.m_window_combo, 4);
    EXPECT_EQ(dialog.Design().m_parameters[3], 50);
    CCompChannelSettings design = dialog.Design();
    EXPECT_EQ(CZvoFilter(&design).GetOrder(), 51);
    dialog.GetCompChSettingsFromDialog(&record);
    EXPECT_EQ(record.m_parameters[1], 100.25);
    EXPECT_EQ(record.m_parameters[2], 0);
    EXPECT_EQ(record.m_parameters[3], 50);
    EXPECT_EQ(record.m_parameters[4], 4);
}

// A stored window without an entry shows and stores the Hamming window; a fractional one is
// truncated.
TEST(FilterDlg, StoredWindowOutsideTheListIsHamming)
{
    const struct
    {
        double stored;
        int shown;
    } cases[] = {{9, 0}, {6, 0}, {-3, 0}, {std::nan(""), 0}, {2.7, 2}, {5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        CCompChannelSettings record = FirRecord(1000, 100, 0, 51, c.stored);
        CFilterDlg dialog(nullptr);
        dialog.SetDialogParameters(&record);
        EXPECT_EQ(dialog.m_window_combo->GetSelection(), c.shown);
        dialog.GetCompChSettingsFromDialog(&record);
        EXPECT_EQ(record.m_parameters[4], c.shown);
    }
}

// The preview painted into a bitmap: a low-pass at a quarter of the sampling speed fills the
// left half at mid-height in the line colour, the right half stays empty, and the cursors
// stand on point 0 and point 256 of 512.
TEST(FilterDlg, PreviewFillsThePassBandAndShowsTheCursors)
{
    CCompChannelSettings record = FirRecord(1000, 250, 0, 201);
    CFilterDlg dialog(nullptr);
    dialog.SetDialogParameters(&record);
    const BandPreview preview(*dialog.m_chart);
    const int w = preview.w;
    ASSERT_GT(w, 400);
    EXPECT_TRUE(charttest::LinesAt(charttest::Runs(preview.cursors), {0, 256.0 / 511 * (w - 1)}))
        << testing::PrintToString(preview.cursors);
    const auto runs = preview.BandRuns();
    ASSERT_EQ(runs.size(), 1u) << testing::PrintToString(runs);
    EXPECT_LE(runs[0].first, 1);
    EXPECT_NEAR(runs[0].second, 0.5 * w, 0.03 * w);
    // Above 0 dB nothing is filled.
    EXPECT_TRUE(charttest::ColumnsOfColour(preview.image, preview.h / 20, preview.chart.m_line_colour).empty());
}

TEST(FilterDlg, OkTracesTheFourParameters)
{
    TempDir dir;
    TraceFile trace(dir.File(wxT("trace.log")));
    CCompChannelSettings record = FirRecord(1000, 100, 20, 51, 3);
    CFilterDlg dialog(nullptr);
    dialog.SetDialogParameters(&record);
    dialog.GetCompChSettingsFromDialog(&record);
    EXPECT_EQ(trace.Text(), "CFilterDlg::GetCompChSettingsFromDialog: param1 = 100.000000 param2 = 20.000000 "
                            "param3 = 51.000000 param4 = 3.000000\n");
}

// Through the dispatcher, for the FIR subtypes: caption, id and fixed frame; Cancel after
// edits writes nothing, OK the edited parameters.
TEST(FilterDlg, DispatcherOpensItAndOnlyOkWrites)
{
    for (const int subtype : {0, 2}) {
        for (const int result : {wxID_CANCEL, wxID_OK}) {
            SCOPED_TRACE(testing::Message() << subtype << " " << result);
            CAcquisitionSettings settings =
                SettingsBuilder().Speed(1000).Input(0).Computed(7, subtype, "Filtered", 0, {0, 500, 0, 51, 0}).Build();
            const auto outcome = RunFnSetup<CFilterDlg>(settings, 0, nullptr, [&](CFilterDlg& dialog) {
                EXPECT_EQ(dialog.GetTitle(), "Filter Setup Dialog");
                EXPECT_EQ(dialog.GetId(), CFilterDlg::ID_CFILTERDLG);
                EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
                EditSpin(dialog.m_low_spin, 10);
                ChooseEntry(dialog.m_window_combo, 1);
                return result;
            });
            ExpectOnlyOkWrote(outcome, result, Fields{"param2", "param3", "param4"});
        }
    }
}

// The preview against numpy (tests/tools/fir_preview_check.py): for low-pass, high-pass,
// band-pass and band-stop designs with every window, and orders that need longer
// transforms, the coefficients the dialog's design gives and the preview it shows are
// written out, and the script transforms the coefficients with numpy.fft.rfft.
TEST(FilterDlg, PreviewAgreesWithNumpy)
{
    struct Design
    {
        double speed, high, low, order;
    };
    const Design designs[] = {
        {1000, 100, 0, 51}, {1000, 500, 100, 201},   {1000, 300, 100, 101}, {1000, 100, 300, 101},
        {250, 60, 0, 5001}, {20000, 10000, 4.5, 51}, {1000, 500, 0, 51},
    };
    TempDir dir;
    std::vector<wxString> files;
    for (const Design& d : designs) {
        for (int window = 0; window < CFilterDlg::NUM_WINDOWS; ++window) {
            CCompChannelSettings record = FirRecord(d.speed, d.high, d.low, d.order, window);
            CFilterDlg dialog(nullptr);
            dialog.SetDialogParameters(&record);
            CCompChannelSettings design = dialog.Design();
            const CZvoFilter filter(&design);
            std::ostringstream text;
            text.imbue(std::locale::classic());
            text << d.speed << " " << d.high << " " << d.low << " " << d.order << " " << window << "\n";
            text << std::setprecision(17);
            for (const double tap : filter.GetResponseCoefficients())
                text << tap << " ";
            text << "\n" << std::setprecision(9);
            for (const float value : dialog.Response())
                text << value << " ";
            text << "\n";
            const wxString path = dir.File(wxString::Format("design%zu.txt", files.size()));
            wxFile out(path, wxFile::write);
            ASSERT_TRUE(out.IsOpened());
            ASSERT_TRUE(out.Write(wxString::FromUTF8(text.str())));
            files.push_back(path);
        }
    }
    EXPECT_TRUE(zvotest::fnsetup::OutsideCheckPasses(wxT("fir_preview_check.py"), files));
}

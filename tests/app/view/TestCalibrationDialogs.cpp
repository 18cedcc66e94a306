// The multi-point calibration dialog (table, read-out, fit, export, storing) and the
// temperature-probe calibration dialog (cursor pairs, table lookup, slope and offset).
#include "../frame/FrameTestSupport.h"
#include "ChannelStripTestSupport.h"

#include "CAcquisitionSettings.h"
#include "CChannelUnitsSettings.h"
#include "CCompChannelSettings.h"
#include "CDisplayChannel.h"
#include "CMultiPointCalDlg.h"
#include "CTempResistanceData.h"
#include "CTransducerCalDialog.h"
#include "CXYDataChart.h"
#include "CZvoBaseChart.h"

#include "ZvoDialogPicture.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectDriven;

namespace {

// The display points of the source channel while a test runs: point i holds values(i).
class CalSourceChannel
{
public:
    // The number of display points belongs to a window that all tests share, so the old count is
    // saved here and put back by the destructor. The channel receives the address of m_units,
    // which must therefore live as long as the channel does.
    CalSourceChannel(int n, const std::function<double(long)>& values)
        : m_saved(TestDisplayWindow().m_num_data_points), m_channel(TestDisplayWindow(), 0, 0, &m_units, nullptr)
    {
        // The channel holds a pointer to these units, so the limits are set in the object it was
        // given, before the first point is added.
        m_units.m_display_max = 10;
        m_units.m_display_min = -10;
        // The window's count is set before the loop, so that the display already has n points when
        // the values arrive.
        TestDisplayWindow().m_num_data_points = n;
        for (long i = 0; i < n; ++i)
            m_channel.AddData(static_cast<float>(values(i)));
    }
    // Without this the next test would start with this test's point count. Two sources alive at
    // once must end in reverse order of creation for the right count to come back.
    ~CalSourceChannel() { TestDisplayWindow().m_num_data_points = m_saved; }
    CDisplayChannel* Get() { return &m_channel; }

private:
    // Members are initialised in this order, whatever the constructor's list says: the count is
    // saved first, and m_units exists before m_channel takes its address and is destroyed after
    // it.
    int m_saved;
    CChannelUnitsSettings m_units;
    CDisplayChannel m_channel{TestDisplayWindow()};
};

// Builds a definition of the kind the multi-point dialog edits. The extra parameters hold all
// current values first and then all calibrated values: {1, 2, 10, 20} stands for the rows (1, 10)
// and (2, 20).
CCompChannelSettings MpcalDefinition(int subtype, std::vector<double> extra, const wxString& expression)
{
    CCompChannelSettings definition;
    definition.m_function_type = 5;
    definition.m_subtype = subtype;
    definition.m_extra_parameters = std::move(extra);
    definition.m_expression = expression;
    return definition;
}

// Replaces the whole table by the given rows. The cells take the text as it stands, with no check
// or formatting, so that a test can also enter cells that hold no number.
void SetTable(CMultiPointCalDlg& dialog, const std::vector<std::pair<const char*, const char*>>& rows)
{
    wxGrid* table = dialog.m_table;
    // An empty grid is left alone, because there is no row 0 to delete from.
    if (table->GetNumberRows() > 0)
        table->DeleteRows(0, table->GetNumberRows());
    table->AppendRows(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        table->SetCellValue(static_cast<int>(i), 0, rows[i].first);
        table->SetCellValue(static_cast<int>(i), 1, rows[i].second);
    }
}

// Sends the button event straight to the dialog. The handler runs inside this call, so its
// effects, and any boxes it opens, are finished when Click returns.
void Click(wxWindow& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    dialog.ProcessWindowEvent(click);
}

// Runs an outside check script and gives its output lines; code is its exit code.
wxString RunCheck(const wxString& command_tail, long& code, const wxString& input = wxString())
{
    // The double quote opened here is left open: command_tail has to begin with the script's path
    // below the source folder, close the quote itself, and then add any arguments.
    wxString command = wxT("/usr/bin/python3 \"") + wxString::FromUTF8(ZVO_TEST_SOURCE_DIR) + command_tail;
    wxArrayString output, errors;
    if (input.empty()) {
        code = wxExecute(command, output, errors, wxEXEC_SYNC);
    } else {
        // The folder has to outlive the call below; as that call is synchronous, the script has
        // read its input before the folder goes out of scope.
        zvotest::TempDir dir;
        const wxString in = dir.File("input.txt");
        wxFFile file(in, "w");
        file.Write(input);
        // Closing writes out what is still buffered; the script could otherwise read a shortened
        // file.
        file.Close();
        // wxExecute does not interpret a redirection, so a shell is started to do it. The whole
        // command stands in single quotes, so neither path may contain one.
        code = wxExecute(wxT("/bin/sh -c '") + command + wxT(" < \"") + in + wxT("\"'"), output, errors, wxEXEC_SYNC);
    }
    wxString all;
    for (const wxString& line : output)
        all += line + "\n";
    // The error lines follow the normal output, so that a script's own error report appears in the
    // message of the failed expectation.
    for (const wxString& line : errors)
        all += line + "\n";
    return all;
}

std::string FileText(const wxString& path)
{
    return zvotest::FileBytes(path);
}

} // namespace

// ---- Multi-point calibration.

TEST(MultiPointCalDialog, FillsTableAndFormFromTheDefinition)
{
    struct Case
    {
        // The subtype carries the form and, for a polynomial, the order as well: 105 is form 1
        // with order 5, while 0, 3 and 4 are form numbers as they stand.
        int subtype;
        std::vector<double> extra;
        int form;
        int order;
        bool order_shown;
        std::vector<std::pair<wxString, wxString>> rows;
    };
    // The extra parameters are split at half their count, rounded down. Seven values give three
    // rows: 1, 2, 3 pair with 10, 20, 30 and the last value, 99, is dropped. A single value gives
    // no row at all. The order field shows 2 when the subtype carries no order.
    const Case cases[] = {
        {0,
         {1, 2, 3, 10, 20, 30},
         0,
         2,
         false,
         {{"1.000000", "10.000000"}, {"2.000000", "20.000000"}, {"3.000000", "30.000000"}}},
        {3,
         {1, 2, 3, 10, 20, 30, 99},
         3,
         2,
         false,
         {{"1.000000", "10.000000"}, {"2.000000", "20.000000"}, {"3.000000", "30.000000"}}},
        {105, {0.5, -4}, 1, 5, true, {{"0.500000", "-4.000000"}}},
        {4, {7}, 4, 2, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtype);
        CMultiPointCalDlg dialog(nullptr);
        CCompChannelSettings definition = MpcalDefinition(c.subtype, c.extra, "2*A+1");
        CChannelUnitsSettings units;
        units.m_units = "kPa";
        // No source channel is passed, which is why the trace chart is expected to be hidden
        // below.
        dialog.SetDialogParameters(&definition, nullptr, &units);
        EXPECT_EQ(dialog.m_form_combo->GetSelection(), c.form);
        EXPECT_EQ(dialog.m_order_spin->GetValue(), c.order);
        EXPECT_EQ(dialog.m_order_spin->IsShown(), c.order_shown);
        EXPECT_EQ(dialog.m_order_label->IsShown(), c.order_shown);
        EXPECT_EQ(dialog.GetTableRows(), c.rows);
        EXPECT_EQ(dialog.m_units_ctrl->GetValue(), "kPa");
        EXPECT_FALSE(dialog.m_trace_chart->IsShown());
        // The definition's own expression is not shown here; the field holds only its heading
        // until a fit has run.
        EXPECT_EQ(dialog.m_equation_ctrl->GetValue(), "Equation:");
        EXPECT_EQ(dialog.m_table->GetColLabelValue(1), "Calibrated Value");
    }
}

TEST(MultiPointCalDialog, UnchangedTableAndEquationAreStoredBack)
{
    CMultiPointCalDlg dialog(nullptr);
    CAcquisitionSettings settings;
    // Settings and calibration are parallel lists that share the channel index, so both get an
    // entry. Both are filled before the addresses of their elements are taken, since a later
    // push_back could move the elements.
    settings.m_comp_settings.push_back(MpcalDefinition(105, {1, 2, 3, 10, 20, 30}, "2*A+1"));
    settings.m_comp_calibration.emplace_back();
    dialog.SetDialogParameters(&settings.m_comp_settings[0], nullptr, &settings.m_comp_calibration[0]);
    dialog.m_units_ctrl->SetValue("mmHg");
    ASSERT_TRUE(dialog.GetSettings(&settings, 0));
    const CCompChannelSettings& stored = settings.m_comp_settings[0];
    EXPECT_EQ(stored.m_extra_parameters, (std::vector<double>{1, 2, 3, 10, 20, 30}));
    EXPECT_EQ(stored.m_subtype, 105);
    EXPECT_EQ(stored.m_expression, "2*A+1"); // no fit: the definition's equation
    EXPECT_EQ(settings.m_comp_calibration[0].m_units, "mmHg");
    // Another form is stored as its number.
    dialog.m_form_combo->SetSelection(2);
    // Only the polynomial form adds its order to the number; form 2 is stored as plain 2, although
    // the order field still holds the 5 read from 105.
    ASSERT_TRUE(dialog.GetSettings(&settings, 0));
    EXPECT_EQ(settings.m_comp_settings[0].m_subtype, 2);
    // Index 1 lies past the single entry, and the call reports this by returning false.
    EXPECT_FALSE(dialog.GetSettings(&settings, 1));
}

// A cell without a number used to repeat the row above it; now nothing is fitted or stored.
TEST(MultiPointCalDialog, ACellWithoutANumberIsRefusedNamingItsRow)
{
    struct Case
    {
        std::vector<std::pair<const char*, const char*>> rows;
        int bad_row; // from 0, -1 for none
    };
    // A cell counts as a number if one stands at its start after any blanks; what follows is
    // ignored. " 1.5 V" reads as 1.5 and "2e0" as 2, while "x1", "abc" and a blank cell are
    // refused.
    const Case cases[] = {
        {{{"1", "10"}, {"2", "20"}, {"3", "abc"}}, 2},
        {{{"x1", "10"}, {"2", "20"}}, 0},
        {{{"1", "10"}, {" ", "20"}}, 1},
        {{{" 1.5 V", "10 kPa"}, {"2e0", "-20"}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad_row);
        CMultiPointCalDlg dialog(nullptr);
        CAcquisitionSettings settings;
        settings.m_comp_settings.push_back(MpcalDefinition(0, {5, 6}, "A"));
        settings.m_comp_calibration.emplace_back();
        dialog.SetDialogParameters(&settings.m_comp_settings[0], nullptr);
        SetTable(dialog, c.rows);
        EXPECT_EQ(CMultiPointCalDlg::FirstRowWithoutNumber(dialog.GetTableRows()), c.bad_row);
        if (c.bad_row < 0) {
            EXPECT_TRUE(dialog.GetSettings(&settings, 0));
            // The units typed into the cells are gone, and the numbers are back in storage order:
            // both current values, then both calibrated ones.
            EXPECT_EQ(settings.m_comp_settings[0].m_extra_parameters, (std::vector<double>{1.5, 2, 10, -20}));
            continue;
        }
        DialogRecord boxes;
        // The fit has to stop with exactly one message box; ExpectBox answers it and records its
        // text and caption.
        wxTEST_DIALOG(Click(dialog, CMultiPointCalDlg::ID_MPCAL_FIT_BUTTON), ExpectBox(&boxes, wxOK));
        // Rows are counted from 0 in the code and from 1 in the message, so bad_row 2 is reported
        // as row 3.
        EXPECT_EQ(
            boxes.messages,
            (std::vector<wxString>{wxString::Format("Row %d of the table does not hold two numbers.", c.bad_row + 1)}));
        EXPECT_EQ(boxes.captions, (std::vector<wxString>{"Error Dialog"}));
        EXPECT_EQ(dialog.m_equation_ctrl->GetValue(), "Equation:");
        EXPECT_TRUE(dialog.m_curve_points.empty());
        // It starts as true so that the expectation holds only if the call really returned false.
        bool closed = true;
        wxTEST_DIALOG(closed = dialog.TransferDataFromWindow(), ExpectBox(nullptr, wxOK));
        EXPECT_FALSE(closed);
        EXPECT_FALSE(dialog.GetSettings(&settings, 0));
        // The refusal leaves the stored definition as it was: still {5, 6}, with nothing partly
        // written.
        EXPECT_EQ(settings.m_comp_settings[0].m_extra_parameters, (std::vector<double>{5, 6}));
    }
}

TEST(MultiPointCalDialog, ReadoutBetweenTheCursors)
{
    // A ramp with 4 added at every third point, so that the extremes do not simply lie at the
    // ends. From 10 to 19 the largest value is v(18) = 9 + 4 = 13, not v(19) = 9.5; the smallest
    // is v(10) = 5.
    const auto v = [](long i) { return 0.5 * static_cast<double>(i) + (i % 3 == 0 ? 4.0 : 0.0); };
    struct Case
    {
        float c1, c2;
        int statistic;
        bool done;
        double want;
    };
    double mean = 0, max = -1e9, min = 1e9;
    // The stretch includes the left cursor's point and leaves out the right one's: ten points,
    // with mean 7.25 + 12 / 10 = 8.45. The V2 - V1 statistic does read the right cursor's own
    // point, 20.
    for (long i = 10; i < 20; ++i) {
        mean += v(i);
        max = std::max(max, v(i));
        min = std::min(min, v(i));
    }
    mean /= 10;
    // An unknown statistic such as 7 succeeds with 0. Refused are 15 and 15.9, which truncate to
    // the same point and leave an empty stretch, a negative cursor, and cursor 100, because the
    // last of 100 points is 99.
    const Case cases[] = {
        {10, 20, CMultiPointCalDlg::STAT_MEAN, true, mean},
        {20.7f, 10.2f, CMultiPointCalDlg::STAT_MEAN, true, mean}, // reversed, truncated
        {10, 20, CMultiPointCalDlg::STAT_MAX, true, max},
        {10, 20, CMultiPointCalDlg::STAT_MIN, true, min},
        {10, 20, CMultiPointCalDlg::STAT_V2_V1, true, v(20) - v(10)},
        {10, 20, 7, true, 0},
        {15, 15.9f, CMultiPointCalDlg::STAT_MEAN, false, 0},
        {-1, 20, CMultiPointCalDlg::STAT_MEAN, false, 0},
        {10, 100, CMultiPointCalDlg::STAT_MEAN, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.c1 << " " << c.c2 << " " << c.statistic);
        // The value -99 shows that a refused read-out leaves the caller's result untouched.
        double result = -99;
        EXPECT_EQ(CMultiPointCalDlg::Readout(c.c1, c.c2, 100, c.statistic, v, result), c.done);
        EXPECT_NEAR(result, c.done ? c.want : -99, 1e-5);
    }
}

// The cursors of the trace chart fill the current-value field; Convert appends as typed.
TEST(MultiPointCalDialog, CursorMovesFillTheFieldAndConvertAppends)
{
    CalSourceChannel source(100, [](long i) { return 0.25 * static_cast<double>(i); });
    CMultiPointCalDlg dialog(nullptr);
    CCompChannelSettings definition = MpcalDefinition(0, {}, "A");
    dialog.SetDialogParameters(&definition, source.Get());
    EXPECT_TRUE(dialog.m_trace_chart->IsShown());
    std::vector<wxString> labels;
    // The cursors are given in reverse order, which the read-out must put right. The test then
    // sends the move event itself, as the dialog reads the cursors in the handler of that event.
    dialog.m_trace_chart->SetMultipleCursors(1, {20, 10}, 100, labels, true, {}, *wxBLUE);
    wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, CMultiPointCalDlg::ID_MPCAL_TRACE_CHART);
    dialog.m_trace_chart->ProcessWindowEvent(moved);
    // The channel's own values at the display points: the mean of points 10 to 19.
    CDisplayChannel* channel = source.Get();
    double sum = 0;
    for (long i = 10; i < 20; ++i)
        sum += channel->GetOfflineValueAtCursor(i);
    // Without this a channel that returned zero everywhere would satisfy the comparison below and
    // prove nothing.
    ASSERT_NE(sum, 0.0);
    EXPECT_EQ(dialog.m_current_text->GetValue(), wxString::Format("%f", sum / 10));
    // SetSelection sends no event of its own in wxWidgets, so the move event is sent again to
    // bring the field up to date.
    dialog.m_statistic_combo->SetSelection(CMultiPointCalDlg::STAT_V2_V1);
    dialog.m_trace_chart->ProcessWindowEvent(moved);
    const wxString step =
        wxString::Format("%f", channel->GetOfflineValueAtCursor(20) - channel->GetOfflineValueAtCursor(10));
    EXPECT_EQ(dialog.m_current_text->GetValue(), step);
    // Cursors outside the display leave the field.
    dialog.m_trace_chart->SetMultipleCursors(1, {20, 150}, 100, labels, true, {}, *wxBLUE);
    dialog.m_trace_chart->ProcessWindowEvent(moved);
    EXPECT_EQ(dialog.m_current_text->GetValue(), step);

    // Convert copies both fields as text, even an empty one. It does not look for numbers; that
    // check comes only with the fit and with storing.
    dialog.m_calibrated_text->SetValue("12 kPa");
    Click(dialog, CMultiPointCalDlg::ID_MPCAL_CONVERT_BUTTON);
    dialog.m_current_text->SetValue("");
    Click(dialog, CMultiPointCalDlg::ID_MPCAL_CONVERT_BUTTON);
    EXPECT_EQ(dialog.GetTableRows(), (std::vector<std::pair<wxString, wxString>>{{step, "12 kPa"}, {"", "12 kPa"}}));
}

TEST(MultiPointCalDialog, DeleteRowsAsksForTheSelectedBlock)
{
    // Both answers run the same steps; only the number of rows left afterwards differs.
    for (int answer : {wxNO, wxYES}) {
        SCOPED_TRACE(answer);
        CMultiPointCalDlg dialog(nullptr);
        CCompChannelSettings definition = MpcalDefinition(0, {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16}, "A");
        dialog.SetDialogParameters(&definition, nullptr);
        // The queued pick answers the context menu that the right click opens, and the object
        // records the labels the menu offered.
        zvotest::MenuAnswer menu;
        menu.picks = {CMultiPointCalDlg::ID_MPCAL_DELETE_ROWS};
        // Rows 2 to 4 counted from 0 are rows 3 through 5 in the question put to the user. The
        // right click that follows lands on row 3, inside the block.
        dialog.m_table->SelectBlock(2, 0, 4, 1);
        wxGridEvent right(CMultiPointCalDlg::ID_MPCAL_TABLE, wxEVT_GRID_CELL_RIGHT_CLICK, dialog.m_table, 3, 0);
        DialogRecord boxes;
        wxTEST_DIALOG(dialog.m_table->ProcessWindowEvent(right), ExpectBox(&boxes, answer));
        ASSERT_EQ(menu.menus.size(), 1u);
        EXPECT_EQ(menu.menus[0].labels, (std::vector<wxString>{"Delete Selected Rows"}));
        EXPECT_EQ(boxes.messages, (std::vector<wxString>{"Delete Rows 3 through 5?"}));
        EXPECT_EQ(boxes.captions, (std::vector<wxString>{"Delete Rows"}));
        const std::vector<std::pair<wxString, wxString>> rows = dialog.GetTableRows();
        // After Yes the rows 1, 2 and 6 remain, so the last row and the second one are the same
        // for both answers; only the count tells them apart.
        ASSERT_EQ(rows.size(), answer == wxYES ? 3u : 6u);
        EXPECT_EQ(rows.back().first, "6.000000");
        EXPECT_EQ(rows[1].first, "2.000000");
    }
    // Nothing selected: no question.
    CMultiPointCalDlg dialog(nullptr);
    CCompChannelSettings definition = MpcalDefinition(0, {1, 2, 11, 12}, "A");
    dialog.SetDialogParameters(&definition, nullptr);
    dialog.m_table->ClearSelection();
    // The menu command is sent directly, without a menu, to reach the handler while no block is
    // selected.
    wxCommandEvent command(wxEVT_MENU, CMultiPointCalDlg::ID_MPCAL_DELETE_ROWS);
    dialog.ProcessWindowEvent(command);
    EXPECT_EQ(dialog.GetTableRows().size(), 2u);
}

TEST(MultiPointCalDialog, FitLoadsTheChartAndTheEquation)
{
    CMultiPointCalDlg dialog(nullptr);
    CAcquisitionSettings settings;
    settings.m_comp_settings.push_back(MpcalDefinition(0, {}, "A"));
    settings.m_comp_calibration.emplace_back();
    dialog.SetDialogParameters(&settings.m_comp_settings[0], nullptr);
    // The three points lie exactly on y = 2x + 1, so a straight line has to give an R of 1 and a
    // squared error of 0.
    SetTable(dialog, {{"1", "3"}, {"2", "5"}, {"4", "9"}});
    Click(dialog, CMultiPointCalDlg::ID_MPCAL_FIT_BUTTON);
    // The first series holds the table's points and the last one the fitted curve, drawn with 100
    // points however few rows there are. The middle one stays empty here but keeps its place, so
    // the colours still match by index.
    ASSERT_EQ(dialog.m_series.size(), 3u);
    EXPECT_EQ(dialog.m_series[0]->size(), 3u);
    EXPECT_TRUE(dialog.m_series[1]->empty());
    EXPECT_EQ(dialog.m_series[2]->size(), 100u);
    EXPECT_EQ(dialog.m_series_colours, (std::vector<wxColour>{*wxBLACK, *wxLIGHT_GREY, *wxBLUE}));
    EXPECT_TRUE(dialog.m_equation_ctrl->GetValue().StartsWith("Equation:"));
    EXPECT_TRUE(dialog.m_r_label->GetLabel().StartsWith("R Value = 1.0"));
    EXPECT_TRUE(dialog.m_sse_label->GetLabel().StartsWith("Sum of Squared Errors = 0.0"));
    // Once a fit has succeeded its equation is stored in place of the definition's "A"; without a
    // fit the old expression would be kept.
    ASSERT_TRUE(dialog.GetSettings(&settings, 0));
    EXPECT_EQ(settings.m_comp_settings[0].m_expression, dialog.m_fit.m_equation_text);
    EXPECT_NE(settings.m_comp_settings[0].m_expression, "A");

    // A polynomial hides the R label; a fit that stops shows its message and keeps the equation.
    dialog.m_form_combo->SetSelection(1);
    Click(dialog, CMultiPointCalDlg::ID_MPCAL_FIT_BUTTON);
    EXPECT_FALSE(dialog.m_r_label->IsShown());
    // Taken after the polynomial fit, so that the failing fit below can be shown to leave the last
    // good equation in place.
    const wxString kept = dialog.m_equation_text;
    // The current value 0 has no logarithm, which makes form 2 stop with a message instead of
    // giving a result.
    SetTable(dialog, {{"0", "3"}, {"2", "5"}});
    dialog.m_form_combo->SetSelection(2);
    DialogRecord boxes;
    wxTEST_DIALOG(Click(dialog, CMultiPointCalDlg::ID_MPCAL_FIT_BUTTON), ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.messages, (std::vector<wxString>{"Log functions take only positive numbers"}));
    EXPECT_EQ(dialog.m_equation_text, kept);
}

TEST(MultiPointCalDialog, ExportWritesTextAndImagesReadByOtherPrograms)
{
    zvotest::TempDir dir;
    CMultiPointCalDlg dialog(nullptr);
    CCompChannelSettings definition = MpcalDefinition(0, {1, 2, 10, 20}, "A");
    dialog.SetDialogParameters(&definition, nullptr);
    dialog.Show();
    // The export writes the equation and both figures of merit as the dialog shows them, so the
    // fit has to come first.
    Click(dialog, CMultiPointCalDlg::ID_MPCAL_FIT_BUTTON);
    // Gives an expectation that fills in the file dialog when it opens. The inner function runs
    // only after choose has returned, so it captures folder, name and filter by value.
    const auto choose = [&](const wxString& folder, const wxString& name, int filter) {
        return ExpectDriven<wxFileDialog>([=](wxFileDialog& chooser) {
            EXPECT_EQ(chooser.GetMessage(), "Choose a file");
            // The default name shown carries the extension of the filter selected.
            EXPECT_EQ(chooser.GetFilename(), "ExportedData.txt");
            chooser.SetDirectory(folder);
            chooser.SetFilename(name);
            chooser.SetFilterIndex(filter);
            return wxID_OK;
        });
    };
    DialogRecord boxes;
    // Filter 0 is the text format. The typed extension .dat is not among those offered, so the
    // file is written as table.txt.
    wxTEST_DIALOG(Click(dialog, CMultiPointCalDlg::ID_MPCAL_EXPORT_BUTTON), choose(dir.Path(), "table.dat", 0),
                  ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.messages, (std::vector<wxString>{"File Exported."}));
    const wxString text_path = dir.File("table.txt");
    // The file holds a heading and the rows, separated by tabs, then an empty line and the three
    // result lines. The result texts are taken from the dialog itself, so the file must agree with
    // what is on the screen.
    const std::string expected = "Current Value\tCalibrated Value\n1.000000\t10.000000\n2.000000\t20.000000\n\n" +
                                 zvotest::Utf8(dialog.m_equation_ctrl->GetValue()) + "\n" +
                                 zvotest::Utf8(dialog.m_r_label->GetLabel()) + "\n" +
                                 zvotest::Utf8(dialog.m_sse_label->GetLabel()) + "\n";
    EXPECT_EQ(FileText(text_path), expected);
    long code = -1;
    wxString out = RunCheck(wxT("/tools/mpcal_export_check.py\" text \"") + text_path + wxT("\" 2"), code);
    EXPECT_EQ(code, 0) << out;

    // The filter decides the picture's kind for a name without an offered extension; an
    // offered extension typed decides it whatever the filter.
    struct Picture
    {
        const char* typed;
        int filter;
        const char* kind;
    };
    // Filter 1 stands for jpg and 2 for png: "result.dat" under filter 1 becomes result.jpg, while
    // "typed.png" stays a png even under the text filter.
    for (const Picture& picture : {Picture{"result.dat", 1, "jpg"}, Picture{"result", 2, "png"},
                                   Picture{"typed.png", 0, "png"}, Picture{"typed.jpg", 2, "jpg"}}) {
        SCOPED_TRACE(picture.typed);
        // Only the file dialog is expected here: unlike the text export, a successful picture
        // export shows no closing message.
        wxTEST_DIALOG(Click(dialog, CMultiPointCalDlg::ID_MPCAL_EXPORT_BUTTON),
                      choose(dir.Path(), picture.typed, picture.filter));
        const wxString kind = picture.kind;
        const wxString path = dir.File(wxFileName(picture.typed).GetName() + "." + kind);
        // The test stops here if the file is absent, as the script would have nothing to examine.
        ASSERT_TRUE(wxFileExists(path));
        out = RunCheck(wxT("/tools/mpcal_export_check.py\" ") + kind + wxT(" \"") + path + wxT("\""), code);
        EXPECT_EQ(code, 0) << out;
    }

    // A folder that cannot be written says so.
    boxes = DialogRecord();
    // The folder "missing" is never created inside the temporary folder, so opening the file for
    // writing has to fail.
    wxTEST_DIALOG(Click(dialog, CMultiPointCalDlg::ID_MPCAL_EXPORT_BUTTON), choose(dir.File("missing"), "table.txt", 0),
                  ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.messages, (std::vector<wxString>{"Error: Opening File for Writing\n"}));
    EXPECT_EQ(boxes.captions, (std::vector<wxString>{"Error Dialog"}));
    boxes = DialogRecord();
    wxTEST_DIALOG(Click(dialog, CMultiPointCalDlg::ID_MPCAL_EXPORT_BUTTON), choose(dir.File("missing"), "table.png", 2),
                  ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.captions, (std::vector<wxString>{"Error Dialog"}));
    // Cancel writes nothing.
    wxTEST_DIALOG(Click(dialog, CMultiPointCalDlg::ID_MPCAL_EXPORT_BUTTON),
                  ExpectDriven<wxFileDialog>([](wxFileDialog&) { return wxID_CANCEL; }));
}

// ---- Temperature-probe calibration.

TEST(TransducerCalDialog, CursorPairsSortedAndClamped)
{
    const std::vector<float> sorted = CTransducerCalDialog::SortedCursors({700, 200, 900, 100}, 1000);
    EXPECT_EQ(sorted, (std::vector<float>{100, 200, 700, 900}));
    // Positions are held between 1 and n - 1. Sorted, the input is -3, 0, 5, 1000, and it becomes
    // 1, 1, 5, 999; two cursors may therefore end on the same point.
    EXPECT_EQ(CTransducerCalDialog::SortedCursors({0, 1000, 5, -3}, 1000), (std::vector<float>{1, 1, 5, 999}));
    const auto v = [](long i) { return static_cast<double>(i); };
    // The right end is left out: points 10 to 19 add up to 145, and 145 / 10 is 14.5.
    EXPECT_DOUBLE_EQ(CTransducerCalDialog::PairMean(10, 20, v), 14.5);
    // The points summed come from the truncated positions, 10 and 11, but the divisor is the
    // distance between the cursors as given, 12 - 10.5 = 1.5. The result is 21 / 1.5 = 14, not the
    // plain average 10.5.
    EXPECT_DOUBLE_EQ(CTransducerCalDialog::PairMean(10.5f, 12, v), (10.0 + 11.0) / 1.5);
    // Two cursors on one point enclose nothing, and the mean is 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(CTransducerCalDialog::PairMean(30, 30, v), 0.0);
}

TEST(TransducerCalDialog, OpensWithCursorsAtTenThirtySixtyAndEightyPercent)
{
    // The probe reads 20 °C on the left stretch and 37 °C on the right one.
    const double* t = CTempResistanceData::TM_560_voltage;
    CalSourceChannel source(1000, [t](long i) { return i < 500 ? t[20] : t[37]; });
    CCompChannelSettings definition;
    definition.m_function_type = 21;
    definition.m_subtype = 0;
    definition.m_parameters[1] = 0;
    CTransducerCalDialog dialog(nullptr);
    dialog.SetDialogParameters(&definition, source.Get());
    EXPECT_EQ(dialog.m_cursor_positions, (std::vector<float>{100, 300, 600, 800}));
    int mode = 0, n = 0;
    std::vector<float> at;
    dialog.m_chart->GetCursorLocations(mode, at, n);
    EXPECT_EQ(at, (std::vector<float>{100, 300, 600, 800}));
    // The trace is stored as float, so a voltage can fall just below its table entry and read one
    // hundredth of a degree low; the tolerance allows for that one step.
    EXPECT_NEAR(dialog.m_left_measured->GetValue(), 20.0, 0.011);
    EXPECT_NEAR(dialog.m_right_measured->GetValue(), 37.0, 0.011);
    // The true values start as copies of the measured ones, which is why accepting the dialog
    // unchanged has to give slope 1 and offset 0.
    EXPECT_EQ(dialog.m_left_true->GetValue(), dialog.m_left_measured->GetValue());

    // OK unchanged: the identity.
    definition.m_parameters[2] = 5;
    definition.m_parameters[3] = 5;
    dialog.GetDialogParameters(&definition);
    EXPECT_EQ(definition.m_parameters[2], 1.0);
    EXPECT_EQ(definition.m_parameters[3], 0.0);

    // Cursor moves through the chart follow the chart.
    std::vector<wxString> labels;
    dialog.m_chart->SetMultipleCursors(1, {700, 200, 900, 100}, 1000, labels, true, {}, *wxBLUE);
    wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, CTransducerCalDialog::ID_TRANSDUCER_CHART);
    dialog.m_chart->ProcessWindowEvent(moved);
    EXPECT_EQ(dialog.m_cursor_positions, (std::vector<float>{100, 200, 700, 900}));
}

TEST(TransducerCalDialog, SlopeAndOffsetFromTwoPairs)
{
    struct Case
    {
        int subtype;
        int unit;
        double a, b, c, d; // measured left, right; true left, right (in the unit)
    };
    // Measured and true values are in the case's unit. In the Fahrenheit case 68, 122, 71.6 and
    // 120.2 are 20, 50, 22 and 49 °C, so it stays within the table although the figures exceed
    // 100.
    const Case cases[] = {
        {0, 0, 20, 37, 22, 36},
        {1, 0, 20, 37, 22, 36},
        {0, 1, 68, 122, 71.6, 120.2}, // Fahrenheit above 100 is kept
        {0, 0, -5, 60, -4, 58},       // outside the table on both sides
    };
    CalSourceChannel source(1000, [](long) { return 0.0; });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.subtype << " " << c.unit << " " << c.b);
        CCompChannelSettings definition;
        definition.m_subtype = c.subtype;
        definition.m_parameters[1] = c.unit;
        CTransducerCalDialog dialog(nullptr);
        dialog.SetDialogParameters(&definition, source.Get());
        // The fields are set only after SetDialogParameters, which fills them from the trace and
        // would overwrite values entered earlier.
        dialog.m_left_measured->SetValue(c.a);
        dialog.m_right_measured->SetValue(c.b);
        dialog.m_left_true->SetValue(c.c);
        dialog.m_right_true->SetValue(c.d);
        // Read back to show that the field's range has not clipped the value, as 122 would be
        // under an upper limit of 100.
        EXPECT_DOUBLE_EQ(dialog.m_right_measured->GetValue(), c.b);
        dialog.GetDialogParameters(&definition);
        const double* t = c.subtype == 1 ? CTempResistanceData::TM_570_voltage : CTempResistanceData::TM_560_voltage;
        // The tables are indexed in Celsius, so Fahrenheit is converted before the lookup, as 122
        // to (122 - 32) / 1.8 = 50.
        const auto celsius = [&](double x) { return c.unit == 1 ? (x - 32) / 1.8 : x; };
        const auto r = [&](double x) { return CTransducerCalDialog::ProbeVoltage(t, celsius(x)); };
        // The line is fitted to voltages, not temperatures: it runs through the points (measured,
        // true) of the left and right pair. The offset is then taken from the right pair.
        const double slope = (r(c.d) - r(c.c)) / (r(c.b) - r(c.a));
        EXPECT_NEAR(definition.m_parameters[2], slope, 1e-12);
        EXPECT_NEAR(definition.m_parameters[3], r(c.d) - slope * r(c.b), 1e-12);
        EXPECT_EQ(definition.m_parameters[1], c.unit);
        // The new calibration maps the measured voltages onto the true ones.
        EXPECT_NEAR(slope * r(c.a) + definition.m_parameters[3], r(c.c), 1e-9);
    }
    // The Part's figure, in whole degrees of the TM-560 table.
    const double* t = CTempResistanceData::TM_560_voltage;
    double slope = 0, offset = 0;
    // At whole degrees no interpolation is involved, so the expected slope and offset can be
    // written directly with table entries.
    CTransducerCalDialog::SlopeOffset(t, 20, 37, 22, 36, slope, offset);
    EXPECT_NEAR(slope, (t[36] - t[22]) / (t[37] - t[20]), 1e-12);
    EXPECT_NEAR(offset, t[36] - slope * t[37], 1e-12);
}

TEST(TransducerCalDialog, UnitReadAtOkAndFahrenheitShown)
{
    const double* t = CTempResistanceData::TM_560_voltage;
    // The right stretch lies 0.1 below the voltage for 0 °C, which makes the lookup continue below
    // the start of the table and give a negative temperature.
    CalSourceChannel source(1000, [t](long i) { return i < 500 ? t[50] : t[0] - 0.1; });
    CCompChannelSettings definition;
    definition.m_parameters[1] = 1;
    CTransducerCalDialog dialog(nullptr);
    dialog.SetDialogParameters(&definition, source.Get());
    EXPECT_EQ(dialog.m_units_choice->GetSelection(), 1);
    // 50 °C held as a float lies just below the table entry: 49.99 °C, in Fahrenheit.
    EXPECT_NEAR(dialog.m_left_measured->GetValue(), 121.98, 0.011);
    EXPECT_LT(dialog.m_right_measured->GetValue(), 32.0); // below 0 °C
    // The selection changes without an event, so the dialog still works in Fahrenheit until
    // GetDialogParameters reads the choice. That call updates both the stored parameter and
    // m_unit.
    dialog.m_units_choice->SetSelection(0);
    dialog.GetDialogParameters(&definition);
    EXPECT_EQ(definition.m_parameters[1], 0.0);
    EXPECT_EQ(dialog.m_unit, 0);
    // Negative Celsius is held too.
    dialog.CalculateCurValues();
    EXPECT_LT(dialog.m_right_measured->GetValue(), 0.0);
}

// Both tables looked up by the program and by python3 over the same table values.
TEST(TransducerCalDialog, TableLookupAgreesWithPython)
{
    std::ostringstream lines;
    // Seventeen significant digits carry a double through text without loss, so any difference
    // found by the script comes from the lookup and not from printing.
    lines.precision(17);
    for (int probe : {560, 570}) {
        const double* t = probe == 560 ? CTempResistanceData::TM_560_voltage : CTempResistanceData::TM_570_voltage;
        // Each line gives the probe, the direction, the input and the program's answer; "t" turns
        // a voltage into a temperature and "r" a temperature into a voltage. The inputs include
        // exact table entries, values between them and values beyond the ends.
        for (double x : {-9.0, t[0], t[0] + 0.01, -1.0, t[25], 0.0, 0.5, 2.0, t[50], 4.5, 6.0})
            lines << probe << " t " << x << " " << CTransducerCalDialog::TableTemperature(t, x) << "\n";
        for (double c : {-10.0, -0.5, 0.0, 0.25, 22.0, 36.6, 49.99, 50.0, 55.5})
            lines << probe << " r " << c << " " << CTransducerCalDialog::ProbeVoltage(t, c) << "\n";
    }
    long code = -1;
    const wxString out = RunCheck(wxT("/tools/probe_table_check.py\""), code, wxString(lines.str()));
    EXPECT_EQ(code, 0) << out;
    // The entries for 0 to 50 °C end at index 50. The next slot holds 0 and not a voltage, so a
    // lookup near the upper end must not interpolate towards it.
    EXPECT_EQ(CTempResistanceData::TM_560_voltage[51], 0.0);
    EXPECT_EQ(CTempResistanceData::TM_570_voltage[51], 0.0);
}

// Each dialog shown in turn and saved as a picture into the folder the variable names, so
// that its layout can be looked at.
TEST(MultiPointCalDialog, ScreenshotsOfTheDialogs)
{
    // Without the variable the test is skipped, so an ordinary run writes no pictures.
    const char* folder = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!folder)
        GTEST_SKIP() << "no screenshot asked for";
    const auto save = [&](wxDialog& dialog, const char* name) {
        zvotest::SaveDialogPicture(dialog, wxString(folder) + "/" + name + ".png");
    };
    // The source is declared outside the two blocks below, so it outlives both dialogs that are
    // given its channel. The sine stays within 5, inside the channel's limits of -10 and 10.
    CalSourceChannel source(1000, [](long i) { return std::sin(static_cast<double>(i) / 60.0) * 5.0; });
    {
        CMultiPointCalDlg dialog(nullptr);
        // The rows (1, 3), (2, 5) and (4, 9) lie on one straight line, so the fit succeeds without
        // a message box that would hold up the run.
        CCompChannelSettings definition = MpcalDefinition(0, {1, 2, 4, 3, 5, 9}, "A");
        dialog.SetDialogParameters(&definition, source.Get());
        Click(dialog, CMultiPointCalDlg::ID_MPCAL_FIT_BUTTON);
        save(dialog, "multipoint");
    }
    {
        CCompChannelSettings definition;
        CTransducerCalDialog dialog(nullptr);
        dialog.SetDialogParameters(&definition, source.Get());
        save(dialog, "transducer");
    }
}

// The two-cursor calculations dialog over a display channel: its layout per kind, the
// live row and the kept rows of the grid, the export text and set, and the arrow keys on
// its trace.
#include "CAdvCalcDlg.h"
#include "CAdvCalcPictures.h"
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CPlurimondConstants.h"
#include "CTwoCursorCalculation.h"
#include "CZvoBaseChart.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>

#include <string>
#include <vector>

namespace {

// A spirogram at 10 points per second: tidal breaths between 1.0 and 1.5, a maximal
// inspiration to 4.0 at point 70 and a forced expiration to 0.2 at point 90.
std::vector<float> AdvCalcSpirogram()
{
    const std::vector<std::pair<int, float>> corners = {{0, 1.0f},  {10, 1.5f}, {20, 1.0f}, {30, 1.5f},
                                                        {40, 1.0f}, {70, 4.0f}, {90, 0.2f}, {150, 0.2f}};
    std::vector<float> x;
    for (size_t c = 0; c + 1 < corners.size(); ++c)
        for (int i = corners[c].first; i < corners[c + 1].first; ++i)
            x.push_back(corners[c].second + (corners[c + 1].second - corners[c].second) *
                                                static_cast<float>(i - corners[c].first) /
                                                static_cast<float>(corners[c + 1].first - corners[c].first));
    return x;
}

class AdvCalcDialog : public ::testing::Test
{
protected:
    AdvCalcDialog() : m_channel(TestDisplayWindow(), 0, 0, &m_units, nullptr)
    {
        m_units.m_display_max = 5;
        m_units.m_display_min = 0;
        m_channel.m_y_span = 5;
        const std::vector<float> x = AdvCalcSpirogram();
        m_channel.ReserveDataSize(static_cast<int>(x.size()), 1);
        for (float v : x)
            m_channel.AddData(v);
        TestDisplayWindow().m_num_data_points = static_cast<int>(x.size());
        TestDisplayWindow().m_current_display_speed = 10.0f;
        TestDisplayWindow().p_display_settings = &m_settings;
        TestDisplayWindow().m_cursor1_point_index = 20;
        TestDisplayWindow().m_cursor2_point_index = 120;
        m_frame = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(900, 700));
        m_frame->Show();
    }
    ~AdvCalcDialog() override
    {
        TestDisplayWindow().p_display_settings = nullptr;
        TestDisplayWindow().m_num_data_points = 0;
        m_frame->Destroy();
    }

    CAdvCalcDlg* NewDialog(int kind, CDisplayChannel* channel, unsigned long indices = 0xFFFFFFFFul)
    {
        return new CAdvCalcDlg(m_frame, channel, kind, indices);
    }

    static void MoveCursors(CAdvCalcDlg& dlg, float first, float second)
    {
        dlg.m_chart->m_cursor_location[0] = first;
        dlg.m_chart->m_cursor_location[1] = second;
        wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, CAdvCalcDlg::ID_CHART);
        moved.SetEventObject(dlg.m_chart);
        dlg.m_chart->GetEventHandler()->ProcessEvent(moved);
    }

    static void ClickLabel(CAdvCalcDlg& dlg, int row, int col)
    {
        wxGridEvent click(CAdvCalcDlg::ID_SHEET, wxEVT_GRID_LABEL_LEFT_CLICK, dlg.m_sheet, row, col);
        dlg.m_sheet->GetEventHandler()->ProcessEvent(click);
    }

    static std::vector<std::string> Row(CAdvCalcDlg& dlg, int row)
    {
        std::vector<std::string> cells;
        for (int j = 0; j < dlg.m_sheet->GetNumberCols(); ++j)
            cells.push_back(dlg.m_sheet->GetCellValue(row, j).ToStdString());
        return cells;
    }

    CChannelUnitsSettings m_units;
    CDisplayChannel m_channel{TestDisplayWindow()};
    CDisplaySettings m_settings;
    wxFrame* m_frame = nullptr;
};

wxStaticBitmap* AdvCalcPicture(wxWindow& dlg)
{
    wxWindowList all = dlg.GetChildren();
    for (size_t k = 0; k < all.size(); ++k) {
        wxWindow* w = all[k];
        if (auto* bitmap = dynamic_cast<wxStaticBitmap*>(w))
            return bitmap;
        for (wxWindow* inner : w->GetChildren())
            all.push_back(inner);
    }
    return nullptr;
}

} // namespace

TEST_F(AdvCalcDialog, LayoutPerKind)
{
    struct Case
    {
        int kind;
        const char* title;
        wxSize picture;
        int trace_width, list_width;
    };
    const std::vector<Case> cases = {{0, "Spirometry Calculations", wxSize(600, 160), 520, 80},
                                     {1, "ECG Calculations", wxSize(568, 152), 520, 80},
                                     {2, "Blood Pressure Calculations", wxSize(600, 160), 480, 120},
                                     {3, "Peak Analysis", wxSize(400, 184), 600, 120}};
    for (const Case& c : cases) {
        CAdvCalcDlg* dlg = NewDialog(c.kind, &m_channel);
        EXPECT_EQ(dlg->GetId(), 16880);
        EXPECT_EQ(dlg->GetTitle(), c.title);
        wxStaticBitmap* picture = AdvCalcPicture(*dlg);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetBitmap().GetSize(), c.picture) << c.kind;
        if (c.kind == 3)
            EXPECT_EQ(picture->GetMinSize(), wxSize(400, 185));
        const int n = CTwoCursorCalculation::NumParams(c.kind);
        ASSERT_EQ(static_cast<int>(dlg->m_export_list->GetCount()), n);
        ASSERT_EQ(dlg->m_sheet->GetNumberCols(), n);
        for (int j = 0; j < n; ++j) {
            EXPECT_EQ(dlg->m_export_list->GetString(j), CTwoCursorCalculation::Names(c.kind)[j]);
            EXPECT_EQ(dlg->m_sheet->GetColLabelValue(j), CTwoCursorCalculation::Names(c.kind)[j]);
        }
        EXPECT_EQ(dlg->m_chart->GetId(), CAdvCalcDlg::ID_CHART);
        EXPECT_EQ(dlg->m_chart->GetName(), "Advanced Calc Graph");
        EXPECT_EQ(dlg->m_chart->GetMinSize(), wxSize(c.trace_width, 100));
        EXPECT_EQ(dlg->m_sheet->GetMinSize().x, c.trace_width);
        EXPECT_EQ(dlg->m_export_list->GetMinSize().x, c.list_width);
        EXPECT_TRUE(dlg->m_export_list->HasFlag(wxLB_EXTENDED));
        EXPECT_EQ(dlg->m_sheet->GetRowLabelSize(), 40);
        EXPECT_EQ(dlg->m_sheet->GetSelectionMode(), wxGrid::wxGridSelectNone);
        EXPECT_EQ(dlg->m_chart->m_num_cursors, 2);
        EXPECT_EQ(dlg->m_chart->m_cursor_location[0], 20.0f);
        EXPECT_EQ(dlg->m_chart->m_cursor_location[1], 120.0f);
        EXPECT_EQ(dlg->m_peak_type != nullptr, c.kind == 3);
        if (c.kind == 3) {
            EXPECT_EQ(dlg->m_peak_type->GetId(), 16863);
            EXPECT_EQ(dlg->m_peak_type->GetCount(), 2u);
            EXPECT_EQ(dlg->m_peak_type->GetStringSelection(), "Positive");
            EXPECT_EQ(dlg->m_baseline_seconds->GetId(), 16865);
            EXPECT_EQ(dlg->m_baseline_seconds->GetMin(), 0);
            EXPECT_EQ(dlg->m_baseline_seconds->GetMax(), 100);
            EXPECT_EQ(dlg->m_baseline_seconds->GetIncrement(), 1);
            EXPECT_EQ(dlg->m_baseline_seconds->GetValue(), 0);
            const std::vector<std::pair<wxSpinCtrl*, int>> levels = {
                {dlg->m_pulse_width_level, 50}, {dlg->m_upper_level, 75}, {dlg->m_lower_level, 25}};
            int id = 16866;
            for (const auto& level : levels) {
                EXPECT_EQ(level.first->GetId(), id++);
                EXPECT_EQ(level.first->GetMin(), 0);
                EXPECT_EQ(level.first->GetMax(), 100);
                EXPECT_EQ(level.first->GetValue(), level.second);
            }
        }
        dlg->Destroy();
    }
}

// The drawn pictures are not blank: each holds trace and cursor pixels.
TEST_F(AdvCalcDialog, PicturesShowTraceAndCursors)
{
    for (int kind = 0; kind < 4; ++kind) {
        const wxImage image = CAdvCalcPictures::Draw(kind).ConvertToImage();
        ASSERT_EQ(image.GetSize(), CAdvCalcPictures::PictureSize(kind));
        int trace = 0;
        int cursor = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x) {
                trace += image.GetBlue(x, y) > 120 && image.GetRed(x, y) < 60;
                cursor += image.GetRed(x, y) > 150 && image.GetGreen(x, y) < 60;
            }
        EXPECT_GT(trace, image.GetWidth()) << kind;
        EXPECT_GT(cursor, image.GetHeight()) << kind;
    }
    EXPECT_FALSE(CAdvCalcPictures::Draw(4).IsOk());
}

TEST_F(AdvCalcDialog, WithoutChannelTheTraceIsHiddenAndTheRowShowsDashes)
{
    CAdvCalcDlg* dlg = NewDialog(0, nullptr);
    EXPECT_FALSE(dlg->m_chart->IsShown());
    EXPECT_EQ(Row(*dlg, 0), std::vector<std::string>(11, "-"));
    MoveCursors(*dlg, 20, 120);
    EXPECT_EQ(Row(*dlg, 0), std::vector<std::string>(11, "-"));
    dlg->Destroy();
}

// The live row follows the cursors; a row-label or corner click keeps it as a numbered row
// under a new "Save" row; a column label changes nothing; a failing calculation leaves the
// live row's last texts.
TEST_F(AdvCalcDialog, LiveRowAndKeptRows)
{
    CAdvCalcDlg* dlg = NewDialog(0, &m_channel);
    wxGrid& grid = *dlg->m_sheet;
    ASSERT_EQ(grid.GetNumberRows(), 1);
    EXPECT_EQ(grid.GetRowLabelValue(0), "Save");
    const std::vector<std::string> first = Row(*dlg, 0);
    EXPECT_EQ(first[0], "0.500");
    EXPECT_EQ(first[5], "3.800");

    ClickLabel(*dlg, -1, 2); // a column label
    EXPECT_EQ(grid.GetNumberRows(), 1);

    ClickLabel(*dlg, 0, -1); // the row label
    ASSERT_EQ(grid.GetNumberRows(), 2);
    EXPECT_EQ(grid.GetRowLabelValue(0), "1");
    EXPECT_EQ(grid.GetRowLabelValue(1), "Save");
    EXPECT_EQ(dlg->m_current_row, 1);
    EXPECT_EQ(Row(*dlg, 0), first);
    EXPECT_EQ(Row(*dlg, 1), std::vector<std::string>(11, ""));

    MoveCursors(*dlg, 120, 40); // the tidal trough at 40 only, either order
    const std::vector<std::string> second = Row(*dlg, 1);
    EXPECT_EQ(Row(*dlg, 0), first);
    EXPECT_EQ(second[5], "3.800");
    EXPECT_NE(second, first);

    MoveCursors(*dlg, 50, 50); // one point: the spirometry fails
    EXPECT_EQ(Row(*dlg, 1), second);

    ClickLabel(*dlg, -1, -1); // the corner
    ClickLabel(*dlg, 2, -1);
    ASSERT_EQ(grid.GetNumberRows(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(grid.GetRowLabelValue(i), wxString::Format("%d", i + 1));
    EXPECT_EQ(grid.GetRowLabelValue(3), "Save");
    dlg->Destroy();
}

// The header of the selected names and the selected cells of every row, each text
// followed by the separator; the stored set is exactly the selection.
TEST_F(AdvCalcDialog, ExportTextAndSet)
{
    struct Case
    {
        unsigned long given;
        unsigned long stored;
    };
    const std::vector<Case> cases = {
        {0xFFFFFFFFul, 0x7FFul}, {0x29ul, 0x29ul}, {0x801ul | (1ul << 20), 0x1ul}, {0ul, 0ul}};
    for (const Case& c : cases) {
        for (const wxString& separator : CPlurimondConstants::Data_Separator_String) {
            CAdvCalcDlg* dlg = NewDialog(0, &m_channel, c.given);
            ClickLabel(*dlg, 0, -1);
            ClickLabel(*dlg, 1, -1); // an empty kept row
            const wxString text = dlg->GetValues(separator);
            EXPECT_EQ(dlg->GetExportIndices(), c.stored);
            wxString header;
            std::vector<wxString> rows(3);
            for (int j = 0; j < 11; ++j)
                if (c.stored & (1ul << j)) {
                    header << CTwoCursorCalculation::spiro_str[j] << separator;
                    for (int i = 0; i < 3; ++i)
                        rows[static_cast<size_t>(i)] << dlg->m_sheet->GetCellValue(i, j) << separator;
                }
            EXPECT_EQ(text, header + "\n" + rows[0] + "\n" + rows[1] + "\n" + rows[2] + "\n")
                << c.given << " [" << separator << "]";
            if (c.stored == 0x29ul)
                EXPECT_TRUE(rows[0].StartsWith("0.500" + separator));
            dlg->Destroy();
        }
    }
}

// Arrow keys move the active cursor of the focused trace by 1, 6, 11 or 16 points, stopping
// at the first and last points; with another window focused they do nothing.
TEST_F(AdvCalcDialog, ArrowKeysOnTheTrace)
{
    CAdvCalcDlg* dlg = NewDialog(0, &m_channel);
    dlg->Show();
    dlg->m_chart->SetFocus();
    for (int k = 0; k < 20 && wxWindow::FindFocus() != dlg->m_chart; ++k)
        wxYield();
    ASSERT_EQ(wxWindow::FindFocus(), dlg->m_chart);
    auto key = [&](int code, bool shift, bool ctrl) {
        wxKeyEvent up(wxEVT_KEY_UP);
        up.m_keyCode = code;
        up.m_shiftDown = shift;
        up.m_controlDown = ctrl;
        up.SetEventObject(dlg->m_chart);
        dlg->m_chart->GetEventHandler()->ProcessEvent(up);
    };
    struct Case
    {
        int code;
        bool shift, ctrl;
        float expected;
    };
    dlg->m_chart->m_active_cursor = 2;
    dlg->m_chart->m_cursor_location[1] = 100;
    const std::vector<Case> cases = {{WXK_RIGHT, false, false, 101}, {WXK_LEFT, true, false, 95},
                                     {WXK_RIGHT, false, true, 106},  {WXK_LEFT, true, true, 90},
                                     {WXK_RIGHT, true, true, 106},   {WXK_UP, true, true, 106}};
    for (const Case& c : cases) {
        key(c.code, c.shift, c.ctrl);
        EXPECT_EQ(dlg->m_chart->m_cursor_location[1], c.expected) << c.code << c.shift << c.ctrl;
    }
    for (int k = 0; k < 5; ++k)
        key(WXK_RIGHT, true, true);
    EXPECT_EQ(dlg->m_chart->m_cursor_location[1], 149.0f);
    dlg->m_chart->m_active_cursor = 1;
    dlg->m_chart->m_cursor_location[0] = 10;
    key(WXK_LEFT, true, true);
    EXPECT_EQ(dlg->m_chart->m_cursor_location[0], 0.0f);
    // The keys do not recalculate by themselves.
    EXPECT_EQ(dlg->m_sheet->GetCellValue(0, 0), "0.500");

    dlg->m_export_list->SetFocus();
    for (int k = 0; k < 20 && wxWindow::FindFocus() != dlg->m_export_list; ++k)
        wxYield();
    key(WXK_RIGHT, false, false);
    EXPECT_EQ(dlg->m_chart->m_cursor_location[0], 0.0f);
    dlg->Destroy();
}

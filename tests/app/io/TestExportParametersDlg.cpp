// The export options dialog: its controls as made, a record in and out, the every-N floor.
#include "CExportParametersDlg.h"
#include "ZvoDialogPicture.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ExportParametersDlg, ControlsStartAsMadeAndCarryARecordBothWays)
{
    CExportParametersDlg dialog(nullptr, 10000, wxT("Export Parameters"));
    EXPECT_EQ(dialog.GetTitle(), "Export Parameters");
    EXPECT_TRUE(dialog.HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    struct Box
    {
        wxCheckBox* box;
        int id;
        const char* label;
        bool ticked;
    };
    for (const Box& b : {Box{dialog.m_titles_check, 10001, "Include Titles ", true},
                         Box{dialog.m_time_check, 10002, "Include time values", true},
                         Box{dialog.m_time_of_day_check, 10003, "Include time of Day", false},
                         Box{dialog.m_separate_files_check, 10004, "Separate file for each Block", true}}) {
        SCOPED_TRACE(b.label);
        EXPECT_EQ(b.box->GetId(), b.id);
        EXPECT_EQ(b.box->GetLabel(), b.label);
        EXPECT_EQ(b.box->GetValue(), b.ticked);
    }
    ASSERT_EQ(dialog.m_value_type_combo->GetCount(), 4u);
    EXPECT_EQ(dialog.m_value_type_combo->GetId(), 10005);
    EXPECT_EQ(dialog.m_value_type_combo->GetString(3), "Min Value of");
    // Made with "Value at" as text, then the selection set to the mean.
    EXPECT_EQ(dialog.m_value_type_combo->GetSelection(), 1);
    EXPECT_EQ(dialog.m_points_spin->GetId(), 10006);
    EXPECT_EQ(dialog.m_points_spin->GetMin(), 1);
    EXPECT_EQ(dialog.m_points_spin->GetMax(), 100000);

    // The command's start values override the dialog's own first choice.
    CExportParameters start;
    dialog.SetParameters(start);
    EXPECT_EQ(dialog.m_value_type_combo->GetValue(), "Value at");
    EXPECT_FALSE(dialog.m_separate_files_check->GetValue());

    // "Min Value of" every 10 data points, clock time on, titles off.
    dialog.m_value_type_combo->SetSelection(3);
    dialog.m_points_spin->SetValue(10);
    dialog.m_time_of_day_check->SetValue(true);
    dialog.m_titles_check->SetValue(false);
    const CExportParameters chosen = dialog.GetParameters();
    EXPECT_EQ(chosen.m_value_type, CExportParameters::MIN_VALUE);
    EXPECT_EQ(chosen.m_points_per_value, 10);
    EXPECT_TRUE(chosen.m_include_time_of_day);
    EXPECT_FALSE(chosen.m_include_titles);
    EXPECT_TRUE(chosen.m_include_time);

    // A record outside the ranges comes in as the first value type and every point.
    CExportParameters odd;
    odd.m_value_type = 9;
    odd.m_points_per_value = 0;
    dialog.SetParameters(odd);
    EXPECT_EQ(dialog.GetParameters().m_value_type, 0);
    EXPECT_EQ(dialog.GetParameters().m_points_per_value, 1);
}

// Hidden options give up their room: the dialog is fitted round what is left, and the
// hidden boxes still carry their values.
TEST(ExportParametersDlg, HiddenOptionsLeaveNoGapAndKeepTheirValues)
{
    CExportParametersDlg dialog(nullptr, 10000, wxT("Export Parameters"));
    const int full = dialog.GetSize().GetHeight();
    CExportParameters preset;
    preset.m_include_time_of_day = true;
    dialog.SetParameters(preset);
    dialog.ShowOptions(false, false);
    for (wxCheckBox* box :
         {dialog.m_titles_check, dialog.m_time_check, dialog.m_time_of_day_check, dialog.m_separate_files_check})
        EXPECT_FALSE(box->IsShown()) << box->GetLabel();
    EXPECT_LT(dialog.GetSize().GetHeight(), full);
    const CExportParameters back = dialog.GetParameters();
    EXPECT_TRUE(back.m_include_titles);
    EXPECT_TRUE(back.m_include_time);
    EXPECT_TRUE(back.m_include_time_of_day);
    dialog.ShowOptions(true, false);
    EXPECT_TRUE(dialog.m_titles_check->IsShown());
    EXPECT_FALSE(dialog.m_separate_files_check->IsShown());
    const char* folder = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (folder)
        zvotest::SaveDialogPicture(dialog, wxString(folder) + "/exportparameters-excel.png");
}

} // namespace

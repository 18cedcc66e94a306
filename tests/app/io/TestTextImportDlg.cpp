// The text-import dialog driven through its controls and handlers: the record's values in
// the controls, the preview pass by the delimiters, the titles and units rows, the channel
// count, and the record it hands back.
#include "CTextImportDlg.h"
#include "ZvoDialogPicture.h"
#include "ZvoTestSupport.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/grid.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class TextImportDlg : public ::testing::Test
{
protected:
    // A dialog over a file holding the text.
    void Open(const std::string& text, CTextImportParameters p = CTextImportParameters())
    {
        path = dir.File(wxT("in.txt"));
        wxFFile file(path, "wb");
        file.Write(text.data(), text.size());
        file.Close();
        p.m_file_name = path;
        dialog.reset(new CTextImportDlg(nullptr, p, 0, 10000, wxT("Text Import"), wxDefaultPosition, wxSize(1000, 800),
                                        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX));
    }
    void TearDown() override
    {
        if (dialog)
            dialog.release()->Destroy();
    }
    // Ticks a box as the user does: its handler runs.
    void Tick(wxCheckBox* box, bool on = true)
    {
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(on ? 1 : 0);
        box->GetEventHandler()->ProcessEvent(event);
    }
    void Spin(wxSpinCtrl* spin, int value)
    {
        spin->SetValue(value);
        wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
        event.SetEventObject(spin);
        event.SetPosition(value);
        spin->GetEventHandler()->ProcessEvent(event);
    }
    // The idle event that runs a pending preview pass.
    void Idle()
    {
        wxIdleEvent event;
        dialog->GetEventHandler()->ProcessEvent(event);
    }
    std::vector<wxString> Row(int row)
    {
        std::vector<wxString> cells;
        for (int c = 0; c < dialog->m_preview_grid->GetNumberCols(); ++c)
            cells.push_back(dialog->m_preview_grid->GetCellValue(row, c));
        return cells;
    }

    zvotest::TempDir dir;
    wxString path;
    std::unique_ptr<CTextImportDlg> dialog;
};

TEST_F(TextImportDlg, ADefaultRecordOpensAtItsDefaultsAndAsksForADelimiter)
{
    Open("Time,A,B\nms,mV,V\n0,1,2\n");
    EXPECT_EQ(dialog->m_speed_spin->GetValue(), 100);
    EXPECT_EQ(dialog->m_channels_spin->GetValue(), 1);
    EXPECT_EQ(dialog->m_start_row_spin->GetValue(), 2);
    EXPECT_EQ(dialog->m_start_column_spin->GetValue(), 2);
    EXPECT_EQ(dialog->m_title_row_spin->GetValue(), 1);
    EXPECT_EQ(dialog->m_units_row_spin->GetValue(), 1);
    EXPECT_EQ(dialog->m_mode->GetSelection(), 2);
    EXPECT_EQ(dialog->m_mode->GetString(3), "Current File: Append Channels");
    for (wxCheckBox* box : {dialog->m_tab, dialog->m_space, dialog->m_semicolon, dialog->m_comma, dialog->m_colon,
                            dialog->m_decimal_comma, dialog->m_discontinuous})
        EXPECT_FALSE(box->GetValue()) << box->GetLabel();
    EXPECT_TRUE(dialog->IsReparsePending());
    Idle();
    EXPECT_FALSE(dialog->IsReparsePending());
    EXPECT_EQ(dialog->m_raw_text->GetValue(), "No Delimiter Selected for parsing Text File");
    EXPECT_EQ(dialog->m_preview_grid->GetCellValue(0, 0), "");
}

TEST_F(TextImportDlg, ThePreviewSplitsByTheDelimitersFromTheStartRowAndColumn)
{
    struct Case
    {
        const char* name;
        const char* line;
        std::vector<wxCheckBox * CTextImportDlg::*> boxes;
        std::vector<wxString> cells;
    };
    const Case cases[] = {
        {"tab and space", "x\t1  2\t\t3", {&CTextImportDlg::m_tab, &CTextImportDlg::m_space}, {"1", "2", "3"}},
        {"tab only", "x\t1  2\t\t3", {&CTextImportDlg::m_tab}, {"1  2", "3", ""}},
        {"comma", "x,1,,3,", {&CTextImportDlg::m_comma}, {"1", "", "3"}},
        {"space and comma", "x,1, 3", {&CTextImportDlg::m_space, &CTextImportDlg::m_comma}, {"1", "", "3"}},
        {"short line", "x;7", {&CTextImportDlg::m_semicolon}, {"7", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(std::string("header\n") + c.line + "\n");
        Spin(dialog->m_channels_spin, 3);
        for (wxCheckBox* CTextImportDlg::*box : c.boxes)
            Tick(dialog.get()->*box);
        EXPECT_TRUE(dialog->IsReparsePending());
        Idle();
        EXPECT_EQ(Row(0), c.cells);
        // Every line read shows, the header too.
        EXPECT_TRUE(dialog->m_raw_text->GetValue().StartsWith(wxString("header\n") + c.line + "\n"));
        TearDown();
    }
}

TEST_F(TextImportDlg, TitlesAndUnitsComeFromTheirRowsAndFollowTheChannelCount)
{
    std::string text = "Time;ECG;BP\ns;mV;mmHg\n0;1;2\n";
    for (int i = 1; i < 50; ++i)
        text += std::to_string(i) + ";" + std::to_string(i * 2) + ";9\n";
    Open(text);
    Tick(dialog->m_semicolon);
    Spin(dialog->m_channels_spin, 2);
    Idle();
    // Both rows start at the file's first line.
    EXPECT_EQ(dialog->m_titles, (std::vector<wxString>{"ECG", "BP"}));
    EXPECT_EQ(dialog->m_units, (std::vector<wxString>{"ECG", "BP"}));
    Spin(dialog->m_units_row_spin, 2);
    Spin(dialog->m_start_row_spin, 3);
    Idle();
    EXPECT_EQ(dialog->m_units, (std::vector<wxString>{"mV", "mmHg"}));
    EXPECT_EQ(dialog->m_titles_grid->GetCellValue(1, 1), "mmHg");
    EXPECT_EQ(dialog->m_preview_grid->GetColLabelValue(0), "ECG");
    EXPECT_EQ(Row(0), (std::vector<wxString>{"1", "2"}));
    EXPECT_EQ(Row(9), (std::vector<wxString>{"18", "9"}));
    // Two lines before the start row and ten data rows.
    EXPECT_EQ(dialog->m_num_lines_read, 12);

    Spin(dialog->m_channels_spin, 4);
    dialog->UpdateParameters();
    EXPECT_EQ(dialog->m_titles, (std::vector<wxString>{"ECG", "BP", "Channel 3", "Channel 4"}));
    EXPECT_EQ(dialog->m_units, (std::vector<wxString>{"mV", "mmHg", "Volts", "Volts"}));
    EXPECT_EQ(dialog->m_titles_grid->GetNumberCols(), 4);
    // A title typed into the grid is kept.
    dialog->m_titles_grid->SetCellValue(0, 1, "Pressure");
    Spin(dialog->m_channels_spin, 1);
    dialog->UpdateParameters();
    EXPECT_EQ(dialog->m_titles, (std::vector<wxString>{"ECG"}));
    Spin(dialog->m_channels_spin, 2);
    dialog->UpdateParameters();
    EXPECT_EQ(dialog->m_titles[1], "Channel 2");

    Spin(dialog->m_title_row_spin, 0);
    EXPECT_EQ(dialog->m_titles, (std::vector<wxString>{"", ""}));
    EXPECT_EQ(dialog->m_titles_grid->GetCellValue(0, 0), "");
    Spin(dialog->m_title_row_spin, 500);
    Idle();
    EXPECT_EQ(dialog->m_titles, (std::vector<wxString>{"", ""}));
}

TEST_F(TextImportDlg, TheRecordGoesInAndComesBack)
{
    CTextImportParameters p;
    p.m_import_mode = 0;
    p.m_file_speed = 150;
    p.m_num_import_channels = 2;
    p.m_start_row = 3;
    p.m_start_column = 0;
    p.m_delimiters = wxT(";");
    p.m_titles = {"A", "B"};
    p.m_units = {"V", "mV"};
    p.m_decimal_char = L',';
    p.m_discontinuous = 1;
    Open("1;2\n", p);
    EXPECT_TRUE(dialog->m_semicolon->GetValue());
    EXPECT_FALSE(dialog->m_comma->GetValue());
    EXPECT_TRUE(dialog->m_decimal_comma->GetValue());
    EXPECT_TRUE(dialog->m_discontinuous->GetValue());
    EXPECT_EQ(dialog->m_start_row_spin->GetValue(), 4);
    EXPECT_EQ(dialog->m_titles_grid->GetCellValue(1, 1), "mV");
    EXPECT_EQ(dialog->m_mode->GetSelection(), 0);

    for (wxCheckBox* box : {dialog->m_tab, dialog->m_space, dialog->m_colon})
        Tick(box);
    struct Speed
    {
        int file;
        float block;
    };
    for (const Speed s : {Speed{150, 200}, Speed{7, 10}, Speed{1000, 1000}, Speed{1000000, 1000000}}) {
        dialog->m_speed_spin->SetValue(s.file);
        const CTextImportParameters back = dialog->GetParameters();
        EXPECT_EQ(back.m_block_speed, s.block) << s.file;
        EXPECT_EQ(back.m_file_speed, static_cast<float>(s.file));
        EXPECT_EQ(back.m_delimiters, wxString(" \t;:"));
        EXPECT_EQ(back.m_decimal_char, L',');
        EXPECT_EQ(back.m_discontinuous, 1);
        EXPECT_EQ(back.m_start_row, 3);
        EXPECT_EQ(back.m_titles, p.m_titles);
        EXPECT_EQ(back.m_file_name, path);
        EXPECT_EQ(back.m_first_channel, 0);
        EXPECT_TRUE(back.m_needs_preset);
    }
    // Preview only reads the controls; the file is read again on the next idle event only
    // after a change that asks for it.
    Idle();
    wxCommandEvent preview(wxEVT_BUTTON, dialog->m_preview->GetId());
    dialog->m_preview->GetEventHandler()->ProcessEvent(preview);
    EXPECT_FALSE(dialog->IsReparsePending());
}

// A comma that split the fields and also stood for the decimal point would read every
// number wrong: the two never hold together.
TEST_F(TextImportDlg, TheCommaIsEitherADelimiterOrTheDecimalPointNeverBoth)
{
    CTextImportParameters both;
    both.m_delimiters = wxT(";,");
    both.m_decimal_char = L',';
    Open("1,5;2,5\n", both);
    EXPECT_TRUE(dialog->m_decimal_comma->GetValue());
    EXPECT_FALSE(dialog->m_comma->GetValue());
    EXPECT_TRUE(dialog->m_semicolon->GetValue());
    EXPECT_EQ(dialog->GetParameters().m_delimiters, wxString(";"));
    EXPECT_EQ(dialog->GetParameters().m_decimal_char, L',');

    Tick(dialog->m_comma);
    EXPECT_FALSE(dialog->m_decimal_comma->GetValue());
    EXPECT_TRUE(dialog->IsReparsePending());
    CTextImportParameters back = dialog->GetParameters();
    EXPECT_EQ(back.m_delimiters, wxString(",;"));
    EXPECT_EQ(back.m_decimal_char, L'.');

    Tick(dialog->m_decimal_comma);
    EXPECT_FALSE(dialog->m_comma->GetValue());
    back = dialog->GetParameters();
    EXPECT_EQ(back.m_delimiters, wxString(";"));
    EXPECT_EQ(back.m_decimal_char, L',');

    // Unticking either leaves the other alone.
    Tick(dialog->m_decimal_comma, false);
    EXPECT_FALSE(dialog->m_comma->GetValue());
    EXPECT_EQ(dialog->GetParameters().m_decimal_char, L'.');
}

TEST_F(TextImportDlg, ARecordFromADamagedFileOpensWithinTheControlsRanges)
{
    CTextImportParameters p;
    p.m_import_mode = 7;
    p.m_file_speed = 1.0e12f;
    p.m_num_import_channels = 50000;
    p.m_start_row = -4;
    p.m_delimiters = wxT(",");
    Open("1,2\n", p);
    EXPECT_EQ(dialog->m_mode->GetSelection(), 2);
    EXPECT_EQ(dialog->m_speed_spin->GetValue(), 1);
    EXPECT_EQ(dialog->m_channels_spin->GetValue(), 1000);
    EXPECT_EQ(dialog->m_titles_grid->GetNumberCols(), 1000);
    EXPECT_EQ(dialog->m_start_row_spin->GetValue(), 1);
    Idle();
    EXPECT_EQ(dialog->GetParameters().m_num_import_channels, 1000);
}

TEST_F(TextImportDlg, AFileThatCannotBeOpenedStillGivesItsValues)
{
    CTextImportParameters p;
    p.m_delimiters = wxT(",");
    p.m_file_name = dir.File(wxT("missing.txt"));
    dialog.reset(new CTextImportDlg(nullptr, p, 0, 10000, wxT("Text Import"), wxDefaultPosition, wxSize(1000, 800),
                                    wxCAPTION | wxRESIZE_BORDER));
    EXPECT_TRUE(dialog->m_raw_text->GetValue().StartsWith("Unable to load file: "));
    Idle();
    EXPECT_FALSE(dialog->m_raw_text->GetValue().Contains("Unable to load file"));
    EXPECT_EQ(dialog->GetParameters().m_delimiters, wxString(","));
}

TEST_F(TextImportDlg, ScreenshotOfTheDialog)
{
    const char* folder = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!folder)
        GTEST_SKIP() << "no screenshot asked for";
    std::string text = "Time,ECG,BP,Resp\ns,mV,mmHg,l/s\n";
    for (int i = 0; i < 30; ++i)
        text += std::to_string(i * 0.01) + "," + std::to_string(i % 7) + ",12" + std::to_string(i) + ",0.5\n";
    Open(text);
    Tick(dialog->m_comma);
    Spin(dialog->m_channels_spin, 3);
    Spin(dialog->m_units_row_spin, 2);
    Spin(dialog->m_start_row_spin, 3);
    Idle();
    zvotest::SaveDialogPicture(*dialog, wxString(folder) + "/textimport.png");
}

} // namespace

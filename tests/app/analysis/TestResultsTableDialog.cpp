// The results table of the analysis dialog base through the probe module: the fill from
// the check marks, hidden parameters in every form of the table, the clipboard texts, the
// exports by filter, the graph image, the table menu and the display-table colours.
#include "AnalysisModuleProbe.h"
#include "../document/DataFileDocument.h"
#include "../frame/ColourDialogAnswer.h"
#include "../frame/FrameTestSupport.h"
#include "../view/ChannelStripTestSupport.h"

#include "CMainFrame.h"
#include "CResultsText.h"
#include "MainFrameIds.h"

#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using zvotest::AnalysisModuleProbe;
using Base = CCalculationsDialogBase;

constexpr int RESULTS_ECG_TYPE = 2;

// A catalog of six: number, time, then four parameters; parameter 3's label needs escaping.
const wxString RESULTS_SHORT_LABELS[] = {"No.", "Time", "HR", "<b>&\"x\"", "QT", "Area"};
const int32_t RESULTS_DECIMALS[] = {0, 3, 2, 1, 0, 2};

// The table of two cycles with parameter 3 hidden and parameter 4's -1 standing for no value.
const char* const RESULTS_TABLE_TEXT = "\tTime\tHR\tQT\tArea\n"
                                       "Yes\t0.500\t1.00\t\t7.00\n"
                                       "No\t1.250\t2.00\t3\t8.00\n"
                                       "\n"
                                       "#\t\t1\t0\t1\n"
                                       "Mean\t\t1.00\t0\t7.00\n"
                                       "SD\t\t0.00\t0\t0.00\n"
                                       "Max\t\t1.00\t\t7.00\n"
                                       "Min\t\t1.00\t\t7.00";

class ResultsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(800, 600));
        zvotest::AddRecordedBlock(document.Module(), 0, 1000, 3000, 2, {});
        document.Module().UpdateBlockList();
        document.doc.SetFileName(wxT("/lab data/rat 12 baseline.v2.zvo"));
        dialog = new AnalysisModuleProbe(frame, Base::FIRST_DIALOG_ID + RESULTS_ECG_TYPE);
        frame->SetAnalysisDialog(RESULTS_ECG_TYPE, dialog);
        dialog->UpdateBaseDialogWithData(&document.doc, RESULTS_ECG_TYPE);
        dialog->m_num_parameters = 6;
        dialog->m_short_labels = RESULTS_SHORT_LABELS;
        dialog->m_decimals = RESULTS_DECIMALS;
        dialog->m_no_value_mask.set(4);
        dialog->m_calc_data.m_column_mask.reset();
        for (size_t bit : {1, 2, 4, 5})
            dialog->m_calc_data.m_column_mask.set(bit);
        dialog->OnUpdateTableColumns();
        dialog->m_cycle_values = {{1, 0.5, 1, 10, -1, 7}, {2, 1.25, 2, 20, 3, 8}};
        dialog->m_num_cycles = 2;
        dialog->m_cycle_list->Append(wxT("Cycle 1"));
        dialog->m_cycle_list->Append(wxT("Cycle 2"));
        dialog->m_cycle_list->Check(0);
        dialog->CalculateMeanSd();
    }
    void TearDown() override
    {
        delete frame;
        zvotest::Settle();
    }
    wxGrid& Grid() { return *dialog->m_results_table; }
    wxString Title() const { return wxT("Probe Calculations : rat 12 baseline.v2"); }
    static wxString ClipboardText()
    {
        wxTextDataObject data;
        if (!wxTheClipboard->Open())
            return wxT("<clipboard closed>");
        const bool got = wxTheClipboard->GetData(data);
        wxTheClipboard->Close();
        return got ? data.GetText() : wxString(wxT("<no text>"));
    }
    void Press(int id, wxEventType type = wxEVT_BUTTON)
    {
        wxCommandEvent event(type, id);
        dialog->ProcessWindowEvent(event);
    }
    // A grid event as the grid sends it; true when a handler took it.
    bool SendGridEvent(wxGrid& grid, wxEventType type, int row, int column)
    {
        wxGridEvent event(grid.GetId(), type, &grid, row, column);
        return grid.GetEventHandler()->ProcessEvent(event);
    }

    zvotest::ToolkitChooserEnvironment environment;
    zvotest::TestDocument document{environment.UserFolder()};
    CMainFrame* frame = nullptr;
    AnalysisModuleProbe* dialog = nullptr;
};

TEST_F(ResultsDialogTest, FillFollowsTheCheckMarksAndHiddenColumnsShiftAlike)
{
    wxGrid& grid = Grid();
    ASSERT_EQ(grid.GetNumberCols(), 5);
    EXPECT_EQ(grid.GetColLabelValue(3), "QT");
    EXPECT_EQ(grid.GetNumberRows(), 2 + 6);
    EXPECT_EQ(grid.GetRowLabelValue(0), "1");
    EXPECT_EQ(grid.GetRowLabelValue(1), "2");
    EXPECT_EQ(dialog->GetTableString(), RESULTS_TABLE_TEXT);
    // GetTableString leaves the whole grid selected.
    EXPECT_TRUE(grid.IsInSelection(0, 0));
    EXPECT_TRUE(grid.IsInSelection(7, 4));

    // The HTML table shows the same columns, parameter 0's label first.
    const wxString html = dialog->GetTableHTMLString(2);
    EXPECT_TRUE(html.StartsWith("<br><table border='1' style='font-size:10px;'><tr>\n"
                                "<th>No.</th><th>Time</th><th>HR</th><th>QT</th><th>Area</th></tr>\n"
                                "<tr><td>Yes</td><td>0.500</td><td>1.00</td><td></td><td>7.00</td></tr>\n"));
    EXPECT_TRUE(dialog->GetTableHTMLString(1).StartsWith("<h3>Results Table</h3>\n<br><table"));
    EXPECT_TRUE(dialog->GetTableHTMLString(0).StartsWith("<h3>Results Table</h3>\n"));

    // The grid's Sel texts say nothing: the check marks at the time of the fill decide.
    grid.SetCellValue(1, 0, "Yes");
    dialog->CalculateMeanSd();
    EXPECT_EQ(grid.GetCellValue(1, 0), "No");
    EXPECT_EQ(grid.GetCellValue(3, 2), "1");
    dialog->m_cycle_list->Check(1);
    dialog->CalculateMeanSd();
    EXPECT_EQ(grid.GetCellValue(1, 0), "Yes");
    EXPECT_EQ(grid.GetCellValue(3, 2), "2");
    EXPECT_EQ(grid.GetCellValue(4, 2), "1.50");
    EXPECT_FALSE(dialog->m_update_statistics);
    // The format of the last parameter written (Area, two decimals) is the dialog's.
    EXPECT_EQ(dialog->m_value_format, "%.2f");

    // Showing parameter 3 shifts QT and Area one column on; the refresh has no statistics.
    dialog->m_calc_data.m_column_mask.set(3);
    dialog->OnUpdateTableColumns();
    dialog->RefreshTable();
    EXPECT_EQ(grid.GetNumberRows(), 2);
    EXPECT_EQ(grid.GetColLabelValue(3), RESULTS_SHORT_LABELS[3]);
    EXPECT_EQ(grid.GetColLabelValue(4), "QT");
    EXPECT_EQ(grid.GetCellValue(1, 3), "20.0");
    EXPECT_TRUE(dialog->GetTableHTMLString(2).Contains("<th>HR</th><th>&lt;b&gt;&amp;&quot;x&quot;</th><th>QT</th>"));

    // A module with units gets the units row above the cycles; the fill keeps it.
    dialog->m_units = {"", "s", "bpm", "u3", "ms", "mm2"};
    dialog->OnUpdateTableColumns();
    dialog->CalculateMeanSd();
    EXPECT_EQ(dialog->m_units_row, 1);
    EXPECT_EQ(grid.GetNumberRows(), 1 + 2 + 6);
    EXPECT_EQ(grid.GetRowLabelValue(0), "units");
    EXPECT_EQ(grid.GetCellValue(0, 0), "");
    EXPECT_EQ(grid.GetCellValue(0, 4), "ms");
    EXPECT_EQ(grid.GetCellValue(1, 1), "0.500");
    EXPECT_EQ(grid.GetRowLabelValue(2), "2");

    // No cycles: the statistics rows alone, counts of 0.
    dialog->m_num_cycles = 0;
    dialog->m_cycle_values.clear();
    dialog->CalculateMeanSd();
    EXPECT_EQ(grid.GetNumberRows(), 1 + 6);
    EXPECT_EQ(grid.GetCellValue(2, 2), "0");
    EXPECT_EQ(grid.GetCellValue(4, 2), "0.00");
}

TEST_F(ResultsDialogTest, CopyPutsTheResultsTextOnTheClipboard)
{
    struct Case
    {
        const char* info;
        const char* results;
        const char* footer;
    };
    const std::vector<Case> cases = {{"", "", ""}, {"Channel: ECG\n", "HR 72\tbpm", "\nend of report"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        dialog->m_info_text = c.info;
        dialog->m_results_text->SetValue(c.results);
        dialog->m_footer_text = c.footer;
        Press(Base::ID_COPY);
        const wxString expected = Title() + "\n" + c.info + "Sel" + RESULTS_TABLE_TEXT + "\n\n" + c.results + c.footer;
        EXPECT_EQ(ClipboardText(), expected);
        EXPECT_EQ(dialog->GetResultsText(), expected);
    }
}

TEST_F(ResultsDialogTest, CopySelectionWithAndWithoutASelection)
{
    wxGrid& grid = Grid();
    grid.SelectBlock(0, 1, 1, 2);
    grid.SelectBlock(6, 4, 7, 4, true);
    Press(Base::ID_TABLE_COPY_SELECTION, wxEVT_MENU);
    // The header names the first block's columns; the cells of both blocks follow.
    EXPECT_EQ(ClipboardText(), "Time\tHR\t\n0.500\t1.00\n1.250\t2.00\n\n\n\n\n\t\t\t7.00\n\t\t\t7.00\n");

    grid.ClearSelection();
    grid.SetGridCursor(1, 3);
    Press(Base::ID_TABLE_COPY_SELECTION, wxEVT_MENU);
    EXPECT_EQ(ClipboardText(), "3\n");
}

// The bytes of a file, and whether they begin with the signature.
bool ResultsFileStartsWith(const wxString& path, const std::string& signature)
{
    return zvotest::FileBytes(path).compare(0, signature.size(), signature) == 0;
}

// The image's "width x height" as ImageMagick's identify reads it.
std::string ResultsIdentifiedSize(const wxString& path)
{
    wxArrayString output;
    wxArrayString errors;
    if (wxExecute(wxString::Format("identify -format %%wx%%h \"%s\"", path), output, errors, wxEXEC_SYNC) != 0 ||
        output.empty())
        return "unreadable";
    return zvotest::Utf8(output[0]);
}

zvotest::ExpectDriven<wxFileDialog> ResultsFileAnswer(const wxString& path, int filter, wxString* seen = nullptr)
{
    return zvotest::ExpectDriven<wxFileDialog>([path, filter, seen](wxFileDialog& file) {
        if (seen)
            *seen = file.GetMessage() + "|" + file.GetWildcard() + "|" + file.GetFilename();
        if (path.empty())
            return int(wxID_CANCEL);
        file.SetPath(path);
        file.SetFilterIndex(filter);
        return int(wxID_OK);
    });
}

TEST_F(ResultsDialogTest, ExportWritesWhatTheFilterSays)
{
    zvotest::TempDir folder;
    dialog->m_info_text = wxString::FromUTF8("Kanal: µV, Ω\n");
    dialog->m_footer_text = "footer";
    const std::string text = zvotest::Utf8(dialog->GetResultsText());
    const std::string csv = zvotest::Utf8(CResultsText::ToCsv(dialog->GetResultsText()));
    wxString seen;
    wxTEST_DIALOG(Press(Base::ID_EXPORT), ResultsFileAnswer(folder.File("a.csv"), 0, &seen));
    EXPECT_EQ(seen, "Choose a file|Comma Separated Text File (*.csv)|*.csv|Tab Separated Text File (*.txt)|*.txt|"
                    "Graph image (*.png)|*.png|Graph image (*.jpg)|*.jpg|PVLoop Data.csv");
    EXPECT_EQ(zvotest::FileBytes(folder.File("a.csv")), csv);

    struct Case
    {
        const char* name;
        int filter;
        std::string bytes;
        std::string signature;
    };
    const std::vector<Case> cases = {
        {"b.txt", 1, text, ""},
        {"no extension", 1, text, ""},
        // The filter decides for an extension no format offers; an offered one decides itself.
        {"c.dat", 0, csv, ""},
        {"c.txt", 0, text, ""},
        {"d.bmp", 2, "", "\x89PNG\r\n\x1a\n"},
        {"e.bmp", 3, "", "\xff\xd8\xff"},
        {"f.png", 3, "", "\x89PNG\r\n\x1a\n"},
    };
    dialog->Show();
    dialog->SetSize(800, 600);
    zvotest::Settle();
    const wxSize graph = dialog->m_graph_panel->GetClientSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = folder.File(c.name);
        wxTEST_DIALOG(Press(Base::ID_EXPORT), ResultsFileAnswer(path, c.filter));
        if (c.signature.empty()) {
            EXPECT_EQ(zvotest::FileBytes(path), c.bytes);
        } else {
            EXPECT_TRUE(ResultsFileStartsWith(path, c.signature));
            EXPECT_EQ(ResultsIdentifiedSize(path), wxString::Format("%dx%d", graph.x, graph.y).ToStdString());
        }
    }
    EXPECT_FALSE(text.compare(0, 3, "\xef\xbb\xbf") == 0);
    EXPECT_EQ(text.find('\r'), std::string::npos);

    // Cancel writes nothing; an unwritable folder leaves no file and the table as it was.
    const size_t files = zvotest::FolderEntries(folder.Path()).size();
    wxTEST_DIALOG(Press(Base::ID_EXPORT), ResultsFileAnswer(wxString(), 0));
    EXPECT_EQ(zvotest::FolderEntries(folder.Path()).size(), files);
    const wxString missing = folder.File("no such folder") + "/f.csv";
    wxTEST_DIALOG(Press(Base::ID_EXPORT), ResultsFileAnswer(missing, 0));
    EXPECT_FALSE(wxFileExists(missing));
    ASSERT_FALSE(environment.log->messages.empty());
    EXPECT_EQ(environment.log->messages.back(), "Cannot create the file \"" + missing + "\".");
    EXPECT_EQ(dialog->GetTableString(), RESULTS_TABLE_TEXT);
    EXPECT_TRUE(dialog->IsShown());

    // The average-data export passes the chosen file to the module, whatever the filter.
    wxTEST_DIALOG(Press(Base::ID_EXPORT_AVG_DATA, wxEVT_MENU), ResultsFileAnswer(folder.File("avg.csv"), 1, &seen));
    EXPECT_EQ(seen, "Choose a file|Tab Separated Text File (*.txt)|*.txt|Comma Separated Text File (*.csv)|*.csv|"
                    "PVLoop Data.txt");
    EXPECT_EQ(dialog->Count("ExportAvgData"), 1);
    wxTEST_DIALOG(Press(Base::ID_EXPORT_AVG_DATA, wxEVT_MENU), ResultsFileAnswer(wxString(), 0));
    EXPECT_EQ(dialog->Count("ExportAvgData"), 1);
}

// The results export of an analysis dialog opened by the frame, with names typed while the
// chooser showed another folder: the file lands where typed, in the format typed or chosen.
TEST_F(ResultsDialogTest, ExportGoesToTheFileTyped)
{
    const std::string text = zvotest::Utf8(dialog->GetResultsText());
    const std::string csv = zvotest::Utf8(CResultsText::ToCsv(dialog->GetResultsText()));
    const wxString shown = environment.Cwd() + wxT("/docs");
    const wxString exports = environment.Home() + wxT("/exports");
    wxMkdir(shown);
    wxMkdir(exports);
    CMainFrame::SetFileChooser(
        [this](wxWindow*, const CMainFrame::FileChooserRequest& request) { return environment.chooser.Next(request); });
    struct Case
    {
        const char* typed;
        int filter;
        const char* written;
        const std::string& bytes;
    };
    const Case cases[] = {
        {"~/exports/ecg.csv", 1, "ecg.csv", csv},
        {"EXPORTS/full.txt", 0, "full.txt", text},
        {"../../home/exports/up.csv", 1, "up.csv", csv},
        {"~/exports/bare", 1, "bare", text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        wxString typed = wxString::FromUTF8(c.typed);
        typed.Replace(wxT("EXPORTS"), exports);
        environment.chooser.Answer(shown, typed, c.filter);
        Press(Base::ID_EXPORT);
        EXPECT_EQ(zvotest::FileBytes(exports + wxT("/") + c.written), c.bytes);
        EXPECT_TRUE(zvotest::FolderEntries(shown).empty());
    }
}

bool ResultsSameImage(const wxBitmap& a, const wxBitmap& b)
{
    const wxImage x = a.ConvertToImage();
    const wxImage y = b.ConvertToImage();
    return x.GetSize() == y.GetSize() &&
           std::equal(x.GetData(), x.GetData() + x.GetWidth() * x.GetHeight() * 3, y.GetData());
}

TEST_F(ResultsDialogTest, CopyGraphPutsThePanelPictureOnTheClipboard)
{
    dialog->Show();
    dialog->SetSize(800, 600);
    zvotest::Settle();
    const wxBitmap picture = dialog->CopyGraph();
    EXPECT_EQ(picture.GetSize(), dialog->m_graph_panel->GetClientSize());
    // The axes and the arrow of the graph-menu button are drawn: not one colour throughout.
    const wxImage image = picture.ConvertToImage();
    const unsigned char* data = image.GetData();
    EXPECT_FALSE(std::all_of(data, data + image.GetWidth() * image.GetHeight() * 3,
                             [data](unsigned char v) { return v == data[0]; }));
    Press(Base::ID_COPY_GRAPH, wxEVT_MENU);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxBitmapDataObject copied;
    const bool got = wxTheClipboard->GetData(copied);
    wxTheClipboard->Close();
    ASSERT_TRUE(got);
    EXPECT_TRUE(ResultsSameImage(copied.GetBitmap(), picture));
}

TEST_F(ResultsDialogTest, TableMenuFromCellsAndTheCornerOnly)
{
    wxGrid& grid = Grid();
    const int cell_events = dialog->Count("OnTableCellSelected");
    zvotest::MenuAnswer answer;
    EXPECT_TRUE(SendGridEvent(grid, wxEVT_GRID_CELL_RIGHT_CLICK, 2, 2));
    ASSERT_EQ(answer.menus.size(), 1u);
    EXPECT_EQ(answer.menus[0].ids,
              (std::vector<int>{Base::ID_TABLE_SELECT_ALL, Base::ID_TABLE_AUTOSIZE, Base::ID_TABLE_COPY_SELECTION}));
    EXPECT_EQ(answer.menus[0].labels, (std::vector<wxString>{"Select All", "AutoSize", "Copy Selection"}));
    EXPECT_EQ(answer.menus[0].window, dialog);

    // Label clicks are taken, so the grid selects no row or column; only the corner has a menu.
    EXPECT_TRUE(SendGridEvent(grid, wxEVT_GRID_LABEL_LEFT_CLICK, -1, 2));
    EXPECT_TRUE(SendGridEvent(grid, wxEVT_GRID_LABEL_LEFT_CLICK, 1, -1));
    EXPECT_EQ(answer.menus.size(), 1u);
    answer.picks = {Base::ID_TABLE_SELECT_ALL};
    EXPECT_TRUE(SendGridEvent(grid, wxEVT_GRID_LABEL_LEFT_CLICK, -1, -1));
    EXPECT_EQ(answer.menus.size(), 2u);
    EXPECT_TRUE(grid.IsInSelection(0, 0));
    EXPECT_TRUE(grid.IsInSelection(grid.GetNumberRows() - 1, grid.GetNumberCols() - 1));
    EXPECT_EQ(dialog->Count("OnTableCellSelected"), cell_events);

    grid.SetColMinimalAcceptableWidth(1);
    grid.SetColMinimalWidth(1, 1);
    grid.SetColSize(1, 3);
    answer.picks = {Base::ID_TABLE_AUTOSIZE};
    SendGridEvent(grid, wxEVT_GRID_CELL_RIGHT_CLICK, 0, 0);
    EXPECT_GT(grid.GetColSize(1), 3);

    // A click on a cycle row highlights its cycle; the statistics rows do nothing.
    SendGridEvent(grid, wxEVT_GRID_SELECT_CELL, 1, 2);
    EXPECT_EQ(dialog->m_cycle_list->GetSelection(), 1);
    EXPECT_TRUE(dialog->m_cycle_list->IsChecked(0));
    EXPECT_FALSE(dialog->m_cycle_list->IsChecked(1));
    dialog->m_cycle_list->SetSelection(wxNOT_FOUND);
    SendGridEvent(grid, wxEVT_GRID_SELECT_CELL, 4, 2);
    EXPECT_EQ(dialog->m_cycle_list->GetSelection(), wxNOT_FOUND);
}

TEST_F(ResultsDialogTest, DisplayTableDoubleClickChangesTheRowColour)
{
    auto* table = new wxGrid(dialog->m_setup_panel, Base::ID_DISPLAY_TABLE);
    table->CreateGrid(3, 2);
    dialog->m_display_table = table;
    dialog->m_display_colours = {wxColour(255, 0, 0), wxColour(0, 255, 0)};
    const wxColour chosen(0, 128, 255);
    wxString title;
    wxTEST_DIALOG(SendGridEvent(*table, wxEVT_GRID_CELL_LEFT_DCLICK, 1, 0),
                  zvotest::ExpectDriven<wxColourDialog>([&](wxColourDialog& picker) {
                      title = picker.GetTitle();
                      EXPECT_EQ(picker.GetColourData().GetColour(), wxColour(0, 255, 0));
                      zvotest::ChooseColourInDialog(picker, chosen);
                      return int(wxID_OK);
                  }));
    EXPECT_EQ(title, "Choose the color");
    EXPECT_EQ(dialog->m_display_colours[1], chosen);
    EXPECT_EQ(table->GetCellBackgroundColour(1, 1), chosen);
    EXPECT_TRUE(dialog->m_update_graph);
    EXPECT_EQ(dialog->Count("SaveParameterData"), 1);

    // Cancel keeps the colour and still stores it.
    dialog->m_update_graph = false;
    wxTEST_DIALOG(SendGridEvent(*table, wxEVT_GRID_CELL_LEFT_DCLICK, 0, 1),
                  zvotest::ExpectDriven<wxColourDialog>([](wxColourDialog&) { return int(wxID_CANCEL); }));
    EXPECT_EQ(dialog->m_display_colours[0], wxColour(255, 0, 0));
    EXPECT_EQ(table->GetCellBackgroundColour(0, 1), wxColour(255, 0, 0));
    EXPECT_TRUE(dialog->m_update_graph);
    EXPECT_EQ(dialog->Count("SaveParameterData"), 2);

    // A row without a colour shows no picker and stores nothing.
    dialog->m_update_graph = false;
    SendGridEvent(*table, wxEVT_GRID_CELL_LEFT_DCLICK, 2, 0);
    EXPECT_FALSE(dialog->m_update_graph);
    EXPECT_EQ(dialog->Count("SaveParameterData"), 2);
}

} // namespace

namespace {

// Clicks through the display server: the grid's own handling of a label click is left out,
// so a column label selects nothing, and the corner opens the table menu.
TEST_F(ResultsDialogTest, RealLabelClicksSelectNothing)
{
    dialog->Show();
    dialog->SetSize(0, 0, 800, 600);
    zvotest::Settle();
    wxGrid& grid = Grid();
    zvotest::MenuAnswer answer;
    auto click = [](wxWindow* window, wxPoint at) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(window->ClientToScreen(at));
        zvotest::Settle();
        mouse.MouseClick();
        zvotest::Settle();
    };
    auto wait_for = [](const std::function<bool()>& done) {
        const wxLongLong until = wxGetLocalTimeMillis() + 5000;
        while (!done() && wxGetLocalTimeMillis() < until) {
            wxTheApp->Yield(true);
            zvotest::Settle();
            wxMilliSleep(10);
        }
    };
    const int label_height = grid.GetColLabelSize();
    const wxRect cell = grid.CellToRect(0, 2);
    const wxPoint column_two(cell.GetLeft() + cell.GetWidth() / 2, label_height / 2);
    click(grid.GetGridColLabelWindow(), column_two);
    click(grid.GetGridCornerLabelWindow(), wxPoint(grid.GetRowLabelSize() / 2, label_height / 2));
    wait_for([&] { return !answer.menus.empty(); });
    ASSERT_EQ(answer.menus.size(), 1u) << "the clicks did not arrive";
    EXPECT_TRUE(grid.GetSelectedCols().IsEmpty());
    EXPECT_FALSE(grid.IsInSelection(0, 2));
    EXPECT_FALSE(grid.IsInSelection(5, 2));
}

} // namespace

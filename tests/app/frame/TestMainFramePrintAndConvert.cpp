// The print commands (page set-up before the first print, copies in single runs, failed
// runs, preview) and the batch conversion of first-generation files.
#include "FrameTestSupport.h"
#include "MainFrameTestPeer.h"

#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "CZvoPrintout.h"
#include "MainFrameIds.h"
#include "PlurimondApp.h"

#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/print.h>
#include <wx/prntbase.h>
#include <wx/richtext/richtextprint.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zvotest::AppEnvironment;
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using PrintFramePeer = CMainFrameTestPeer;

// Replaces the page set-up, the print dialog and the print run with recording functions, so print
// commands run without a dialog or a printer. The counters and lists below tell the tests what was
// asked for, and the plain values steer the answers.
class MainFramePrintAndConvert : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(900, 600));
        CMainFrame::PrintSeams seams;
        seams.page_setup = [this](wxWindow*, wxPageSetupDialogData& setup) {
            ++setups;
            // A positive margin plays a user who changes the margins and confirms. With the
            // default of 0 the dialog is cancelled and the set-up data is left untouched.
            if (setup_margin > 0) {
                setup.SetMarginTopLeft(wxPoint(setup_margin, setup_margin));
                return static_cast<int>(wxID_OK);
            }
            return static_cast<int>(wxID_CANCEL);
        };
        seams.print_dialog = [this](wxWindow*, wxPrintDialogData& data) {
            ++dialogs;
            // The choices are written whatever the answer is, so a cancelled dialog also hands
            // back changed data.
            data.SetNoCopies(copies);
            data.GetPrintData().SetOrientation(wxLANDSCAPE);
            return dialog_answer;
        };
        seams.print_run = [this](wxWindow*, wxPrintDialogData& data, wxPrintout& printout) {
            // The picture is taken during the run, because the test looks at it after the command
            // has returned. Other kinds of printout leave the last picture in place.
            if (auto* chart_printout = dynamic_cast<CZvoPrintout*>(&printout))
                printed_image = chart_printout->m_image;
            if (page_size.x > 0)
                page = RenderedPage(printout);
            runs.push_back(data.GetNoCopies());
            titles.push_back(printout.GetTitle());
            // The run just recorded has index size - 1, which picks its result. With results {no
            // error, failure} the first run succeeds and the second fails; runs past the end of
            // the list succeed.
            const size_t k = runs.size() - 1;
            return k < results.size() ? results[k] : static_cast<int>(wxPRINTER_NO_ERROR);
        };
        CMainFrame::SetPrintSeams(seams);
    }
    void TearDown() override
    {
        // The functions capture this fixture and are held by the frame class, not by one frame, so
        // they are withdrawn before the fixture goes.
        CMainFrame::SetPrintSeams(CMainFrame::PrintSeams());
        delete frame;
        zvotest::Settle();
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        // The event is handled before this call returns, so a test can check the outcome on its
        // next line.
        frame->ProcessWindowEvent(event);
    }
    static void Write(const wxString& path, const std::string& text)
    {
        // The missing parent folders are made as well, and folders that already exist are no
        // error, so tests can write several files to one new folder.
        wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFFile(path, "wb").Write(text.data(), text.size());
    }
    // A stand-in converter that reports two blocks and writes "converted <path>" as the data
    // file; with make false it writes nothing.
    wxString Converter(bool make)
    {
        const wxString path = environment.Cwd() + wxT("/tools/convert");
        std::string script = "#!/bin/sh\necho 'Creating blk 1'\necho a\necho b\necho c\necho 'Creating blk 2'\n";
        // The script gets the source as its first argument and the output folder as its second.
        // For "/old/run.zvd" base becomes "run.zvd", then "run", and the file is "run.zvodata".
        // printf adds no line end, so tests can compare the exact bytes.
        if (make)
            script += "base=$(basename \"$1\")\nbase=${base%.*}\nprintf 'converted %s' \"$1\" > \"$2/$base.zvodata\"\n";
        script += "echo 'Done'\n";
        Write(path, script);
        // The file is started as a program through its first line, which needs the execute
        // permission.
        wxFileName(path).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE | wxPOSIX_USER_EXECUTE);
        frame->SetConverterProgram(path);
        return path;
    }
    static std::vector<wxString> Entries(const wxString& folder)
    {
        std::vector<wxString> names;
        wxDir dir(folder);
        wxString name;
        // Folders and hidden entries are listed too, so a work folder left behind would show up in
        // the comparison.
        for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
             more = dir.GetNext(&name))
            names.push_back(name);
        // A folder is read in no fixed order. The sort is by character code, which puts "OLD2"
        // before "run".
        std::sort(names.begin(), names.end());
        return names;
    }

    // The printout's page 1 drawn onto a white bitmap of `page_size`, as a printer would.
    wxImage RenderedPage(wxPrintout& printout) const
    {
        wxBitmap bitmap(page_size.x, page_size.y, 24);
        {
            // The inner block ends the life of the memory DC, which releases the bitmap before it
            // is converted to an image.
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            printout.SetDC(&dc);
            // The printout learns the page size before it draws, because the scaling of its
            // picture depends on it.
            printout.SetPageSizePixels(page_size.x, page_size.y);
            printout.OnPrintPage(1);
            // The DC is destroyed at the end of this block while the printout lives on, so the
            // printout must not keep its address.
            printout.SetDC(nullptr);
        }
        return bitmap.ConvertToImage();
    }
    // The mean colour of a rectangle of an image.
    static wxColour MeanColour(const wxImage& image, const wxRect& area)
    {
        // Sums in floating point and cuts the mean down to a whole number: a white and a black
        // pixel give 127.5 and so 127. The area must lie inside the image and hold at least one
        // pixel, as its size is the divisor.
        double sums[3] = {0, 0, 0};
        for (int y = area.y; y < area.GetBottom() + 1; ++y) {
            for (int x = area.x; x < area.GetRight() + 1; ++x) {
                sums[0] += image.GetRed(x, y);
                sums[1] += image.GetGreen(x, y);
                sums[2] += image.GetBlue(x, y);
            }
        }
        const double n = static_cast<double>(area.width) * area.height;
        return wxColour(static_cast<unsigned char>(sums[0] / n), static_cast<unsigned char>(sums[1] / n),
                        static_cast<unsigned char>(sums[2] / n));
    }

    AppEnvironment environment;
    CMainFrame* frame = nullptr;
    wxBitmap printed_image;
    // Zero by default, which switches off the drawing of the page in the print run.
    wxSize page_size;
    wxImage page;
    int setups = 0, dialogs = 0, copies = 3, setup_margin = 0;
    int dialog_answer = wxID_OK;
    // Results of the print runs in order, counted from the last time runs was cleared.
    std::vector<int> results;
    std::vector<int> runs;
    std::vector<wxString> titles;
};

// ---- Printing.

TEST_F(MainFramePrintAndConvert, TheFirstPrintSetsThePageUpAndCopiesPrintOneByOne)
{
    // The title of the print job is the file name without its folder and extension, here "Run 7".
    PrintFramePeer::SetFileNames(*frame, wxT("/data/Run 7.zvodata"), wxString());
    EXPECT_FALSE(PrintFramePeer::PageSetupDone(*frame));
    Command(wxID_PRINT);
    // The cancelled page set-up still counts as done, and the record stays as it was.
    EXPECT_EQ(setups, 1);
    EXPECT_TRUE(PrintFramePeer::PageSetupDone(*frame));
    // The margins are still 10, since the cancelled dialog wrote nothing.
    EXPECT_EQ(PrintFramePeer::PageSetupData(*frame).GetMarginTopLeft(), wxPoint(10, 10));
    EXPECT_EQ(dialogs, 1);
    // Three copies become three runs of one copy each, while the kept print data still says 3.
    EXPECT_EQ(runs, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(titles, std::vector<wxString>(3, wxT("Run 7")));
    EXPECT_EQ(PrintFramePeer::PrintData(*frame).GetNoCopies(), 3);
    EXPECT_EQ(PrintFramePeer::PrintData(*frame).GetOrientation(), wxLANDSCAPE);
    // The second print goes straight to the print dialog; a new document has no title.
    PrintFramePeer::SetFileNames(*frame, wxString(), wxString());
    copies = 1;
    Command(wxID_PRINT);
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(titles.back(), wxString());
    // A cancelled print dialog prints nothing.
    dialog_answer = wxID_CANCEL;
    Command(wxID_PRINT);
    // Three runs from the first print, one from the second and none from the cancelled third.
    EXPECT_EQ(runs.size(), 4u);
}

// The printed page holds the shown window's picture, scaled with its aspect kept: cell by
// cell the part of the page it covers has the picture's colours.
TEST_F(MainFramePrintAndConvert, ThePageHoldsTheShownWindowsPicture)
{
    frame->Show();
    zvotest::Settle();
    copies = 1;
    // A size above zero makes the print run draw page 1 into the page image.
    page_size = wxSize(1000, 1400);
    Command(wxID_PRINT);
    ASSERT_TRUE(printed_image.IsOk());
    const wxImage window = frame->GetMainWindow()->GetScreenBitmap().ConvertToImage();
    ASSERT_EQ(printed_image.GetSize(), window.GetSize());
    ASSERT_TRUE(page.IsOk());
    ASSERT_EQ(page.GetSize(), page_size);
    // Where the picture lies: the columns and rows of the page that are not all white.
    wxRect drawn;
    // Grows a box around the pixels that are not white. It matches the picture's outline as long
    // as the outer rows and columns of the picture are not wholly white.
    for (int y = 0; y < page.GetHeight(); ++y) {
        for (int x = 0; x < page.GetWidth(); ++x) {
            if (page.GetRed(x, y) != 255 || page.GetGreen(x, y) != 255 || page.GetBlue(x, y) != 255)
                drawn = drawn.IsEmpty() ? wxRect(x, y, 1, 1) : drawn.Union(wxRect(x, y, 1, 1));
        }
    }
    ASSERT_GT(drawn.width, page_size.x / 2) << "the page holds no picture";
    // The scale is taken from the width alone and then has to explain the height: a picture 800 by
    // 500 drawn 1000 wide has the scale 1.25 and must be about 625 high.
    const double scale = static_cast<double>(drawn.width) / window.GetWidth();
    EXPECT_NEAR(drawn.height, window.GetHeight() * scale, 3.0) << "the aspect is kept";
    const int cells = 6;
    int varied = 0;
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            // Multiplying before dividing spreads the cells evenly. For a width of 899 the last
            // cell starts at 5 * 899 / 6 = 749 and is 149 wide, so at most a few pixels at the far
            // edge are not compared.
            const wxRect in_window(i * window.GetWidth() / cells, j * window.GetHeight() / cells,
                                   window.GetWidth() / cells, window.GetHeight() / cells);
            // The same cell on the page, a pixel inside its edges against the scaling's blur.
            const wxRect on_page(drawn.x + static_cast<int>(in_window.x * scale) + 1,
                                 drawn.y + static_cast<int>(in_window.y * scale) + 1,
                                 static_cast<int>(in_window.width * scale) - 2,
                                 static_cast<int>(in_window.height * scale) - 2);
            const wxColour expected = MeanColour(window, in_window);
            // The cell is cut to the page, because rounding may push it past the edge and the mean
            // reads pixels without a range check.
            const wxColour got = MeanColour(page, on_page.Intersect(wxRect(page_size)));
            SCOPED_TRACE(testing::Message() << "cell " << i << "," << j);
            EXPECT_NEAR(got.Red(), expected.Red(), 24);
            EXPECT_NEAR(got.Green(), expected.Green(), 24);
            EXPECT_NEAR(got.Blue(), expected.Blue(), 24);
            // White compared with white would match everywhere, so cells with some colour are
            // counted to show that there was a picture to compare.
            if (expected != *wxWHITE)
                ++varied;
        }
    }
    EXPECT_GT(varied, 0) << "the window's picture is blank";
}

// For either kind of failure the copies end at the failing run, one message is shown, and the
// print data keeps the values it had before the dialog.
TEST_F(MainFramePrintAndConvert, AFailedRunStopsTheCopiesAndKeepsTheSettings)
{
    struct Row
    {
        int failure;
        const char* message;
    };
    const Row rows[] = {
        {wxPRINTER_ERROR, "There was a problem printing.\nPerhaps your current printer is not set correctly?"},
        {wxPRINTER_CANCELLED, "You canceled printing"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        // The print run picks its result by the number of recorded runs, so the second row must
        // start from an empty list.
        runs.clear();
        results = {wxPRINTER_NO_ERROR, row.failure};
        // Portrait and one copy differ from the landscape and three copies that the dialog hands
        // back, so settings stored too early would be noticed.
        PrintFramePeer::PrintData(*frame).SetOrientation(wxPORTRAIT);
        PrintFramePeer::PrintData(*frame).SetNoCopies(1);
        DialogRecord boxes;
        // The message box is modal and would wait for a user; the expected box records its text
        // and answers OK.
        wxTEST_DIALOG(Command(wxID_PRINT), ExpectBox(&boxes, wxOK));
        EXPECT_EQ(runs.size(), 2u) << "the third copy is not printed";
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], row.message);
        EXPECT_EQ(boxes.captions[0], "Printing");
        EXPECT_EQ(PrintFramePeer::PrintData(*frame).GetOrientation(), wxPORTRAIT);
        EXPECT_EQ(PrintFramePeer::PrintData(*frame).GetNoCopies(), 1);
    }
}

TEST_F(MainFramePrintAndConvert, PageSetupReachesTheJournalsPrinting)
{
    // Any value above zero makes the page set-up confirm; 25 also differs from the default margin
    // of 10.
    setup_margin = 25;
    Command(wxID_PRINT_SETUP);
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(PrintFramePeer::PageSetupData(*frame).GetMarginTopLeft(), wxPoint(25, 25));
    // The test program has no journal printing; the program hands the record over to it.
    if (wxRichTextPrinting* printing = wxGetApp().GetPrinting())
        EXPECT_EQ(printing->GetPageSetupData()->GetMarginTopLeft(), wxPoint(25, 25));
    // Using the page set-up command counts as the set-up, so a first print after it does not ask
    // again.
    EXPECT_TRUE(PrintFramePeer::PageSetupDone(*frame));
}

// The preview opens its own frame, or tells why it cannot.
TEST_F(MainFramePrintAndConvert, ThePreviewOpensItsFrameOrSaysWhyNot)
{
    DialogRecord boxes;
    // Whether a preview can be made depends on the machine's printing support. The box is
    // therefore optional, and its absence decides below which outcome is checked.
    wxTEST_DIALOG(Command(wxID_PREVIEW), ExpectBox(&boxes, wxOK).Optional());
    wxPreviewFrame* preview_frame = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* found = dynamic_cast<wxPreviewFrame*>(window))
            preview_frame = found;
    }
    if (boxes.messages.empty()) {
        ASSERT_NE(preview_frame, nullptr);
        EXPECT_EQ(preview_frame->GetName(), "frame");
        EXPECT_EQ(preview_frame->GetTitle(), "Demo Print Preview");
        EXPECT_EQ(preview_frame->GetParent(), frame);
        // Destroy only queues the deletion of a frame. The Settle call at the end lets it happen
        // before TearDown deletes the parent.
        preview_frame->Destroy();
    } else {
        EXPECT_EQ(boxes.messages[0],
                  "There was a problem previewing.\nPerhaps your current printer is not set correctly?");
        EXPECT_EQ(boxes.captions[0], "Previewing");
    }
    zvotest::Settle();
}

// ---- Batch conversion.

TEST_F(MainFramePrintAndConvert, WithoutTheConverterNoFolderIsAskedFor)
{
    frame->SetConverterProgram(environment.Cwd() + wxT("/tools/none"));
    // Earlier messages are dropped so that the count below covers this command alone.
    environment.log->messages.clear();
    Command(ID_BATCH_CONVERT);
    EXPECT_EQ(environment.chooser.requests.size(), 0u);
    wxLog::FlushActive();
    ASSERT_EQ(environment.log->messages.size(), 1u);
    EXPECT_EQ(environment.log->messages[0], "Error: Unable to find ZvoFileConverter.exe to convert Plurimond1 files");
    EXPECT_FALSE(frame->ConvertPm1File(environment.Cwd() + wxT("/a.zvd"), environment.Cwd() + wxT("/out")));
}

// The walk converts "zvd" files of any case, skips other files and folders with a point,
// and never lets two sources of one name, or an older file, meet in the output folder.
TEST_F(MainFramePrintAndConvert, TheFolderWalkAndFreeOutputNames)
{
    Converter(true);
    const wxString in = environment.Home() + wxT("/old");
    const wxString out = environment.Home() + wxT("/new");
    Write(in + wxT("/run.zvd"), "1");
    Write(in + wxT("/OLD2.ZVD"), "2");
    Write(in + wxT("/notes.txt"), "3");
    Write(in + wxT("/sub/run.zvd"), "4");
    // The folder's own name holds a point, so the walk must not enter it although the file inside
    // would qualify.
    Write(in + wxT("/skipped.d/x.zvd"), "5");
    Write(out + wxT("/OLD2.zvodata"), "older");
    // Answers are used in the order they are queued: the source folder first, then the output
    // folder.
    environment.chooser.Answer(in, wxString());
    environment.chooser.Answer(out, wxString());
    environment.log->messages.clear();
    Command(ID_BATCH_CONVERT);
    ASSERT_EQ(environment.chooser.requests.size(), 2u);
    EXPECT_EQ(environment.chooser.requests[0].message, "Choose the directory containing v1.x files");
    EXPECT_TRUE(environment.chooser.requests[0].choose_folder);
    EXPECT_EQ(environment.chooser.requests[1].message, "Choose the directory to save converted files");
    // The full listing also shows what must be absent: notes.txt, the file x from the skipped
    // folder and any work folder. A name already taken gets "_1" before the extension.
    EXPECT_EQ(Entries(out), (std::vector<wxString>{wxT("OLD2.zvodata"), wxT("OLD2_1.zvodata"), wxT("run.zvodata"),
                                                   wxT("run_1.zvodata")}));
    EXPECT_EQ(zvotest::FileBytes(out + wxT("/OLD2.zvodata")), "older");
    // The script writes the source path it was given, so the content tells which source a file
    // came from.
    EXPECT_EQ(zvotest::FileBytes(out + wxT("/OLD2_1.zvodata")),
              zvotest::Utf8(wxT("converted ") + in + wxT("/OLD2.ZVD")));
    const std::string first = zvotest::FileBytes(out + wxT("/run.zvodata"));
    const std::string second = zvotest::FileBytes(out + wxT("/run_1.zvodata"));
    // Which of the two "run" sources is converted first depends on the order in which the folder
    // is read, so the test asks only that neither replaced the other.
    EXPECT_NE(first, second);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Done Converting Files.");
    ASSERT_NE(frame->GetProgressGauge(), nullptr);
    EXPECT_EQ(frame->GetProgressGauge()->GetValue(), 0);
    wxLog::FlushActive();
    // Two renamed files give two messages: OLD2, which met the older file, and the second "run".
    EXPECT_EQ(std::count_if(environment.log->messages.begin(), environment.log->messages.end(),
                            [](const wxString& m) { return m.Contains(wxT("an older file has its name")); }),
              2);
}

TEST_F(MainFramePrintAndConvert, AConverterThatMakesNothingAndCancelledFolders)
{
    // This script prints its progress and ends normally, so only the missing data file can tell
    // that the conversion failed.
    Converter(false);
    const wxString in = environment.Home() + wxT("/old");
    const wxString out = environment.Home() + wxT("/new");
    Write(in + wxT("/a.zvd"), "1");
    environment.log->messages.clear();
    EXPECT_FALSE(frame->ConvertPm1File(in + wxT("/a.zvd"), out));
    wxLog::FlushActive();
    ASSERT_EQ(environment.log->messages.size(), 1u);
    EXPECT_EQ(environment.log->messages[0], wxT("Error: Unable to convert ") + in + wxT("/a.zvd"));
    EXPECT_TRUE(Entries(out).empty()) << "the work folder is removed";
    // Either folder dialog cancelled: nothing converted.
    for (int cancelled = 0; cancelled < 2; ++cancelled) {
        environment.chooser.requests.clear();
        // In the first round the second Cancel is never used. Left in the queue, it would answer
        // the source dialog of the next round.
        environment.chooser.answers.clear();
        if (cancelled == 0)
            environment.chooser.Cancel();
        else
            environment.chooser.Answer(in, wxString());
        environment.chooser.Cancel();
        Command(ID_BATCH_CONVERT);
        // The first round stops after one dialog and the second after two, since the output folder
        // is asked for only once a source folder is chosen.
        EXPECT_EQ(environment.chooser.requests.size(), static_cast<size_t>(cancelled + 1));
    }
    EXPECT_NE(frame->GetStatusBar()->GetStatusText(0), "Done Converting Files.");
}

} // namespace

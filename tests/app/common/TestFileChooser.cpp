// The program's file chooser: what the user typed becomes the file meant (a folder typed with
// the name, a relative name, "~", a name without extension or with another offered format's),
// the overwrite prompt of every save chooser, the question for a completed name that exists,
// and the toolkit's own chooser answered with a path in another folder.
#include "../frame/FrameTestSupport.h"

#include "CFileChooser.h"

#include <wx/dirdlg.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/testing.h>

#include <vector>

namespace {

using Extension = CFileChooser::Extension;

const wxChar* const WILDCARD = wxT("Text(*.txt)|*.txt|Comma separated(*.csv)|*.csv|All files|*");

wxString Under(const wxString& folder, const wxString& rest)
{
    return folder + wxFILE_SEP_PATH + rest;
}

class FileChooser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shown = Under(environment.Cwd(), wxT("docs"));
        other = Under(environment.Home(), wxT("elsewhere"));
        wxMkdir(shown);
        wxMkdir(other);
    }
    // The answer for a name typed while the chooser showed `shown`.
    CFileChooser::Answer Typed(long style, const wxString& name, int filter, Extension rule = Extension::APPEND) const
    {
        CFileChooser::Request request =
            CFileChooser::FileRequest(wxT("Choose a file"), wxString(), WILDCARD, style, rule);
        CFileChooser::Answer typed;
        typed.result = wxID_OK;
        typed.folder = shown;
        typed.file_name = name;
        typed.filter_index = filter;
        return CFileChooser::Settle(request, typed);
    }

    zvotest::AppEnvironment environment;
    wxString shown;
    wxString other;
};

TEST_F(FileChooser, WhatTheUserTypedIsTheFileMeant)
{
    struct Case
    {
        long style;
        const char* typed; // "~" is the test's home, "OTHER/" the folder elsewhere
        int filter;
        Extension rule;
        const char* meant; // relative to the shown folder unless it starts with "~" or "OTHER/"
        int filter_after;
    };
    const long save = wxFD_SAVE;
    const long open = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const Case cases[] = {
        // A full path typed for another folder keeps its folder.
        {save, "OTHER/onlyx.txt", 0, Extension::APPEND, "OTHER/onlyx.txt", 0},
        {open, "OTHER/onlyx.txt", 0, Extension::APPEND, "OTHER/onlyx.txt", 0},
        // A relative name is taken in the folder shown, with its sub-folders and "..".
        {save, "ecg.txt", 0, Extension::APPEND, "ecg.txt", 0},
        {save, "sub/ecg.txt", 0, Extension::APPEND, "sub/ecg.txt", 0},
        {open, "../up.txt", 0, Extension::APPEND, "../up.txt", 0},
        // "~" stands for the home folder.
        {save, "~/exports/ecg.csv", 0, Extension::APPEND, "~/exports/ecg.csv", 1},
        {open, "~/ecg.txt", 0, Extension::APPEND, "~/ecg.txt", 0},
        // No extension: the selected format's is added, except where the name is kept.
        {save, "run", 0, Extension::APPEND, "run.txt", 0},
        {save, "run", 1, Extension::REPLACE, "run.csv", 1},
        {save, "run", 0, Extension::KEEP, "run", 0},
        {save, "run", 2, Extension::APPEND, "run", 2},
        {open, "run", 0, Extension::APPEND, "run", 0},
        // Another offered format's extension selects that format, in any case.
        {save, "OTHER/ecg.csv", 0, Extension::APPEND, "OTHER/ecg.csv", 1},
        {save, "ecg.CSV", 0, Extension::REPLACE, "ecg.CSV", 1},
        {save, "ecg.csv", 0, Extension::KEEP, "ecg.csv", 1},
        {open, "ecg.csv", 0, Extension::APPEND, "ecg.csv", 1},
        // An extension no format offers is completed by the rule.
        {save, "run.v2", 0, Extension::APPEND, "run.v2.txt", 0},
        {save, "trial.dat", 0, Extension::REPLACE, "trial.txt", 0},
        {save, "trial.dat", 0, Extension::KEEP, "trial.dat", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        wxString typed = wxString::FromUTF8(c.typed);
        typed.Replace(wxT("OTHER"), other);
        wxString meant = wxString::FromUTF8(c.meant);
        if (meant.StartsWith(wxT("~"), &meant))
            meant = environment.Home() + meant;
        else if (meant.StartsWith(wxT("OTHER/"), &meant))
            meant = Under(other, meant);
        else
            meant = Under(shown, meant);
        wxFileName expected(meant);
        expected.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        const CFileChooser::Answer answer = Typed(c.style, typed, c.filter, c.rule);
        ASSERT_EQ(answer.result, wxID_OK);
        EXPECT_EQ(answer.path, expected.GetFullPath());
        EXPECT_EQ(answer.folder, expected.GetPath());
        EXPECT_EQ(answer.file_name, expected.GetFullName());
        ASSERT_EQ(answer.paths.size(), 1u);
        EXPECT_EQ(answer.paths[0], answer.path);
        EXPECT_EQ(answer.filter_index, c.filter_after);
    }
}

TEST_F(FileChooser, SeveralFilesAndFoldersKeepWhatWasTyped)
{
    CFileChooser::Request request;
    request.style = wxFD_OPEN | wxFD_MULTIPLE;
    CFileChooser::Answer typed;
    typed.result = wxID_OK;
    typed.folder = shown;
    typed.file_names.Add(wxT("a.edf"));
    typed.file_names.Add(Under(other, wxT("b.edf")));
    typed.file_names.Add(wxT("~/c.edf"));
    const CFileChooser::Answer files = CFileChooser::Settle(request, typed);
    ASSERT_EQ(files.paths.size(), 3u);
    EXPECT_EQ(files.paths[0], Under(shown, wxT("a.edf")));
    EXPECT_EQ(files.paths[1], Under(other, wxT("b.edf")));
    EXPECT_EQ(files.paths[2], Under(environment.Home(), wxT("c.edf")));
    EXPECT_EQ(files.path, files.paths[0]);

    request = CFileChooser::Request();
    request.choose_folder = true;
    request.folder = shown;
    typed = CFileChooser::Answer();
    typed.result = wxID_OK;
    typed.folder = wxT("~/data");
    EXPECT_EQ(CFileChooser::Settle(request, typed).path, Under(environment.Home(), wxT("data")));
    typed.folder = wxT("sub");
    EXPECT_EQ(CFileChooser::Settle(request, typed).folder, Under(shown, wxT("sub")));
    typed.result = wxID_CANCEL;
    EXPECT_TRUE(CFileChooser::Settle(request, typed).path.empty());
}

// The default name a save chooser shows agrees with the filter it selects.
TEST_F(FileChooser, TheDefaultNameShownAgreesWithTheSelectedFilter)
{
    struct Case
    {
        long style;
        const char* name;
        int filter;
        const char* shown;
    };
    const Case cases[] = {
        {wxFD_SAVE, "ExportedData", 1, "ExportedData.csv"},
        {wxFD_SAVE, "ExportedData.txt", 1, "ExportedData.csv"},
        {wxFD_SAVE, "ExportedData.csv", 1, "ExportedData.csv"},
        {wxFD_SAVE, "rat 12 baseline.v2", 0, "rat 12 baseline.v2"},
        {wxFD_SAVE, "ExportedData", 2, "ExportedData"},
        {wxFD_SAVE, "", 0, ""},
        {wxFD_OPEN, "ExportedData", 1, "ExportedData"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFileChooser::Request request = CFileChooser::FileRequest(wxT("Choose a file"), c.name, WILDCARD, c.style);
        request.filter_index = c.filter;
        EXPECT_EQ(CFileChooser::ShownName(request), c.shown);
    }
}

// Every save chooser asks before a file is replaced unless its command asks itself; a name
// the chooser completed asked about nothing yet, so the chooser asks when it exists.
TEST_F(FileChooser, SaveChoosersAskBeforeReplacing)
{
    std::vector<CFileChooser::Request> seen;
    CFileChooser::Answer typed;
    typed.result = wxID_OK;
    typed.folder = shown;
    CFileChooser::SetAnswerer([&](wxWindow*, const CFileChooser::Request& request) {
        seen.push_back(request);
        return typed;
    });
    auto* parent = new wxFrame(nullptr, wxID_ANY, wxT("asker"));
    CFileChooser::Request request = CFileChooser::FileRequest(wxT("Choose a file"), wxString(), WILDCARD, wxFD_SAVE);
    typed.file_name = wxT("fresh");
    EXPECT_EQ(CFileChooser::Choose(parent, request).path, Under(shown, wxT("fresh.txt")));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].style & wxFD_OVERWRITE_PROMPT);
    request.command_confirms_replace = true;
    request.style |= wxFD_OVERWRITE_PROMPT;
    CFileChooser::Choose(parent, request);
    EXPECT_FALSE(seen.back().style & wxFD_OVERWRITE_PROMPT);
    request.command_confirms_replace = false;

    {
        wxFFile old(Under(shown, wxT("kept.txt")), "wb");
        old.Write(wxT("old"));
    }
    typed.file_name = wxT("kept");
    zvotest::DialogRecord boxes;
    CFileChooser::Answer answer;
    wxTEST_DIALOG(answer = CFileChooser::Choose(parent, request), zvotest::ExpectBox(&boxes, wxNO));
    EXPECT_EQ(answer.result, wxID_CANCEL);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], wxT("kept.txt already exists.\nDo you want to replace it?"));
    wxTEST_DIALOG(answer = CFileChooser::Choose(parent, request), zvotest::ExpectBox(&boxes, wxYES));
    EXPECT_EQ(answer.result, wxID_OK);
    EXPECT_EQ(answer.path, Under(shown, wxT("kept.txt")));
    // The name as typed was asked about by the chooser: no second question.
    typed.file_name = wxT("kept.txt");
    EXPECT_EQ(CFileChooser::Choose(parent, request).result, wxID_OK);
    EXPECT_EQ(boxes.messages.size(), 2u);
    parent->Destroy();
}

// The toolkit's own chooser, showing one folder, answered with a file of another: the answer
// is that file, and the trace names who asked and what was chosen.
TEST_F(FileChooser, ToolkitChooserAnswersTheFullPathTyped)
{
    CFileChooser::SetAnswerer(nullptr);
    const wxString onlyx = Under(other, wxT("onlyx.edf"));
    {
        wxFFile file(onlyx, "wb");
        file.Write(wxT("x"));
    }
    zvotest::TraceFile trace(Under(environment.Cwd(), wxT("trace.txt")));
    auto* parent = new wxFrame(nullptr, wxID_ANY, wxT("asker"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
                               wxT("importer"));
    CFileChooser::Request request = CFileChooser::FileRequest(
        wxT("Choose a file to Import"), wxString(), wxT("EDF files(*.edf)|*.edf"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    request.folder = shown;
    CFileChooser::Answer answer;
    wxTEST_DIALOG(answer = CFileChooser::Choose(parent, request), zvotest::ExpectChosenFile(onlyx));
    EXPECT_EQ(answer.result, wxID_OK);
    EXPECT_EQ(answer.path, onlyx);
    EXPECT_EQ(answer.folder, other);
    EXPECT_TRUE(
        trace.Holds("File chooser \"Choose a file to Import\" of wxFrame importer: " + std::string(onlyx.utf8_str())));

    const wxString saved = Under(other, wxT("saved.csv"));
    request = CFileChooser::FileRequest(wxT("Choose a file"), wxT("ExportedData"), WILDCARD, wxFD_SAVE);
    request.folder = shown;
    wxTEST_DIALOG(answer = CFileChooser::Choose(parent, request), zvotest::ExpectChosenFile(saved));
    EXPECT_EQ(answer.path, saved);
    EXPECT_EQ(answer.filter_index, 1);
    parent->Destroy();
}

} // namespace

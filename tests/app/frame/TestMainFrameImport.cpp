// The Import command with an EDF file: the settings question, the replace question for a
// data file of the import's name, the block and data file it makes, and a refused file.
#include "../../base/io/EDFFixture.h"
#include "../document/DocumentUiRecorder.h"
#include "FrameDocumentFolder.h"
#include "FrameTestSupport.h"

#include "CPlxDocument.h"
#include "CWxDocumentUi.h"
#include "MainFrameIds.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <memory>

namespace {

using P = CDataModuleTestPeer;
using zvotest::AppEnvironment;
using zvotest::DialogRecord;
using zvotest::ExpectBox;

class MainFrameImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document().SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
        frame = folder.frame;
    }
    void TearDown() override { document().SetUi(std::make_unique<CWxDocumentUi>()); }
    static CPlxDocument& document() { return *wxGetApp().GetDocument(); }
    void Import(int first, int second)
    {
        wxCommandEvent event(wxEVT_MENU, ID_IMPORT);
        wxTEST_DIALOG(frame->ProcessWindowEvent(event), ExpectBox(&boxes, first).Optional(),
                      ExpectBox(&boxes, second).Optional(), ExpectBox(&boxes, wxOK).Optional());
    }
    bool Logged(const wxString& start) const
    {
        const std::vector<wxString>& m = environment.log->messages;
        return std::any_of(m.begin(), m.end(), [&](const wxString& t) { return t.StartsWith(start); });
    }

    AppEnvironment environment;
    zvotest::FrameDocumentFolder folder{environment.UserFolder()};
    CMainFrame* frame = nullptr;
    DialogRecord boxes;
};

TEST_F(MainFrameImport, AnEdfFileBecomesTheOpenDocumentAndIsSavedBesideIt)
{
    const wxString edf = environment.Cwd() + wxT("/sleep.edf");
    ASSERT_TRUE(zvotest::WriteEDFFixture(edf, {{"EEG", "uV", 100}}, 3));
    environment.chooser.Answer(environment.Cwd(), wxT("sleep.edf"), 1);
    Import(wxYES, wxYES);
    ASSERT_EQ(environment.chooser.requests.size(), 1u);
    EXPECT_EQ(environment.chooser.requests[0].message, "Choose a file to Import");
    EXPECT_EQ(environment.chooser.requests[0].wildcard, "Text files (*.txt;*.csv)|*.txt;*.csv|EDF files(*.edf)|*.edf");
    ASSERT_FALSE(boxes.messages.empty());
    EXPECT_EQ(boxes.messages[0], "Use Current Settings for Import?");
    EXPECT_EQ(boxes.captions[0], "Import EDF file");
    const wxString saved = environment.Cwd() + wxT("/sleep.zvodata");
    EXPECT_EQ(frame->GetFileName(), saved);
    EXPECT_TRUE(wxFileExists(saved));
    ASSERT_EQ(P::m_block_list(document().m_data_module).size(), 1u);
    EXPECT_EQ(P::m_block_list(document().m_data_module).back()->m_acq_settings.m_num_points, 300);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "File Imported");
}

TEST_F(MainFrameImport, AnExistingDataFileOfTheNameIsReplacedOnlyWhenTheUserSaysSo)
{
    const wxString edf = environment.Cwd() + wxT("/run.edf");
    ASSERT_TRUE(zvotest::WriteEDFFixture(edf, {{"EEG", "uV", 100}}, 1));
    const wxString saved = environment.Cwd() + wxT("/run.zvodata");
    {
        wxFFile old(saved, "wb");
        old.Write(wxT("old"));
    }
    environment.chooser.Answer(environment.Cwd(), wxT("run.edf"), 1);
    Import(wxYES, wxNO);
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_TRUE(boxes.messages[1].Contains("already exists"));
    EXPECT_EQ(wxFileName(saved).GetSize().ToULong(), 3u);
    EXPECT_TRUE(P::m_block_list(document().m_data_module).empty());
}

TEST_F(MainFrameImport, CancelAndARefusedFileImportNothing)
{
    const wxString edf = environment.Cwd() + wxT("/bad.edf");
    {
        wxFFile bad(edf, "wb");
        bad.Write(wxT("0       not an EDF header at all"));
    }
    environment.chooser.Answer(environment.Cwd(), wxT("bad.edf"), 1);
    Import(wxCANCEL, wxOK);
    EXPECT_FALSE(Logged(wxT("Error! Importing file:")));

    environment.chooser.Answer(environment.Cwd(), wxT("bad.edf"), 1);
    Import(wxYES, wxOK);
    EXPECT_TRUE(Logged(wxT("Error! Importing file: ") + edf));
    EXPECT_FALSE(wxFileExists(environment.Cwd() + wxT("/bad.zvodata")));
    EXPECT_TRUE(P::m_block_list(document().m_data_module).empty());
    EXPECT_TRUE(frame->GetFileName().empty());
}

} // namespace

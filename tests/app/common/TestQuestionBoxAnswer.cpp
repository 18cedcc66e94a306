// The application's answer to the engine's questions: the box on the GUI thread, questions
// from a worker answered there while the worker waits, the program's close answering a
// waiting question, and a unit's self-test run by the data module with the boxes answered.
#include "../frame/FrameTestSupport.h"

#include "CDataModule.h"
#include "CPlxDocument.h"
#include "CQuestionBoxAnswer.h"
#include "CUsbHostProvider.h"
#include "CZvoQuestionHook.h"
#include "PlurimondApp.h"
#include "SimUsbHost.h"
#include "SimZvo648Unit.h"

#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Reply = CZvoQuestionHook::Reply;

// Answers a question box and records its text, title and buttons.
struct QuestionBoxSeen
{
    wxString message;
    wxString title;
    long style = 0;
    int count = 0;
};

class AnswerQuestionBox : public wxExpectModalBase<wxMessageDialog, AnswerQuestionBox>
{
public:
    AnswerQuestionBox(QuestionBoxSeen* seen, int answer) : m_seen(seen), m_answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_seen->message = dialog->GetMessage();
        m_seen->title = dialog->GetTitle();
        m_seen->style = dialog->GetMessageDialogStyle();
        ++m_seen->count;
        EXPECT_EQ(dialog->GetParent(), nullptr);
        return m_answer;
    }

private:
    QuestionBoxSeen* m_seen;
    int m_answer;
};

// Runs the GUI thread's events until done is set (at most 20 s).
bool RunEventsUntil(const std::atomic<bool>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done.load() && std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done.load();
}

class QuestionBoxAnswer : public ::testing::Test
{
protected:
    void SetUp() override { CQuestionBoxAnswer::Install(); }
    void TearDown() override
    {
        CQuestionBoxAnswer::Open();
        CZvoQuestionHook::Set(nullptr);
    }
};

// On the GUI thread the box is shown at once: no parent, the question icon, Cancel only when
// offered.
TEST_F(QuestionBoxAnswer, OnTheGuiThread)
{
    QuestionBoxSeen seen;
    Reply reply = Reply::Yes;
    wxTEST_DIALOG(reply = CZvoQuestionHook::AskYesNoCancel(wxT("Testing DO648"), wxT("text")),
                  AnswerQuestionBox(&seen, wxID_CANCEL));
    EXPECT_EQ(reply, Reply::Cancel);
    EXPECT_EQ(seen.title, wxT("Testing DO648"));
    EXPECT_EQ(seen.message, wxT("text"));
    EXPECT_TRUE(seen.style & wxICON_QUESTION);
    EXPECT_TRUE(seen.style & wxCANCEL);
    bool yes = false;
    wxTEST_DIALOG(yes = CZvoQuestionHook::AskYesNo(wxT("t"), wxT("q")), AnswerQuestionBox(&seen, wxID_YES));
    EXPECT_TRUE(yes);
    EXPECT_FALSE(seen.style & wxCANCEL);
    EXPECT_TRUE(seen.style & wxYES_NO);
}

// From a worker the box is shown on the GUI thread, and the worker gets its answer.
TEST_F(QuestionBoxAnswer, FromAWorkerThread)
{
    const struct
    {
        int button;
        Reply reply;
    } cases[] = {{wxID_YES, Reply::Yes}, {wxID_NO, Reply::No}, {wxID_CANCEL, Reply::Cancel}};
    for (const auto& c : cases) {
        QuestionBoxSeen seen;
        std::atomic<bool> done{false};
        Reply reply = Reply::Yes;
        bool asked_on_gui = true;
        std::thread worker([&] {
            asked_on_gui = wxThread::IsMain();
            reply = CZvoQuestionHook::AskYesNoCancel(wxT("title"), wxT("from the worker"));
            done = true;
        });
        wxTEST_DIALOG(EXPECT_TRUE(RunEventsUntil(done)), AnswerQuestionBox(&seen, c.button));
        worker.join();
        EXPECT_FALSE(asked_on_gui);
        EXPECT_EQ(reply, c.reply);
        EXPECT_EQ(seen.count, 1);
        EXPECT_EQ(seen.message, wxT("from the worker"));
    }
}

// The program's close answers a question still waiting No (Cancel when offered) and later
// ones at once; the box that was handed on is never shown.
TEST_F(QuestionBoxAnswer, CloseAnswersAWaitingQuestion)
{
    for (bool with_cancel : {false, true}) {
        std::atomic<bool> done{false};
        Reply reply = Reply::Yes;
        std::thread worker([&] {
            reply = with_cancel ? CZvoQuestionHook::AskYesNoCancel(wxT("t"), wxT("waiting"))
                                : (CZvoQuestionHook::AskYesNo(wxT("t"), wxT("waiting")) ? Reply::Yes : Reply::No);
            done = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(done.load());
        CQuestionBoxAnswer::Close();
        worker.join();
        EXPECT_EQ(reply, with_cancel ? Reply::Cancel : Reply::No);
        // The handed-on box does not come up (the guard would fail the test).
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(CZvoQuestionHook::AskYesNoCancel(wxT("t"), wxT("after the close")), Reply::Cancel);
        CQuestionBoxAnswer::Open();
    }
}

// The data module's device test runs the unit's self-test on its worker; the three
// questions come up on the GUI thread and the journal handler takes the report.
TEST_F(QuestionBoxAnswer, DataModuleRunsTheSelfTestWithTheBoxesAnswered)
{
    auto bus = std::make_shared<SimUsbHost>();
    SimZvo648Unit::RegisterSimulatedModel();
    int missing = -1;
    ASSERT_TRUE(SimWiredUnit::BuildBus(*bus, {{SimZvo648Unit::MODEL, 1}}, missing));
    CUsbHostProvider::Set(bus);
    CPlxDocument& document = *wxGetApp().GetDocument();
    ASSERT_EQ(document.FindHardware(false, false), 1);
    CDataModule& module = document.DataModule();
    CAcquisitionModule& acquisition = module.GetAcquisitionModule();
    ASSERT_NE(acquisition.m_master_device, nullptr);

    wxString journal;
    wxEvtHandler journal_window;
    journal_window.Bind(wxEVT_ZVO_ON_TESTREPORT_UPDATE, [&](wxThreadEvent&) {
        wxString page;
        acquisition.GetTestReportString(page);
        journal += page;
    });
    acquisition.m_master_device->SetNextHandler(&journal_window);
    const int mode = module.GetAcquisitionMode();
    QuestionBoxSeen seen;
    const wxString verdict = wxT("Congratulations!!!! Device Passed Test\n");
    wxTEST_DIALOG(
        {
            ASSERT_EQ(module.TestDevice(), 0);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!journal.EndsWith(verdict) && std::chrono::steady_clock::now() < end) {
                wxTheApp->ProcessPendingEvents();
                wxTheApp->Yield(true);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        },
        AnswerQuestionBox(&seen, wxID_NO), AnswerQuestionBox(&seen, wxID_NO), AnswerQuestionBox(&seen, wxID_NO));
    module.Stop(true);
    acquisition.m_master_device->SetNextHandler(nullptr);
    EXPECT_EQ(journal, wxT("Testing DO648 \n ") + verdict);
    EXPECT_EQ(seen.count, 3);
    EXPECT_EQ(seen.title, wxT("Testing DO648"));
    EXPECT_EQ(module.GetAcquisitionMode(), mode);
    CUsbHostProvider::Set(nullptr);
    int count = -1;
    module.FindDevices(count, false);
    zvotest::Settle();
}

} // namespace

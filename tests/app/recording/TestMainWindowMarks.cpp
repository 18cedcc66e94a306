// The marks pane of the main recording window: the Mark command in every run state, the
// preset marks, the mark channel, the go-to list of the marks menu and the labels of the
// displayed marks with the edits they lead to.
#include "../frame/FrameTestSupport.h"
#include "ProMainWindowTestPeer.h"

#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CMainWinChView.h"
#include "CMark.h"
#include "COnlineMCPanel.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "MainFrameIds.h"
#include "MarkType.h"
#include "ZvoErrorCodes.h"
#include "mmMultiButton.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/file.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/menu.h>
#include <wx/socket.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

using Peer = CProMainWindowTestPeer;
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectDriven;

class MainWindowMarks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_doc = wxGetApp().GetDocument();
        m_saved_presets = m_doc->GetPresetMarksVector();
        m_saved_display_time = m_doc->DisplayTime();
        m_saved_display_start = m_doc->DisplayStart();
        m_saved_num_cursors = TestDisplayWindow().m_num_cursors;
        TestDisplayWindow().m_num_cursors = 1;
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(1000, 700));
        wxGetApp().GetDocument()->SetFrame(frame);
        window = frame->GetMainWindow();
        frame->Show();
        frame->OnAcqSettingsChanged();
        zvotest::Settle();
        combo = Peer::MarkText(*window);
    }
    void TearDown() override
    {
        m_doc->GetMarkContainer().clear();
        m_doc->GetMarkTimeVector(false).clear();
        if (frame)
            delete frame;
        frame = nullptr;
        m_doc->GetPresetMarksVector() = m_saved_presets;
        m_doc->SetDisplayTimeValue(m_saved_display_time);
        m_doc->SetDisplayStart(m_saved_display_start);
        TestDisplayWindow().SetCursorPositions(-1, -1);
        TestDisplayWindow().m_num_cursors = m_saved_num_cursors;
        zvotest::Settle();
    }

    // An all-channel mark (or one on `channel`) at display index d.
    static CMark MarkAt(const wxString& text, long d, int channel = -1, MARK_TYPE type = MARK_TYPE(0))
    {
        CMark mark(text, 0, d, channel, true, type);
        mark.m_display_index = d;
        mark.m_y_position = channel >= 0 ? 0.5 : -1.0;
        return mark;
    }
    // The display shows `samples` samples: speed × display time.
    void ShowSamples(long samples)
    {
        const double speed = m_doc->GetSamplingSpeed();
        ASSERT_GT(speed, 0);
        m_doc->SetDisplayTimeValue(static_cast<double>(samples) / speed);
    }
    // Where the label of a mark at display index d of `samples` starts.
    int LabelX(long d, long samples) const
    {
        const int left = static_cast<int>(70.0f * window->GetDisplayScaling());
        const long width = Peer::ChartHost(*window)->GetClientSize().GetWidth() - left;
        return Peer::MarkStrip(*window)->GetPosition().x + left + static_cast<int>(width * d / samples);
    }
    std::vector<wxString> ShownLabels()
    {
        std::vector<wxString> shown;
        for (int n = 0; n < Peer::NumMarkLabels(*window); ++n) {
            if (Peer::MarkLabel(*window, n)->IsShown())
                shown.push_back(Peer::MarkLabel(*window, n)->GetLabel());
        }
        return shown;
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        window->ProcessWindowEvent(event);
    }

    // Opens the marking server on a free port of the loopback address.
    unsigned short OpenServer()
    {
        wxIPV4address address;
        address.Hostname(wxT("127.0.0.1"));
        address.Service(0);
        {
            wxSocketServer probe(address);
            probe.GetLocal(address);
        }
        CDisplaySettings& display = m_doc->DataModule().GetDisplaySettings();
        m_saved_port = display.m_socket_server_port;
        display.m_socket_server_port = address.Service();
        window->StartServer();
        display.m_socket_server_port = m_saved_port;
        return address.Service();
    }
    // Runs a python client script and keeps the event loop going until `done` after it.
    int RunClient(const wxString& script, const std::function<void()>& while_running = nullptr)
    {
        const wxString file = m_dir.File("client.py");
        EXPECT_TRUE(wxFile(file, wxFile::write).Write(script));
        int exit_code = -1;
        bool ended = false;
        auto* process = new wxProcess();
        process->Bind(wxEVT_END_PROCESS, [&](wxProcessEvent& e) {
            exit_code = e.GetExitCode();
            ended = true;
        });
        EXPECT_GT(wxExecute(wxT("python3 ") + file, wxEXEC_ASYNC, process), 0);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!ended && std::chrono::steady_clock::now() < end) {
            wxTheApp->ProcessPendingEvents();
            wxYield();
            if (while_running)
                while_running();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(ended);
        zvotest::Settle();
        return exit_code;
    }
    wxString StatusText() const { return frame->GetStatusBar()->GetStatusText(1); }

    zvotest::AppEnvironment environment;
    zvotest::TempDir m_dir;
    long m_saved_port = 0;
    CPlxDocument* m_doc = nullptr;
    wxArrayString m_saved_presets;
    double m_saved_display_time = 0;
    double m_saved_display_start = 0;
    int m_saved_num_cursors = 0;
    CMainFrame* frame = nullptr;
    CProMainWindow* window = nullptr;
    wxComboBox* combo = nullptr;
};

} // namespace

// The Mark button in each run state: what the box holds afterwards, the result, the boxes.
TEST_F(MainWindowMarks, MarkButtonByStateAndText)
{
    struct Row
    {
        int state;
        long cursor;
        const char* typed;
        const char* entered; // the text-entry dialog's answer; null: no dialog expected
        bool result;
        const char* text_after; // the text AddMark was left with
        bool error_box;
    };
    const Row rows[] = {
        // Preview and waiting add nothing, but the text is still cut and the box cleared.
        {1, -1, "Baseline    (F1)", nullptr, true, "Baseline ", false},
        {3, -1, "Drug", nullptr, true, "Drug", false},
        // No blanks before the tag, or the tag at the very start, keep the text whole.
        {1, -1, "    (F2)", nullptr, true, "    (F2)", false},
        {1, -1, "Rest   (F3)", nullptr, true, "Rest   (F3)", false},
        // An empty box asks; an empty answer is "mark".
        {1, -1, "", "", true, "mark", false},
        {1, -1, "", "Stim", true, "Stim", false},
        // Idle without a cursor: the shared error text, false, the box keeps its text.
        {0, -1, "Drug", nullptr, false, "Drug", true},
        // Idle with a cursor on an empty file: placed, a redraw is due.
        {0, 5, "Drug", nullptr, true, "Drug", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        SCOPED_TRACE(row.state);
        TestDisplayWindow().SetCursorPositions(row.cursor, -1);
        Peer::SetRecordingState(*window, row.state);
        Peer::ClearRedraw(*window);
        DialogRecord boxes;
        wxString text = wxString::FromUTF8(row.typed);
        bool result = false;
        if (row.entered) {
            wxString caption;
            wxTEST_DIALOG(result = window->AddMark(text), ExpectDriven<wxTextEntryDialog>([&](wxTextEntryDialog& d) {
                              caption = d.GetTitle();
                              d.SetValue(wxString::FromUTF8(row.entered));
                              return wxID_OK;
                          }));
            EXPECT_EQ(caption, _("Edit Mark Text"));
        } else if (row.error_box) {
            wxTEST_DIALOG(result = window->AddMark(text), ExpectBox(&boxes, wxOK));
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(boxes.messages[0], CPlurimondConstants::GetError(CODE_NO_CURSOR));
            EXPECT_EQ(boxes.captions[0], _("Message"));
        } else {
            result = window->AddMark(text);
        }
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(text, wxString::FromUTF8(row.text_after));
        EXPECT_EQ(Peer::Redraw(*window), row.state == 0 && row.result);

        // Through the button: the box empties only when the mark was taken.
        combo->SetValue(wxString::FromUTF8(row.typed));
        wxCommandEvent press(wxEVT_BUTTON, CProMainWindow::ID_ADD_MARK_BUTTON);
        if (row.entered) {
            wxTEST_DIALOG(window->ProcessWindowEvent(press),
                          ExpectDriven<wxTextEntryDialog>([](wxTextEntryDialog&) { return wxID_OK; }));
        } else if (row.error_box) {
            wxTEST_DIALOG(window->ProcessWindowEvent(press), ExpectBox(nullptr, wxOK));
        } else {
            window->ProcessWindowEvent(press);
        }
        EXPECT_EQ(combo->GetValue(), row.result ? wxString() : wxString::FromUTF8(row.typed));
    }
}

TEST_F(MainWindowMarks, PresetsAddedAndRemovedFillBothDropDowns)
{
    wxArrayString& presets = m_doc->GetPresetMarksVector();
    presets.clear();
    combo->SetValue(wxT("Baseline"));
    Command(11671);
    // An empty box adds an empty preset.
    Command(11671);
    combo->SetValue(wxT("Drug A"));
    Command(11671);
    ASSERT_EQ(presets.size(), 3u);
    EXPECT_EQ(presets[0], wxT("Baseline"));
    EXPECT_EQ(presets[1], wxString());
    EXPECT_EQ(presets[2], wxT("Drug A"));
    EXPECT_TRUE(combo->GetValue().empty());
    COnlineMCPanel* cart = Peer::MCPanel(*window);
    ASSERT_EQ(combo->GetCount(), 3u);
    ASSERT_EQ(cart->m_mark_combo->GetCount(), 3u);
    EXPECT_EQ(combo->GetString(2), wxT("Drug A"));
    EXPECT_EQ(cart->m_mark_combo->GetString(0), wxT("Baseline"));

    // Nothing selected: nothing goes.
    combo->SetSelection(wxNOT_FOUND);
    Command(11672);
    EXPECT_EQ(presets.size(), 3u);
    combo->SetSelection(0);
    Command(11672);
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[1], wxT("Drug A"));
    EXPECT_EQ(combo->GetCount(), 2u);
    EXPECT_EQ(cart->m_mark_combo->GetCount(), 2u);
}

TEST_F(MainWindowMarks, GoToListKeepsIndicesAndIgnoresAShrunkList)
{
    std::vector<MarkValueTime>& list = m_doc->GetMarkTimeVector(false);
    list.clear();
    for (int k = 0; k < 150; ++k) {
        MarkValueTime entry;
        entry.m_time = k;
        entry.m_text = wxString::Format(k % 2 ? wxT("Drug %d") : wxT("Rest %d"), k);
        entry.m_display_length = static_cast<int32_t>(entry.m_text.length());
        // Every fifth entry is hidden.
        if (k % 5 == 4)
            entry.m_display_length = 0;
        list.push_back(entry);
    }
    auto ids = [&]() {
        wxMenu menu;
        Peer::AppendGoToMarks(*window, menu);
        std::vector<int> found;
        for (const wxMenuItem* item : menu.GetMenuItems()) {
            if (!item->IsSeparator())
                found.push_back(item->GetId());
        }
        return found;
    };
    Peer::SetRecordingState(*window, 0);
    std::vector<int> all = ids();
    ASSERT_EQ(all.size(), 80u);
    EXPECT_EQ(all.front(), 11571);
    EXPECT_EQ(all.back(), 11571 + 98);
    EXPECT_EQ(std::count(all.begin(), all.end(), 11571 + 4), 0);
    Peer::SetMarkFilter(*window, wxT("Drug"));
    std::vector<int> drugs = ids();
    ASSERT_EQ(drugs.size(), 40u);
    EXPECT_EQ(drugs.front(), 11572);
    Peer::SetMarkFilter(*window, wxT("drug"));
    EXPECT_TRUE(ids().empty());
    Peer::SetMarkFilter(*window, wxString());
    for (int state : {1, 2, 3}) {
        Peer::SetRecordingState(*window, state);
        EXPECT_TRUE(ids().empty()) << state;
    }
    Peer::SetRecordingState(*window, 0);

    // Entry 4 at 4 s in a 10 s display starts the display at -1 s.
    m_doc->SetDisplayTimeValue(10.0);
    m_doc->SetDisplayStart(20.0);
    Command(11571 + 4);
    EXPECT_DOUBLE_EQ(m_doc->DisplayStart(), -1.0);
    Peer::SetRecordingState(*window, 2);
    Command(11571 + 30);
    EXPECT_DOUBLE_EQ(m_doc->DisplayStart(), -1.0);
    Peer::SetRecordingState(*window, 0);
    list.resize(10);
    Command(11571 + 30);
    EXPECT_DOUBLE_EQ(m_doc->DisplayStart(), -1.0);
    list.clear();
    wxMenu empty;
    Peer::AppendGoToMarks(*window, empty);
    EXPECT_EQ(empty.GetMenuItemCount(), 0u);
}

// Marks before the display, hidden, or on a channel count for the document's edits but get
// no label: label n then addresses its own mark, not the document's n-th one.
TEST_F(MainWindowMarks, LabelsShowQualifyingMarksAndEditTheirOwnMark)
{
    const long samples = 1000;
    ShowSamples(samples);
    std::vector<CMark>& marks = m_doc->GetMarkContainer();
    marks.clear();
    marks.push_back(MarkAt(wxT("before"), -1));
    marks.push_back(MarkAt(wxT("hidden"), 100, -1, MARK_REMOTE_HIDDEN));
    marks.push_back(MarkAt(wxT("on A1"), 200, 0));
    marks.push_back(MarkAt(wxT("Drug"), 500));
    marks.push_back(MarkAt(wxT("Rest"), 250));
    CMark blank = MarkAt(wxT("blank"), 300);
    blank.m_display_length = 0;
    marks.push_back(blank);
    window->DisplayMarks();
    EXPECT_EQ(ShownLabels(), (std::vector<wxString>{wxT("Drug"), wxT("Rest")}));
    EXPECT_EQ(Peer::MarkLabelIndex(*window, 0), 2);
    EXPECT_EQ(Peer::MarkLabelIndex(*window, 1), 3);
    EXPECT_NEAR(Peer::MarkLabel(*window, 0)->GetPosition().x, LabelX(500, samples), 1);
    EXPECT_NEAR(Peer::MarkLabel(*window, 1)->GetPosition().x, LabelX(250, samples), 1);
    EXPECT_EQ(Peer::MarkLabel(*window, 0)->GetPosition().y, Peer::MarkStrip(*window)->GetPosition().y);
    EXPECT_EQ(Peer::MarkLabel(*window, 0)->GetEventHandler(), static_cast<wxEvtHandler*>(window));
    EXPECT_EQ(Peer::MarkLabel(*window, 1)->GetId(), 13346);

    // Edit on label 1 offers label 1's text; Cancel changes nothing and ends the selection.
    Peer::SelectMark(*window, 1);
    wxString offered;
    wxTEST_DIALOG(Command(11676), ExpectDriven<wxTextEntryDialog>([&](wxTextEntryDialog& d) {
                      offered = d.GetValue();
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(offered, wxT("Rest"));
    EXPECT_EQ(Peer::SelectedMark(*window), -1);
    EXPECT_TRUE(Peer::Redraw(*window));
    DialogRecord asked;
    Peer::SelectMark(*window, 0);
    wxTEST_DIALOG(Command(11677), ExpectBox(&asked, wxNO));
    ASSERT_EQ(asked.captions.size(), 1u);
    EXPECT_EQ(asked.captions[0], _("Delete Marks"));
    EXPECT_EQ(marks.size(), 6u);
    EXPECT_EQ(Peer::SelectedMark(*window), -1);

    // Fewer qualifying marks later: the labels stay, hidden.
    marks.resize(4);
    window->DisplayMarks();
    EXPECT_EQ(ShownLabels(), (std::vector<wxString>{wxT("Drug")}));
    EXPECT_EQ(Peer::NumMarkLabels(*window), 2);
}

TEST_F(MainWindowMarks, AtMostSixtyFourLabelsAndNoneBelowOneSample)
{
    ShowSamples(10000);
    std::vector<CMark>& marks = m_doc->GetMarkContainer();
    marks.clear();
    for (int k = 0; k < 70; ++k)
        marks.push_back(MarkAt(wxString::Format(wxT("M%d"), k), 100 * k));
    window->DisplayMarks();
    const std::vector<wxString> shown = ShownLabels();
    ASSERT_EQ(shown.size(), 64u);
    EXPECT_EQ(shown.back(), wxT("M63"));
    EXPECT_EQ(Peer::NumMarkLabels(*window), 64);

    // Less than one sample in the display: no labels at all.
    m_doc->SetDisplayTimeValue(0.5 / m_doc->GetSamplingSpeed());
    window->DisplayMarks();
    EXPECT_TRUE(ShownLabels().empty());
    EXPECT_EQ(Peer::NumMarkLabels(*window), 64);
}

// The server opens only on a positive port; a taken port warns, opens nothing and is tried
// again at the next start.
TEST_F(MainWindowMarks, MarkingServerOpensOnAFreePortOnly)
{
    CDisplaySettings& display = m_doc->DataModule().GetDisplaySettings();
    const long saved_port = display.m_socket_server_port;
    display.m_socket_server_port = 0;
    window->StartServer();
    EXPECT_FALSE(Peer::HasServer(*window));
    EXPECT_EQ(Peer::TcpStartSample(*window), -1);

    wxIPV4address address;
    address.Hostname(wxT("127.0.0.1"));
    address.Service(0);
    auto* holder = new wxSocketServer(address);
    ASSERT_TRUE(holder->IsOk());
    holder->GetLocal(address);
    display.m_socket_server_port = address.Service();
    environment.log->messages.clear();
    window->StartServer();
    EXPECT_FALSE(Peer::HasServer(*window));
    wxLog::FlushActive();
    ASSERT_EQ(environment.log->messages.size(), 1u);
    EXPECT_TRUE(environment.log->messages[0].Contains(wxString::Format(wxT("%u"), unsigned(address.Service()))))
        << environment.log->messages[0];
    holder->Destroy();
    zvotest::Settle();
    window->StartServer();
    EXPECT_TRUE(Peer::HasServer(*window));
    display.m_socket_server_port = saved_port;
}

// A label dragged and dropped where no strip lies: hidden while it moves, the mark stays on
// all channels, and the next layout shows the label at its old row.
TEST_F(MainWindowMarks, LabelDroppedOutsideEveryStripLeavesTheMark)
{
    ShowSamples(1000);
    std::vector<CMark>& marks = m_doc->GetMarkContainer();
    marks.clear();
    marks.push_back(MarkAt(wxT("Drug"), 500));
    window->DisplayMarks();
    ASSERT_EQ(ShownLabels().size(), 1u);
    wxStaticText* label = Peer::MarkLabel(*window, 0);
    const auto send = [&](wxEventType type, const wxPoint& at, bool left_held) {
        wxMouseEvent event(type);
        event.SetId(label->GetId());
        event.SetEventObject(label);
        event.SetPosition(at);
        event.m_leftDown = left_held;
        window->ProcessWindowEvent(event);
    };
    send(wxEVT_LEFT_DOWN, wxPoint(3, 2), true);
    EXPECT_EQ(Peer::SelectedMark(*window), 0);
    EXPECT_FALSE(label->IsShown());
    send(wxEVT_MOTION, wxPoint(3, -4000), true);
    send(wxEVT_LEFT_UP, wxPoint(3, -4000), false);
    EXPECT_EQ(Peer::SelectedMark(*window), -1);
    EXPECT_TRUE(Peer::Redraw(*window));
    EXPECT_LT(marks[0].m_y_position, 0);
    window->DisplayMarks();
    EXPECT_TRUE(label->IsShown());
    EXPECT_EQ(label->GetPosition().y, Peer::MarkStrip(*window)->GetPosition().y);

    // A press elsewhere selects nothing; a release without a drag does nothing.
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(window);
    window->ProcessWindowEvent(press);
    EXPECT_EQ(Peer::SelectedMark(*window), -1);
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetEventObject(window);
    window->ProcessWindowEvent(release);
    EXPECT_TRUE(label->IsShown());
}

// Outside recording a message only shows in the status bar: no mark, no experiment start.
// A message longer than a read of 2000 bytes is one message all the same.
TEST_F(MainWindowMarks, MessagesOutsideRecordingOnlyShowInTheStatusBar)
{
    const unsigned short port = OpenServer();
    ASSERT_TRUE(Peer::HasServer(*window));
    const wxString prefix = wxString::Format(wxT("import socket,time\n"
                                                 "def send(m):\n"
                                                 "  s=socket.create_connection(('127.0.0.1',%u)); s.sendall(m); "
                                                 "time.sleep(0.2); s.close(); time.sleep(0.1)\n"),
                                             unsigned(port));
    for (int state : {0, 1}) {
        SCOPED_TRACE(state);
        Peer::SetRecordingState(*window, state);
        EXPECT_EQ(RunClient(prefix + wxT("send(b'cmdstart^10:00:00^0')\nsend(b'markonly^Drug A\\n')\n")), 0);
        EXPECT_EQ(StatusText(), _("TCPIP Message Received:") + wxT("markonly^Drug A"));
        EXPECT_EQ(Peer::TcpStartSample(*window), -1);
        EXPECT_TRUE(m_doc->GetMarkTimeVector(true).empty());
        // A refused message leaves the status text as it was.
        EXPECT_EQ(RunClient(prefix + wxT("send(b'markonly^a\\x01b')\n")), 0);
        EXPECT_EQ(StatusText(), _("TCPIP Message Received:") + wxT("markonly^Drug A"));
    }
    EXPECT_EQ(RunClient(prefix + wxT("send(b'markonly^' + b'a'*1991 + b'b'*500)\n")), 0);
    EXPECT_EQ(StatusText(), _("TCPIP Message Received:") + wxT("markonly^") + wxString(wxT('a'), 1991) +
                                wxString(wxT('b'), 500));
    EXPECT_EQ(Peer::NumClients(*window), 0);
}

// A client that closes leaves the others connected; the window's end closes those still there.
TEST_F(MainWindowMarks, ClosedClientsGoAndTheWindowClosesTheRest)
{
    const unsigned short port = OpenServer();
    const wxString script = wxString::Format(
        wxT("import socket,sys,time\n"
            "a=socket.create_connection(('127.0.0.1',%u)); b=socket.create_connection(('127.0.0.1',%u))\n"
            "time.sleep(0.3); a.close(); time.sleep(0.3)\n"
            "b.sendall(b'markonly^B'); open(sys.argv[0]+'.sent','w').close()\n"
            "b.settimeout(15)\n"
            "sys.exit(0 if b.recv(10)==b'' else 1)\n"),
        unsigned(port), unsigned(port));
    int most = 0;
    bool closed = false;
    const wxString sent = m_dir.File("client.py") + wxT(".sent");
    const int code = RunClient(script, [&] {
        if (closed)
            return; // the window went with the frame
        most = std::max(most, Peer::NumClients(*window));
        if (!closed && wxFileExists(sent) && StatusText().EndsWith(wxT("markonly^B"))) {
            EXPECT_EQ(Peer::NumClients(*window), 1);
            closed = true;
            delete frame;
            frame = nullptr;
        }
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(most, 2);
    EXPECT_EQ(code, 0) << "the last client was not closed by the window";
}

// The server is not reachable through the machine's other addresses.
TEST_F(MainWindowMarks, OtherAddressesOfTheMachineReachNoServer)
{
    const unsigned short port = OpenServer();
    const wxString script = wxString::Format(
        wxT("import socket,sys\n"
            "u=socket.socket(socket.AF_INET,socket.SOCK_DGRAM)\n"
            "try:\n"
            "  u.connect(('10.255.255.255',1)); ip=u.getsockname()[0]\n"
            "except OSError: ip='127.0.0.1'\n"
            "if ip.startswith('127.'): sys.exit(3)\n"
            "try:\n"
            "  s=socket.create_connection((ip,%u),timeout=3); s.sendall(b'markonly^far'); sys.exit(1)\n"
            "except OSError: sys.exit(0)\n"),
        unsigned(port));
    const int code = RunClient(script);
    if (code == 3)
        GTEST_SKIP() << "this machine has no address besides the loopback one";
    EXPECT_EQ(code, 0) << "a client reached the server through another address";
    EXPECT_EQ(Peer::NumClients(*window), 0);
    EXPECT_FALSE(StatusText().Contains(wxT("far")));
}

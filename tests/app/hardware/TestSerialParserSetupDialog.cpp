// The serial parser's set-up: its controls, both transfers, the stop command's row, and
// the parser's set-up road through the application's dialog.
#include "../frame/FrameTestSupport.h"

#include "CSerialData.h"
#include "CSerialSetupHook.h"
#include "CzvoSerialParserDevice.h"
#include "SerialParserSetupDialog.h"
#include "ZvoFakeSerialPorts.h"
#include "ZvoPromptRecorder.h"
#include "ZvoPtyPeer.h"
#include "ZvoSimSerialPort.h"
#include "CDeviceSleep.h"
#include "CSerialPortProvider.h"
#include "CSimBalance.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

namespace {

using zvotest::ExpectDriven;
using zvotest::FakeSerialPorts;
using zvotest::ScopedSerialService;

constexpr long PARSER_SETUP_STYLE = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

struct ParserDialog
{
    explicit ParserDialog(int count = 3)
        : service(std::make_shared<FakeSerialPorts>(count)),
          dialog(new SerialParserSetupDialog(nullptr, SerialParserSetupDialog::ID_SERIAL_PARSER_SETUP_DIALOG,
                                             wxT("Serial Parser Setup Dialog"), wxDefaultPosition, wxSize(400, 300),
                                             PARSER_SETUP_STYLE))
    {
    }
    ~ParserDialog()
    {
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
    ParserDialog(const ParserDialog&) = delete;
    ParserDialog& operator=(const ParserDialog&) = delete;

    bool StopRowShown() const { return dialog->m_stop_cmd->IsShown(); }

    ScopedSerialService service;
    SerialParserSetupDialog* dialog;
};

CSerialData BalanceRecord()
{
    CSerialData data;
    data.m_preset = 1;
    data.m_baud_rate = 19200;
    data.m_port = 1;
    data.m_min_reply_length = 15;
    data.m_data_format = wxT("e,7,1");
    data.m_command = wxT("SI");
    data.m_stop_command = wxT("SX");
    data.m_ignore_until = wxT("-0123456789");
    data.m_extract_until = wxT(" g");
    data.m_append_cr = false;
    data.m_append_lf = true;
    data.m_continuous = true;
    return data;
}

} // namespace

TEST(SerialParserSetupDialog, ControlsAtCreation)
{
    ParserDialog made;
    SerialParserSetupDialog& dialog = *made.dialog;
    EXPECT_EQ(dialog.GetTitle(), "Serial Parser Setup Dialog");
    EXPECT_EQ(dialog.GetId(), 10000);
    EXPECT_TRUE(dialog.GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
    struct Control
    {
        int id;
        wxWindow* window;
    };
    const Control controls[] = {{10001, dialog.m_enable},
                                {10002, dialog.m_preset},
                                {10003, dialog.m_port},
                                {10004, dialog.m_baud},
                                {10005, dialog.m_advanced},
                                {10006, dialog.m_acq_mode},
                                {10007, dialog.m_start_cmd},
                                {10008, dialog.m_stop_cmd},
                                {10009, dialog.m_ignore_until},
                                {10010, dialog.m_extract_until},
                                {10011, dialog.m_min_bytes},
                                {10012, dialog.m_cr},
                                {10013, dialog.m_lf}};
    for (const Control& c : controls) {
        ASSERT_NE(c.window, nullptr) << c.id;
        EXPECT_EQ(dialog.FindWindow(c.id), c.window) << c.id;
    }
    ASSERT_NE(wxDynamicCast(dialog.FindWindow(10014), wxButton), nullptr);
    EXPECT_EQ(wxDynamicCast(dialog.FindWindow(10014), wxButton)->GetLabel(), "Test");
    EXPECT_FALSE(dialog.m_enable->GetValue());
    EXPECT_EQ(dialog.m_preset->GetStringSelection(), "Custom");
    EXPECT_EQ(dialog.m_port->GetStringSelection(), "COM3");
    EXPECT_EQ(dialog.m_baud->GetValue(), "2400");
    EXPECT_EQ(dialog.m_advanced->GetValue(), "n,8,1");
    EXPECT_EQ(dialog.m_acq_mode->GetStringSelection(), "Single Value");
    EXPECT_EQ(dialog.m_acq_mode->GetString(1), "Continous");
    EXPECT_EQ(dialog.m_ignore_until->GetValue(), "+-1234567890");
    EXPECT_TRUE(dialog.m_extract_until->GetValue().empty());
    EXPECT_EQ(dialog.m_min_bytes->GetMin(), 0);
    EXPECT_EQ(dialog.m_min_bytes->GetMax(), 100);
    EXPECT_FALSE(made.StopRowShown());
    std::unique_ptr<wxObject> by_name(wxCreateDynamicObject(wxT("SerialParserSetupDialog")));
    EXPECT_NE(wxDynamicCast(by_name.get(), SerialParserSetupDialog), nullptr);
}

TEST(SerialParserSetupDialog, TheRecordGoesThereAndBackWithoutThePreset)
{
    ParserDialog made;
    CSerialData shown = BalanceRecord();
    bool enabled = true;
    ASSERT_TRUE(made.dialog->TransferDataToWindow(shown, enabled));
    SerialParserSetupDialog& dialog = *made.dialog;
    EXPECT_EQ(dialog.m_port->GetCount(), 3u);
    EXPECT_EQ(dialog.m_port->GetStringSelection(), "fake1");
    EXPECT_EQ(dialog.m_baud->GetValue(), "19200");
    EXPECT_EQ(dialog.m_advanced->GetValue(), "e,7,1");
    EXPECT_EQ(dialog.m_start_cmd->GetValue(), "SI");
    EXPECT_EQ(dialog.m_stop_cmd->GetValue(), "SX");
    EXPECT_EQ(dialog.m_ignore_until->GetValue(), "-0123456789");
    EXPECT_EQ(dialog.m_extract_until->GetValue(), " g");
    EXPECT_EQ(dialog.m_min_bytes->GetValue(), 15);
    EXPECT_EQ(dialog.m_acq_mode->GetSelection(), 1);
    EXPECT_EQ(dialog.m_preset->GetSelection(), 1);
    EXPECT_TRUE(dialog.m_enable->GetValue());
    EXPECT_FALSE(dialog.m_cr->GetValue());
    EXPECT_TRUE(dialog.m_lf->GetValue());
    EXPECT_TRUE(made.StopRowShown());

    CSerialData read;
    bool read_enabled = false;
    ASSERT_TRUE(dialog.TransferDataFromWindow(read, read_enabled));
    CSerialData expected = BalanceRecord();
    expected.m_preset = 0;
    EXPECT_EQ(read.m_preset, expected.m_preset);
    EXPECT_EQ(read.m_baud_rate, expected.m_baud_rate);
    EXPECT_EQ(read.m_port, expected.m_port);
    EXPECT_EQ(read.m_min_reply_length, expected.m_min_reply_length);
    EXPECT_EQ(read.m_data_format, expected.m_data_format);
    EXPECT_EQ(read.m_command, expected.m_command);
    EXPECT_EQ(read.m_stop_command, expected.m_stop_command);
    EXPECT_EQ(read.m_ignore_until, expected.m_ignore_until);
    EXPECT_EQ(read.m_extract_until, expected.m_extract_until);
    EXPECT_EQ(read.m_append_cr, expected.m_append_cr);
    EXPECT_EQ(read.m_append_lf, expected.m_append_lf);
    EXPECT_EQ(read.m_continuous, expected.m_continuous);
    EXPECT_TRUE(read_enabled);
}

TEST(SerialParserSetupDialog, PortsAndBaudRatesOnTheirEdges)
{
    struct Case
    {
        const char* name;
        int ports;
        int stored_port;
        int stored_baud;
        const char* typed_baud;
        int read_port;
        int read_baud;
    };
    const Case cases[] = {
        {"unlisted port takes the first", 3, 7, 9600, nullptr, 0, 9600},
        {"first port of the list", 3, 0, 9600, nullptr, 0, 9600},
        {"no port found", 0, 2, 9600, nullptr, CSerialData::NO_PORT, 9600},
        {"baud 0 keeps the box", 3, 1, 0, nullptr, 1, 2400},
        {"baud followed by a word", 3, 1, 9600, "9600 baud", 1, 9600},
        {"baud without digits keeps the record's", 3, 1, 4800, "fast", 1, 4800},
        {"signed and blank baud", 3, 1, 9600, "  +19200", 1, 19200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParserDialog made(c.ports);
        CSerialData data;
        data.m_port = c.stored_port;
        data.m_baud_rate = c.stored_baud;
        bool enabled = false;
        made.dialog->TransferDataToWindow(data, enabled);
        if (c.typed_baud)
            made.dialog->m_baud->SetValue(c.typed_baud);
        made.dialog->TransferDataFromWindow(data, enabled);
        EXPECT_EQ(data.m_port, c.read_port);
        EXPECT_EQ(data.m_baud_rate, c.read_baud);
    }
}

TEST(SerialParserSetupDialog, TheStopRowFollowsTheMode)
{
    ParserDialog made;
    CSerialData data;
    bool enabled = false;
    made.dialog->TransferDataToWindow(data, enabled);
    EXPECT_FALSE(made.StopRowShown());
    made.dialog->m_acq_mode->SetSelection(1);
    made.dialog->AcqModeChoiceSelected();
    EXPECT_TRUE(made.StopRowShown());
    wxCommandEvent chosen(wxEVT_CHOICE, SerialParserSetupDialog::ID_ACQ_MODE);
    made.dialog->m_acq_mode->SetSelection(0);
    chosen.SetEventObject(made.dialog->m_acq_mode);
    made.dialog->m_acq_mode->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_FALSE(made.StopRowShown());
}

// The parser's set-up through the application's dialog: OK takes the record (the preset
// excepted) and the flag, Cancel leaves both.
TEST(SerialParserSetupDialog, TheParsersSetUpRoad)
{
    ScopedSerialService service(std::make_shared<FakeSerialPorts>(3));
    CSerialSetupHook::Install(CSerialSetupHook::AskDevice(), &SerialParserSetupDialog::AskForParser);
    for (int answer : {wxID_OK, wxID_CANCEL}) {
        SCOPED_TRACE(answer);
        CzvoSerialParserDevice device;
        bool enabled = false;
        wxTEST_DIALOG(EXPECT_EQ(device.SetupExtDevice(enabled), 0),
                      ExpectDriven<SerialParserSetupDialog>([&](SerialParserSetupDialog& dialog) {
                          EXPECT_EQ(dialog.GetTitle(), "Serial Parser Setup Dialog");
                          EXPECT_EQ(dialog.GetId(), 10000);
                          EXPECT_EQ(dialog.m_port->GetSelection(), 0);
                          EXPECT_EQ(dialog.m_baud->GetValue(), "9600");
                          dialog.m_port->SetSelection(2);
                          dialog.m_start_cmd->SetValue(wxT("SI"));
                          dialog.m_enable->SetValue(true);
                          dialog.m_preset->SetSelection(1);
                          return answer;
                      }));
        const bool ok = answer == wxID_OK;
        EXPECT_EQ(device.m_serial_data.m_port, ok ? 2 : CSerialData::NO_PORT);
        EXPECT_EQ(device.m_serial_data.m_command, ok ? "SI" : "");
        EXPECT_EQ(device.m_serial_data.m_preset, 0);
        EXPECT_EQ(enabled, ok);
    }
    CSerialSetupHook::Uninstall();
}

TEST(SerialParserSetupDialog, TheMettlerToledoPresetFillsTheControlsAndCustomNothing)
{
    ParserDialog made;
    CSerialData data = BalanceRecord();
    data.m_preset = 0;
    bool enabled = false;
    SerialParserSetupDialog& dialog = *made.dialog;
    dialog.TransferDataToWindow(data, enabled);
    auto choose = [&](int entry) {
        dialog.m_preset->SetSelection(entry);
        wxCommandEvent chosen(wxEVT_CHOICE, SerialParserSetupDialog::ID_PRESET);
        chosen.SetEventObject(dialog.m_preset);
        chosen.SetInt(entry);
        dialog.m_preset->GetEventHandler()->ProcessEvent(chosen);
    };
    choose(0);
    CSerialData read;
    dialog.TransferDataFromWindow(read, enabled);
    EXPECT_EQ(read.m_command, "SI");
    EXPECT_EQ(read.m_baud_rate, 19200);
    EXPECT_TRUE(read.m_continuous);
    EXPECT_TRUE(made.StopRowShown());

    choose(1);
    EXPECT_EQ(dialog.m_start_cmd->GetValue(), "SI");
    EXPECT_EQ(dialog.m_ignore_until->GetValue(), "+-1234567890");
    EXPECT_EQ(dialog.m_extract_until->GetValue(), " ");
    EXPECT_EQ(dialog.m_baud->GetValue(), "9600");
    EXPECT_EQ(dialog.m_advanced->GetValue(), "n,8,1");
    EXPECT_EQ(dialog.m_min_bytes->GetValue(), 15);
    EXPECT_TRUE(dialog.m_cr->GetValue());
    EXPECT_TRUE(dialog.m_lf->GetValue());
    EXPECT_EQ(dialog.m_acq_mode->GetSelection(), 0);
    EXPECT_FALSE(made.StopRowShown());
    read = CSerialData();
    read.m_preset = 0;
    dialog.TransferDataFromWindow(read, enabled);
    EXPECT_EQ(read.m_baud_rate, 9600);
    EXPECT_EQ(read.m_min_reply_length, 15);
    EXPECT_FALSE(read.m_continuous);
    EXPECT_EQ(read.m_preset, 0);
}

// The Test button against the simulated balance on the first port of the list: the reply
// and its value in a box, the stop text sent; the caller's record untouched.
TEST(SerialParserSetupDialog, TheTestExchangeShowsTheReplyAndItsValue)
{
    zvotest::SimSerialPort<CSimBalance> port;
    SerialParserSetupDialog dialog(nullptr, SerialParserSetupDialog::ID_SERIAL_PARSER_SETUP_DIALOG,
                                   wxT("Serial Parser Setup Dialog"), wxDefaultPosition, wxSize(400, 300),
                                   PARSER_SETUP_STYLE);
    CSerialData data;
    data.m_port = 0;
    bool enabled = false;
    dialog.TransferDataToWindow(data, enabled);
    dialog.FillMettlerToledoScale();
    // The pauses take no time; the first waits until the balance's answer is at the port.
    std::shared_ptr<ISerialPortService> service = CSerialPortProvider::Get();
    bool first = true;
    CDeviceSleep::SetScale(0);
    CDeviceSleep::SetObserver([&](int ms) {
        EXPECT_EQ(ms, 1000);
        if (first)
            zvotest::WaitUntil([&] { return service->comGetSpaceUsedInRxBuffer(0) >= 17; });
        first = false;
    });
    zvotest::PromptRecorder prompts;
    prompts.box_answers = {wxOK};
    wxCommandEvent clicked(wxEVT_BUTTON, SerialParserSetupDialog::ID_TEST);
    dialog.ProcessWindowEvent(clicked);
    CDeviceSleep::SetObserver(nullptr);
    CDeviceSleep::SetScale(1);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].caption, "Message");
    EXPECT_EQ(prompts.asked[0].style, wxOK | wxCENTRE);
    EXPECT_EQ(prompts.asked[0].text, "Reply String: S S     12.34 g\r\n\nValue = 12.34");
    EXPECT_TRUE(zvotest::WaitUntil([&] { return port.instrument->Heard() == "SI\r\n\r\n"; }));
    EXPECT_EQ(data.m_command, "");
    dialog.Destroy();
}

TEST(SerialParserSetupDialog, TheTestExchangeWithoutAPortOrAnAnswer)
{
    struct Case
    {
        int ports;
        const char* text;
    };
    const Case cases[] = {{0, "Error opening the Serial Port."}, {2, "Reply String: \n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ports);
        ParserDialog made(c.ports);
        CSerialData data;
        data.m_port = 1;
        data.m_min_reply_length = 0;
        bool enabled = false;
        made.dialog->TransferDataToWindow(data, enabled);
        CDeviceSleep::SetScale(0);
        zvotest::PromptRecorder prompts;
        prompts.box_answers = {wxOK};
        wxCommandEvent clicked(wxEVT_BUTTON, SerialParserSetupDialog::ID_TEST);
        made.dialog->ProcessWindowEvent(clicked);
        CDeviceSleep::SetScale(1);
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, c.text);
        EXPECT_EQ(prompts.asked[0].caption, "Message");
    }
}

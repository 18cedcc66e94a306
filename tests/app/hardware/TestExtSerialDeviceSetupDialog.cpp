// The set-up of a serial external device: its controls, the ports it lists, the speed row,
// what OK hands back and what Cancel leaves.
#include "../frame/FrameTestSupport.h"

#include "CExtSerialdevicesetupdialog.h"
#include "CzvoCMS50DPlusPulseOxDevice.h"
#include "CSerialSetupHook.h"
#include "ZvoFakeSerialPorts.h"
#include "ZvoPtyPeer.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include <memory>
#include <vector>

namespace {

using zvotest::ExpectDriven;
using zvotest::FakeSerialPorts;
using zvotest::ScopedSerialService;

// Tests the serial set-up dialog over ports that exist in memory only. SerialSetupDialog puts the
// port service in force, builds the dialog and offers Entries and Back to read it. A case calls
// SetDialogParameters with a name, port, flag and speed, may change a control, and then looks at
// what Back returns. The last test takes the longer road: the oximeter device opens the dialog
// through the installed hook, and a callback answers it.
constexpr long SERIAL_SETUP_STYLE = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// The dialog as the devices make it over count ports in memory; destroyed with the object.
struct SerialSetupDialog
{
    // Members are built in the order they are declared, so the port service is in force before the
    // dialog exists.
    explicit SerialSetupDialog(int count = 3)
        : service(std::make_shared<FakeSerialPorts>(count)),
          dialog(new CExtSerialdevicesetupdialog(nullptr, CExtSerialdevicesetupdialog::ID_EXT_SERIAL_SETUP_DIALOG,
                                                 wxT("Device Setup Dialog"), wxDefaultPosition, wxSize(400, 300),
                                                 SERIAL_SETUP_STYLE))
    {
    }
    // This body runs before the members are destroyed, so the dialog is gone while the port
    // service is still there.
    ~SerialSetupDialog()
    {
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
    // A copy would destroy the same window twice.
    SerialSetupDialog(const SerialSetupDialog&) = delete;
    SerialSetupDialog& operator=(const SerialSetupDialog&) = delete;

    std::vector<wxString> Entries() const
    {
        std::vector<wxString> entries;
        for (unsigned k = 0; k < dialog->m_port_choice->GetCount(); ++k)
            entries.push_back(dialog->m_port_choice->GetString(k));
        return entries;
    }
    struct Read
    {
        int port;
        bool enable;
        long speed;
    };
    // The arguments are handed in and overwritten by the dialog. No case expects 77, so a value
    // that was left alone is easy to tell from one that came from the dialog.
    Read Back(int port = 77, long speed = 77) const
    {
        Read read{port, false, speed};
        EXPECT_EQ(dialog->GetDialogParameters(read.port, read.enable, read.speed), 0);
        return read;
    }

    // Must stay declared above the dialog; swapping the two would build the dialog before its
    // ports.
    ScopedSerialService service;
    CExtSerialdevicesetupdialog* dialog;
};

} // namespace

TEST(ExtSerialDeviceSetupDialog, ControlsAtCreation)
{
    SerialSetupDialog made;
    CExtSerialdevicesetupdialog& dialog = *made.dialog;
    EXPECT_EQ(dialog.GetTitle(), "Device Setup Dialog");
    EXPECT_EQ(dialog.GetId(), 10000);
    EXPECT_TRUE(dialog.GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
    auto* enable = wxDynamicCast(dialog.FindWindow(10007), wxCheckBox);
    ASSERT_NE(enable, nullptr);
    EXPECT_EQ(enable, dialog.m_enable_check);
    EXPECT_EQ(enable->GetLabel(), "Enable");
    EXPECT_TRUE(enable->GetValue());
    EXPECT_EQ(dialog.m_port_choice->GetId(), 10002);
    // The port list and the speed box share the id 10002. A lookup by number could find just one
    // of them, which is why the test goes through the members.
    EXPECT_EQ(dialog.m_speed_combo->GetId(), 10002);
    EXPECT_EQ(dialog.m_port_choice->GetCount(), 0u);
    EXPECT_EQ(dialog.m_speed_combo->GetValue(), "9600");
    std::vector<wxString> speeds;
    for (unsigned k = 0; k < dialog.m_speed_combo->GetCount(); ++k)
        speeds.push_back(dialog.m_speed_combo->GetString(k));
    EXPECT_EQ(speeds,
              (std::vector<wxString>{"9600", "19200", "38400", "57600", "115200", "230400", "460800", "921600"}));
    // The box accepts typed text, which the test of typed speeds relies on.
    EXPECT_FALSE(dialog.m_speed_combo->HasFlag(wxCB_READONLY));
    EXPECT_EQ(dialog.m_speed_label->GetLabel(), "Speed:");
    auto* ok = wxDynamicCast(dialog.FindWindow(wxID_OK), wxButton);
    auto* cancel = wxDynamicCast(dialog.FindWindow(wxID_CANCEL), wxButton);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    std::unique_ptr<wxObject> by_name(wxCreateDynamicObject(wxT("CExtSerialdevicesetupdialog")));
    EXPECT_NE(wxDynamicCast(by_name.get(), CExtSerialdevicesetupdialog), nullptr);
}

TEST(ExtSerialDeviceSetupDialog, TheLabelThePortsAndTheStoredPort)
{
    struct Case
    {
        int ports;
        int stored;
        int selected;
        // What Back returns after opening with the stored port, without any choice by a user.
        int read_port;
    };
    // Stored port 5 of three selects nothing and yet reads back as 5: that is the number given to
    // SetDialogParameters, not the 77 passed by Back. With no ports the stored 0 is lost and -1
    // comes back.
    const Case cases[] = {
        {3, 2, 2, 2},
        {3, 0, 0, 0},
        {3, 5, wxNOT_FOUND, 5}, // no entry selected: the port handed in
        {3, -1, wxNOT_FOUND, -1},
        {0, 0, wxNOT_FOUND, -1}, // no port at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ports << " ports, stored " << c.stored);
        SerialSetupDialog made(c.ports);
        EXPECT_EQ(made.dialog->SetDialogParameters(wxT("CMS50D+ PulseOx Sensor"), c.stored, false, -1), 0);
        EXPECT_EQ(made.dialog->m_enable_check->GetLabel(), "EnableCMS50D+ PulseOx Sensor");
        EXPECT_FALSE(made.dialog->m_enable_check->GetValue());
        std::vector<wxString> names = {"fake0", "fake1", "fake2"};
        // Cuts the names to the ports present; with 0 ports the expected list is empty.
        names.resize(static_cast<size_t>(c.ports));
        EXPECT_EQ(made.Entries(), names);
        EXPECT_EQ(made.dialog->m_port_choice->GetSelection(), c.selected);
        EXPECT_EQ(made.Back().port, c.read_port);
    }
}

TEST(ExtSerialDeviceSetupDialog, TheSpeedRowShowsForSpeedsAbove1000)
{
    struct Case
    {
        long speed;
        bool shown;
        const char* text;
    };
    // The limit lies between 1000 and 1001. A speed of 1000 is taken into the box though the row
    // stays hidden, while 0 and -1 leave the initial 9600. 1001 is not among the listed speeds and
    // still appears as text.
    const Case cases[] = {
        {-1, false, "9600"}, {0, false, "9600"}, {1000, false, "1000"}, {1001, true, "1001"}, {115200, true, "115200"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        SerialSetupDialog made;
        made.dialog->SetDialogParameters(wxT("Serial Port Monitor"), 0, true, c.speed);
        // IsShown tells the control's own flag, so it works although the dialog is never put on
        // screen.
        EXPECT_EQ(made.dialog->m_speed_combo->IsShown(), c.shown);
        EXPECT_EQ(made.dialog->m_speed_label->IsShown(), c.shown);
        EXPECT_EQ(made.dialog->m_speed_combo->GetValue(), c.text);
    }
}

TEST(ExtSerialDeviceSetupDialog, TypedSpeedsAndTextsWithoutDigits)
{
    struct Case
    {
        const char* typed;
        long speed;
    };
    // The speed handed in is 19200.
    const Case cases[] = {{"250000", 250000}, {" 9600 baud", 9600}, {"fast", 19200}, {"", 19200}};
    // Digits are read past a leading blank and up to the first other character, so " 9600 baud"
    // gives 9600. "fast" and the empty text have none and give 19200, the speed from
    // SetDialogParameters and not Back's 77.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SerialSetupDialog made;
        made.dialog->SetDialogParameters(wxT("Serial Port Monitor"), 1, true, 19200);
        made.dialog->m_speed_combo->SetValue(c.typed);
        const SerialSetupDialog::Read read = made.Back();
        EXPECT_EQ(read.speed, c.speed);
        EXPECT_EQ(read.port, 1);
        EXPECT_TRUE(read.enable);
    }
}

// The oximeter's set-up through the application's dialog: OK stores the port and the flag,
// Cancel leaves both.
TEST(ExtSerialDeviceSetupDialog, TheOximetersSetUpRoad)
{
    // The device opens a dialog of its own, so the ports are provided here without
    // SerialSetupDialog.
    ScopedSerialService service(std::make_shared<FakeSerialPorts>(3));
    // Has to come before SetupExtDevice, which reaches the dialog through this hook.
    CSerialSetupHook::Install(&CExtSerialdevicesetupdialog::AskForDevice, CSerialSetupHook::AskParser());
    for (int answer : {wxID_OK, wxID_CANCEL}) {
        SCOPED_TRACE(answer);
        // A fresh device for each answer, so that what OK stored cannot affect the Cancel round.
        CzvoCMS50DPlusPulseOxDevice device;
        device.m_port = 2;
        bool enabled = true;
        // The call returns 0 for both answers; whether the choice was taken shows in the port and
        // the flag alone.
        wxTEST_DIALOG(EXPECT_EQ(device.SetupExtDevice(enabled), 0),
                      ExpectDriven<CExtSerialdevicesetupdialog>([&](CExtSerialdevicesetupdialog& dialog) {
                          EXPECT_EQ(dialog.GetTitle(), "Device Setup Dialog");
                          EXPECT_EQ(dialog.m_enable_check->GetLabel(), "EnableCMS50D+ PulseOx Sensor");
                          EXPECT_TRUE(dialog.m_enable_check->GetValue());
                          EXPECT_EQ(dialog.m_port_choice->GetSelection(), 2);
                          // The oximeter offers no choice of speed, so the row stays hidden.
                          EXPECT_FALSE(dialog.m_speed_combo->IsShown());
                          // Both edits are made under either answer and differ from the starting
                          // port 2 and ticked box, so keeping and dropping them can be told apart.
                          dialog.m_port_choice->SetSelection(0);
                          dialog.m_enable_check->SetValue(false);
                          return answer;
                      }));
        // OK gives port 0 and a cleared flag; Cancel leaves port 2 and the flag set.
        EXPECT_EQ(device.m_port, answer == wxID_OK ? 0 : 2);
        EXPECT_EQ(enabled, answer != wxID_OK);
    }
    // The hook is not tied to the device or the dialog, so it is taken out explicitly once both
    // rounds are done.
    CSerialSetupHook::Uninstall();
}

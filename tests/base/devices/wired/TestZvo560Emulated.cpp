// The model-17 channel table, the emulated unit that never touches USB, and the factory test
// that asks its question through the question hook.
#include "Zvo560TestBench.h"

#include "CDeviceFactory.h"

#include <wx/app.h>

#include <cstring>

namespace {

using wiredtest::Use;

class Zvo560Emulated : public wiredtest::Zvo560Test
{
};

TEST_F(Zvo560Emulated, ChannelTable)
{
    const CZvo560Device device(-1, 17);
    EXPECT_EQ(device.m_model, -1); // the driver sets no model for an emulated unit
    EXPECT_EQ(device.GetDeviceName(), "ZVO560");
    wiredtest::ExpectSamplingTable(device, {2, 2, 1, 0, 200000.0f, 10000.0f, 100.0f, true});
    EXPECT_TRUE(device.m_option_flag);
    EXPECT_EQ(device.m_din_channels.size(), 1u);

    const std::vector<wiredtest::MillivoltMode> modes = {
        {"ECG1 0.5-30Hz 10mV", 20, 12.5f, 4, 155, 500, 30},   {"ECG2 0.05-150Hz 10mV", 20, 12.5f, 4, 153, 50, 150},
        {"EMG 5-10kHz 10mV", 20, 12.5f, 4, 155, 5000, 10000}, {"EEG 0.5-30Hz 5mV", 10, 5.0f, 5, 163, 500, 30},
        {"ERG 0.5-2kHz 2.5mV", 10, 2.5f, 6, 163, 500, 2000},
    };
    ASSERT_EQ(device.m_analog_channels.size(), 1u);
    ASSERT_EQ(modes.size(), 5u);
    wiredtest::ExpectMillivoltModes(device.m_analog_channels[0], modes, 3);

    ASSERT_EQ(device.m_dac_channels.size(), 1u);
    const CDacChannel& output = device.m_dac_channels[0];
    ASSERT_EQ(output.m_modes.size(), 1u);
    const CChannelMode& record = output.m_modes[0];
    EXPECT_EQ(record.m_name, "Record");
    EXPECT_EQ(record.m_unit, "Volts");
    EXPECT_EQ(record.m_range_max, 5.0f);
    EXPECT_EQ(record.m_unit_value1, 5.0f);
    EXPECT_EQ(record.m_unit_value2, -5.0f);
    EXPECT_EQ(record.m_mode_number, 1);
    EXPECT_EQ(record.m_hp_filter, -1);
    EXPECT_EQ(record.m_lp_filter, -1);
    EXPECT_EQ(record.m_mode_type, 0);
    const DAC_Common_Limits expected = {0.6f, -5.0f, 5.0f, 0.001f, 65000, 0.00004f, 1.2f,
                                        1.2f, 30000, 0.6f, 0,      127u,  879u};
    EXPECT_EQ(std::memcmp(&output.GetCommonLimits(), &expected, sizeof expected), 0);

    // Any other model only resets the driver's members.
    const CZvo560Device other(-1, 5);
    EXPECT_TRUE(other.m_analog_channels.empty());
    EXPECT_TRUE(other.m_dac_channels.empty());
    EXPECT_EQ(other.GetDeviceName(), "None");
    EXPECT_EQ(other.m_sync_family, 2);
}

// Built by the factory as an emulated unit and set up, the unit refuses its own gain request
// and keeps its protocol without sending it: the unit on the bus sees no transaction at all
// (every operation of the base: TestWiredDeviceBase).
TEST_F(Zvo560Emulated, EmulatedUnitNeverTouchesTheBus)
{
    std::unique_ptr<CDevice> made = CDeviceFactory::CreateEmulatedDevice(17, -1);
    ASSERT_NE(dynamic_cast<CZvo560Device*>(made.get()), nullptr);
    CZvo560Device& device = static_cast<CZvo560Device&>(*made);
    ASSERT_EQ(Prepare(device, Use{true, true, true}, 1000.0), 0);
    EXPECT_EQ(device.SetInputMode(), 9);
    EXPECT_EQ(device.SendDacParameters(0, true, true), 0);
    EXPECT_EQ(device.Stop(), 0);
    made.reset();
    EXPECT_TRUE(m_sim->GetUsbUnit()->GetLog().empty());
    EXPECT_EQ(m_bus->GetListingCount(), 0);
}

// The factory builds the real unit at a position: identified, with the model reported.
TEST_F(Zvo560Emulated, FactoryBuildsTheRealUnit)
{
    std::unique_ptr<CDevice> made = CDeviceFactory::CreateDevice(17, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_model, 17);
    EXPECT_EQ(made->GetDeviceSerialNumber(), "SIMB50N0000F5");
}

class ReportEvents : public wxEvtHandler
{
public:
    ReportEvents()
    {
        Bind(wxEVT_ZVO_ON_TESTREPORT_UPDATE, [this](wxThreadEvent& e) {
            ++count;
            EXPECT_EQ(e.GetId(), -1);
        });
    }
    int count = 0;
};

// Hands the queued events on. A handler's own ProcessPendingEvents must not be called with
// nothing queued (it would keep its queue locked), the application's may.
void DeliverEvents(wxEvtHandler&)
{
    ASSERT_NE(wxAppConsole::GetInstance(), nullptr);
    wxAppConsole::GetInstance()->ProcessPendingEvents();
}

// The factory test asks on the worker through the hook: No does nothing, Yes gives the two
// report texts, two report events and closes the unit.
TEST_F(Zvo560Emulated, FactoryTest)
{
    wxString asked_title;
    wxString asked_text;
    bool answer = false;
    int questions = 0;
    CZvoQuestionHook::Set([&](const wxString& title, const wxString& text, bool) {
        ++questions;
        asked_title = title;
        asked_text = text;
        return answer ? CZvoQuestionHook::Reply::Yes : CZvoQuestionHook::Reply::No;
    });
    auto device = Identified();
    ReportEvents events;
    device->SetNextHandler(&events);

    int code = -1;
    std::thread worker([&] { code = device->TestDevice(); });
    worker.join();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(asked_title, "Testing ZV560B");
    EXPECT_EQ(asked_text, "Connect the ZV560B Test cable \n and press YES to Test Hardware\n NO to quit the Testing.");
    DeliverEvents(*device);
    EXPECT_EQ(events.count, 0);
    EXPECT_TRUE(device->TakeTestReport().empty());
    EXPECT_TRUE(Requests().empty());

    answer = true;
    worker = std::thread([&] { code = device->TestDevice(); });
    worker.join();
    EXPECT_EQ(code, 0);
    DeliverEvents(*device);
    EXPECT_EQ(events.count, 2);
    EXPECT_EQ(device->TakeTestReport(), "Testing ZV560B \n Congratulations!!!! Device Passed Test\n");
    EXPECT_FALSE(device->m_usb.IsDeviceOpened());
    EXPECT_TRUE(Requests().empty());

    // Without a unit nothing is asked; without a hook every answer is No.
    m_bus->Unplug(0);
    EXPECT_EQ(device->TestDevice(), 0);
    EXPECT_EQ(questions, 2);
    device->SetNextHandler(nullptr);
}

} // namespace

// The requests of the 800-family recorder and of the pulse oximeter: the start request's
// arithmetic for both drivers, identification, the offset measurement and the digital
// outputs, against the simulated unit.
#include "DLKTestBench.h"

#include "CSequenceMessage.h"
#include "SimZvo8xxUnit.h"
#include "ZvoErrorCodes.h"

#include <ostream>

namespace {

using wiredtest::Req;
using DLKRequests = wiredtest::DLKTest;

// ---- The start request ----------------------------------------------------------------------------

struct StartRow
{
    // One bit per analog input in use. The low bits of the expected control word repeat it.
    unsigned mask;
    // Sets bit 0x10 of the control word. The digital word does not count in the total, so the
    // reload value stays the same with and without it.
    bool digital;
    int ratio;
    float speed;
    // False where no timer value can give the rate. Control and reload are then 0 in the table and
    // are not compared.
    bool fits;
    uint16_t control;
    // The timer counts up from this value to 65536. From 400 raw samples per second the table fits
    // 24000000 ticks per second: 4000 samples need 6000 ticks, and 65536 - 6000 = 59536. Below 400
    // it fits a tenth of that, with 0x0A00 added to the control word: 200 samples need 12000
    // ticks, which gives 53536.
    uint16_t reload;
    // Raw samples per second over all inputs: inputs times ratio times speed. One input at ratio
    // 10 and speed 100 gives 1000.
    int total;
};

// Lets the test framework print a failing row in readable form. It must stay in the namespace of
// StartRow to be found. The mask appears in decimal, so 0xF reads as 15.
std::ostream& operator<<(std::ostream& out, const StartRow& row)
{
    return out << "mask " << row.mask << " x" << row.ratio << " at " << row.speed;
}

// The division drops its fraction: 399 samples need 6015.04 ticks, counted as 6015, and 37 need
// 64864.9, counted as 64864. At 36 the count would be 66666, more than 16 bits hold. An empty mask
// has no samples to time, even with the digital word on.
const StartRow START_ROWS[] = {
    {0xF, false, 1, 1000.0f, true, 0x000F, 59536, 4000},
    {0xF, true, 1, 1000.0f, true, 0x001F, 59536, 4000},
    {0x1, false, 1, 1000.0f, true, 0x0001, 41536, 1000},
    {0xF, false, 1, 10000.0f, true, 0x000F, 64936, 40000},
    {0x3, false, 1, 1000.0f, true, 0x0003, 53536, 2000},
    {0x2, false, 10, 100.0f, true, 0x0002, 41536, 1000},
    // Both sides of 400 raw samples per second.
    {0x1, false, 1, 400.0f, true, 0x0001, 5536, 400},
    {0x1, false, 1, 399.0f, true, 0x0A01, 59521, 399},
    {0x1, false, 1, 200.0f, true, 0x0A01, 53536, 200},
    // The slowest rate the 16-bit timer counts, and the first it cannot.
    {0x1, false, 1, 37.0f, true, 0x0A01, 672, 37},
    {0x1, false, 1, 36.0f, false, 0, 0, 36},
    {0x0, true, 1, 1000.0f, false, 0, 0, 0},
};

class DLKStartRequest : public wiredtest::DLKTest, public ::testing::WithParamInterface<StartRow>
{
protected:
    // The start of a driver with the row's set-up, against a unit of the model.
    void CheckStart(CDevice& device)
    {
        const StartRow& row = GetParam();
        // The fields are written directly, so that exactly the row's ratio and speed reach the
        // start.
        device.m_analog_used = row.mask;
        device.m_din_used.reset();
        device.m_din_used.set(0, row.digital);
        device.m_oversampling = row.ratio;
        device.m_speed = row.speed;
        // The recorder's constructor already sends a start for its offset measurement; clearing
        // the log keeps that one out of the count below.
        ClearLog();
        const int code = device.StartAcquisition(0);
        // Taken before Stop, while the unit still holds what the start request set.
        const SimDLKUnit::State state = m_sim->GetState();
        // A rate that does not fit must fail in the driver itself: nothing is sent to the unit and
        // the transport does not begin to record.
        if (!row.fits) {
            EXPECT_EQ(code, CODE_COMMAND_FAILED);
            EXPECT_EQ(CountOf(dlk::REQ_START), 0);
            EXPECT_FALSE(device.m_usb.IsRecording());
            return;
        }
        EXPECT_EQ(code, 0);
        EXPECT_EQ(state.control, row.control);
        EXPECT_EQ(state.reload, row.reload);
        EXPECT_EQ(device.m_usb.IsRecording(), true);
        device.Stop();
    }
};

TEST_P(DLKStartRequest, ArithmeticOfTheRequest)
{
    const StartRow& row = GetParam();
    const dlk::StartRequest start = dlk::StartRequestFor(row.mask, row.digital, row.ratio, row.speed);
    EXPECT_EQ(start.fits, row.fits);
    // The total is checked for the refused rows as well: it is 36 for the slow rate and 0 for the
    // empty mask.
    EXPECT_EQ(start.total, row.total);
    if (row.fits) {
        EXPECT_EQ(start.control, row.control);
        EXPECT_EQ(start.reload, row.reload);
    }
}

TEST_P(DLKStartRequest, RecorderSendsIt)
{
    // The bus has to exist before the driver, whose constructor already looks for the unit and
    // identifies it.
    NewBus(10);
    CDLKDevice device(0);
    ASSERT_EQ(device.m_model, 10);
    CheckStart(device);
}

TEST_P(DLKStartRequest, OximeterSendsIt)
{
    NewBus(CPO2Device::MODEL);
    CPO2Device device(0);
    ASSERT_EQ(device.m_model, CPO2Device::MODEL);
    CheckStart(device);
}

// Twelve rows run through the three parameterized tests above: the bare arithmetic, the recorder
// and the oximeter.
INSTANTIATE_TEST_SUITE_P(Table, DLKStartRequest, ::testing::ValuesIn(START_ROWS));

// The data rate handed to the transport is two bytes per raw sample of the inputs.
TEST_F(DLKRequests, StartStreamsAtTwoBytesPerRawSample)
{
    NewBus(10);
    CDLKDevice device(0);
    ASSERT_EQ(Prepare(device, 4, true, 1000.0), 0);
    ASSERT_EQ(device.StartAcquisition(0), 0);
    // Four inputs at 1000 scans and two bytes each. The digital word is on but not counted.
    EXPECT_EQ(device.m_bytes_per_sec, 8000);
    EXPECT_EQ(m_sim->GetState().sub_samples_per_second, 1000.0);
    EXPECT_EQ(device.Stop(), 0);
}

// A refused start is reported by both drivers, and no stream is started.
TEST_F(DLKRequests, RefusedStartIsReported)
{
    for (int model : {10, CPO2Device::MODEL}) {
        NewBus(model);
        std::unique_ptr<CDevice> device;
        if (model == 10)
            device = std::make_unique<CDLKDevice>(0);
        else
            device = std::make_unique<CPO2Device>(0);
        ASSERT_EQ(Prepare(*device, 2, false, 1000.0), 0);
        // Set after Prepare, so that the device is fully set up and only the start itself can
        // fail.
        m_sim->Refuse(dlk::REQ_START);
        EXPECT_EQ(device->StartAcquisition(0), CODE_COMMAND_FAILED) << model;
        EXPECT_FALSE(device->m_usb.IsRecording()) << model;
    }
}

// ---- Identification -----------------------------------------------------------------------------

struct IdentityRow
{
    const char* text;
    int firmware;
};

TEST_F(DLKRequests, FirmwareLevelOfTheInformationText)
{
    // The level is the number right after the last F, or at the start of the text if it has no F.
    // "DLKF7B21" gives 7 because reading stops at the B, and "F12AF" gives 0 because nothing
    // follows its last F.
    const IdentityRow rows[] = {
        {"AB12F3", 3}, {"12AB", 12}, {"XYZ", 0}, {"F12AF", 0}, {"DLKF7B21", 7}, {"", 0},
    };
    for (const IdentityRow& row : rows)
        EXPECT_EQ(CDLKFamilyDevice::FirmwareLevelOf(row.text), row.firmware) << row.text;
}

TEST_F(DLKRequests, RecorderIdentifiesAndStaysOpen)
{
    for (int model : {10, 11}) {
        NewBus(model);
        // Set before the driver is built, since the constructor reads the text. The serial number
        // keeps all of it, including the part that gives the firmware level.
        m_sim->SetIdentification("DLK0042F12");
        CDLKDevice device(0);
        EXPECT_EQ(device.m_model, model);
        EXPECT_EQ(device.m_serial_number, "DLK0042F12");
        EXPECT_EQ(device.m_firmware_level, 12);
        EXPECT_EQ(device.GetDeviceName(), model == 11 ? "804" : "DLK800");
        EXPECT_TRUE(device.m_usb.IsDeviceOpened());
        EXPECT_EQ(device.m_analog_channels.size(), 4u);
        EXPECT_EQ(device.m_din_channels.size(), 1u);
        EXPECT_EQ(device.m_num_dout_lines, 4);
    }
}

TEST_F(DLKRequests, RefusedInformationGivesUpTheUnit)
{
    for (int model : {10, CPO2Device::MODEL}) {
        NewBus(model);
        // Without a count the refusal lasts: it meets the constructor's own attempt and the
        // explicit one below, which is made to see the return code.
        m_sim->Refuse(dlk::REQ_INFORMATION);
        std::unique_ptr<CDevice> device;
        if (model == 10)
            device = std::make_unique<CDLKDevice>(0);
        else
            device = std::make_unique<CPO2Device>(0);
        EXPECT_EQ(device->InitializeDevice(), CODE_RESTART_HARDWARE) << model;
        EXPECT_EQ(device->m_model, -1);
        EXPECT_FALSE(device->m_usb.IsDeviceOpened());
    }
}

TEST_F(DLKRequests, AnotherModelAtTheIndexIsNoUnit)
{
    // The bus is put together by hand because the unit on it has to be of a foreign model. Both
    // drivers then look at the same index and must give it up.
    m_bus = std::make_shared<SimUsbHost>();
    CUsbHostProvider::Set(m_bus);
    SimZvo8xxUnit other(12, usbtest::VENDOR, usbtest::ProductOf(12));
    m_bus->AddUnit(other.GetUsbUnit());
    CDLKDevice recorder(0);
    EXPECT_EQ(recorder.InitializeDevice(), CODE_NO_DEVICE);
    EXPECT_EQ(recorder.m_model, -1);
    EXPECT_EQ(recorder.GetDeviceName(), "None");
    EXPECT_FALSE(recorder.m_usb.IsDeviceOpened());
    CPO2Device oximeter(0);
    EXPECT_EQ(oximeter.InitializeDevice(), CODE_NO_DEVICE);
    EXPECT_EQ(oximeter.m_model, -1);
}

// The oximeter is closed after identification; the start opens it again through the check,
// which fails when the unit is gone.
TEST_F(DLKRequests, OximeterClosedAfterIdentificationAndReopenedByTheStart)
{
    NewBus(CPO2Device::MODEL);
    m_sim->SetIdentification("PO2F3");
    CPO2Device device(0);
    EXPECT_EQ(device.m_model, CPO2Device::MODEL);
    EXPECT_EQ(device.m_firmware_level, 3);
    EXPECT_FALSE(device.m_usb.IsDeviceOpened());
    ASSERT_EQ(Prepare(device, 2, false, 1000.0), 0);
    EXPECT_EQ(device.StartAcquisition(0), 0);
    EXPECT_TRUE(device.m_usb.IsDeviceOpened());
    EXPECT_EQ(device.Stop(), 0);

    // Gone before the next start: the check finds no unit.
    device.m_usb.CloseUsbDev();
    // With the handle closed first, the next start has to look for the unit again, so the failure
    // is reported as a missing device and not as a refused command.
    m_sim->GetUsbUnit()->Unplug();
    EXPECT_EQ(device.StartAcquisition(0), CODE_NO_DEVICE);
}

TEST_F(DLKRequests, OximeterChannels)
{
    // Index -1 builds the driver without a unit, so the channel scales can be checked alone. The
    // first channel reads counts as -10 to +10 V, the second takes the count as the percentage
    // itself.
    std::unique_ptr<CDevice> device = std::make_unique<CPO2Device>(-1, CPO2Device::MODEL);
    ASSERT_EQ(device->m_analog_channels.size(), 2u);
    EXPECT_TRUE(device->m_din_channels.empty());
    unsigned short pulse = 32768;
    unsigned short saturation = 97;
    device->m_analog_channels[0].ClockDataIn_int16(pulse);
    device->m_analog_channels[1].ClockDataIn_int16(saturation);
    EXPECT_NEAR(device->m_analog_channels[0].GetCurrentValue(), -10.0 + 20.0 * 32768.0 / 65535.0, 1e-5);
    EXPECT_NEAR(device->m_analog_channels[1].GetCurrentValue(), 97.0, 1e-5);
}

// ---- Offsets ------------------------------------------------------------------------------------------

TEST_F(DLKRequests, OffsetsFromTheConstantInputs)
{
    NewBus(10);
    // An offset is -20 V times the mean count over 65536: 32768 gives -10, 32800 gives
    // -10.009765625 and 0 gives 0. The words must be set before the constructor, which takes the
    // measurement.
    m_sim->SetOffsetWords({32768, 32800, 0, 65535});
    CDLKDevice device(0);
    EXPECT_EQ(device.m_ch_offset[0], -10.0f);
    EXPECT_EQ(device.m_ch_offset[1], -10.009765625f);
    EXPECT_EQ(device.m_ch_offset[2], 0.0f);
    EXPECT_NEAR(device.m_ch_offset[3], -20.0 * 65535.0 / 65536.0, 1e-5);
    // The unit is put back: stopped, the multiplexer at 0.
    const SimDLKUnit::State state = m_sim->GetState();
    EXPECT_FALSE(state.sampling);
    EXPECT_FALSE(state.offset_source);

    // The measured offset is the value of count 0; 65535 still reads +10 V.
    CAnalogInChannel& input = device.m_analog_channels[1];
    unsigned short low = 0;
    unsigned short high = 65535;
    input.ClockDataIn_int16(low);
    EXPECT_NEAR(input.GetCurrentValue(), -10.009765625, 1e-6);
    input.ClockDataIn_int16(high);
    EXPECT_NEAR(input.GetCurrentValue(), 10.0, 1e-5);
}

// Only scans 5 to 19 of the block count.
TEST_F(DLKRequests, OffsetsAverageScansFiveToNineteen)
{
    NewBus(10);
    // Outside the window the counts alternate between 0 and 65535, so a window off by one scan
    // shows up. With scan 4 added, the mean would fall to 30750 and the offset to about -9.38 V.
    m_sim->SetAnalogSource(
        [](int, uint64_t scan) -> uint32_t { return scan >= 5 && scan < 20 ? 32800 : (scan % 2 ? 65535 : 0); });
    CDLKDevice device(0);
    for (float offset : device.m_ch_offset)
        EXPECT_EQ(offset, -10.009765625f);
}

TEST_F(DLKRequests, RefusedMultiplexerKeepsTheScale)
{
    NewBus(10);
    // A completed measurement of these words would give an offset of 0, so -10 below proves that
    // the default was kept.
    m_sim->SetOffsetWords({0, 0, 0, 0});
    m_sim->Refuse(dlk::REQ_INPUT_MUX, 1);
    CDLKDevice device(0);
    EXPECT_EQ(device.m_model, 10);
    for (float offset : device.m_ch_offset)
        EXPECT_EQ(offset, -10.0f);
    ClearLog();
    // The first refusal was for one request and was used up by the constructor, so it is set again
    // for the direct call.
    m_sim->Refuse(dlk::REQ_INPUT_MUX, 1);
    EXPECT_EQ(device.FindOffset(), CODE_COMMAND_FAILED);
    // The multiplexer is switched before the start, so its refusal ends the measurement with
    // nothing running.
    EXPECT_EQ(CountOf(dlk::REQ_START), 0);
}

// A short block gives no mean: the offsets stay at -10 V, and the unit is still stopped and
// its multiplexer put back.
TEST_F(DLKRequests, ShortOffsetBlockKeepsTheScale)
{
    NewBus(10);
    m_sim->SetOffsetWords({0, 0, 0, 0});
    CDLKDevice device(0);
    // Shows that the first measurement worked, so the -10 V further down is a return to the
    // default and not a leftover.
    ASSERT_EQ(device.m_ch_offset[0], 0.0f);
    // The present faults are read, changed and written back, so that other settings in the
    // structure survive.
    SimUsbUnit::Faults faults = m_sim->GetUsbUnit()->GetFaults();
    // Twenty scans of four two-byte inputs need at least 160 bytes, so a packet of 100 ends before
    // scan 19.
    faults.packet_lengths = {100};
    m_sim->GetUsbUnit()->SetFaults(faults);
    ClearLog();
    EXPECT_EQ(device.FindOffset(), CODE_COMMAND_FAILED);
    for (float offset : device.m_ch_offset)
        EXPECT_EQ(offset, -10.0f);
    const std::vector<Req> requests = Requests();
    ASSERT_GE(requests.size(), 4u);
    // The stop comes before the multiplexer is put back, and both are sent even though the
    // measurement failed.
    EXPECT_EQ(requests[requests.size() - 2], (Req{dlk::REQ_STOP, 0x15, 1, 0}));
    EXPECT_EQ(requests.back(), (Req{dlk::REQ_INPUT_MUX, 0, 0xFF, 1}));
    EXPECT_FALSE(m_sim->GetState().offset_source);
}

// ---- Digital outputs and stops ----------------------------------------------------------------------

TEST_F(DLKRequests, OutputChangesFromTheChainPosition)
{
    NewBus(10);
    CDLKDevice device(0);
    // The chain's output bits are shifted down by this position: 0x30 reaches the unit as 0x3.
    device.m_first_dout = 4;
    CSequenceMessage message;
    message.Reset();
    message.m_dout_on = 0x30; // this unit's outputs 1 and 2
    EXPECT_EQ(device.ChangeOutputSetting(message), 0);
    EXPECT_EQ(m_sim->GetState().digital_outputs, 0x3);
    message.m_dout_on = 0;
    // Only bit 5 of the keep mask is clear, which is bit 1 of this unit, so 0x3 becomes 0x1.
    message.m_dout_keep = ~std::bitset<32>(0x20); // output 2 off
    EXPECT_EQ(device.ChangeOutputSetting(message), 0);
    EXPECT_EQ(m_sim->GetState().digital_outputs, 0x1);

    // Nothing to switch on and everything kept: nothing is sent.
    const int sent = m_sim->GetState().output_requests;
    message.Reset();
    message.m_dout_keep.set();
    EXPECT_EQ(device.ChangeOutputSetting(message), 0);
    EXPECT_EQ(m_sim->GetState().output_requests, sent);
}

TEST_F(DLKRequests, DigitalOutputCodes)
{
    NewBus(10);
    CDLKDevice device(0);
    // Only the recorder's four lines take effect, so 0xFF ends up as 0x0F.
    EXPECT_EQ(device.SetDOutput(0xFF), 0);
    EXPECT_EQ(m_sim->GetState().digital_outputs, 0x0F);
    m_sim->Refuse(dlk::REQ_DIGITAL_OUTPUTS, 1);
    EXPECT_EQ(device.SetDOutput(1), CODE_COMMAND_FAILED);
    device.m_usb.CloseUsbDev();
    EXPECT_EQ(device.SetDOutput(1), CODE_NOT_OPENED);
}

TEST_F(DLKRequests, OximeterSendsNoOutputs)
{
    NewBus(CPO2Device::MODEL);
    CPO2Device device(0);
    ClearLog();
    CSequenceMessage message;
    message.Reset();
    message.m_dout_on = 1;
    // Having no outputs is not an error: both calls report success without sending a request.
    EXPECT_EQ(device.SetDOutput(1), 0);
    EXPECT_EQ(device.ChangeOutputSetting(message), 0);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(DLKRequests, StopCodes)
{
    NewBus(10);
    CDLKDevice device(0);
    ASSERT_EQ(Prepare(device, 4, true, 1000.0), 0);
    EXPECT_EQ(device.StopADConly(), 0);
    // A count of 1 refuses one request only, so each failure below needs a refusal of its own and
    // the last Stop can succeed.
    m_sim->Refuse(dlk::REQ_STOP, 1);
    EXPECT_EQ(device.StopADConly(), CODE_COMMAND_FAILED);

    // The outputs go off before the stop; a refusal of either keeps the raw buffer.
    ASSERT_EQ(device.SetDOutput(5), 0);
    m_sim->Refuse(dlk::REQ_DIGITAL_OUTPUTS, 1);
    EXPECT_EQ(device.Stop(), CODE_COMMAND_FAILED);
    // With the buffer still there, Stop can simply be called again after a failure. It is released
    // only when both requests succeed.
    EXPECT_NE(device.m_raw_buffer, nullptr);
    m_sim->Refuse(dlk::REQ_STOP, 1);
    EXPECT_EQ(device.Stop(), CODE_COMMAND_FAILED);
    EXPECT_NE(device.m_raw_buffer, nullptr);
    ClearLog();
    EXPECT_EQ(device.Stop(), 0);
    EXPECT_EQ(device.m_raw_buffer, nullptr);
    // The exact list fixes the order, outputs off and then stop, and shows that nothing else is
    // sent.
    EXPECT_EQ(Requests(), (std::vector<Req>{{dlk::REQ_DIGITAL_OUTPUTS, 0, 0, 0}, {dlk::REQ_STOP, 0x15, 1, 0}}));

    NewBus(CPO2Device::MODEL);
    CPO2Device oximeter(0);
    ASSERT_EQ(Prepare(oximeter, 2, false, 1000.0), 0);
    ASSERT_EQ(oximeter.StartAcquisition(0), 0);
    m_sim->Refuse(dlk::REQ_STOP, 1);
    EXPECT_EQ(oximeter.StopADConly(), CODE_COMMAND_FAILED);
    // The refusal was spent on the call before, so the oximeter can still be stopped normally.
    EXPECT_EQ(oximeter.Stop(), 0);
}

} // namespace

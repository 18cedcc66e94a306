// What the tests of every wired recorder driver share: the vendor requests a simulated unit
// logged, a fixture with the simulated bus and shortened driver sleeps, and the set-up of a
// device alone for a recording of chosen channels.
#pragma once

#include "../../data/BufferFileBytes.h"
#include "../../usb/UsbTestBus.h"
#include "CAcquisitionModule.h"
#include "CAcquisitionSettings.h"
#include "CAnalogInChannel.h"
#include "CChannelMode.h"
#include "CDacChannelSettings.h"
#include "CDataChannel.h"
#include "CDevice.h"
#include "CDeviceSleep.h"
#include "CUSB.h"
#include "CUsbHostProvider.h"
#include "CWiredDevice.h"
#include "CZvoQuestionHook.h"
#include "SimWiredUnit.h"

#include <wx/event.h>
#include <wx/string.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace wiredtest {

// One vendor request as the unit saw it.
struct Req
{
    int request;
    int value;
    int index;
    int length;

    bool operator==(const Req& other) const
    {
        return request == other.request && value == other.value && index == other.index && length == other.length;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Req& r)
{
    return out << "(" << r.request << ", 0x" << std::hex << r.value << ", 0x" << r.index << std::dec << ", " << r.length
               << ")";
}

// The vendor requests a unit has seen since its log was last cleared.
inline std::vector<Req> RequestsOf(const SimUsbUnit& usb)
{
    std::vector<Req> requests;
    for (const SimUsbUnit::Transaction& t : usb.GetLog()) {
        if (t.op == SimUsbUnit::Op::Control)
            requests.push_back({t.setup.request, t.setup.value, t.setup.index, t.setup.length});
    }
    return requests;
}

// The blocks a unit took on its bulk OUT pipe after the first `before` ones.
inline std::vector<std::vector<uint8_t>> BlocksAfter(const SimUsbUnit& usb, size_t before)
{
    std::vector<std::vector<uint8_t>> blocks = usb.GetOutCapture();
    blocks.erase(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(std::min(before, blocks.size())));
    return blocks;
}

// A protocol of the type as the stimulator tests start from: times entered (the frequency
// follows them), time resolution 0, ten pulses in one train, 1 ms on, the off time given,
// 1 V.
inline CDacChannelSettings TestProtocol(int type, float off_time)
{
    CDacChannelSettings p;
    p.m_protocol = type;
    p.m_time_flags.reset();
    p.m_time_resolution = 0;
    p.m_num_pulses = 10;
    p.m_num_trains = 1;
    p.m_on_time = 0.001f;
    p.m_off_time = off_time;
    p.m_amplitude = 1.0f;
    return p;
}

// What a test writes into a 64-byte block it expects: put(at, value) sets the little-endian
// 16-bit field at the byte offset.
inline auto FieldWriter(std::array<uint8_t, 64>& block)
{
    return [&block](size_t at, unsigned value) {
        block.at(at) = static_cast<uint8_t>(value & 0xFF);
        block.at(at + 1) = static_cast<uint8_t>(value >> 8);
    };
}

// What a unit's identification text gives: the serial number, the board and firmware numbers,
// the reply length of the requests after it, and whether the driver works around the old
// firmware's low-pass index.
struct IdentificationCase
{
    const char* text;
    const char* serial;
    int board;
    int firmware;
    int reply_length;
    bool workaround = false;
};

// A 64-byte identification reply of fill bytes that carries the text in every second byte
// from first on, the byte after each character between, and a zero byte after the text.
inline std::vector<uint8_t> InterleavedReply(const char* text, size_t first, uint8_t fill, uint8_t between)
{
    std::vector<uint8_t> reply(64, fill);
    size_t at = first;
    for (size_t k = 0; text[k]; ++k, at += 2) {
        reply.at(at) = static_cast<uint8_t>(text[k]);
        reply.at(at + 1) = between;
    }
    reply.at(at) = 0;
    return reply;
}

// The serial number, board and firmware a device took from its identification text.
inline void ExpectSerialBoardFirmware(const CWiredDevice& device, const char* serial, int board, int firmware)
{
    EXPECT_EQ(device.m_serial_number, serial);
    EXPECT_EQ(device.m_hw_variant, board);
    EXPECT_EQ(device.m_firmware_level, firmware);
}

// The serial number, board, firmware and reply length a device took from its identification.
inline void ExpectIdentity(const CWiredDevice& device, const IdentificationCase& c)
{
    ExpectSerialBoardFirmware(device, c.serial, c.board, c.firmware);
    EXPECT_EQ(device.m_reply_length, c.reply_length);
}

// The current mode of the device's first input with its filters set; null when it has none.
inline CChannelMode* WithFilters(CDevice& device, int high_pass, int low_pass)
{
    CChannelMode* mode = device.m_analog_channels.at(0).GetChannelInfoPointer(-1);
    if (mode != nullptr) {
        mode->m_hp_filter = high_pass;
        mode->m_lp_filter = low_pass;
    }
    return mode;
}

// One mode of a bipolar input in millivolts whose counts run from -full_scale (0) to
// +full_scale (65535).
struct MillivoltMode
{
    const char* name;
    float range;
    float full_scale;
    int number;
    unsigned code;
    int high_pass;
    int low_pass;
};

// The input has these modes, of the mode type, the first one current.
inline void ExpectMillivoltModes(const CAnalogInChannel& input, const std::vector<MillivoltMode>& modes, int type)
{
    ASSERT_EQ(input.m_modes.size(), modes.size());
    EXPECT_EQ(input.GetCurrentChannelMode(), 0);
    for (size_t i = 0; i < modes.size(); ++i) {
        const CChannelMode& m = input.m_modes[i];
        SCOPED_TRACE(modes[i].name);
        EXPECT_EQ(m.m_name, modes[i].name);
        EXPECT_EQ(m.m_unit, "mV");
        EXPECT_EQ(m.m_range_max, modes[i].range);
        EXPECT_EQ(m.m_range_min, -modes[i].range);
        EXPECT_EQ(m.m_unit_value1, modes[i].full_scale);
        EXPECT_EQ(m.m_raw_value1, 65535.0f);
        EXPECT_EQ(m.m_unit_value2, -modes[i].full_scale);
        EXPECT_EQ(m.m_raw_value2, 0.0f);
        EXPECT_EQ(m.m_mode_number, modes[i].number);
        EXPECT_EQ(m.m_usb_code, modes[i].code);
        EXPECT_EQ(m.m_hp_filter, modes[i].high_pass);
        EXPECT_EQ(m.m_lp_filter, modes[i].low_pass);
        EXPECT_EQ(m.m_options, 0u);
        EXPECT_EQ(m.m_mode_type, type);
    }
}

// Counts the hardware-error events that reach a transport's next handler.
class HardwareErrors : public wxEvtHandler
{
public:
    HardwareErrors()
    {
        Bind(wxEVT_ZVO_ON_HARDWARE_ERROR, [this](wxThreadEvent&) { ++count; });
    }
    int count = 0;
};

// A little-endian field of a block.
inline uint32_t BlockField(const std::vector<uint8_t>& block, size_t at, size_t bytes)
{
    uint32_t value = 0;
    for (size_t k = 0; k < bytes; ++k)
        value |= static_cast<uint32_t>(block.at(at + k)) << (8 * k);
    return value;
}

// What a model's table gives a device for its sampling: the synchronisation family, the bytes
// of a sample, the digital lines in and out, the top speed, the rate of a unit alone and in a
// chain, and whether the units of a chain share one speed.
struct SamplingTable
{
    int sync_family;
    int bytes_per_sample;
    int din_lines;
    int dout_lines;
    float max_speed;
    float single_rate;
    float chain_rate;
    bool speed_shared;
};

inline void ExpectSamplingTable(const CDevice& device, const SamplingTable& t)
{
    EXPECT_EQ(device.m_sync_family, t.sync_family);
    EXPECT_EQ(device.m_bytes_per_sample, t.bytes_per_sample);
    EXPECT_EQ(device.m_num_din_lines, t.din_lines);
    EXPECT_EQ(device.m_num_dout_lines, t.dout_lines);
    EXPECT_EQ(device.m_max_speed, t.max_speed);
    EXPECT_EQ(device.m_single_device_rate, t.single_rate);
    EXPECT_EQ(device.m_chain_rate, t.chain_rate);
    EXPECT_EQ(device.m_speed_shared, t.speed_shared);
}

// A device of a model outside its driver's families: no inputs and the name "None".
inline void ExpectNoModelTable(const CDevice& device)
{
    EXPECT_TRUE(device.m_analog_channels.empty());
    EXPECT_EQ(device.GetDeviceName(), "None");
}

// Whether the device's transport came to hold at least `bytes` bytes in time.
inline bool TransportHolds(CDevice& device, int64_t bytes, int timeout_ms = 3000)
{
    return usbtest::WaitFor([&] { return device.m_usb.GetNumOfBytesAvailable() >= bytes; }, timeout_ms);
}

// The prepared device started on its simulated unit, which streams `sub_samples` sub-samples
// as fast as they are read; returns once the transport holds `bytes` bytes of them.
inline void StartUnpaced(SimWiredUnit& sim, CDevice& device, int64_t sub_samples, int64_t bytes = 0)
{
    sim.SetPaced(false);
    sim.SetSampleLimit(sub_samples);
    ASSERT_EQ(device.PreStartSetup(nullptr), 0);
    ASSERT_EQ(device.StartAcquisition(0), 0);
    ASSERT_TRUE(TransportHolds(device, bytes));
}

// One read of a running device, of the frames asked for in `frames` (0: as many as there
// are) into room for `capacity` values, the event frame and text cleared first: the values
// of the frames read, ReadData's answer in code.
inline std::vector<float> ReadFrames(CDevice& device, std::atomic<int>& run, size_t capacity, int& frames,
                                     long& event_frame, wxString& event_text, int& code)
{
    std::vector<float> values(capacity);
    event_frame = -1;
    event_text.clear();
    code = device.ReadData(values.data(), static_cast<int>(values.size()), frames, event_frame, run, event_text);
    values.resize(static_cast<size_t>(std::max(frames, 0) * device.m_num_channels_used));
    return values;
}

// The values a recording saved of a channel, by its mapped index, in the block's folder.
inline std::vector<double> SavedValues(const wxString& block_folder, int mapped_index)
{
    return zvotest::FileValues(zvotest::FileBytes(CDataChannel::GetBufferFileName(block_folder, mapped_index)));
}

// The channels of a device a recording uses.
struct Channels
{
    std::bitset<64> analog;
    std::bitset<32> outputs;
    bool digital = false;
};

// The first `inputs` analog inputs, the first `outputs` outputs and the digital input as asked.
inline Channels FirstChannels(int inputs, int outputs, bool digital)
{
    Channels use;
    for (int k = 0; k < inputs; ++k)
        use.analog.set(static_cast<size_t>(k));
    for (int k = 0; k < outputs; ++k)
        use.outputs.set(static_cast<size_t>(k));
    use.digital = digital;
    return use;
}

// The simulated bus (invented ids) as the host, driver sleeps shortened.
class WiredTest : public usbtest::UsbTest
{
protected:
    void SetUp() override
    {
        usbtest::UsbTest::SetUp();
        CUsbHostProvider::Set(m_bus);
        CDeviceSleep::SetScale(0.02);
    }
    void TearDown() override
    {
        CDeviceSleep::SetScale(1.0);
        CZvoQuestionHook::Set(nullptr);
        CUsbHostProvider::Set(nullptr);
        usbtest::UsbTest::TearDown();
    }

    // Publishes the device alone and applies settings for the channels used at speed; every
    // output keeps the protocol it has.
    int PrepareAlone(CDevice& device, const Channels& use, double speed, int frames = 4096)
    {
        device.SetFirstDevice(true);
        device.SetLastDevice(true);
        m_settings = CAcquisitionSettings();
        device.GetDeviceAcquisitionSettings(m_settings);
        m_settings.m_ain_used.reset();
        m_settings.m_dac_used.reset();
        m_settings.m_din_used.reset();
        for (size_t k = 0; k < device.m_analog_channels.size(); ++k) {
            if (k < use.analog.size() && use.analog.test(k)) {
                m_settings.m_ain_used.set(k);
                m_settings.m_ain_calibration.at(k).m_mode_index = device.m_analog_channels[k].GetCurrentChannelMode();
            }
        }
        for (size_t k = 0; k < device.m_dac_channels.size(); ++k) {
            m_settings.m_dac_settings.at(k) = *device.m_dac_channels[k].GetDacParameters();
            if (k < use.outputs.size() && use.outputs.test(k)) {
                m_settings.m_dac_used.set(k);
                m_settings.m_dac_calibration.at(k).m_mode_index = 0;
            }
        }
        if (use.digital)
            m_settings.m_din_used.set(0);
        m_settings.m_speed = speed;
        return device.DeviceSetup(m_settings, frames, 1);
    }

    // The list form of the simulated bus ("sim:m<model>") with one unit of the model, which the
    // test's own simulation builds and keeps in listed; the module finds that unit alone,
    // under the name. The test puts the model's own simulation back when it ends.
    template <class Sim>
    void FindListedUnit(CAcquisitionModule& module, int model, int sync_family, const char* name,
                        std::shared_ptr<Sim>& listed)
    {
        SimWiredUnit::RegisterModel(model, sync_family, [&listed](int, uint16_t vendor, uint16_t product) {
            listed = std::make_shared<Sim>(vendor, product);
            return listed;
        });
        m_bus = std::dynamic_pointer_cast<SimUsbHost>(CUsbHostProvider::MakeHost(wxString::Format("sim:m%d", model)));
        ASSERT_NE(m_bus, nullptr);
        CUsbHostProvider::Set(m_bus);
        ASSERT_EQ(module.FindDevices(false, std::bitset<32>(), true), 0);
        ASSERT_EQ(module.GetDevicesCount(), 1);
        EXPECT_EQ(module.GetDeviceName(), name);
    }

    // What a driver makes of the units it cannot take, the unit at position 0 refusing its
    // identification: that unit has no model, is stopped and closed, and its open answers 13;
    // a unit of other_model plugged in at position 1 is sent nothing, has no model and the name
    // "None", and its open answers 7; so does position 5, which holds no unit.
    template <class Driver> void ExpectUnitsNotIdentified(int other_model)
    {
        Driver refused(0);
        EXPECT_EQ(refused.m_model, -1);
        EXPECT_EQ(refused.InitializeDevice(), 13);
        EXPECT_FALSE(refused.m_usb.IsDeviceOpened());

        auto other = AddUnit(other_model);
        Driver wrong(1);
        EXPECT_EQ(wrong.m_model, -1);
        EXPECT_EQ(wrong.GetDeviceName(), "None");
        EXPECT_EQ(wrong.InitializeDevice(), 7);
        EXPECT_EQ(usbtest::Count(other->GetLog(), SimUsbUnit::Op::Control), 0);
        Driver none(5);
        EXPECT_EQ(none.InitializeDevice(), 7);
    }

    void FailBlockWrites(SimUsbUnit& usb, bool fail)
    {
        SimUsbUnit::Faults faults = usb.GetFaults();
        faults.bulk_out_fails = fail;
        usb.SetFaults(faults);
    }

    CAcquisitionSettings m_settings;
};

// One simulated unit of a driver's family on the bus, and what it logged: the fixture every
// driver's bench builds on with its own unit.
template <class Sim, class Driver> class SimUnitTest : public WiredTest
{
protected:
    // The unit at the next position of the bus.
    void Plug(std::shared_ptr<Sim> sim)
    {
        m_sim = std::move(sim);
        m_bus->AddUnit(m_sim->GetUsbUnit());
    }
    // A bus of its own with the unit at position 0.
    void NewBus(std::shared_ptr<Sim> sim)
    {
        m_bus = std::make_shared<SimUsbHost>();
        CUsbHostProvider::Set(m_bus);
        Plug(std::move(sim));
    }

    // The vendor requests the unit has seen since its log was last cleared.
    std::vector<Req> Requests() const { return RequestsOf(*m_sim->GetUsbUnit()); }
    // The blocks the unit took since its log was last cleared.
    std::vector<std::vector<uint8_t>> Blocks() const { return BlocksAfter(*m_sim->GetUsbUnit(), m_blocks_before); }
    void ClearLog()
    {
        m_sim->GetUsbUnit()->ClearLog();
        m_blocks_before = m_sim->GetUsbUnit()->GetOutCapture().size();
    }

    // The driver of the unit at position 0, identified; the unit's log starts empty afterwards.
    std::unique_ptr<Driver> Identified()
    {
        auto device = std::make_unique<Driver>(0);
        ClearLog();
        return device;
    }

    // The digital outputs of an identified unit whose command set takes them with request:
    // 8 and nothing sent before the unit is open; then the low byte kept and sent, and 9 when
    // the unit refuses.
    void ExpectDigitalOutputs(Driver& device, int request)
    {
        EXPECT_EQ(device.SetDOutput(1), 8);
        EXPECT_TRUE(Requests().empty());
        ASSERT_EQ(device.CheckDevice(), 0);
        EXPECT_EQ(device.SetDOutput(0x1A5), 0);
        EXPECT_EQ(device.m_dout_value, 0xA5);
        EXPECT_EQ(m_sim->GetState().digital_outputs, 0xA5);
        m_sim->Refuse(request, 1);
        EXPECT_EQ(device.SetDOutput(3), 9);
        EXPECT_EQ(Requests(), (std::vector<Req>{{request, 0xA5, 0, 8}, {request, 3, 0, 8}}));
    }

    // A request of the preparation that the unit refuses, how many requests have gone out with
    // it, and the trace line the driver leaves.
    struct RefusedStep
    {
        uint8_t refused;
        size_t sent;
        const char* line;
    };
    // The refused request ends the preparation with 9 after the requests before it.
    void ExpectRefusedPreparation(Driver& device, const RefusedStep& step)
    {
        SCOPED_TRACE(int(step.refused));
        StartTrace();
        m_sim->Refuse(step.refused, 1);
        ClearLog();
        EXPECT_EQ(device.PreStartSetup(nullptr), 9);
        EXPECT_EQ(Requests().size(), step.sent);
        EXPECT_NE(TraceText().find(step.line), std::string::npos) << TraceText();
        log_filename.clear();
    }

    // A preparation at a speed that gives no hardware rate answers 9 and sends nothing.
    void ExpectNoPreparationWithoutARate(Driver& device)
    {
        for (float speed : {0.0f, 0.05f, -1.0f, NAN, 1e12f}) {
            SCOPED_TRACE(speed);
            device.m_speed = speed;
            ClearLog();
            EXPECT_EQ(device.PreStartSetup(nullptr), 9);
            EXPECT_TRUE(m_sim->GetUsbUnit()->GetLog().empty());
        }
    }

    // The converters stopped alone: 1, the unit halted with the request halt; then 0 when the
    // unit refuses it, the halt sent again. after_first checks what the first stop left.
    void ExpectConvertersStop(
        Driver& device, const Req& halt, const std::function<void()>& after_first = [] {})
    {
        ClearLog();
        EXPECT_EQ(device.StopADConly(), 1);
        after_first();
        m_sim->Refuse(static_cast<uint8_t>(halt.request), 1);
        EXPECT_EQ(device.StopADConly(), 0);
        EXPECT_EQ(Requests(), (std::vector<Req>{halt, halt}));
    }

    // A started recording of the prepared device paused and restarted: the pause halts the
    // unit, the restart makes it stream again, with these requests between.
    void ExpectPauseAndRestart(Driver& device, const std::vector<Req>& requests)
    {
        ASSERT_EQ(device.PreStartSetup(nullptr), 0);
        ASSERT_EQ(device.StartAcquisition(0), 0);
        ClearLog();
        EXPECT_EQ(device.Pause(), 0);
        EXPECT_TRUE(device.m_usb.IsPaused());
        ASSERT_TRUE(usbtest::WaitFor([&] { return !m_sim->GetState().sampling; }));
        EXPECT_EQ(device.Restart(0xFFFF), 0);
        ASSERT_TRUE(usbtest::WaitFor([&] { return m_sim->GetState().sampling; }));
        EXPECT_EQ(Requests(), requests);
    }

    // What a device without its unit (gone or emulated) answers from the synchronisation on:
    // no synchronisation, 8 for the digital outputs, and 0 for the stops, the pause, the
    // restart and the start and stop of the outputs.
    static void ExpectCallsWithoutAUnit(Driver& unit, unsigned outputs)
    {
        EXPECT_FALSE(unit.SyncStatus(true, true, false));
        EXPECT_EQ(unit.SetDOutput(1), 8);
        EXPECT_EQ(unit.StopADConly(), 0);
        EXPECT_EQ(unit.Pause(), 0);
        EXPECT_EQ(unit.Restart(0), 0);
        EXPECT_EQ(unit.StartDacs(outputs, true, true), 0);
        EXPECT_EQ(unit.StopDacs(outputs), 0);
        EXPECT_EQ(unit.Stop(), 0);
    }

    std::shared_ptr<Sim> m_sim;
    size_t m_blocks_before = 0;
};

} // namespace wiredtest

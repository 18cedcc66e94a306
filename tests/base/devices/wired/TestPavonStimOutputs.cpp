// The model-44 outputs as the simulated unit takes them: records and pulse lists loaded from
// protocols, outputs off and of other units' protocols, starts and stops by mask, the supply,
// the amplitude change, trains written into protocols, the impedance, the channel information
// and the self-check.
#include "PavonStimTestBench.h"

#include "CTraceLog.h"

#include <wx/ffile.h>
#include <wx/filename.h>

namespace {

using wiredtest::Req;

class PavonStimOutputs : public wiredtest::PavonStimTest
{
protected:
    // An identified unit, open.
    std::unique_ptr<CPavonStimDevice> Open()
    {
        auto device = Identified();
        EXPECT_EQ(device->CheckDevice(), 0);
        ClearLog();
        return device;
    }
};

// Output 2 as a bipolar "Train" of two pulses: the record request carries its record and the
// next output's, the pulse-list request its list with wValue 4 × entries, then the start.
TEST_F(PavonStimOutputs, LoadSendsRecordListAndStart)
{
    auto device = Open();
    SetTrain(*device, 2, CDacChannelSettings::PROTOCOL_TRAIN, 2, 0.001f, 0.002f, 10.0f, 5, 0.01f, true);
    EXPECT_EQ(device->SendDacParameters(2, false, false, true), 0);
    const std::vector<wiredtest::PavonRequest> requests = Detailed();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].req, (Req{64, 32, 2, 64}));
    EXPECT_EQ(requests[1].req, (Req{65, 4 * 7, 2, 64}));
    EXPECT_EQ(requests[2].req, (Req{63, 0, 0x04, 8}));
    const std::vector<uint32_t> record = Words(requests[0].data);
    const std::vector<uint32_t> own(record.begin(), record.begin() + 8);
    EXPECT_EQ(own, (std::vector<uint32_t>{1, 7, 5, 10, 2, 1020, 0, 0}));
    // The next 32 bytes are output 3's default record.
    EXPECT_EQ(std::vector<uint32_t>(record.begin() + 8, record.end()),
              (std::vector<uint32_t>{25, 3, 4, 10, 0, 2560, 1536, 2048}));
    const std::vector<uint32_t> list = Words(requests[1].data);
    EXPECT_EQ(std::vector<uint32_t>(list.begin(), list.begin() + 7),
              (std::vector<uint32_t>{0xC0000014u, 0x80000014u, 40, 0xC0000014u, 0x80000014u, 40, 200}));
    const SimPavonStimUnit::State state = m_sim->GetState();
    EXPECT_EQ(state.running_outputs, 0x04);
    EXPECT_EQ(state.pulse_bytes[2], 28);
}

// Output 5's record request carries the first half of output 0's pulse list after it.
TEST_F(PavonStimOutputs, LastOutputsRecordRunsIntoTheFirstList)
{
    auto device = Open();
    SetTrain(*device, 5, CDacChannelSettings::PROTOCOL_HV_TRAIN, 1, 0.001f, 0.001f, -50.0f);
    EXPECT_EQ(device->SendDacParameters(5, false, false, false), 0);
    const std::vector<wiredtest::PavonRequest> requests = Detailed();
    ASSERT_EQ(requests.size(), 2u);
    const std::vector<uint32_t> record = Words(requests[0].data);
    EXPECT_EQ(record[4], 3u);
    EXPECT_EQ(record[5], 0u);
    EXPECT_EQ(record[6], 1850u);
    EXPECT_EQ(record[8], 0xC0000014u);
    EXPECT_EQ(record[9], 0x80000014u);
    EXPECT_EQ(record[10], 100u);
    EXPECT_EQ(m_sim->GetState().running_outputs, 0);
}

// Eight pulses with pauses, transition limit 16: seven pulses and the inter-train entry.
TEST_F(PavonStimOutputs, EightPulsesLoadFifteenEntries)
{
    auto device = Open();
    SetTrain(*device, 0, CDacChannelSettings::PROTOCOL_TRAIN, 8, 0.001f, 0.001f, 1.0f, 2, 0.5f);
    EXPECT_EQ(device->SendDacParameters(0, false, false, false), 0);
    const std::vector<Req> requests = Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1], (Req{65, 60, 0, 64}));
    EXPECT_EQ(device->m_stim_params[1], 15u);
    EXPECT_EQ(device->m_stim_pulses[14], 10000u);
}

// An output that is off, or of a protocol this unit has no mode for (settings made for
// another unit), is stopped on its own bit and gets no record.
TEST_F(PavonStimOutputs, OffAndForeignProtocolsStopTheOutput)
{
    auto device = Open();
    const std::array<uint32_t, 8> before = {25, 3, 4, 10, 0, 2560, 1536, 2048};
    EXPECT_EQ(device->SendDacParameters(3, false, false, true), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{58, 0, 0x0008, 8}}));
    ClearLog();

    const wxString log = wxFileName::CreateTempFileName("pavon");
    log_filename = log;
    CDacChannelSettings foreign = *device->m_dac_channels[1].GetDacParameters();
    foreign.m_protocol = CDacChannelSettings::PROTOCOL_SINE;
    foreign.m_frequency = 10;
    // Bypasses the channel's own check, as a settings file of another unit would.
    *device->m_dac_channels[1].GetDacParameters() = foreign;
    EXPECT_EQ(device->SendDacParameters(1, false, false, true), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{58, 0, 0x0002, 8}}));
    for (int w = 0; w < 8; ++w)
        EXPECT_EQ(device->m_stim_params[static_cast<size_t>(8 + w)], before[static_cast<size_t>(w)]);
    log_filename.clear();
    wxString text;
    wxFFile(log).ReadAll(&text);
    wxRemoveFile(log);
    EXPECT_NE(text.Find("not supported"), wxNOT_FOUND) << text;
}

TEST_F(PavonStimOutputs, OutputsOutsideTheUnit)
{
    auto device = Open();
    int impedance = 0;
    EXPECT_EQ(device->SendDacParameters(6, false, false, true), 41);
    EXPECT_EQ(device->SendDacParameters(-1, false, false, true), 41);
    EXPECT_EQ(device->SetStimulatorOff(6), 41);
    EXPECT_EQ(device->SetStimulatorOff(-1), 41);
    EXPECT_EQ(device->SetStimulatorAmplitude(-1, 5), 41);
    EXPECT_EQ(device->SetStimulatorAmplitude(6, 5), 41);
    EXPECT_EQ(device->SetStimulationParameters(6, CStimulationTrain()), 41);
    EXPECT_EQ(device->GetStimChannelImpedance(7, impedance), 41);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(PavonStimOutputs, StartsAndStopsByMaskOnAnOpenUnit)
{
    auto device = Identified();
    EXPECT_EQ(device->StartDacs(0x3, true, true), 0); // closed: nothing
    EXPECT_EQ(device->StopDacs(0x3), 0);
    EXPECT_TRUE(Requests().empty());
    ASSERT_EQ(device->CheckDevice(), 0);
    ClearLog();
    EXPECT_EQ(device->StartDacs(0x21, false, false), 0);
    EXPECT_EQ(m_sim->GetState().running_outputs, 0x21);
    EXPECT_EQ(device->StopDacs(0x01), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{63, 0, 0x21, 8}, {58, 0, 0x01, 8}}));
    EXPECT_EQ(m_sim->GetState().running_outputs, 0x20);
}

TEST_F(PavonStimOutputs, Supply)
{
    auto device = Open();
    EXPECT_EQ(device->SetStimHVPowerSupply(true), 0);
    EXPECT_TRUE(m_sim->GetState().supply_on);
    EXPECT_EQ(device->SetStimHVPowerSupply(false), 0);
    EXPECT_FALSE(m_sim->GetState().supply_on);
    EXPECT_EQ(Requests(), (std::vector<Req>{{56, 0, 1, 8}, {57, 0, 0, 8}}));
    m_sim->Refuse(57);
    EXPECT_EQ(device->SetStimHVPowerSupply(false), 9);
    m_sim->Refuse(57, 0);
}

// The amplitude change: the codes of the protocol's gain (one current gain with the loaded
// trains), the mid code their mean, request 66 with the two codes.
TEST_F(PavonStimOutputs, AmplitudeChange)
{
    auto device = Open();
    const struct
    {
        int protocol;
        float amplitude;
        uint16_t positive;
        uint16_t negative;
        uint32_t mode;
    } cases[] = {{2, 10, 1020, 0, 2}, {2, -45, 0, 4095, 2}, {8, 20, 740, 0, 3}, {8, -50, 0, 1850, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amplitude);
        SetTrain(*device, 1, c.protocol, 1, 0.001f, 0.001f, 1.0f);
        ClearLog();
        EXPECT_EQ(device->SetStimulatorAmplitude(1, c.amplitude), 0);
        const std::vector<wiredtest::PavonRequest> requests = Detailed();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].req, (Req{66, 0, 1, 8}));
        EXPECT_EQ(requests[0].data,
                  (std::vector<uint8_t>{static_cast<uint8_t>(c.positive), static_cast<uint8_t>(c.positive >> 8),
                                        static_cast<uint8_t>(c.negative), static_cast<uint8_t>(c.negative >> 8), 0, 0,
                                        0, 0}));
        EXPECT_EQ(device->m_stim_params[8 + 4], c.mode);
        EXPECT_EQ(device->m_stim_params[8 + 5], c.positive);
        EXPECT_EQ(device->m_stim_params[8 + 6], c.negative);
        EXPECT_EQ(device->m_stim_params[8 + 7], (c.positive + c.negative) / 2u);
        EXPECT_EQ(device->m_dac_channels[1].GetDacParameters()->m_amplitude, c.amplitude);
        EXPECT_EQ(m_sim->GetState().positive_codes[1], c.positive);
    }
    // A closed unit: nothing changes.
    device->m_usb.CloseUsbDev();
    ClearLog();
    EXPECT_EQ(device->SetStimulatorAmplitude(1, 3.0f), 0);
    EXPECT_EQ(device->m_dac_channels[1].GetDacParameters()->m_amplitude, -50.0f);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(PavonStimOutputs, StimulatorOffAndTrainsSendNothing)
{
    auto device = Open();
    SetTrain(*device, 4, CDacChannelSettings::PROTOCOL_TRAIN, 1, 0.001f, 0.001f, 1.0f);
    EXPECT_EQ(device->SetStimulatorOff(4), 0);
    EXPECT_EQ(device->m_dac_channels[4].GetDacParameters()->m_protocol, CDacChannelSettings::PROTOCOL_OFF);

    CStimulationTrain train;
    train.delay = 0.01f;
    train.num_pulses = 3.7f;
    train.on_time = 0.002f;
    train.off_time = 0.008f;
    train.num_trains = 2.9f;
    train.intertrain = 0.1f;
    train.amplitude = 12.0f;
    train.kind = 3;
    train.start_with_recording = 1;
    train.bipolar = 1;
    // The record itself, as the call leaves it (its next check derives the frequency anew).
    CDacChannelSettings& p = *device->m_dac_channels[4].GetDacParameters();
    EXPECT_EQ(device->SetStimulationParameters(4, train), 0);
    EXPECT_EQ(p.m_protocol, CDacChannelSettings::PROTOCOL_HV_TRAIN);
    EXPECT_EQ(p.m_num_pulses, 3);
    EXPECT_EQ(p.m_num_trains, 2);
    EXPECT_TRUE(p.m_bipolar);
    EXPECT_TRUE(p.m_start_with_recording);
    EXPECT_FLOAT_EQ(p.m_delay, 0.01f);
    EXPECT_FLOAT_EQ(p.m_amplitude, 12.0f);
    EXPECT_FLOAT_EQ(p.m_intertrain_duration, 0.1f);
    EXPECT_FLOAT_EQ(p.m_frequency, 100000.0f);

    // Kinds 0 and 1 are voltage trains; another kind keeps the protocol; no period, no
    // frequency.
    train.kind = 1;
    train.on_time = train.off_time = 0;
    EXPECT_EQ(device->SetStimulationParameters(4, train), 0);
    EXPECT_EQ(p.m_protocol, CDacChannelSettings::PROTOCOL_TRAIN);
    EXPECT_EQ(p.m_frequency, 0.0f);
    train.kind = 9;
    EXPECT_EQ(device->SetStimulationParameters(4, train), 0);
    EXPECT_EQ(p.m_protocol, CDacChannelSettings::PROTOCOL_TRAIN);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(PavonStimOutputs, Impedance)
{
    auto device = Open();
    const struct
    {
        uint16_t raw;
        int code;
        int ohms;
    } cases[] = {{1000, 0, 242}, {2000, 0, 24}, {4095, 0, 4}, {0, 20, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        m_sim->SetImpedanceReading(3, c.raw);
        std::vector<int> pauses;
        CDeviceSleep::SetObserver([&](int ms) { pauses.push_back(ms); });
        int impedance = 12345;
        EXPECT_EQ(device->GetStimChannelImpedance(3, impedance), c.code);
        CDeviceSleep::SetObserver(nullptr);
        EXPECT_EQ(impedance, c.ohms);
        EXPECT_EQ(pauses, std::vector<int>{2000});
        EXPECT_EQ(Requests(), (std::vector<Req>{{67, 0, 3, 8}, {5, 0, 3, 8}}));
        ClearLog();
    }
    // No answer at all: no reading either.
    m_sim->SetImpedanceReading(3, 1000);
    m_sim->Refuse(5);
    int impedance = 0;
    EXPECT_EQ(device->GetStimChannelImpedance(3, impedance), 20);
    EXPECT_EQ(impedance, -1);
}

TEST_F(PavonStimOutputs, ChannelInformationOverlapsItsParts)
{
    auto device = Open();
    std::vector<uint8_t> block(512, 0xAA);
    EXPECT_EQ(device->GetStimChannelInfo(block.data()), 0);
    EXPECT_EQ(
        Requests(),
        (std::vector<Req>{{68, 0, 0, 8}, {6, 0, 0, 64}, {6, 0, 2, 64}, {6, 0, 4, 64}, {6, 0, 6, 64}, {6, 0, 8, 64}}));
    for (size_t j = 0; j < 264; ++j)
        ASSERT_EQ(block[j], static_cast<uint8_t>(j)) << j;
    for (size_t j = 264; j < 512; ++j)
        ASSERT_EQ(block[j], 0) << j;
}

TEST_F(PavonStimOutputs, SelfCheckPassesTheBytesOn)
{
    auto device = Open();
    m_sim->SetSelfCheckResult({1, 2, 3, 4, 0xF0, 0, 7, 9});
    std::array<uint8_t, 8> result{};
    EXPECT_EQ(device->ReportSelfCheck(result.data()), 0);
    EXPECT_EQ(result, (std::array<uint8_t, 8>{1, 2, 3, 4, 0xF0, 0, 7, 9}));
    EXPECT_EQ(Requests(), (std::vector<Req>{{52, 0, 0, 8}, {2, 0, 0, 8}}));
    EXPECT_EQ(m_sim->GetState().self_checks, 1);
}

} // namespace

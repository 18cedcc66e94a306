// The part of the simulated older wired recorders that both of their models share.
#pragma once

#include "SimWiredUnit.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

// A simulated unit of the older command set (models 3 and 5, and model 4). Its dispatcher
// answers, each in its own direction (a request in the other direction stalls): the 8-byte
// identification block with the firmware and its date; the scan list; the scan interval and
// count, which halt the scanning; the scan start, which starts it; and the direct level of
// the first output. A family adds its own requests.
//
// While scanning it streams 16-bit words: per sub-sample one word per filled position of the
// scan list (the first count positions; each byte names its input), then the extra words the
// family's set-up asks for, at 100000 / (interval + count - 1) sub-samples per second. Input
// i streams 32768 + 256 × (i + 1) counts; an output's read-back is its 12-bit level plus the
// frame counter (bit 15 clear); the digital input is the frame counter. A test may set bit
// 15 of the read-backs of a sub-sample, or let the scan start stream nothing.
class SimWiredScanUnit : public SimWiredUnit
{
public:
    static constexpr uint16_t ANALOG_ZERO_WORD = 32768;
    static constexpr uint16_t ANALOG_INPUT_STEP = 256;
    static constexpr uint16_t READBACK_MARKER = 0x8000;

    // What the unit has been told of its scanning; `starts` counts the scan starts that
    // streamed, and the rate reads 0 while halted.
    struct ScanState : StreamState
    {
        std::vector<uint8_t> scan_list;
        uint16_t interval_word = 0;
        uint16_t count_word = 0;
        int words = 0; // per sub-sample
        int scan_starts = 0;
        int parks = 0;
    };

    // The identification block: firmware number and date (year from 2000 to 2255).
    void SetFirmwareDate(int firmware, int year, int month, int day);
    // Bit 15 of every read-back word of this sub-sample (counted from the start of scanning).
    void MarkAt(uint64_t sub_sample);
    // The scan start is taken but nothing is streamed.
    void SetNoData(bool no_data);
    using SimWiredUnit::SetAnalogSource;
    // In place of level plus frame counter; the marker bit is still added.
    using SimWiredUnit::SetDigitalSource;
    using SimWiredUnit::SetReadbackSource;

protected:
    struct ScanCore : SimWiredUnit::Core
    {
        ScanCore(int model, const uint8_t* codes, size_t inputs);

        bool Dispatch(const UsbSetupPacket& setup, uint8_t* data) override;
        uint32_t DefaultWord(const Slot& slot, uint64_t sub_sample) const override;
        uint32_t StreamWord(const Slot& slot, uint64_t sub_sample) const override;
        // A request of the family's own; called without the lock. false stalls.
        virtual bool DispatchFamily(const UsbSetupPacket& setup, uint8_t* data, bool in) = 0;
        // The words that follow the inputs in a sub-sample while the scan count has 256
        // added; under the lock.
        virtual void AddExtraSlots(std::vector<Slot>& words) const = 0;
        // The 12-bit level of an output at a sub-sample; under the lock.
        virtual uint16_t LevelAt(int output, uint64_t sub_sample) const;
        double ReportedRate() const override { return sampling ? sub_samples_per_second : 0.0; }
        // The scanning's part of a state; under the lock.
        void Report(ScanState& state) const;

        bool StartScan();
        // The sub-samples streamed since scanning started (0 while halted); without the lock.
        uint64_t SubSamplesStreamed() const;

        const uint8_t* codes;
        const size_t inputs;
        std::array<uint8_t, 8> scan_list{};
        uint16_t interval_word = 0;
        uint16_t count_word = 0;
        std::array<uint8_t, 8> identification{};
        std::array<uint16_t, 2> levels{{0x800, 0x800}};
        std::set<uint64_t> markers;
        bool no_data = false;
        int scan_starts = 0;
        int parks = 0;          // interval requests that halted the scanning
        int level_requests = 0; // direct levels of the first output
    };

    explicit SimWiredScanUnit(std::shared_ptr<ScanCore> core, uint16_t vendor, uint16_t product);
    ScanCore& Scan() const { return static_cast<ScanCore&>(*m_core); }
};

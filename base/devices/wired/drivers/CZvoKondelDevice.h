// The driver of the Kondel recorder, model 46.
#pragma once

#include "CWiredDevice.h"
#include "IChainSync.h"
#include "ISelfTest.h"
#include "KondelRequests.h"

#include <cstdint>

// The Kondel recorder: a two-channel biopotential front end (input 1 also measures
// respiration and skin conductance), pressure, pulse, SpO2 and event inputs, one audio
// output and one digital input. Every command is a 64-byte vendor request; the front end's
// 11 registers travel as the data stage of the start and set-up requests, never on the bulk
// pipe. The unit streams 32-bit words: the enabled analog inputs, then the digital input,
// then the audio output, while a recorded frame gives analog, audio, digital. The finder
// offers the unit only while Shift and Control are held during the hardware search.
//
// Threads as CWiredDevice.
class CZvoKondelDevice : public CWiredDevice, public IChainSync, public ISelfTest
{
public:
    static constexpr int MODEL = 46;

    // The connected unit at a hardware index, identified and closed again (model -1 when it
    // is not a Kondel or does not identify itself). With a negative index, an emulated unit
    // that holds only its tables; the model is not read.
    explicit CZvoKondelDevice(int device_index, int model = REPORTED_MODEL);

    // The defaults, six analog inputs, the audio output with its limits, the digital input.
    // The model is not read. Returns 0.
    int CommonInitialization(int model) override;
    // 0; 7 ("None", model -1) for another unit; 13 when the identification is refused.
    int InitializeDevice() override;
    // The register block, the audio values, the channel word and the two start requests: 0;
    // the check's code before anything is sent; 9 when the rate cannot be sampled or the
    // second start request is refused.
    int PreStartSetup(CProgressSink* progress) override;
    int StartAcquisition(int start_arg) override;
    // Frames of the used channels: analog, audio, digital values. 0; -3 when none was asked
    // for and none is buffered.
    int ReadData(float* values, int capacity, int& frames, long& event_frame, std::atomic<int>& run,
                 wxString& event_text) override;
    // 0; 9 when an open unit refuses the halt (the raw buffer is kept).
    int Stop() override;
    int StopADConly() override;
    int Pause() override;
    int Restart(unsigned outputs) override;
    bool SyncStatus(bool drive, bool enable, bool query) override;
    // No factory self-test: 0.
    int TestDevice() override;

    // The register block for the current modes of inputs 1 and 2, sent; 0.
    int SetInputMode();
    // The default register block in memory; nothing is sent.
    void ResetAFEValues();
    // The audio protocol of the output (Audio: timing and tone; Off: the output off); 0.
    int SendDacParameters(int output, bool fire, bool custom) override;
    int StartDacs(unsigned outputs, bool fire, bool custom) override;
    int StopDacs(unsigned outputs) override;
    // 0; 9 when the unit refuses the request.
    int SetDOutput(unsigned output) override;
    // The audio output's change word, then the digital lines: 0; 9, the old state kept, when
    // the unit refuses the new digital output byte.
    int ChangeOutputSetting(const CSequenceMessage& message) override;

    // The register block (bytes 0 to 10) and the zeros of the rest of the data stage.
    uint8_t m_register_image[kondel::BLOCK_LENGTH] = {};
    // The channel word of the start request.
    uint16_t m_start_mask_word = 10;

    // The channel word of the used channels and the recording's start set.
    uint16_t ChannelWord() const;
    // Both a delay and a sound duration as the unit's 16-bit millisecond counts.
    static uint16_t Milliseconds(float seconds);

private:
    bool Send(uint8_t request, uint16_t value, uint16_t index, const uint8_t* block = nullptr);
    void DecodeKondelFrames(int frames, float* values);
};

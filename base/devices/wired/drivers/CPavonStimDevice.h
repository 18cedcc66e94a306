// The driver of the six-output stimulator unit with its high-voltage supply (model 44).
#pragma once

#include "CPavonStimEncoder.h"
#include "IChainSync.h"
#include "ISelfTest.h"
#include "CStimulationTrain.h"
#include "CWiredDevice.h"
#include "PavonStimRequests.h"

#include <array>
#include <cstdint>

// Model 44 ("Pavon-Stimulation"): six stimulator outputs S1 to S6 fed by a high-voltage
// supply, each a voltage "Train", a current "HV Train mA" or "Off", and six monitor inputs
// O1 to O6 recorded like analog inputs. The unit takes vendor control requests only (IN 0xC0,
// OUT 0x40, every OUT request with a data stage) and streams one unsigned 16-bit word per
// enabled monitor input and sub-sample. Each output runs from its parameter record and pulse
// list in the command image (CPavonStimEncoder), loaded at every preparation.
//
// The supply is on from the preparation until Stop, StopADConly or the destruction. Only
// the outputs the settings start with the recording ("Start Stimulator with Recording",
// m_start_option) are started by the preparation; the others are loaded and wait for
// StartDacs.
//
// Built with a negative index and a model the driver is an emulated unit: the channel tables
// and the command image only, never any USB.
class CPavonStimDevice : public CWiredDevice, public IChainSync, public ISelfTest
{
public:
    static constexpr int MODEL = 44;
    // The environment switch that, set to "1", lets Control held during identification open
    // the raw-request loop (ExerciseVendorCommands).
    static constexpr const char* DEVELOPER_SWITCH = "PLURIMOND_DEVELOPER_COMMANDS";

    explicit CPavonStimDevice(int device_index, int model = REPORTED_MODEL);
    // The supply switched off.
    ~CPavonStimDevice() override;

    // ---- Identification and tables.
    // Opens, halts, identifies and closes the unit: 0; 7 when no model-44 unit answers at
    // the index (model -1, "None"); 13 when it does not identify itself (model -1).
    int InitializeDevice() override;
    // The six monitor inputs and six outputs with their modes and limits, the device's fixed
    // settings and the default command image. Returns 0.
    int CommonInitialization(int model) override;

    // ---- The recording.
    // Checks the unit, switches the supply on, sends the set-up packet, loads every output
    // (starting those of m_start_option) and starts sampling: 0, the check's code, or 9 when
    // the start is refused (the outputs and the supply are then switched off again).
    int PreStartSetup(CProgressSink* progress) override;
    // Ends the stream, switches the supply off and halts the unit: 0; 9 when the halt or the
    // supply's switch-off is refused (the raw buffer is kept then).
    int Stop() override;
    // The supply off and the halt: 1 when the halt went through; 0 otherwise or not open.
    int StopADConly() override;
    // Pauses the stream and halts the unit; 0.
    int Pause() override;
    // Starts sampling again with the start request of the preparation, then the stream; 0.
    int Restart(unsigned outputs) override;
    // Sets (unless query_only) and reads the synchronisation lines: the first answer byte.
    bool SyncStatus(bool drive, bool enable, bool query_only) override;
    // No digital outputs, no output sequence, no factory self-test: 0, nothing sent.
    int SetDOutput(unsigned output) override;
    int ChangeOutputSetting(const CSequenceMessage& message) override;
    int TestDevice() override;
    int SetInputMode() { return 0; }
    int SetConnCheckStimPorts() { return 0; }

    // ---- The outputs (output 0 is S1; a mask has bit i for output i).
    // Starts or stops the outputs of the mask with what the unit holds; 0.
    int StartDacs(unsigned outputs, bool fire, bool custom) override;
    int StopDacs(unsigned outputs) override;
    // Loads the output's record and pulse list and starts it: see the four-argument form.
    int SendDacParameters(int output, bool fire, bool custom) override;
    // Loads the output's record and pulse list from its protocol and, with start, starts it.
    // An output "Off", or of a protocol the unit has no mode for, is stopped instead. 0; 41
    // for an output outside 0 to 5.
    int SendDacParameters(int output, bool fire, bool custom, bool start);
    // Request 56 (on) or 57 (off): 0; 9 when the unit refuses.
    int SetStimHVPowerSupply(bool on);
    // Writes a train into the output's protocol; nothing is sent. 0; 41 for an output
    // outside 0 to 5.
    int SetStimulationParameters(unsigned output, const CStimulationTrain& train);
    // The output's protocol "Off"; nothing is sent. 0; 41 outside 0 to 5.
    int SetStimulatorOff(int output);
    // The output's amplitude into its protocol and record, sent with request 66. 0 (nothing
    // done) when the unit is not open; 41 outside 0 to 5.
    int SetStimulatorAmplitude(int output, float amplitude);
    // Measures the output's impedance in ohms: 0; 20 with impedance -1 when the unit reads
    // no current (raw 0 or no answer).
    int GetStimChannelImpedance(int output, int& impedance);
    // The unit's 512-byte channel information block, as it sends it; 0.
    int GetStimChannelInfo(uint8_t* block);
    // The unit's 8 self-check bytes, as it sends them; 0.
    int ReportSelfCheck(uint8_t* result);
    // The hidden raw-request loop of the developer (prompts through CZvoPromptHook). 0.
    int ExerciseVendorCommands();

    // The impedance in ohms of a raw impedance reading (above 0).
    static int ImpedanceOfReading(unsigned raw);
    // Whether the developer loop may open now: the switch set and Control held.
    static bool DeveloperCommandsWanted();

    // The command image: six parameter records, then six pulse lists, sent as little-endian
    // words in this order.
    std::array<uint32_t, pavonstim::NUM_OUTPUTS * pavonstim::RECORD_WORDS> m_stim_params{};
    std::array<uint32_t, pavonstim::NUM_OUTPUTS * pavonstim::PULSE_ENTRIES> m_stim_pulses{};

    // The 64 bytes of the image from word `first` on (the record request's data stage).
    void ImageBytes(size_t first, uint8_t* bytes) const;
    // The 64 bytes of an output's pulse list.
    void PulseListBytes(int output, uint8_t* bytes) const;

protected:
    int StreamWords() const override;
    bool DecodeFrames(int frames, float* values, long& event_frame) override;

private:
    // One OUT request with the data stage given, or with length zero bytes; true when the
    // unit took it. An emulated unit sends none.
    bool Send(uint8_t request, uint16_t value, uint16_t index, uint16_t length = pavonstim::COMMAND_LENGTH,
              const uint8_t* data = nullptr);
    // One IN request into reply (length bytes); the same guard.
    bool Read(uint8_t request, uint16_t value, uint16_t index, uint16_t length, uint8_t* reply);
    // The start request's wValue: the chain role when synchronised.
    uint16_t StartValue() const;
    // The set-up packet of a preparation at the hardware rate.
    void SetupPacket(int rate, uint8_t* packet) const;
    // The outputs of the mask stopped and the supply switched off after a refused start.
    void AbandonStart();
    // One developer command; false ends the loop.
    bool ExerciseVendorCommand(const wxString& answer, uint8_t* buffer);
    static bool ValidOutput(int output) { return output >= 0 && output < pavonstim::NUM_OUTPUTS; }
    uint32_t* RecordOf(int output) { return &m_stim_params[static_cast<size_t>(output) * pavonstim::RECORD_WORDS]; }
    uint32_t* PulsesOf(int output) { return &m_stim_pulses[static_cast<size_t>(output) * pavonstim::PULSE_ENTRIES]; }
};

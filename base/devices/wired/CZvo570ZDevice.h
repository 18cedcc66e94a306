// The driver of the impedance zebrafish recorder, model 31.
#pragma once

#include "CDevice.h"

#include <cstdint>

// One analog input that records, by mode, the zebrafish signal in microvolts, the electrode
// impedance in kilo-ohms or the grounded input; no stimulator output, no digital input, the
// family's digital-output port. The unit numbers its requests its own way, streams one
// signed 16-bit word per sub-sample, takes an excitation word with its impedance mode and
// has its data pipe emptied before each start.
//
// Built with a negative index the driver is an emulated unit with the channel table only.
// Threads as CZvo560Device: ReadData and ChangeOutputSetting on the recording worker, the
// others on the GUI thread; no lock is taken.
class CZvo570ZDevice : public CDevice
{
public:
    static constexpr int MODEL = 31;

    // The connected unit at a hardware index, identified and closed again; a unit that is
    // not a model 31 or does not identify itself keeps model -1.
    explicit CZvo570ZDevice(int device_index);
    // A negative index builds an emulated unit of model; otherwise as the first constructor.
    CZvo570ZDevice(int device_index, int model);

    int ChangeOutputSetting(const CSequenceMessage& message) override;
    int SetDOutput(unsigned output) override;
    int Stop() override;
    // 1 when the unit took the stop request; 0 when it refused or is not open.
    int StopADConly() override;
    // The unit has no stimulator: nothing is sent, 0.
    int StartDacs(unsigned outputs, bool fire, bool custom) override;
    int StopDacs(unsigned outputs) override;
    int Restart(unsigned outputs) override;
    int Pause() override;
    // The unit takes no part in synchronisation: nothing is sent, false.
    bool SyncStatus(bool drive, bool enable, bool query_only) override;
    int PreStartSetup(CProgressSink* progress) override;
    int ReadData(float* values, int capacity, int& frames, long& event_frame, std::atomic<int>& run,
                 wxString& event_text) override;
    // The unit has no factory test: 0.
    int TestDevice() override;
    int StartAcquisition(int start_arg) override;
    int InitializeDevice() override;

    // The channel table of a model (only model 31 has one); the members every model shares
    // are reset. Returns 0.
    int CommonInitialization(int model);
    // The input mode of the current recording mode, with the impedance excitation word from
    // the inter-sample delay; 0 whatever the unit answers.
    int SetInputMode();

    uint16_t m_channel_setup_value = 0;
    uint16_t m_channel_setup_index = 10;
    // Reply length of the requests: 8 from firmware 3 on.
    uint16_t m_reply_length = 0;

private:
    bool Request(uint8_t request, uint16_t value, uint16_t index);
    bool IsOpen() { return m_usb.IsDeviceOpened(); }
    int Identify();
};

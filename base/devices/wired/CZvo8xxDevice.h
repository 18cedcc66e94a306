// The driver of the 800- and 900-series recorders and their stimulator output.
#pragma once

#include "CDacBlockCache.h"
#include "CDevice.h"

#include <cstdint>

// Stimulator limits of the family's ±10 V output: as the model-17 output's, with the wider
// level range, a longer inter-train time and its own option bits.
inline constexpr DAC_Common_Limits dac_8xx_common_limits = {0.6f, -10.0f, 10.0f, 0.001f, 65000, 0.00004f, 1.2f,
                                                            1.2f, 30000,  1.2f,  -256,   127u,  0x7F6Fu};

// 8 to 64 analog inputs with one ±10 V recording mode, one ±10 V stimulator output, one
// digital input and digital outputs; the unit streams 16-bit words. It follows the model-17
// driver's plan without gain or filter requests, without a self-test and without taking
// part in the synchronisation of chained units. The output runs its protocol from the ±10 V
// parameter block, cached so that an unchanged protocol is only fired again.
//
// Built with a negative index the driver is an emulated unit: it has the channel table and
// the output's limits, and never touches USB. Threads as the model-17 driver.
class CZvo8xxDevice : public CDevice
{
public:
    explicit CZvo8xxDevice(int device_index);
    // A negative index builds an emulated unit of model; otherwise as the first constructor.
    CZvo8xxDevice(int device_index, int model);

    int ChangeOutputSetting(const CSequenceMessage& message) override;
    int SetDOutput(unsigned output) override;
    int Stop() override;
    // 1 when the unit took the stop request; 0 when it refused or is not open.
    int StopADConly() override;
    int StartDacs(unsigned outputs, bool fire, bool custom) override;
    int StopDacs(unsigned outputs) override;
    int Restart(unsigned outputs) override;
    int Pause() override;
    // Checks the unit and sends nothing: false.
    bool SyncStatus(bool drive, bool enable, bool query_only) override;
    int PreStartSetup(CProgressSink* progress) override;
    int ReadData(float* values, int capacity, int& frames, long& event_frame, std::atomic<int>& run,
                 wxString& event_text) override;
    int StartAcquisition(int start_arg) override;
    int InitializeDevice() override;

    // The channel table of one of the family's models (12, 13, 14, 15, 48, 49); the driver's
    // own members are reset for every model. Returns 0.
    int CommonInitialization(int model);
    // Sends the output's protocol: 0, or 31 when the unit did not take the block.
    int SendDacParameters(int dac, bool fire, bool custom);

    // The channel set-up request of the last preparation, sent again by Restart.
    uint16_t m_channel_setup_value = 0;
    uint16_t m_channel_setup_index = 10;
    // Bytes 0 to 37 of the last parameter block the unit took.
    CDacBlockCache m_dac_block_cache;
    // Parameters went out since the last stop; the preparation then does not send them again.
    bool m_dac_params_sent = false;
    // Reply length of the requests: 8 from firmware 2 on.
    uint16_t m_reply_length = 0;

private:
    bool Request(uint8_t request, uint16_t value, uint16_t index);
    bool IsOpen() { return m_usb.IsDeviceOpened(); }
};

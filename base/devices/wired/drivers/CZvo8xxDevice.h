// The driver of the 800- and 900-series recorders and their stimulator output.
#pragma once

#include "CDacBlockCache.h"
#include "IChainSync.h"
#include "CWiredDevice.h"

#include <cstdint>

// Stimulator limits of the family's ±10 V output: as the model-17 output's, with the wider
// level range, a longer inter-train time and its own option bits.
inline constexpr DAC_Common_Limits dac_8xx_common_limits = {0.6f, -10.0f, 10.0f, 0.001f, 65000, 0.00004f, 1.2f,
                                                            1.2f, 30000,  1.2f,  -256,   127u,  0x7F6Fu};

// 8 to 64 analog inputs with one ±10 V recording mode, one ±10 V stimulator output, one
// digital input and digital outputs; the unit streams 16-bit words. It follows the model-17
// driver's plan (the base's command set with the stop and halt words 0x7FFF, 0) without gain
// or filter requests, without a self-test and without taking part in the synchronisation of
// chained units. Every recorded output's word follows the
// inputs, whatever the output mask says. The output runs its protocol from the ±10 V
// parameter block, cached so that an unchanged protocol is only fired again.
//
// Built with a negative index the driver is an emulated unit: it has the channel table and
// the output's limits, and never touches USB. Threads as the model-17 driver.
class CZvo8xxDevice : public CWiredDevice, public IChainSync
{
public:
    // The connected unit at a hardware index, identified and closed again; with a negative
    // index and a model, an emulated unit of that model instead.
    explicit CZvo8xxDevice(int device_index, int model = REPORTED_MODEL);

    // Checks the unit and sends nothing: false.
    bool SyncStatus(bool drive, bool enable, bool query_only) override;
    int PreStartSetup(CProgressSink* progress) override;
    int InitializeDevice() override;

    // The channel table of one of the family's models (12, 13, 14, 15, 48, 49); the driver's
    // own members are reset for every model. Returns 0.
    int CommonInitialization(int model) override;
    // Sends the output's protocol: 0, or 31 when the unit did not take the block.
    int SendDacParameters(int dac, bool fire, bool custom) override;

    // Bytes 0 to 37 of the last parameter block the unit took.
    CDacBlockCache m_dac_block_cache;
    // m_reply_length: 8 from firmware 2 on.

protected:
    void ForgetProtocols() override;
};

// The channel and mode tables of the Kondel recorder, as data.
#pragma once

#include "CAfeModeTable.h"
#include "DAC_Common_Limits.h"

class CDacChannel;

// Six analog inputs (the two biopotential inputs, pressure, pulse, SpO2, event), one audio
// output and one digital input.
class CKondelModeTable
{
public:
    CKondelModeTable() = delete;

    static constexpr int NUM_INPUTS = 6;

    static const AfeChannelTable& Inputs();
    // The audio output's one mode "Record".
    static void FillOutput(CDacChannel& output);
};

extern const DAC_Common_Limits dac_KONDEL_common_limits;

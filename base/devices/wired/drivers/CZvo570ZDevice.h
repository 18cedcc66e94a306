// The driver of the impedance zebrafish recorder, model 31.
#pragma once

#include "CZvo560Family.h"
#include "ISelfTest.h"

// One analog input that records, by mode, the zebrafish signal in microvolts, the electrode
// impedance in kilo-ohms or the grounded input; no stimulator output, no digital input, the
// family's digital-output port (CZvo560Family). The unit numbers its requests its own way,
// identifies itself with a text of its own, streams one signed 16-bit word per sub-sample,
// takes an excitation word with its impedance mode, has its data pipe emptied before each
// start and takes no part in synchronisation.
//
// Built with a negative index the driver is an emulated unit with the channel table only.
class CZvo570ZDevice : public CZvo560Family, public ISelfTest
{
public:
    static constexpr int MODEL = 31;

    // The connected unit at a hardware index, identified and closed again; a unit that is
    // not a model 31 or does not identify itself keeps model -1.
    // With a negative index and a model, an emulated unit of that model instead.
    explicit CZvo570ZDevice(int device_index, int model = REPORTED_MODEL);

    int PreStartSetup(CProgressSink* progress) override;
    // The unit has no factory test: 0.
    int TestDevice() override;
    // The input mode of the current recording mode, with the impedance excitation word from
    // the inter-sample delay; 0 whatever the unit answers.
    int SetInputMode() override;

protected:
    void AddChannels() override;
    int Identify() override;
};

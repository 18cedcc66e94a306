// The driver of the four-input USB recorder of the 800 family.
#pragma once

#include "CDLKFamilyDevice.h"

#include <array>

// Models 10 and 201 ("DLK800") and 11 ("804"): four ±10 V inputs in unsigned 16-bit counts,
// one digital-input word of four lines, four digital outputs, no stimulator output. The
// zero offset of each input is measured once when the unit is opened (the input
// multiplexer switched to the offset source) and becomes the input's calibration point
// for count 0; the unit stays open after identification.
//
// Built with a negative index and a model the driver is an emulated unit: the channel table
// with the plain ±10 V scale, and never any USB.
class CDLKDevice : public CDLKFamilyDevice
{
public:
    static constexpr int INPUTS = 4;
    static constexpr float NO_OFFSET = -10.0f;

    // The connected unit at a hardware index, identified, its offsets measured; with a
    // negative index and a model, an emulated unit of that model instead.
    explicit CDLKDevice(int device_index, int model = REPORTED_MODEL);

    static bool IsDlkModel(int model) { return model == 10 || model == 11 || model == 201; }

    // Opens and identifies the unit: 0; 7 when no unit of models 10, 11, 201 answers at the
    // index; 13 when it does not send its information block (the unit closed, model -1).
    int InitializeDevice() override;
    // The four inputs with their one mode, the digital word and the line counts for models
    // 10, 11 and 201; for another model only the firmware level and unit kind 0. Returns 0.
    int CommonInitialization(int model) override;
    // Measures the four offsets from the offset source: 0. 9 when the model is not one of
    // the family's, the multiplexer is refused, or the unit does not send the 20 scans the
    // mean needs; the offsets then stay -10 V.
    int FindOffset();
    // The multiplexer request: the unit's status byte (0 accepted); -1 for another model or
    // when the request fails.
    int SetInputMux(int setting);

    // The stream ended, the outputs off and the unit stopped: 0; 9 when the unit refuses
    // the outputs or the stop (the raw buffer is then kept).
    int Stop() override;
    // The low four bits as the outputs: 0; 8 when the unit is not open; 9 when it refuses.
    int SetDOutput(unsigned output) override;

    // Zero offset of inputs 1 to 4 in volts (the value of count 0); -10 until measured.
    std::array<float, INPUTS> m_ch_offset;
};

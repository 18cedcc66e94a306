// One input (or monitored output) of a recording unit as its driver sees it.
#pragma once

#include "CChannelMode.h"
#include "CIIRBesselFilter.h"
#include "CZvoHardwareChUnitsConverter.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

// A table of recording modes of which one is current, the filter choices of the input,
// the slope and offset of the current calibration, the unit converter of the current
// mode, the channel's own low-pass filter and the running mean of the values clocked in
// between two reads. The channel units record of the acquisition settings binds to it
// and exchanges the mode list and the menu names with it.
//
// Set-up (tables, mode choice, calibration, oversampling) runs while no recording runs;
// clocking and reading run on the recording worker thread. The set-up remakes the
// converter that clocking uses, so the two never run at the same time; no lock is taken.
class CHardwareChannel
{
public:
    // Where the EEG driver puts an electrode on the unit sphere.
    struct Position
    {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
    };

    // One default mode: range 5 to -5, points (65535 raw, 5) and (0 raw, -5), mode number
    // 1, unit "Volts", name "Record", code word 0. Slope 1 and offset 0 until the first
    // calibration computation; no converter.
    CHardwareChannel();
    // A copy has the source's calibration and tables, restarts its mean, passes values
    // unchanged and has no converter until the next calibration computation. Assignment
    // keeps the target's internal rate and cut-off (the device set-up sets both again).
    CHardwareChannel(const CHardwareChannel& other);
    CHardwareChannel& operator=(const CHardwareChannel& other);
    void assign(const CHardwareChannel& other);

    // ---- Sample path. Clocking converts, filters and sums one sample; it returns 0.
    // The mean of the values clocked in since the last call (0 when none was); a new mean
    // starts.
    virtual double GetCurrentValue();
    virtual int ClockDataIn_int16(unsigned short& raw);
    virtual int ClockDataIn_int32(unsigned& raw);
    virtual int ClockDataIn_Signed_int16(short& raw);
    virtual int ClockDataIn_Signed_int32(int& raw);
    virtual ~CHardwareChannel();
    int ClockDataIn(const float& value);

    // ---- Identity. Settings records keep a plain pointer to the input they are bound to,
    // while the devices that own the inputs may be replaced (a hardware search, emulated
    // units): every channel object gets a number of its own, so a record can tell whether
    // its pointer still names the very object it was bound to.
    uint64_t GetInstanceId() const { return m_instance_id; }
    // True while channel is a live object whose number is instance_id.
    static bool IsLive(const CHardwareChannel* channel, uint64_t instance_id);

    // Back to the driver's table with its first mode current and the default calibration
    // state; the label and the position stay.
    void Reset();

    // ---- Building the mode table (driver set-up). All return 0.
    // Empties both tables; mode 0 current, no filter mode current.
    int SetNumChModes(const int& num_modes, const int& num_filter_modes);
    // Appends a mode, makes mode 0 current, saves the table and recomputes the calibration.
    int PushChannelModeSetting(const Channel_Mode& mode);
    int PushChannelModeSetting(Channel_Mode mode, const wxString& unit, const wxString& name, int hp, int lp,
                               unsigned options, int mode_type);
    int PushFilterModeSetting(const Filter_Mode& filter);

    // ---- Selecting and reading modes. 22: the index or the current mode is not valid.
    int SetCurrentChannelMode(int index);
    int GetCurrentChannelMode() const { return m_current_mode; }
    // -1: the current mode (null when none is current); an index inside the table: that
    // mode; anything else null.
    CChannelMode* GetChannelInfoPointer(int index);
    // The current mode's type, 0 when no mode is current.
    int GetChModeType() const;
    // Takes effect on the converter at the next calibration computation.
    void SetChModeType(int mode_type);
    int GetCurrentValues(int& hp, int& lp, int& mode_number, unsigned& options) const;
    int GetCurrentUSBValueToSend(unsigned& code) const;
    // Stores the code word; make_current selects the mode without recomputing the
    // calibration.
    int SetUSBValueToSend(int index, unsigned code, bool make_current);
    int GetRange(float& range_max, float& range_min) const;
    // The current mode's unit or name, or the translated "Error" when no mode is current.
    wxString GetDefaultUnit() const;
    wxString GetDefaultName() const;
    int GetNumGains(int& n) const;
    int GetNumFilters(int& n) const;
    int GetNumGainsFilters(int& modes, int& filters, int& third) const;
    // count names: filter mode i's name, "NoFilter" beyond the filter table.
    int GetFilters(wxString* names, const int& count) const;

    // ---- Exchanging the mode list with the units record.
    // Replaces the current mode table by a copy of modes; returns 0.
    int SetChRecordingOptions(std::vector<CChannelMode>& modes);
    // Brings a units record's menu names, stored mode type and mode list in line with the
    // channel; returns 0.
    int GetChRecordingOptions(wxArrayString& names, int& mode_type, std::vector<CChannelMode>& modes);

    // ---- Calibration and oversampling.
    // Slope and offset from the current mode's two points, a new converter for the mode's
    // type, and the mode's low-pass setting, which only tightens the cut-off. Nothing
    // happens when no mode is current.
    void CalcSlopeOffset();
    // A negative index means the current mode; an index outside the table changes
    // nothing. Returns 0.
    int SetCurrentSlopeOffset(int index, float unit_value1, float raw_value1, float unit_value2, float raw_value2);
    // Recomputes the calibration (the converter's state is lost); 22 when no mode is current.
    int GetCalibration(float& slope, float& offset);
    // raw × slope + offset in 32-bit floats, past the converter and the filter.
    float GetCalibratedValue(unsigned raw) const;
    // ratio raw samples per output value at output rate `rate`: the internal rate, the
    // low-pass at the output's Nyquist frequency, then the calibration. Returns 0.
    int SetOverSamplingRatio(float ratio, float rate);

    float GetSlope() const { return m_slope; }
    float GetOffset() const { return m_offset; }
    float GetInternalRate() const { return m_internal_rate; }
    float GetAACutoff() const { return m_aa_cutoff; }
    const CZvoHardwareChUnitsConverter* GetConverter() const { return m_converter.get(); }
    int GetCurrentFilterMode() const { return m_current_filter_mode; }

    const wxString& GetLabel() const { return m_label; }
    void SetLabel(const wxString& label) { m_label = label; }
    const Position& GetPosition() const { return m_position; }
    void SetPosition(float x, float y, float z) { m_position = Position{x, y, z}; }

    int m_current_mode;
    std::vector<CChannelMode> m_modes;
    // The table as the driver last built it; Reset restores m_modes from it.
    std::vector<CChannelMode> m_saved_modes;

protected:
    // Converter, low-pass and running sum: the three steps of every clocked sample. Until
    // a calibration computation made a converter the linear value is used.
    void Accumulate(float value)
    {
        const float v = ConvertedValue(value);
        m_sum += m_aa_filter.ClockIn(static_cast<double>(v));
        ++m_num_summed;
    }
    // One raw value in the channel's units: the converter's, or the linear value while the
    // channel has no converter.
    float ConvertedValue(float value) { return m_converter ? m_converter->Eval(value) : LinearValue(value); }

private:
    float LinearValue(float value) const
    {
        const float scaled = value * m_slope;
        return scaled + m_offset;
    }
    // The mode at index, null outside the table; the current mode, null when none is.
    const CChannelMode* ModeAt(int index) const;
    CChannelMode* ModeAt(int index);
    const CChannelMode* CurrentMode() const { return ModeAt(m_current_mode); }
    CChannelMode* CurrentMode() { return ModeAt(m_current_mode); }
    void CopyFrom(const CHardwareChannel& other);
    void KeepCallersModes(int mode_type, wxArrayString& names, std::vector<CChannelMode>& modes);
    void TightenCutoff(const CChannelMode& mode);

    int m_third_count;
    float m_slope;
    float m_offset;
    double m_sum;
    int m_num_summed;
    int m_current_filter_mode;
    float m_internal_rate;
    float m_aa_cutoff;
    std::vector<Filter_Mode> m_filter_modes;
    CIIRBesselFilter m_aa_filter;
    std::unique_ptr<CZvoHardwareChUnitsConverter> m_converter;
    wxString m_label;
    Position m_position;
    uint64_t m_instance_id;
};

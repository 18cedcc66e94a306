// The stimulus-response dialog's working copy and what its buttons do to it.
#pragma once

#include "CStimRespMeasurementSettings.h"

#include <cstdint>

// The settings being edited, with the current stimulus and the current response (-1 none).
// Every change goes through here so that adding, removing, storing and the conversions of
// the choices behave the same whether a window drives them or a test does. Fields come in
// as the controls show them; nothing is stored without a current entry.
class CStimRespWorkingCopy
{
public:
    // What a channel choice's "None" entry carries; the record stores -1.
    static constexpr int32_t NONE_ENTRY = 1000;
    // A channel choice entry's value as the record keeps it.
    static int32_t StoredChannel(int32_t attached) { return attached == NONE_ENTRY ? -1 : attached; }
    // A spin field's value: into [min, max], to the nearest whole number.
    static double WholeNumber(double value, double min, double max);
    // The measurement entries: 0 "Mean" to 6 "Correct Response".
    static constexpr int NUM_MEASUREMENTS = 7;
    static constexpr int RESPONSE_TIME = 5;
    static constexpr int CORRECT_RESPONSE = 6;

    // A new copy; the first stimulus and response current (or none).
    void Reset(const CStimRespMeasurementSettings& settings);
    // The first stimulus and response current again.
    void Rewind() { m_stimulus = m_response = 0; }
    const CStimRespMeasurementSettings& Settings() const { return m_settings; }

    int CurrentStimulus() const { return m_stimulus; }
    int CurrentResponse() const { return m_response; }
    // The current index within the list, 0 for one outside it, -1 for an empty list.
    int StimulusToLoad();
    int ResponseToLoad();
    void SelectStimulus(int index) { m_stimulus = index; }
    void SelectResponse(int index) { m_response = index; }

    // The shown fields into the current entry; false (nothing stored) without one.
    bool StoreStimulus(const wxString& name, const wxString& mask, int32_t attached_channel);
    // A channel or measurement the user has not picked (-1: no entry shown) keeps the
    // stored one.
    bool StoreResponse(const wxString& name, int measurement, int32_t attached_channel, double threshold, double from,
                       double to);
    // The marker values; a marker channel of no listed entry (-1) stores none.
    void StoreMarkers(int32_t attached_channel, double threshold, double max_offset);

    // A reset entry appended and made current; its index.
    int AddStimulus();
    int AddResponse();
    // Removes the entry (the user said yes); the one before it, or the first, becomes
    // current, -1 when none remain. False for an index outside the list.
    bool RemoveStimulus(int index);
    bool RemoveResponse(int index);

private:
    CStimRespMeasurementSettings m_settings;
    int m_stimulus = -1;
    int m_response = -1;
};

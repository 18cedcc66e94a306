// One dated exercise test of a subject: the person's age, height and weight at the test
// and the test's main results.
#pragma once

#include <wx/datetime.h>
#include <wx/stream.h>

#include <cstdint>

class wxCLocaleTextInputStream;

// A plain value. Height and weight are always metric here (cm, kg), whatever units the
// subject uses; the results are kept in the units the metabolic analysis computes them.
struct CSubjectTimedData
{
    // Every field but the start time to 0.
    void Reset();

    // Appends the test block: the begin line, the start time when it is set, the age,
    // height and weight line, the results line and the end line. False when the stream
    // is not usable or failed while the block was written.
    bool WriteFile(wxOutputStream& out) const;
    // Reads the lines that follow the block's begin line (the caller has taken it). True
    // when the block held an "AGE_HT_WT" or a "CALCULATIONS" line and was closed by its
    // end line; false at the end of the subject data (a block cut off there is dropped).
    bool ReadFile(wxInputStream& in);
    // The same on the subject reader's text stream; subject_ended tells that the line
    // "END_SUBJECT_METABOLIC_DATA" was met inside the block.
    bool ReadFile(wxCLocaleTextInputStream& text, const wxInputStream& in, bool& subject_ended);

    // Local start time of the test's recording in whole seconds; identifies the test.
    // Invalid while unset.
    wxDateTime m_start_time;
    int32_t m_age = 0;
    double m_height = 0;
    double m_weight = 0;
    double m_vo2_at_threshold = 0;
    int32_t m_max_hr = 0;
    int32_t m_hr_at_threshold = 0;
    int32_t m_hr_at_aerobic_base = 0;
    double m_vo2_max = 0;
    double m_vo2_at_aerobic_base = 0;
    double m_vco2_max = 0;
    double m_vco2_at_threshold = 0;
    double m_vco2_at_aerobic_base = 0;
    double m_mean_rer = 0;
    double m_mean_ree = 0;
    double m_mean_mets = 0;
    double m_mean_ve = 0;
    // The maximum heart rate less the heart rate one and two minutes into recovery.
    int32_t m_one_minute_recovery_hr = 0;
    int32_t m_two_minute_recovery_hr = 0;
};

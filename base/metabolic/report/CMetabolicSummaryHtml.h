// The HTML fragments of a metabolic test's results: the page heading, the patient panel and
// the test conditions, with the volume correction of the analysed channel.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <vector>

// What the summary is built from, as the set-up controls and the channel hold it.
struct CMetabolicSummaryInputs
{
    wxString name;
    wxString protocol;
    wxString sex;
    int age = 0;
    int height = 0;
    bool height_in_inches = false;
    int weight = 0;
    bool weight_in_pounds = false;
    int average_seconds = 0;
    double inspired_o2 = 0;
    double inspired_co2 = 0;
    double flow_rate = 0;
    double systolic = 0;
    double diastolic = 0;
    wxDateTime test_time;
    int mode = 1;
    // The analysed channel's computed-channel settings; without them (or with fewer than
    // three extra parameters) the summary has no channel rows and no volume factor.
    bool has_channel = false;
    std::vector<double> extra_parameters;
    int stored_pressure = -1;
};

struct CMetabolicSummaryHtml
{
    wxString heading;
    wxString patient;
    wxString test;
    int age = 0;
    double height_cm = 0;
    double weight_kg = 0;
    // The barometric pressure / (pressure - 47) when the channel rows were written.
    bool has_volume_factor = false;
    double volume_factor = 0;

    static CMetabolicSummaryHtml Build(const CMetabolicSummaryInputs& in);
    // The channel's barometric pressure in mmHg: the stored one when at least 12 extra
    // parameters ask for it (parameter 11 above 0), else parameter 0; either only when above
    // 400, else sea level (760), so that the factor stays finite and near 1.
    static double Pressure(const std::vector<double>& extra_parameters, int stored_pressure);
    // & < > and both quotes as entities: the texts typed or read from files into a page.
    static wxString Escape(const wxString& text);
};

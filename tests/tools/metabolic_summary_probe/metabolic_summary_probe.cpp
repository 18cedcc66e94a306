// "metabolic_summary_probe <name> <protocol> <sex> <mode> <pressure>" (texts in UTF-8):
// prints the heading, the patient panel and the test conditions of a test with those texts,
// systolic 120 and diastolic 80, a flow rate of 150 and a channel with three extra parameters
// (the pressure, 22 degrees, 12 mmHg), each fragment followed by a line "----".
#include "CMetabolicSummaryHtml.h"

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 6)
        return 2;
    wxInitializer init;
    CMetabolicSummaryInputs in;
    in.name = wxString::FromUTF8(argv[1]);
    in.protocol = wxString::FromUTF8(argv[2]);
    in.sex = wxString::FromUTF8(argv[3]);
    in.mode = std::atoi(argv[4]);
    in.age = 41;
    in.height = 170;
    in.weight = 62;
    in.average_seconds = 30;
    in.inspired_o2 = 20.93;
    in.inspired_co2 = 0.03;
    in.flow_rate = 150;
    in.systolic = 120;
    in.diastolic = 80;
    in.test_time = wxDateTime(4, wxDateTime::Mar, 2026, 10, 15, 30);
    in.has_channel = true;
    in.extra_parameters = {std::atof(argv[5]), 22, 12};
    const CMetabolicSummaryHtml s = CMetabolicSummaryHtml::Build(in);
    for (const wxString* part : {&s.heading, &s.patient, &s.test})
        std::printf("%s----\n", part->utf8_str().data());
    std::printf("factor %.17g\n", s.volume_factor);
    return 0;
}

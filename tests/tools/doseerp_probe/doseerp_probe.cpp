// Probe of the dose-response record's text block and of the ERP segments and average. One
// command per line on standard input, one line of numbers on standard output:
//   dose path epoch_ms c b r rate start included max min k p1..pk n d1..dn | texts
//       writes the record's block to path: the numbers, the start time (milliseconds since
//       the epoch, shown in local time), the mark positions and the data; after the "|" the
//       compound name, the compound units, the response units and the mark texts, separated
//       by "|", each with "\n" standing for a line end. Prints 1.
//   erp rate k n1..nk m s1..sm q j1..jq n x..
//       a block of the samples x at rate with a mark "S" at each index s and an artifact
//       region on all channels from each pair of the q indices j, cut by the ERP pass with
//       the numbers n1..nk and stimulus text "S", then averaged. Prints the segment count,
//       each segment's length and samples, the selected count and positions, the average's
//       length and samples, the 19 results and the four ranges.
//   average rate k n1..nk q sel1..selq m (L x..)..
//       the average of m given segments with the selected positions sel (q = -1: all):
//       prints the result (0 or 1), the average's length and samples, the 19 results.
#include "CBlock.h"
#include "CDoseResponseData.h"
#include "CERPStimulusData.h"
#include "COfflineCalcData.h"

#include "../../base/analysis/passes/AnalysisPassFixtures.h"
#include "../ProbeText.h"

#include <wx/init.h>
#include <wx/wfstream.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using probe::Line;
using probe::Out;

std::vector<wxString> DoseProbeTexts(const std::string& rest)
{
    std::vector<wxString> texts;
    std::string text = rest;
    const size_t bar = text.find('|');
    text = bar == std::string::npos ? std::string() : text.substr(bar + 1);
    size_t from = 0;
    for (;;) {
        const size_t at = text.find('|', from);
        wxString piece = wxString::FromUTF8(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        piece.Replace(wxT("\\n"), wxT("\n"));
        texts.push_back(piece);
        if (at == std::string::npos)
            break;
        from = at + 1;
    }
    return texts;
}

void Dose(Line& in, Out& out)
{
    const std::string path = in.Word();
    CDoseResponseData record;
    record.m_start_time = wxDateTime(wxLongLong(static_cast<wxLongLong_t>(in.Number())));
    record.m_concentration = in.Number();
    record.m_baseline = in.Number();
    record.m_response = in.Number();
    record.m_sampling_rate = in.Number();
    record.m_start_index = in.Int();
    record.m_included = in.Int();
    record.m_data_max = in.Number();
    record.m_data_min = in.Number();
    for (double p : in.Counted())
        record.m_mark_positions.push_back(static_cast<int32_t>(p));
    record.m_data = in.Counted();
    const std::vector<wxString> texts = DoseProbeTexts(in.Rest());
    if (texts.size() >= 3) {
        record.m_compound_name = texts[0];
        record.m_compound_units = texts[1];
        record.m_response_units = texts[2];
        record.m_mark_strings.assign(texts.begin() + 3, texts.end());
    }
    wxFileOutputStream file(wxString::FromUTF8(path));
    record.WriteFile(file);
    file.Close();
    out << 1;
}

std::unique_ptr<CBlock> ErpProbeBlock(double rate, const std::vector<double>& x)
{
    auto block = std::make_unique<CBlock>(0);
    block->m_acq_settings = passtest::AnalogSettings(1, rate, static_cast<int64_t>(x.size()));
    block->SetupDataChannels();
    for (double v : x)
        block->m_analog_channels[0].AppendToOfflineDisplayData(v);
    CAcquisitionSettings document = block->m_acq_settings;
    block->UpdateChannelData(document, nullptr);
    return block;
}

void PrintAverage(const CERPStimulusData& record, const std::vector<double>& result, Out& out)
{
    out << static_cast<double>(record.m_average.size());
    out.All(record.m_average);
    out.All(result);
}

void Erp(Line& in, Out& out)
{
    const double rate = in.Number();
    COfflineCalcData settings;
    settings.m_channels = {0};
    settings.m_parameters = in.Counted();
    settings.m_text_parameters.Add(wxT("S"));
    const std::vector<double> stimuli = in.Counted();
    const std::vector<double> regions = in.Counted();
    std::unique_ptr<CBlock> block = ErpProbeBlock(rate, in.Counted());
    for (double s : stimuli)
        block->AddMark(wxT("S"), static_cast<long>(s), -1);
    for (size_t k = 0; k + 1 < regions.size(); k += 2)
        block->AddArtifactRegion(static_cast<int64_t>(regions[k]), static_cast<int64_t>(regions[k + 1]), -1);
    std::vector<CERPStimulusData> records;
    wxDateTime reference;
    block->FindERPSegments(settings, records, reference, nullptr);
    CERPStimulusData& record = records[0];
    std::vector<double> result;
    record.CalculateAverageSegment(settings.m_parameters, result, rate);
    out << static_cast<double>(record.m_segments.size());
    for (const CERPSegmentData& segment : record.m_segments) {
        out << static_cast<double>(segment.m_samples.size());
        out.All(segment.m_samples);
    }
    out << static_cast<double>(record.m_included.size());
    out.All(record.m_included);
    PrintAverage(record, result, out);
    out << record.m_segment_max << record.m_segment_min << record.m_average_min << record.m_average_max;
}

void Average(Line& in, Out& out)
{
    const double rate = in.Number();
    std::vector<double> numbers = in.Counted();
    const int q = in.Int();
    std::vector<int32_t> selected;
    for (int k = 0; k < q; ++k)
        selected.push_back(in.Int());
    CERPStimulusData record;
    for (int m = in.Int(); m > 0; --m) {
        const std::vector<double> x = in.Counted();
        record.m_segments.emplace_back();
        record.m_segments.back().m_samples.assign(x.begin(), x.end());
    }
    if (q < 0) {
        for (size_t k = 0; k < record.m_segments.size(); ++k)
            selected.push_back(static_cast<int32_t>(k));
    }
    record.m_included = selected;
    std::vector<double> result;
    out << (record.CalculateAverageSegment(numbers, result, rate) ? 1 : 0);
    PrintAverage(record, result, out);
}

void DoseErpCommand(const std::string& text)
{
    Line in(text);
    const std::string what = in.Word();
    Out out;
    if (what == "dose")
        Dose(in, out);
    else if (what == "erp")
        Erp(in, out);
    else if (what == "average")
        Average(in, out);
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx(argc, argv);
    std::string text;
    while (std::getline(std::cin, text)) {
        DoseErpCommand(text);
        std::cout.flush();
    }
    return 0;
}

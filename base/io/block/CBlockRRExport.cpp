// The block's share of the RR-interval export, and of the eye-tracking export.
#include "CBlockRRExport.h"

#include "CBlock.h"

#include "CCompChannelSettings.h"
#include "CExportText.h"
#include "CExportOutputFile.h"
#include "CZvoPeriodic.h"
#include "ZvoErrorCodes.h"

#include <wx/stream.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr int HEART_RATE_INPUT = 0;
constexpr int PERIODIC_FUNCTION = 2;

} // namespace

// Type 0 reads the channel as a heart rate and derives the intervals here; any other type leaves
// finding the cycles to CZvoPeriodic, with the two levels as parameters. A channel without data
// writes nothing and returns 0.
int CBlockRRExport::ExportRRIntervals(CBlock& block, double level1, double level2, int channel, wxOutputStream& out,
                                      int type)
{
    float speed = 0;
    const std::deque<float>* store = block.GetConstDataVector(channel, speed);
    if (!store)
        return 0;
    const double rate = block.m_acq_settings.m_speed;
    if (type != HEART_RATE_INPUT) {
        CCompChannelSettings cycles;
        cycles.m_function_type = PERIODIC_FUNCTION;
        cycles.m_parameters[0] = rate;
        cycles.m_parameters[1] = level1;
        cycles.m_parameters[2] = level2;
        for (int& source : cycles.m_source_channels)
            source = -1;
        CZvoPeriodic periodic(cycles);
        const int result = periodic.ExportRRIntervals(*store, out);
        // An error code from the periodic export is passed on as it is; the stream's state decides
        // only when that export reported success.
        return result == 0 && !out.IsOk() ? ERROR_OPENING_FOR_WRITING : result;
    }
    CExportText text(out);
    std::string& line = text.Line();
    const auto n = static_cast<int64_t>(store->size());
    for (int64_t i = 0; i < n;) {
        // A rate of 75 per minute gives 0.8 seconds. A zero sample gives infinity, which isfinite
        // rejects, and a NaN fails the comparison with 0, which is why that test is written in the
        // negative.
        const float rr = 60.0f / (*store)[static_cast<size_t>(i)];
        // No rate, a negative one or a gap in the data gives no beat: the walk goes on at
        // the next sample, as it does when the step would be less than one sample.
        if (!(rr > 0.0f) || !std::isfinite(rr)) {
            ++i;
            continue;
        }
        CExportText::AppendFixed(line, rr);
        line += '\n';
        text.EndLine();
        // The walk moves on by the interval itself, so each beat is written once: 0.8 s at 1000
        // samples per second skips 800 samples. The minimum of 1 keeps the loop from standing
        // still.
        i += std::max<int64_t>(static_cast<int64_t>(static_cast<double>(rr) * rate), 1);
    }
    return text.Flush() ? 0 : ERROR_OPENING_FOR_WRITING;
}

int CBlockRRExport::ExportEyeTrackingData(CBlock& block, wxString& file_name)
{
    // The rows read below come from m_export_vector, so it has to be built first.
    block.m_gaze_data.CreateEyeTrackingExportVector();
    CExportOutputFile file(file_name, false);
    if (!file.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    bool written = CEyeTrackingExport::WriteHeader(file.Stream());
    // After the first failure the && skips the remaining rows, and Finish receives the error code.
    for (const CEyeTrackingExport& row : block.m_gaze_data.m_export_vector)
        written = written && row.WriteData(file.Stream(), block.m_acq_settings.m_speed);
    return file.Finish(written ? 0 : ERROR_OPENING_FOR_WRITING);
}

int CBlock::ExportRRIntervals(double level1, double level2, int channel, wxOutputStream& out, int type)
{
    return CBlockRRExport::ExportRRIntervals(*this, level1, level2, channel, out, type);
}

int CBlock::ExportEyeTrackingData(wxString& file_name)
{
    return CBlockRRExport::ExportEyeTrackingData(*this, file_name);
}

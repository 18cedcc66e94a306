// The block's share of a DADiSP export: an ASCII data file of its own with the series
// header and one interlaced line per output value.
#include "CBlockDadispExport.h"

#include "CBlock.h"

#include "CDisplayChannel.h"
#include "CExportFile.h"
#include "CExportParameters.h"
#include "CExportSpan.h"
#include "CExportText.h"
#include "ZvoErrorCodes.h"

#include <wx/intl.h>
#include <wx/wfstream.h>

#include <string>
#include <vector>

namespace {

// "Time,\tECG,\tBP" and "sec,\tmV,\tmmHg" with spaces as underscores; without the time
// column the lists name the channels alone.
void SeriesLists(const std::vector<CDisplayChannel*>& channels, bool time_values, wxString& series, wxString& units)
{
    // Both lists are built in one pass so that entry k of the names and entry k of the units
    // belong to the same column.
    series = time_values ? _("Time") : wxString();
    units = time_values ? _("sec") : wxString();
    for (size_t c = 0; c < channels.size(); ++c) {
        if (c > 0 || time_values) {
            series += wxT(",\t");
            units += wxT(",\t");
        }
        // A null channel adds no text, but its separator is already there, so it leaves an empty
        // entry. The lists then still have as many entries as there are data columns.
        if (channels[c]) {
            series += channels[c]->GetTitle();
            units += channels[c]->m_units;
        }
    }
    series += wxT("\n");
    units += wxT("\n");
    // The replacement runs over the finished lists, so it reaches spaces inside titles and units
    // too, as in "Left Arm" becoming "Left_Arm". The separators are a comma and a tab and are not
    // touched.
    series.Replace(wxT(" "), wxT("_"));
    units.Replace(wxT(" "), wxT("_"));
}

std::string DadispHeader(const std::vector<CDisplayChannel*>& channels, bool time_values, int64_t lines, double rate)
{
    wxString series, units;
    SeriesLists(channels, time_values, series, units);
    // The time column counts as a series of its own: three channels with times give 4, which has
    // to match the values in each data line.
    const size_t columns = channels.size() + (time_values ? 1 : 0);
    std::string h;
    h += "VERSION \t NEXT \n ";
    h += "SERIES \t";
    CExportText::Append(h, series);
    h += "FILE_TYPE \t ASCII \n ";
    h += "STORAGE_MODE \t INTERLACED \n ";
    h += "NUM_SERIES \t " + std::to_string(columns) + " \n ";
    h += "NUM_COLUMNS \t " + std::to_string(columns) + " \n ";
    h += "NUM_SAMPS \t " + std::to_string(lines) + " \n ";
    h += "RATE \t ";
    CExportText::AppendNumber(h, rate);
    h += " \n ";
    h += "VERT_UNITS \t";
    CExportText::Append(h, units);
    h += "COMMENT \tExported from Plurimond\n";
    h += "DATA\n";
    return h;
}

} // namespace

// start and duration are in seconds and go both ways. After a successful write duration is less by
// what this block supplied and start is 0. An empty span, an empty channel list or a failure
// leaves both as they came in.
int CBlockDadispExport::WriteDADISPFile(CBlock& block, const wxString& file_name,
                                        const std::vector<CDisplayChannel*>& channels, double& start, double& duration,
                                        int reduction, int per_value, bool time_values)
{
    CExportFile file(file_name);
    wxFileOutputStream out(file_name);
    if (!out.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    const double rate = block.m_acq_settings.m_speed;
    const CExportSpan span(rate, block.m_acq_settings.m_num_points, start, duration);
    if (span.IsEmpty() || channels.empty()) {
        // An empty file stays behind: the span holds nothing of this block.
        if (!out.Close())
            return ERROR_OPENING_FOR_WRITING;
        file.Keep();
        return 0;
    }

    // A per_value of zero or less counts as 1, which keeps the divisions by n defined and the loop
    // over the span moving.
    const int64_t n = std::max(per_value, 1);
    const int64_t count = span.Count();
    // NUM_SAMPS counts the lines as written, the last group shorter where N does not
    // divide the span; RATE is that of the lines.
    const int64_t lines = (count + n - 1) / n;
    // A null channel keeps a null store and still gets its value in every line, so the columns
    // agree with the header.
    std::vector<const std::deque<float>*> stores(channels.size(), nullptr);
    for (size_t c = 0; c < channels.size(); ++c) {
        float speed = 0;
        if (channels[c])
            stores[c] = block.GetConstDataVector(channels[c]->m_mapped_index, speed);
    }
    CExportText text(out);
    // With a rate of 1000 and n = 4 the header gives 250 lines per second. For a count of 10 it
    // announces (10 + 3) / 4 = 3 lines, made of 4, 4 and 2 samples.
    text.Add(DadispHeader(channels, time_values, lines, rate / static_cast<double>(n)));
    for (int64_t i = 0; i < count; i += n) {
        const int64_t a = span.First() + i;
        const int64_t taken = std::min(n, count - i);
        std::string& line = text.Line();
        // The time is that of the group's first sample, counted from the start of the block and
        // not from the start of the span.
        if (time_values)
            CExportText::AppendNumber(line, static_cast<double>(a) / rate);
        for (size_t c = 0; c < stores.size(); ++c) {
            if (c > 0 || time_values)
                line += '\t';
            CExportText::AppendNumber(line, CExportSpan::Reduce(stores[c], a, taken, reduction));
        }
        line += '\n';
        text.EndLine();
    }
    // Buffered text can still fail to reach the disk here, so Keep and the changes to start and
    // duration wait until both the flush and the close have succeeded.
    if (!text.Flush() || !out.Close())
        return ERROR_OPENING_FOR_WRITING;
    file.Keep();
    duration -= span.Seconds();
    start = 0;
    return 0;
}

int CBlock::WriteDADISPFile(const wxString& file_name, const std::vector<CDisplayChannel*>& channels, double& start,
                            double& duration, int reduction, int per_value, bool /*titles*/, bool time_values)
{
    return CBlockDadispExport::WriteDADISPFile(*this, file_name, channels, start, duration, reduction, per_value,
                                               time_values);
}

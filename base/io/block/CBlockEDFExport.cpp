// The block as one EDF+ file: every sample of each exported channel, the block start and
// the marks as annotations.
#include "CBlockEDFExport.h"

#include "CBlock.h"

#include "CDisplayChannel.h"
#include "CEDFRecordTiming.h"
#include "CEDFSignalScale.h"
#include "CExportFile.h"
#include "ZvoErrorCodes.h"

#include <edflib.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Each data record holds one annotation per annotation signal, and EDF+ allows 64 of them.
constexpr int64_t EDF_MAX_ANNOTATION_SIGNALS = 64;
// A signal's label field holds 16 characters.
constexpr size_t EDF_LABEL_CHARS = 16;

// One signal of the file: its samples and its scale, whose physical range holds the display
// range and every finite sample, so that no recorded value is cut at the digital limits.
struct EDFSignal
{
    const std::deque<float>* store = nullptr;
    CEDFSignalScale scale{0, 1};
    std::string label;
    std::string dimension;
};

std::string EDFHeaderText(const wxString& text);

EDFSignal SignalOf(const CDisplayChannel& channel, const std::deque<float>* store)
{
    EDFSignal s;
    s.store = store && !store->empty() ? store : nullptr;
    double lo = std::min(channel.GetYMin(), channel.GetYMax());
    double hi = std::max(channel.GetYMin(), channel.GetYMax());
    if (!std::isfinite(lo) || !std::isfinite(hi))
        lo = hi = 0;
    if (s.store) {
        for (const float v : *s.store) {
            if (std::isfinite(v)) {
                lo = std::min(lo, static_cast<double>(v));
                hi = std::max(hi, static_cast<double>(v));
            }
        }
    }
    s.scale = CEDFSignalScale(lo, hi);
    // The title as the chart names the channel; the field keeps its first 16 characters.
    s.label = EDFHeaderText(channel.GetTitle()).substr(0, EDF_LABEL_CHARS);
    s.dimension = EDFHeaderText(channel.m_units);
    return s;
}

// Samples from..from + n - 1 of the signal into a record as digital values, zeros past its
// end. The nearest digital value of each sample is written: EDFlib's own conversion cuts
// toward zero, up to a whole step off and biased upward for negative and downward for
// positive values.
void FillRecord(const EDFSignal& s, int64_t from, std::vector<int>& record)
{
    const int64_t size = s.store ? static_cast<int64_t>(s.store->size()) : 0;
    const size_t held = static_cast<size_t>(std::clamp<int64_t>(size - from, 0, static_cast<int64_t>(record.size())));
    if (held > 0) {
        auto sample = s.store->begin() + from;
        for (size_t j = 0; j < held; ++j, ++sample)
            record[j] = s.scale.Digital(*sample);
    }
    std::fill(record.begin() + static_cast<long>(held), record.end(), s.scale.Digital(0.0));
}

// EDF header fields hold printable ASCII only (readers refuse a file with other bytes there):
// the signs a lab's units use are spelt out, anything else becomes '_'.
std::string EDFHeaderText(const wxString& text)
{
    std::string ascii;
    for (wxUniChar c : text) {
        const wxUint32 v = c.GetValue();
        if (v >= 32 && v <= 126)
            ascii += static_cast<char>(v);
        else if (v == 0xB5 || v == 0x3BC) // micro sign, Greek mu
            ascii += 'u';
        else if (v == 0xB0)
            ascii += "deg";
        else if (v == 0x3A9 || v == 0x2126) // Omega, ohm sign
            ascii += "Ohm";
        else if (v == 0xB2)
            ascii += '2';
        else if (v == 0xB3)
            ascii += '3';
        else
            ascii += '_';
    }
    return ascii;
}

// The file's header: the start time, then every signal's parameters, each applied to every
// signal before the next as EDFlib asks.
bool WriteEDFHeader(int handle, const wxDateTime& start, const CEDFRecordTiming& timing,
                    const std::vector<EDFSignal>& signals, int annotation_signals)
{
    bool ok = annotation_signals == 1 || edf_set_number_of_annotation_signals(handle, annotation_signals) == 0;
    if (start.IsValid()) {
        const wxDateTime::Tm tm = start.GetTm();
        ok = ok && edf_set_startdatetime(handle, tm.year, tm.mon + 1, tm.mday, tm.hour, tm.min, tm.sec) == 0;
    }
    if (timing.Seconds() != 1)
        ok = ok && edf_set_datarecord_duration(handle, timing.Seconds() * 100000) == 0;
    const int n = static_cast<int>(signals.size());
    for (int i = 0; i < n && ok; ++i)
        ok = edf_set_samplefrequency(handle, i, timing.SamplesPerRecord()) == 0;
    for (int i = 0; i < n && ok; ++i)
        ok = edf_set_physical_maximum(handle, i, signals[static_cast<size_t>(i)].scale.PhysicalMax()) == 0;
    for (int i = 0; i < n && ok; ++i)
        ok = edf_set_physical_minimum(handle, i, signals[static_cast<size_t>(i)].scale.PhysicalMin()) == 0;
    for (int i = 0; i < n && ok; ++i)
        ok = edf_set_digital_maximum(handle, i, CEDFSignalScale::DIGITAL_MAX) == 0;
    for (int i = 0; i < n && ok; ++i)
        ok = edf_set_digital_minimum(handle, i, CEDFSignalScale::DIGITAL_MIN) == 0;
    for (int i = 0; i < n && ok; ++i)
        ok = edf_set_label(handle, i, signals[static_cast<size_t>(i)].label.c_str()) == 0;
    for (int i = 0; i < n && ok; ++i)
        ok = edf_set_physical_dimension(handle, i, signals[static_cast<size_t>(i)].dimension.c_str()) == 0;
    return ok;
}

// Whole records, then always one more with the rest of the samples and zeros after them.
bool WriteEDFRecords(int handle, int64_t points, const CEDFRecordTiming& timing, const std::vector<EDFSignal>& signals)
{
    const int64_t per_record = timing.SamplesPerRecord();
    const int64_t records = points / per_record + 1;
    std::vector<int> record(static_cast<size_t>(per_record));
    for (int64_t f = 0; f < records; ++f) {
        for (const EDFSignal& s : signals) {
            FillRecord(s, f * per_record, record);
            if (edfwrite_digital_samples(handle, record.data()) != 0)
                return false;
        }
    }
    return true;
}

// EDFlib does not see a write that failed in the stream's buffer (a full disk): the file
// must read back as an EDF+ file of the records written.
bool ReadsBack(const wxString& path, int64_t records)
{
    edf_hdr_struct header;
    const int handle = edfopen_file_readonly(path.utf8_str().data(), &header, EDFLIB_DO_NOT_READ_ANNOTATIONS);
    if (handle < 0)
        return false;
    const bool ok = header.datarecords_in_file == records;
    edfclose_file(handle);
    return ok;
}

} // namespace

int CBlockEDFExport::WriteEDFFile(CBlock& block, const wxString& path, const std::vector<CDisplayChannel*>& channels,
                                  double& start, double& duration)
{
    const int64_t points = std::max<int64_t>(block.m_acq_settings.m_num_points, 0);
    if (points == 0 || channels.empty())
        return 0;
    const double rate = block.m_acq_settings.m_speed;
    const CEDFRecordTiming timing(rate);
    if (!timing.IsValid())
        return CODE_FORMAT_CANNOT_HOLD;

    // A view entry without a display channel has nothing to name a signal by: it is left out.
    std::vector<EDFSignal> signals;
    for (const CDisplayChannel* channel : channels) {
        float speed = 0;
        if (channel)
            signals.push_back(SignalOf(*channel, block.GetConstDataVector(channel->m_mapped_index, speed)));
    }
    if (signals.empty())
        return 0;
    // A range whose ends the header's eight characters cannot hold cannot be written.
    for (const EDFSignal& s : signals) {
        if (!s.scale.IsValid())
            return CODE_FORMAT_CANNOT_HOLD;
    }
    std::vector<CMark> marks;
    {
        std::lock_guard<std::mutex> lock(block.GetMarksMutex());
        block.SortMarks();
        for (const CMark& mark : block.m_marks) {
            if (mark.m_sample_index >= 0 && mark.m_sample_index < points)
                marks.push_back(mark);
        }
    }

    // Room for every annotation ("Block starts" and the marks): an annotation that finds no
    // room in the records would be dropped without a word.
    const int64_t records = points / timing.SamplesPerRecord() + 1;
    const int64_t annotations = static_cast<int64_t>(marks.size()) + 1;
    const int64_t annotation_signals = (annotations + records - 1) / records;
    if (annotation_signals > EDF_MAX_ANNOTATION_SIGNALS)
        return CODE_FORMAT_CANNOT_HOLD;

    CExportFile file(path);
    const int handle =
        edfopen_file_writeonly(path.utf8_str().data(), EDFLIB_FILETYPE_EDFPLUS, static_cast<int>(signals.size()));
    if (handle < 0)
        return ERROR_OPENING_FOR_WRITING;
    bool ok = WriteEDFHeader(handle, block.m_acq_settings.m_start_time, timing, signals,
                             static_cast<int>(annotation_signals));
    ok = ok && WriteEDFRecords(handle, points, timing, signals);
    ok = ok && edfwrite_annotation_utf8(handle, 0, -1, "Block starts") == 0;
    for (size_t m = 0; m < marks.size() && ok; ++m)
        ok = edfwrite_annotation_utf8(handle, timing.Onset(marks[m].m_sample_index), -1,
                                      marks[m].m_text.utf8_str().data()) == 0;
    ok = edfclose_file(handle) == 0 && ok;
    ok = ok && ReadsBack(path, records);
    if (!ok)
        return ERROR_OPENING_FOR_WRITING;
    file.Keep();
    duration -= static_cast<double>(points) / rate;
    start = 0;
    return 0;
}

int CBlock::WriteEDFFile(const wxString& path, const std::vector<CDisplayChannel*>& channels, double& start,
                         double& duration, int /*reduction*/, int /*per_value*/, bool /*titles*/, bool /*time_values*/)
{
    return CBlockEDFExport::WriteEDFFile(*this, path, channels, start, duration);
}

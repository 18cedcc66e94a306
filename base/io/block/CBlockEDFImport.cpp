// A block filled from an EDF file: every signal into the channel of its position, at the
// block's sampling speed.
#include "CBlockEDFImport.h"

#include "CBlock.h"

#include "CEDFFile.h"
#include "CTraceLog.h"
#include "CProgressSink.h"
#include "PlurimondDefines.h"
#include "ZvoErrorCodes.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <vector>

namespace {

// Samples read from the file at a time.
constexpr int EDF_IMPORT_CHUNK = 1 << 16;

// The block-to-signal rate ratio b : r, reduced by the common factors 2 and 5 only.
void ReduceEDFImportRatio(int64_t b, int64_t r, int64_t& d, int64_t& q)
{
    // For a block rate of 1000 and a signal rate of 250, one halving gives 500 : 125 and three
    // divisions by 5 give 4 : 1, so each input sample is held for four output points. Another
    // common factor, as in 9 : 3, stays in and yields the same points.
    while (b > 0 && r > 0 && b % 2 == 0 && r % 2 == 0) {
        b /= 2;
        r /= 2;
    }
    while (b > 0 && r > 0 && b % 5 == 0 && r % 5 == 0) {
        b /= 5;
        r /= 5;
    }
    if (b == r)
        b = r = 1;
    // Both results are at least 1. With q = 0 the position m_output * m_q would stay at 0 and the
    // inner loop of Take would not end.
    d = std::max<int64_t>(b, 1);
    q = std::max<int64_t>(r, 1);
}

// Brings a signal to the block's rate by a held value: input sample k covers the steps
// k d ... k d + d - 1 and output point j takes the value at step j q.
class EDFImportHold
{
public:
    EDFImportHold(int64_t d, int64_t q) : m_d(d), m_q(q) {}
    // The output points of the next n input samples, in place of what held was.
    void Take(const double* samples, int n, std::vector<double>& held)
    {
        // The caller passes the same vector for each chunk; clearing it here keeps the points of
        // the previous chunk from being appended twice.
        held.clear();
        for (int i = 0; i < n; ++i, ++m_input) {
            // With d = 2 and q = 3, sample 0 ends at step 2 and gives the point at step 0, sample
            // 1 ends at 4 and gives the one at step 3. Sample 2 ends at 6 and gives none, as the
            // next point lies at step 6 and falls to sample 3.
            const int64_t end = (m_input + 1) * m_d;
            for (; m_output * m_q < end; ++m_output)
                held.push_back(samples[i]);
        }
    }

private:
    int64_t m_d;
    int64_t m_q;
    // Both counters run on from one call of Take to the next, so the result does not depend on
    // where the chunks are cut. An object therefore serves one signal only, read from its
    // beginning.
    int64_t m_input = 0;
    int64_t m_output = 0;
};

} // namespace

// A null file is accepted: the block then gets no annotations and no samples, its length becomes
// 0, and the marks, settings and channel data are still saved. Steps run in a fixed order, since
// the settings file can be written only once the samples have been read and the length is known.
int CBlockEDFImport::ImportEDFFile(CBlock& block, const CAcquisitionSettings& settings, CEDFFile* file,
                                   const wxString& folder, CProgressSink& progress)
{
    CTraceLog::Append(wxT("CBlock::ImportEDFFile entered"));
    progress.Step(0);
    block.m_acq_settings = settings;
    block.SetupDataChannels();
    {
        std::lock_guard<std::mutex> lock(block.GetMarksMutex());
        block.m_marks.clear();
    }
    // The recording's own start; a header without a date leaves the time of the import.
    const wxDateTime start = file ? file->GetStartTime() : wxDateTime();
    block.m_acq_settings.m_start_time = start.IsValid() ? start : wxDateTime::UNow();
    if (!wxFileName::DirExists(folder)) {
        // The import names the failure with its own code.
        wxLogNull quiet;
        if (!wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL))
            return ERROR_CREATING_ONLINE_FOLDER;
    }
    block.m_block_folder = folder;
    if (file) {
        for (const CEDFAnnotation& annotation : file->GetAnnotations())
            block.AddMark(annotation.text, annotation.onset, -1);
    }
    {
        // The lock is held while the marks are written, so the list cannot change under another
        // holder of the mutex.
        std::lock_guard<std::mutex> lock(block.GetMarksMutex());
        if (block.WriteMarksFile(folder, 0, 1) != 0) {
            CTraceLog::Append(wxT("The marks file cannot be created: ") + block.FileIn(folder, MARK_FILE));
            return ERROR_OPENING_BUFFER_FOR_WRITING;
        }
    }
    progress.Step(10);

    const double block_rate = block.m_acq_settings.m_speed;
    const int signals = file ? file->GetnoOfSignals() : 0;
    int64_t points = 0;
    // The first signal gives the expected length, converted to the block's rate: 5000 samples at
    // 250 become 20000 points at 1000. The test keeps a zero rate out of the division.
    if (signals > 0 && file->GetSamplingSpeed(0) > 0)
        points =
            static_cast<int64_t>(static_cast<double>(file->GetNumPoints(0)) * block_rate / file->GetSamplingSpeed(0));
    std::vector<double> buffer(EDF_IMPORT_CHUNK);
    std::vector<double> held;
    for (size_t i = 0; i < block.m_all_channels.size(); ++i) {
        CDataChannel& channel = *block.m_all_channels[i];
        const int number = static_cast<int>(i) + 1;
        progress.Message(wxString::Format(_("Reading Data for Channel %d"), number));
        long keep_from = -1;
        channel.SetDataSize(-1, keep_from);
        if (static_cast<int>(i) >= signals)
            continue;
        int64_t d = 1;
        int64_t q = 1;
        ReduceEDFImportRatio(static_cast<int64_t>(block_rate), file->GetSamplingSpeed(static_cast<int>(i)), d, q);
        // A new object for each channel starts both counters at zero.
        EDFImportHold hold(d, q);
        const int64_t total = file->GetNumPoints(static_cast<int>(i));
        progress.Message(wxString::Format(_("Loading File buffer for Channel %d: This may take some time..."), number));
        progress.Step(0);
        // One hundredth of the signal, but at least 1, because a signal of fewer than 100 samples
        // would otherwise give a divisor of 0.
        const int64_t gauge_step = std::max<int64_t>(total / 100, 1);
        int64_t handled = 0;
        int64_t next_status = 100;
        while (handled < total) {
            const int want = static_cast<int>(std::min<int64_t>(EDF_IMPORT_CHUNK, total - handled));
            const int got = file->readSamples(static_cast<int>(i), want, buffer.data());
            // A read that brings nothing ends this channel without an error. What was read so far
            // stays, and the minimum taken over the channels below accounts for the shorter
            // length.
            if (got <= 0)
                break;
            // At equal rates the samples go straight from the read buffer to the channel, without
            // the copy through held.
            if (d == q) {
                channel.AppendToOfflineDisplayData(buffer.data(), static_cast<size_t>(got));
            } else {
                hold.Take(buffer.data(), got, held);
                channel.AppendToOfflineDisplayData(held.data(), held.size());
            }
            const int64_t before = handled;
            handled += got;
            // The gauge moves only when a chunk crosses into another hundredth. With 1000000
            // samples the step is 10000, and a first chunk of 65536 takes it from 0 to 6.
            if (!progress.IsSilent() && handled / gauge_step != before / gauge_step)
                progress.Step(static_cast<int>(std::min<int64_t>(handled / gauge_step, 100)));
            // The first full chunk passes the limit of 100 at once. After that, full chunks at
            // equal rates bring a message every second time, as 65536 sets the next limit to
            // 165536; with a held value each of them brings one.
            if (!progress.IsSilent() && handled >= next_status) {
                progress.Message(wxString::Format(_("Reading Data for Channel %d: Samples Read = %lld out of %lld"),
                                                  number, static_cast<long long>(handled),
                                                  static_cast<long long>(total)));
                next_status = handled + (d == q ? 100000 : 10000);
            }
        }
        progress.Message(wxString::Format(_("Loaded File buffer for Channel %d"), number));
    }
    progress.Step(80);
    // The shortest channel limits the block's length, so an index below m_num_points exists in
    // every channel. This has to come before WriteSettingsFile, which saves the settings.
    for (const CDataChannel* channel : block.m_all_channels)
        points = std::min<int64_t>(points, static_cast<int64_t>(channel->GetNumPointsInChannel()));
    block.m_acq_settings.m_num_points = std::max<int64_t>(points, 0);

    progress.Message(_("Saving Plurimond Datafile: Please Wait..."));
    if (block.WriteSettingsFile(folder) != 0)
        return ERROR_OPENING_FOR_WRITING;
    progress.Step(90);
    for (size_t i = 0; i < block.m_all_channels.size(); ++i) {
        progress.Message(wxString::Format(_("Saving Data for Channel %d"), static_cast<int>(i) + 1));
        if (block.m_all_channels[i]->SaveChannelData(folder, true) != 0)
            return ERROR_OPENING_FOR_WRITING;
    }
    progress.Message(_("Done Saving Plurimond Datafile"));
    progress.Step(100);
    progress.Message(_("Done Reading File"));
    return 0;
}

int CBlock::ImportEDFFile(const CAcquisitionSettings& settings, CEDFFile* file, const wxString& folder,
                          CProgressSink* sink)
{
    return CBlockEDFImport::ImportEDFFile(*this, settings, file, folder, CProgressSink::Or(sink));
}

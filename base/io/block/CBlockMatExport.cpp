// The block's share of a MAT-file export: one matrix "b<n>" of times and reduced values, and
// one structure per mark in the span.
#include "CBlockMatExport.h"

#include "CBlock.h"

#include "CDisplayChannel.h"
#include "CExportSpan.h"
#include "CMatlab.h"
#include "ZvoErrorCodes.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// A Level 5 element counts its bytes in 32 bits: the matrix with its 64-byte head must fit.
bool FitsMatElement(int64_t rows, size_t cols)
{
    const double bytes = static_cast<double>(rows) * static_cast<double>(cols) * 8.0 + 64.0;
    return bytes <= static_cast<double>(std::numeric_limits<uint32_t>::max());
}

} // namespace

int CBlockMatExport::WriteMatLabFile(CBlock& block, FILE* file, const std::vector<CDisplayChannel*>& channels,
                                     double& start, double& duration, int block_number, int& mark_counter,
                                     int reduction, int per_value)
{
    const double rate = block.m_acq_settings.m_speed;
    const CExportSpan span(rate, block.m_acq_settings.m_num_points, start, duration);
    if (span.IsEmpty() || channels.empty())
        return 0;
    const int64_t n = std::max(per_value, 1);
    const int64_t rows = span.Count() / n;
    const size_t cols = channels.size() + 1;
    if (!FitsMatElement(rows, cols))
        return CODE_FORMAT_CANNOT_HOLD;

    const wxString name = wxString::Format(wxT("b%d"), block_number);
    bool ok = CMatlab::WriteDoubleArrayHead(file, name, static_cast<int>(rows), static_cast<int>(cols));
    // The matrix is column after column in the file, so each column is built and written in
    // turn from one buffer.
    std::vector<double> column(static_cast<size_t>(rows));
    double t = start;
    for (size_t r = 0; r < column.size(); ++r, t += static_cast<double>(n) / rate)
        column[r] = t;
    ok = ok && CMatlab::WriteDoubles(file, column.data(), column.size());
    for (size_t c = 0; c < channels.size() && ok; ++c) {
        float speed = 0;
        const std::deque<float>* store =
            channels[c] ? block.GetConstDataVector(channels[c]->m_mapped_index, speed) : nullptr;
        for (int64_t r = 0; r < rows; ++r)
            column[static_cast<size_t>(r)] = CExportSpan::Reduce(store, span.First() + r * n, n, reduction);
        ok = CMatlab::WriteDoubles(file, column.data(), column.size());
    }

    std::vector<CMark> marks;
    {
        std::lock_guard<std::mutex> lock(block.GetMarksMutex());
        for (const CMark& mark : block.m_marks) {
            if (mark.m_sample_index >= span.First() && mark.m_sample_index < span.First() + span.Count())
                marks.push_back(mark);
        }
    }
    for (const CMark& mark : marks) {
        ok = ok && CMatlab::WriteMark(file, mark.m_text, static_cast<double>(mark.m_sample_index) / rate, mark_counter);
        ++mark_counter;
    }
    if (!ok)
        return ERROR_OPENING_FOR_WRITING;
    duration -= span.Seconds();
    start = 0;
    return 0;
}

int CBlock::WriteMatLabFile(FILE* file, const std::vector<CDisplayChannel*>& channels, double& start, double& duration,
                            int block_number, int& mark_counter, int reduction, int per_value, bool /*titles*/,
                            bool /*time_values*/)
{
    return CBlockMatExport::WriteMatLabFile(*this, file, channels, start, duration, block_number, mark_counter,
                                            reduction, per_value);
}

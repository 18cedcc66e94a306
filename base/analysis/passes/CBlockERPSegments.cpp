// CBlock: the ERP pass, which cuts a segment around every stimulus mark of the block.
#include "CBlockERPSegments.h"

#include "CBlock.h"

#include "CERPStimulusData.h"
#include "COfflineCalcData.h"
#include "ZvoErrorCodes.h"
#include "ZvoSaturatingCast.h"

#include <algorithm>
#include <mutex>

namespace {

// The ERP settings' texts: the beginnings of the stimulus and exclusion marks of each kind.
enum ErpTextPosition
{
    ERP_STIMULUS_1 = 0,
    ERP_EXCLUSION_1 = 1,
    ERP_STIMULUS_2 = 2,
    ERP_EXCLUSION_2 = 3
};

wxString ErpText(const COfflineCalcData& settings, size_t k)
{
    return k < settings.m_text_parameters.size() ? settings.m_text_parameters[k] : wxString();
}

double ErpSetting(const COfflineCalcData& settings, size_t k)
{
    return k < settings.m_parameters.size() ? settings.m_parameters[k] : 0.0;
}

// What one block gives the cutting: the channel less the reference, and the marks.
struct ErpBlockSource
{
    const std::deque<float>& x;
    const std::deque<float>* reference;
    const std::vector<CMark>& marks;
    // The artifact region marks (900 and 901) of the channel or of all channels, in list
    // order.
    std::vector<const CMark*> regions;

    float Value(size_t i) const { return reference && i < reference->size() ? x[i] - (*reference)[i] : x[i]; }
};

// The artifact check: a region mark inside [a, b], or a region that begins before a and
// ends after b, rejects the segment.
bool ErpInArtifact(const ErpBlockSource& source, int64_t a, int64_t b)
{
    int64_t open = -1;
    for (const CMark* mark : source.regions) {
        const int64_t q = mark->m_sample_index;
        if (q >= a && q <= b)
            return true;
        const bool begin = mark->m_type == MARK_ARTIFACT_BEGIN;
        if (q < a)
            open = begin ? q : -1;
        else if (!begin) {
            if (open >= 0)
                return true;
            open = -1;
        }
    }
    return false;
}

// The samples a to b - 1 of the channel less the reference: before index 0 the value at
// index 0, past the end the last value given.
void ErpCut(const ErpBlockSource& source, int64_t a, int64_t b, std::deque<float>& samples)
{
    const int64_t n = static_cast<int64_t>(source.x.size());
    const float first = source.Value(0);
    int64_t i = a;
    for (; i < b && i < 0; ++i)
        samples.push_back(first);
    const int64_t inside_end = std::min(b, n);
    if (i < inside_end) {
        auto it = source.x.begin() + i;
        // The reference is subtracted where it has samples.
        const int64_t referenced =
            source.reference ? std::min(inside_end, static_cast<int64_t>(source.reference->size())) : i;
        if (i < referenced) {
            auto y = source.reference->begin() + i;
            for (; i < referenced; ++i, ++it, ++y)
                samples.push_back(*it - *y);
        }
        for (; i < inside_end; ++i, ++it)
            samples.push_back(*it);
    }
    const float last = samples.empty() ? first : samples.back();
    for (; i < b; ++i)
        samples.push_back(last);
}

// How the stimuli of one kind are picked out.
enum ErpSelection
{
    ERP_MARK_BEGINNING_WITH = 0,
    ERP_MARK_EQUALS = 1,
    ERP_BLOCK_START = 2
};

// The sample positions of the stimuli of one kind: the marks whose text begins with (or
// equals) the stimulus text, artifact regions left out, or the block's first sample.
std::vector<int64_t> ErpStimulusPositions(const ErpBlockSource& source, const wxString& stimulus, int selection)
{
    std::vector<int64_t> positions;
    if (selection == ERP_BLOCK_START) {
        positions.push_back(0);
        return positions;
    }
    for (const CMark& mark : source.marks) {
        if (mark.m_type >= MARK_ARTIFACT_BEGIN)
            continue;
        if (selection == ERP_MARK_EQUALS ? mark.m_text == stimulus : mark.m_text.StartsWith(stimulus))
            positions.push_back(mark.m_sample_index);
    }
    return positions;
}

// The segments of one stimulus kind into record.
void ErpStimulusKind(const ErpBlockSource& source, const wxString& stimulus, int selection, const wxString& exclusion,
                     bool artifacts, double pre, double post, CERPStimulusData& record)
{
    std::vector<int64_t> excluded;
    if (!exclusion.empty()) {
        for (const CMark& mark : source.marks) {
            if (mark.m_text.StartsWith(exclusion))
                excluded.push_back(mark.m_sample_index);
        }
        std::sort(excluded.begin(), excluded.end());
    }
    // The segments' sample stores cannot move without a copy: room for all of them first.
    const std::vector<int64_t> stimuli = ErpStimulusPositions(source, stimulus, selection);
    record.m_segments.reserve(record.m_segments.size() + stimuli.size());
    for (int64_t position : stimuli) {
        const double at = static_cast<double>(position);
        const int64_t a = SaturatingCast<int64_t>(at - pre);
        const int64_t b = SaturatingCast<int64_t>(post + at);
        bool accepted = !(artifacts && ErpInArtifact(source, a, b));
        if (accepted) {
            auto e = std::lower_bound(excluded.begin(), excluded.end(), a);
            accepted = e == excluded.end() || *e > b;
        }
        record.m_segments.emplace_back();
        ErpCut(source, a, b, record.m_segments.back().m_samples);
        if (accepted)
            record.m_included.push_back(static_cast<int32_t>(record.m_segments.size() - 1));
    }
}

} // namespace

int CBlockERPSegments::FindERPSegments(CBlock& block, COfflineCalcData& settings,
                                       std::vector<CERPStimulusData>& stimuli)
{
    if (!block.AreStoresReadable())
        return ERROR_RECORDING_NOT_STOPPED;
    const int channel = settings.m_channels.empty() ? -1 : settings.m_channels[0];
    float speed = 0;
    const std::deque<float>* x = block.GetConstDataVector(channel, speed);
    if (!x)
        return CODE_INVALID_CHANNEL;
    const std::deque<float>* reference =
        settings.m_channels.size() > 1 ? block.GetConstDataVector(settings.m_channels[1], speed) : nullptr;
    if (stimuli.size() < 2)
        stimuli.resize(2);
    // A channel without samples has no value to pad with: it gives no segments.
    if (x->empty())
        return 0;
    const double r = block.m_acq_settings.m_speed;
    const double pre = ErpSetting(settings, CERPStimulusData::PRE_STIMULUS) / 1000.0 * r;
    const double post = ErpSetting(settings, CERPStimulusData::POST_STIMULUS) / 1000.0 * r;
    std::lock_guard<std::mutex> lock(block.GetMarksMutex());
    ErpBlockSource source{*x, reference, block.m_marks, {}};
    for (const CMark& mark : block.m_marks) {
        if ((mark.m_type == MARK_ARTIFACT_BEGIN || mark.m_type == MARK_ARTIFACT_END) &&
            (mark.m_channel == -1 || mark.m_channel == channel))
            source.regions.push_back(&mark);
    }
    // Numbers 0 and 1: how each kind's stimuli are picked out.
    const auto selection = [&](size_t k) { return SaturatingCast<int>(ErpSetting(settings, k)); };
    ErpStimulusKind(source, ErpText(settings, ERP_STIMULUS_1), selection(0), ErpText(settings, ERP_EXCLUSION_1), true,
                    pre, post, stimuli[0]);
    ErpStimulusKind(source, ErpText(settings, ERP_STIMULUS_2), selection(1), ErpText(settings, ERP_EXCLUSION_2), false,
                    pre, post, stimuli[1]);
    return 0;
}

int CBlock::FindERPSegments(COfflineCalcData& settings, std::vector<CERPStimulusData>& stimuli, wxDateTime&,
                            CProgressSink*)
{
    return CBlockERPSegments::FindERPSegments(*this, settings, stimuli);
}

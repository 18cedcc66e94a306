#include "CEEGHeadValues.h"

#include "CDisplayChannel.h"
#include "CMontageBands.h"
#include "CMontagePowerWork.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int NUM_WINDOWS = CERPTopographicMapping::NUM_WINDOWS;

bool IsPowerType(int type)
{
    return type == CERPTopographicMapping::POWER || type == CERPTopographicMapping::CUSTOM_POWER;
}

// The bins of column k, below the spectrum's half.
CMontageBands::Bins BandBins(const CERPTopographicMapping& mapping, int k, int n, float speed)
{
    const int half = n / 2;
    if (mapping.m_display_type == CERPTopographicMapping::POWER)
        return CMontageBands::OfSpectrum(k, n, speed, half);
    // Custom bands count in whole hertz.
    const float from = std::trunc(mapping.m_start[k]);
    const float to = std::trunc(mapping.m_stop[k]);
    const int first = CMontageBands::Edge(from, n, speed);
    const int end = CMontageBands::Edge(to, n, speed);
    return CMontageBands::Bins{std::max(first, 0), std::min(end, half)};
}

wxString Pair(float start, float stop, const wxString& unit)
{
    return wxCLocaleTextOutputStream::FormatGeneral(start) + wxT("-") + wxCLocaleTextOutputStream::FormatGeneral(stop) +
           unit;
}

// v(j) of a channel: active minus reference in the display values' precision, times g.
double Value(const CDisplayChannel& active, const CDisplayChannel* reference, long j, double factor)
{
    const int at = static_cast<int>(j);
    const float x = reference ? active.GetRawData(at) - reference->GetRawData(at) : active.GetRawData(at);
    return static_cast<double>(x) * factor;
}

} // namespace

CEEGHeadValues CEEGHeadValues::Compute(const std::vector<CMontageChannelData>& channels,
                                       const CERPTopographicMapping& mapping, float speed, long cursor1, long cursor2,
                                       int points)
{
    CEEGHeadValues run;
    run.m_display_type = mapping.m_display_type;
    run.m_channels.resize(channels.size());
    run.m_cursor2 = cursor2;
    if (IsPowerType(mapping.m_display_type)) {
        // The span is counted in seconds: at least two, and less than a tenth over a whole
        // number, snap the right cursor onto that whole second.
        const int n = CMontagePowerWork(speed).Length();
        if (n < 1)
            return run;
        const float r = static_cast<float>(cursor2 - cursor1) / static_cast<float>(n);
        const int whole = static_cast<int>(r);
        if (whole >= 2 && static_cast<double>(r - static_cast<float>(whole)) < 0.1) {
            run.m_segments = whole;
            run.m_cursor2 = cursor1 + static_cast<long>(whole) * n;
        } else {
            run.m_segments = whole + 1;
        }
        run.Powers(channels, mapping, speed, cursor1);
    } else {
        run.Amplitudes(channels, mapping, speed, cursor1, points);
    }
    return run;
}

void CEEGHeadValues::Powers(const std::vector<CMontageChannelData>& channels, const CERPTopographicMapping& mapping,
                            float speed, long cursor1)
{
    CMontagePowerWork work(speed);
    const int n = work.Length();
    std::vector<double> spectrum(static_cast<size_t>(n / 2));
    CMontageBands::Bins bins[NUM_WINDOWS];
    for (int k = 0; k < NUM_WINDOWS; ++k)
        bins[k] = BandBins(mapping, k, n, speed);
    for (size_t i = 0; i < channels.size(); ++i) {
        const CMontageChannelData& channel = channels[i];
        if (!channel.HasTrace())
            continue;
        const CDisplayChannel& active = *channel.m_active_channel;
        const CDisplayChannel* reference = channel.m_reference_channel;
        const float factor = CMontagePowerWork::UnitFactor(active);
        std::fill(spectrum.begin(), spectrum.end(), 0.0);
        int count = 0;
        for (int s = 0; s < m_segments; ++s) {
            const long a = cursor1 + static_cast<long>(s) * n;
            const long e = a + n;
            if (active.DoesRegionContainArtifact(a, e) || (reference && reference->DoesRegionContainArtifact(a, e)))
                continue;
            if (work.AddSpectrum(active, reference, static_cast<int>(a), factor, spectrum))
                ++count;
        }
        // No segment free of artifacts: there is no mean spectrum.
        if (count == 0)
            continue;
        Channel& out = m_channels[i];
        for (int k = 0; k < NUM_WINDOWS; ++k) {
            double sum = 0;
            for (int j = bins[k].first; j < bins[k].end; ++j)
                sum += spectrum[static_cast<size_t>(j)] / count;
            out.value[k] = sum;
            out.shown[k] = true;
        }
    }
}

CEEGHeadValues::Span CEEGHeadValues::Window(const CERPTopographicMapping& mapping, int k, float speed, long cursor1,
                                            int points)
{
    const auto edge = [&](float ms) {
        const float at = ms * speed / 1000.0f + static_cast<float>(cursor1);
        const long point = std::isnan(at) ? 0 : static_cast<long>(std::clamp(at, -1e12f, 1e12f));
        return std::min(point, static_cast<long>(points));
    };
    return Span{std::max(edge(mapping.m_start[k]), 0L), edge(mapping.m_stop[k])};
}

void CEEGHeadValues::Amplitudes(const std::vector<CMontageChannelData>& channels, const CERPTopographicMapping& mapping,
                                float speed, long cursor1, int points)
{
    const bool mean = mapping.m_display_type == CERPTopographicMapping::MEAN_AMPLITUDE;
    for (size_t i = 0; i < channels.size(); ++i) {
        const CMontageChannelData& channel = channels[i];
        if (!channel.HasTrace())
            continue;
        const double factor = CMontagePowerWork::UnitFactor(*channel.m_active_channel);
        Channel& out = m_channels[i];
        for (int k = 0; k < NUM_WINDOWS; ++k) {
            const Span span = Window(mapping, k, speed, cursor1, points);
            if (span.end <= span.first) {
                // A mean over nothing is 0; an empty window has no extremes.
                out.shown[k] = mean;
                continue;
            }
            double sum = 0;
            double high = Value(*channel.m_active_channel, channel.m_reference_channel, span.first, factor);
            double low = high;
            for (long j = span.first; j < span.end; ++j) {
                const double v = Value(*channel.m_active_channel, channel.m_reference_channel, j, factor);
                sum += v;
                high = std::max(high, v);
                low = std::min(low, v);
            }
            out.value[k] = mean ? sum / static_cast<double>(span.end - span.first) : high - low;
            out.shown[k] = true;
        }
    }
}

wxString CEEGHeadValues::CellText(size_t channel, int k) const
{
    const Channel& values = m_channels[channel];
    if (!values.shown[k])
        return wxT("-");
    if (m_display_type == CERPTopographicMapping::POWER)
        return wxCLocaleTextOutputStream::FormatFixed(values.value[k], 6);
    return wxCLocaleTextOutputStream::FormatGeneral(values.value[k]);
}

wxString CEEGHeadValues::ColumnLabel(const CERPTopographicMapping& mapping, int k)
{
    switch (mapping.m_display_type) {
    case CERPTopographicMapping::POWER: {
        static const wchar_t letters[NUM_WINDOWS] = {L'\u03b1', L'\u03b2', L'\u03b8', L'\u03b4'};
        return wxString(letters[k]) + wxGetTranslation(wxT(" pwr"));
    }
    case CERPTopographicMapping::CUSTOM_POWER:
        return Pair(mapping.m_start[k], mapping.m_stop[k], wxT("Hz pwr"));
    default:
        return Pair(mapping.m_start[k], mapping.m_stop[k], wxString());
    }
}

wxString CEEGHeadValues::HeadTitle(const CERPTopographicMapping& mapping, int k)
{
    if (k >= NUM_WINDOWS)
        return wxT("0");
    switch (mapping.m_display_type) {
    case CERPTopographicMapping::POWER: {
        static const wchar_t* const names[NUM_WINDOWS] = {L"Alpha", L"Beta", L"Theta", L"Delta"};
        return names[k];
    }
    case CERPTopographicMapping::CUSTOM_POWER:
        return Pair(mapping.m_start[k], mapping.m_stop[k], wxT("Hz"));
    default:
        return Pair(mapping.m_start[k], mapping.m_stop[k], wxString());
    }
}

wxString CEEGHeadValues::MeasureName(const CERPTopographicMapping& mapping)
{
    if (IsPowerType(mapping.m_display_type))
        return wxGetTranslation(wxT("Power"));
    if (mapping.m_display_type == CERPTopographicMapping::MEAN_AMPLITUDE)
        return wxGetTranslation(wxT("Mean Amp."));
    return wxGetTranslation(wxT("Max-Min Amp."));
}

// What one chart trace shows: a channel's display slice and its range, in the time base
// and at the cursors of the display window it shows.
#pragma once

#include "CChannelUnitsSettings.h"
#include "CDisplayWindow.h"
#include "CMark.h"
#include "CZvoColour.h"
#include "CZvoFont.h"

#include <wx/datetime.h>
#include <wx/event.h>
#include <wx/arrstr.h>
#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class CCompChannelSettings;
class CDisplaySettings;
struct FN_STRUCT;

// One displayed channel. The data module keeps one per displayed channel, by value in a
// vector; views, strips, charts and dialogs point at them. Per channel it holds the
// identity, the settings records (not owned), its texts, the range cache and the display
// buffers; while recording it reads the online ring of the block being recorded in place.
//
// The time base, the online window, the cursors, the separators and the value format are
// the display window's, which the channel is given when it is made: every channel of one
// document shows the same time window and the same cursors. All of it belongs to the GUI
// thread.
class CDisplayChannel : public wxEvtHandler
{
public:
    static constexpr int MAX_CH_INDEX = 255;
    static constexpr int MAX_CH_TYPE = 3;
    static constexpr int NUM_READOUT_FUNCTIONS = 7;

    // ---- Construction, copy and identity. The window outlives the channel.
    explicit CDisplayChannel(CDisplayWindow& window);
    CDisplayChannel(CDisplayWindow& window, int ch_index, int ch_type, CChannelUnitsSettings* units,
                    CCompChannelSettings* comp);
    // A copy shows the other's window, gets a fresh event handler and shows nothing until
    // the next display pass.
    CDisplayChannel(const CDisplayChannel& other);
    CDisplayChannel& operator=(const CDisplayChannel& other);
    ~CDisplayChannel() override;

    void assign(const CDisplayChannel& other);
    void Reset();
    bool IsValid() const;
    bool ChIndexMatch(int ch_type, int ch_index) const { return ch_type == m_ch_type && ch_index == (int)m_ch_index; }
    // The display window the channel shows.
    CDisplayWindow& Window() const { return *m_window; }

    // ---- Display buffer (the data module's display passes).
    void ReserveDataSize(int num_points, int num_sweeps);
    // A pass that fills the buffer anew as ReserveDataSize starts one, up to EndRefill: the
    // values added meanwhile are compared with those held before, and a pass that adds
    // the same values, bit for bit, keeps them and their stamp (so that a chart keeps what
    // it derived from them); at the first value that differs the buffer takes the new ones.
    void BeginRefill(int num_points, int num_sweeps);
    void EndRefill();
    void AddData(float value, int count);
    void AddData(float value)
    {
        if (m_refilling) {
            RefillValue(value);
            return;
        }
        if (m_display_count < m_display_data.size()) {
            m_display_data[m_display_count++] = value; // over a value a scope pass left
            m_display_stamp = 0;
            return;
        }
        m_display_data.push_back(value);
        ++m_display_count;
        m_display_stamp = 0;
    }
    // Appends the source's values from … from + count − 1 in one go.
    void AddData(const std::deque<float>& source, size_t from, size_t count);
    void PadDataIfNecessary(long num_points);
    void OnDoneAddingData(long points_added, float display_speed)
    {
        m_window->OnDoneAddingData(points_added, display_speed);
    }
    long GetNumPointsInDisplayBuffer() const { return static_cast<long>(m_display_count); }
    // The display buffer: one value in display units per display point of the last pass.
    const std::deque<float>& GetDisplayData() const { return m_display_data; }
    // A number that names the display buffer's present values and the sweep average's: it
    // changes whenever the display buffer changes or the sweeps are averaged, and is never
    // given to another state or another channel, so a chart can keep what it derived from
    // the values until the stamp moves on.
    uint64_t GetDisplayStamp() const;
    void StopPausedData();

    // ---- Sweeps of a scope display (CDisplayChannelSweeps.cpp). The display buffer holds
    // m_num_sweeps sweeps one after another, sweep s ending at separator s.
    // The point-by-point mean of the sweeps into the average buffer (a point counts the
    // sweeps long enough to reach it); with replace the display buffer becomes that mean.
    // Nothing with fewer than two sweeps or no separator. The window's sweep count and
    // separators are left for its OnDoneAveragingSweeps, so that every channel of a pass
    // finds the same sweeps. The pass that left the buffer's first `kept` sweeps as the last pass
    // filled them says so, and the sums of those are not made again.
    void AverageSweeps(bool replace, size_t kept = 0);
    // AverageSweeps without its trace line, on any one thread while the GUI thread waits
    // for it: the channel's own buffers are written, the window only read. A pass that
    // holds the sweeps the last averaging summed, each sweep's window moved by `moved`
    // points within it (one value a sample), says so: the sums of the points both windows
    // hold are moved rather than made again.
    void AverageHeldSweeps(bool replace, size_t kept, int64_t moved = 0);
    // The trace line of an averaging, when the trace log is on.
    void TraceAverage(bool replace) const;
    // A scope pass that keeps the buffer's first `points` values (the first sweeps as the
    // last pass left them; none: as ReserveDataSize starts a pass) and adds the other sweeps
    // after them, written over the values held after those (their memory reused) up to
    // EndSweepsOf, which drops what was not written over. The sums of the last averaging
    // are left for the pass's AverageSweeps to take on, and with points > 0 the average
    // for it to replace.
    void KeepSweepsOf(long points, int num_points, int num_sweeps);
    void EndSweepsOf();
    // Where a sweep of such a pass reads its window: count values of a store from first on.
    struct SweepWindow
    {
        const std::deque<float>* store;
        int64_t first;
    };
    // In place of adding the pass's sweeps, a pass that KeepSweepsOf started with nothing
    // kept, over the sweeps the buffer holds (points values each, one after another, as the
    // last pass left them), each sweep's window now `moved` samples on in its store (back
    // where negative) and still points long: the values both windows hold are moved with
    // the buffer's start and only those the windows bring in are read from the stores,
    // which leaves the values adding the sweeps leaves. False, with nothing changed, where
    // the buffer does not hold that many such sweeps or the windows have moved by a whole
    // window or more. On any one thread, as the pass's adding.
    bool MoveHeldSweeps(const std::vector<SweepWindow>& windows, long points, int64_t moved);
    // Names the sweeps the pass left (one per separator of the window, up to the sweep count):
    // the first `kept` keep the names the last naming gave them, the others get new ones.
    void NameSweeps(size_t kept);
    // The names of the buffer's sweeps: a sweep's values keep their name while later passes
    // leave them in place, and a name is never given to other values, so that a chart can
    // keep what it derived from a sweep. Empty once the buffer or the average changed since
    // the naming, or without one.
    std::vector<uint64_t> GetSweepNames() const;

    // ---- Fourier transform of the selection (CDisplayChannelFourier.cpp). The amplitude
    // (or, with power, half the squared amplitude) of the display values from cursor 1 up
    // to cursor 2, averaged over segments of resolution seconds under a periodic Blackman
    // window, the last segment padded with zeros; element j is at j / resolution Hz. The
    // cursors are first moved into the display, and stay there. False when nothing could
    // be computed: a segment of fewer than 2 points, an empty selection, fewer display
    // points than a segment, or a segment length the transform cannot factor.
    bool CalculateFFT(std::vector<double>& fourier_bins, float resolution, bool warn, bool power, bool normalize);

    // ---- Online binding (the block being recorded). The ring is read in place; its owner
    // keeps it fixed in size until it binds another or null.
    void SetOnlineData(const std::deque<float>* ring, int num_points, int buffer_size,
                       const std::deque<float>* average);
    // A number that names the ring bound last (a new one for every binding, never reused).
    uint64_t GetOnlineStamp() const { return m_online_stamp; }

    // ---- Time base.
    void SetStartIndex(int start, int online_display_points, bool online, long display_start_sample);
    void SetNumPoints(long end_sample, int num_points) { m_window->SetNumPoints(end_sample, num_points); }
    // Adds to the window's time offset and posts the data-changed notification through
    // this channel; 0 does nothing.
    void AddTimeOffsetPoints(double points);
    double GetTimeOffsetPoints() const { return m_window->GetTimeOffsetPoints(); }

    // ---- Values for drawing and for callers: 0 outside the values held.
    float GetScaledDataForGraph(int i) const
    {
        // Every member is read before the test, so that a caller's loop over the points
        // reads them once instead of once per point.
        const CChannelUnitsSettings* units = m_units_settings;
        const size_t held = m_display_count;
        const std::deque<float>::const_iterator first = m_display_data.begin();
        const double span = m_y_span;
        if (!units || i < 0 || static_cast<size_t>(i) >= held)
            return 0;
        return static_cast<float>((first[i] - units->m_display_min) / span);
    }
    float GetRawData(int i) const;
    float GetScaledAverageDataForGraph(int i) const;
    float GetOnlineScaledDataForGraph(int i) const;
    float GetOnlineRawData(int i) const;
    double GetOfflineValueAtCursor(long i) const;
    double GetOnlineValueAtCursor(long i) const;
    double GetMeanValue(long first, long last) const;

    // ---- Descriptive data.
    wxString GetTitle() const;
    void SetTitle(const wxString& title);
    wxString GetTitleAndPrefix() const;
    wxString GetTitleandUnits() const;
    CZvoColour GetLineColor() const;
    void SetLineColor(const CZvoColour& colour);
    void SetFnRawChInfo(const wxString& text) { m_fn_raw_ch_info = text; }
    double GetYMax() const { return m_units_settings ? m_units_settings->m_display_max.load() : m_pref_ymax; }
    double GetYMin() const { return m_units_settings ? m_units_settings->m_display_min.load() : m_pref_ymin; }
    void SetYMax(double value);
    void SetYMin(double value);

    // ---- Notification: posted on the channel itself, handled by the application.
    void SendDataChangedNotification();
    void OnChannelSettingsChanged();

    // ---- Sound output of the display data.
    double SetAudioStartIndex(long start_point, float audio_rate);
    void GetAudioData(float* frames, unsigned long count);

    // ---- Scaling.
    void AutoScale(bool online);
    void AutoScaleBetweenCursors(bool online);
    void CalculateOnlineAutoOffset();
    void ZoomIn();
    void ZoomOut();
    void SetScale(double ymax, double ymin);
    void SetPreferedScale();
    void Invert();
    bool IsInverted() const;
    void AddOffset(float offset);
    wxString GetScaleLabel(int which) const;

    // ---- Cursors: the window's.
    void SetDualCursors() const { m_window->SetDualCursors(); }
    void SetBothCursorsPointIndex(long p1, long p2, bool online) const
    {
        m_window->SetBothCursorsPointIndex(p1, p2, online);
    }
    int SetCursorPointIndex(int which, long p, bool online, bool& changed) const
    {
        return m_window->SetCursorPointIndex(which, p, online, changed);
    }
    void MoveCursor(int step) const { m_window->MoveCursor(step); }
    void SetCursorPosition(long& c1, long& c2) const { m_window->SetCursorPosition(c1, c2); }
    void GetCursorPosition(long& first, long& second) const { m_window->GetCursorPosition(first, second); }

    // ---- Read-out values.
    float CalculateCursorValues(bool online, int fn, wxString& label, int seconds) const;
    wxString GetValueUnitsString(bool online);
    wxString GetVoltmeterValue(float& value, float& scaled, int fn, int seconds, bool online) const;
    wxString GetVoltmeterTitle(int fn) const;
    void GetCursorValues(bool online, double& v1, double& v2) const;
    void GetScaledCursorValues(bool online, double& v1, double& v2) const;
    wxString GetTimeAtCursor(long point) const { return m_window->GetTimeAtCursor(point); }
    wxString TimeAtCursor1() const { return m_window->TimeAtCursor1(); }

    // ---- Display preferences and analysis-window functions of the window.
    void SetDisplayAndAwinSettings(CDisplaySettings* settings, std::vector<FN_STRUCT>* functions) const
    {
        m_window->SetDisplayAndAwinSettings(settings, functions);
    }
    // Appends one text per function of the analysis-window list, measured over the display
    // points from cursor 1 to cursor 2; t1 and t2 are the cursors' file times in seconds,
    // the time mode and start time go to the time formatter. Nothing when cursor 1 lies
    // outside the values held.
    void GetAwinValueVector(double t1, double t2, int time_mode, const wxDateTime* start_time,
                            wxArrayString& texts) const;
    // Whether display points first .. last of this channel touch an artifact region.
    bool DoesRegionContainArtifact(long first, long last) const;
    // The maxima of the cycles of the visible data, the thresholds given as fractions of
    // the displayed range.
    void FindMaxIndices(float lower, float upper, std::vector<int>* indices) const;

    // ---- Per-channel members.
    wxString m_fn_raw_ch_info;
    CChannelUnitsSettings* m_units_settings = nullptr;
    CCompChannelSettings* m_comp_settings = nullptr;
    int m_ch_type = 0;
    int m_mapped_index = 0;
    CZvoFont m_font;
    unsigned int m_ch_index = 0;
    wxString m_value_str;
    wxString m_value_units_str;
    wxString m_units;
    double m_y_span = 10.0;
    std::deque<float> m_average_data;
    double m_pref_ymax = 5.0;
    double m_pref_ymin = -5.0;
    const std::deque<float>* m_online_data = nullptr;
    const std::deque<float>* m_online_average_data = nullptr;

private:
    CDisplayWindow* m_window;
    // The display buffer changes only through the members above, which keep its count at
    // hand: the charts' per-point accessors bound every read by it. Between KeepSweepsOf
    // and EndSweepsOf the values from the count on are the last pass's, to be written over.
    std::deque<float> m_display_data;
    size_t m_display_count = 0;
    void SyncDisplayCount()
    {
        m_display_count = m_display_data.size();
        m_display_stamp = 0;
        m_refilling = false;
    }
    // While a refill finds the values held before: the buffer holds them all, the first
    // m_display_count of them added again.
    bool m_refilling = false;
    void RefillValue(float value);
    // How many of the source's values from … from + count − 1 equal, bit for bit, those
    // held from m_display_count on.
    size_t SameValuesAhead(const std::deque<float>& source, size_t from, size_t count) const;
    // The buffer keeps the values added so far and takes new ones from here on.
    void StopRefill();
    // 0 while the values changed since the last stamp was taken.
    mutable uint64_t m_display_stamp = 0;
    // The sums of the first sweeps over the points, as the last averaging made them, and
    // those it started from (the same values while it added no sweep to them).
    struct SweepSums
    {
        std::shared_ptr<const std::vector<float>> values;
        size_t sweeps = 0;
        long points = 0;
        // Every sweep held all the points.
        bool full = false;
    };
    SweepSums m_sums;
    SweepSums m_sums_before;
    // A pass that fills the buffer anew leaves no sums to take on.
    void ForgetSweepSums();
    // The sums of the held sweeps, full in both windows, made from those of the last
    // averaging over the window `moved` points before: the points both windows hold moved,
    // the others summed; null where the last sums are not those of such sweeps.
    std::shared_ptr<std::vector<float>> MovedSweepSums(const SweepSums& last, const std::vector<long>& firsts,
                                                       bool full, long points, int64_t moved) const;
    // The sums of the held sweeps (firsts and lengths: where each begins in the buffer and
    // how many points it holds) from those the last averagings left for the sweeps the pass
    // kept; null where those are the sums whole.
    std::shared_ptr<std::vector<float>> SummedSweeps(bool replace, size_t kept, SweepSums last,
                                                     const std::vector<long>& firsts, const std::vector<long>& lengths,
                                                     long points);
    // The sweeps' names and the stamp of the buffer they name.
    std::vector<uint64_t> m_sweep_names;
    uint64_t m_sweep_names_stamp = 0;
    uint64_t m_online_stamp = 0;

    // The default function text of a channel without a usable record: "Raw(n)".
    static wxString RawFunctionText(int ch_index);
    void TakeModeName();
    void ResetTimeBase(bool start_index_too);
    // Ring value at physical position i: 0 when nothing is bound or i is not below the
    // values held.
    float RingValue(long i) const;
    long RingSize() const;
    double DisplayValue(long i) const;
    // Range changes: store, keep the span cache, trace, notify.
    void ApplyRange(double ymax, double ymin, const char* operation);
    void ApplyMarginRule(double mn, double mx, const char* operation);
    void TraceRange(const char* operation) const;
    float OnlineCursorValue(int fn, wxString& label, int seconds) const;
    float OfflineCursorValue(int fn, wxString& label) const;
    static void AssertGuiThread();
};

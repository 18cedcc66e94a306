// The non-linear calibration curve of a spirometer's "Calibrated" flow head.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

// The curve a spirometer volume channel converts its flow-head signal with: a conductance
// table indexed by the signal's size in steps, its step, its version and the scale found
// from syringe strokes, with the name of the file it came from.
struct CSpiroCurveState
{
    double step_voltage = -1;
    std::vector<double> curve;
    int64_t version = 1;
    double nl_scale = 1;
    wxString name;
};

// The default curve and the calibration of the scale against a known syringe volume.
class CSpiroNLCalibration
{
public:
    CSpiroNLCalibration() = delete;

    // A table never grows beyond this many entries.
    static constexpr size_t MAX_CURVE_ENTRIES = 100000;
    static constexpr size_t DEFAULT_CURVE_ENTRIES = 100;
    static constexpr double DEFAULT_STEP = 0.01;

    // The built-in curve: 100 entries of a fourth-order polynomial, for a step of 0.01.
    static std::vector<double> DefaultCurve();

    struct Input
    {
        double sampling_rate = 100;
        // The syringe volume in litres (1 when its field holds no number).
        double volume = 1;
        // "Baseline: Use first": the first seconds give the baseline; otherwise the values
        // are already relative to the typed baseline.
        bool baseline_from_start = false;
        double baseline_seconds = 0;
    };
    enum class Status
    {
        CALIBRATED,
        NO_STROKE,     // no positive stroke accepted: the state is kept
        NO_STEP,       // the curve's step is not a positive number: the state is kept
        CURVE_TOO_LONG // a signal beyond MAX_CURVE_ENTRIES steps: the state is kept
    };
    struct Result
    {
        Status status = Status::NO_STROKE;
        // The table was empty and the default curve was taken.
        bool default_loaded = false;
        int strokes = 0;
        float largest_sum = 0;
    };
    // The stroke pass over the baseline-subtracted flow values between the cursors: the
    // table is created (default curve) or lengthened as the signals need, the scale becomes
    // 0.98 x volume x rate / the largest accepted stroke's sum. Only a calibration that
    // succeeds changes the state.
    static Result Update(const std::vector<double>& values, const Input& input, CSpiroCurveState& state);

    enum class LoadStatus
    {
        LOADED,
        NOT_A_CURVE_FILE, // the extension is not exactly "zvofcd": nothing happens
        UNREADABLE,       // the file could not be opened: the state is kept
        NO_CURVE          // no positive step or an empty table: the state is kept
    };
    // The "Load" button's reading of a flow calibration file into the curve state: the step,
    // the table, the version and the name (the file's name without folder and extension)
    // replace the state's only when the file holds a positive step and a table; the scale
    // is kept.
    static LoadStatus Load(const wxString& path, CSpiroCurveState& state);
};

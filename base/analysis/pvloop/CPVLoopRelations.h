// The end-systolic and end-diastolic pressure-volume relations of the checked loops.
#pragma once

#include "CCycleCurves.h"
#include "PVLoopGraphRange.h"

#include <wx/string.h>

#include <vector>

// Fits the ESPVR through the loops' end-systolic points and the EDPVR through their
// end-diastolic points, either freely (current data) or with V0 and the EDPVR's amplitude
// and constant of a loaded occlusion data set. Each relation comes out as an expression in V
// (written in the C locale, whatever the user's language), up to 100 curve points in the PV
// loop graph's normalised coordinates and report lines. The relation state the dialog keeps
// between runs (V0, the Levenberg-Marquardt parameters, the last expressions) lives here.
class CPVLoopRelations
{
public:
    enum EspvrFit
    {
        ESPVR_LINEAR = 0,
        ESPVR_QUADRATIC = 1,
    };
    enum EdpvrFit
    {
        EDPVR_EXPONENTIAL = 0,
        EDPVR_EXPONENTIAL_CONSTANT = 1,
    };

    struct Input
    {
        // ES and ED points of the checked loops, in loop order.
        const std::vector<double>* esp = nullptr;
        const std::vector<double>* esv = nullptr;
        const std::vector<double>* edp = nullptr;
        const std::vector<double>* edv = nullptr;
        int espvr_fit = ESPVR_LINEAR;
        int edpvr_fit = EDPVR_EXPONENTIAL;
        // The ventricular wall volume, in single precision.
        float wall_volume = 0.0f;
        // V0 (this object's m_v0), A and C come from a loaded occlusion data set.
        bool use_occlusion_set = false;
        double ref_edpvr_a = 1.0;
        double ref_edpvr_c = 0.0;
        // The largest ESV: a quadratic ESPVR is drawn only up to it.
        double max_esv = 0.0;
        // The smallest minimum pressure: below 0 the exponential fits are shifted.
        double min_pmin = 0.0;
        PVLoopGraphRange range;
    };

    // One run: the report, the curves and, where this run produced them, new expressions.
    void Run(const Input& input);

    // The model of the constant exponential fit: p[0] exp(V p[1]) + p[2].
    static double ExponentialEquationWithConstant(double v, const double* p);

    // ---- Kept between runs.
    double m_v0 = 0.0;
    double m_edpvr_a = 1.0;
    double m_edpvr_b = 1.0;
    double m_edpvr_c = 0.0;
    wxString m_espvr_text = wxT("V");
    wxString m_edpvr_text = wxT("V");

    // ---- Of the last run.
    // True when this run replaced the expression.
    bool m_new_espvr = false;
    bool m_new_edpvr = false;
    std::vector<CycleGraphPoint> m_espvr_pts;
    std::vector<CycleGraphPoint> m_edpvr_pts;
    wxString m_occlusion_text;

private:
    void OcclusionSetRelations(const Input& input);
    void CurrentDataRelations(const Input& input);
    // The EDPVR of current data after the exponential fit failed or was not asked for.
    void ConstantExponentialEdpvr(const Input& input);
    // The Levenberg-Marquardt fit of a exp(b V) + c through the ED points, shifted by s.
    void EDPVR_Exp_Const_CurveFit(const Input& input, double shift);
    void SetEspvr(const wxString& text);
    void SetEdpvr(const wxString& text);
    // 100 samples of the curve over the graph's X range (up to x_limit), kept inside 0 to 1.
    template <class Curve>
    void Sample(const Input& input, std::vector<CycleGraphPoint>& points, double x_limit, Curve curve);
    void StiffnessLine(const Input& input, double stiffness);
    // A fitted number that is not a number or infinite: the relation is not made.
    static bool Usable(double value) { return std::isfinite(value); }
};

// The fit behind the multi-point calibration table: five forms, the equation texts, the
// goodness values, the fitted values and the points of the table's chart.
#pragma once

#include <wx/string.h>

#include <deque>
#include <utility>
#include <vector>

// One fit of the table's rows (first cell the channel's current value x, second the
// calibrated value y). The object keeps the texts of the previous fit, so that a fit that
// stops leaves what it does not reach as it was. Touches no control: the dialog shows the
// texts, the message and the points it leaves. Any thread, one object per dialog.
class CMultiPointCalFit
{
public:
    // The forms, numbered as the entries of the dialog's fit-form choice.
    enum
    {
        FORM_LINEAR = 0,
        FORM_POLYNOMIAL = 1,
        FORM_LOGARITHMIC = 2,
        FORM_EXPONENTIAL = 3,
        FORM_EXPONENTIAL_CONSTANT = 4,
    };
    // How far a fit went.
    enum Outcome
    {
        FIT_TOO_FEW_ROWS, // fewer than two rows: nothing changed
        FIT_STOPPED,      // a message ends the fit (m_message)
        FIT_NOT_COMPILED, // the equation text does not compile: sse, field and chart keep theirs
        FIT_DONE,
    };
    static constexpr int NUM_CURVE_POINTS = 100;
    using Point = std::pair<double, double>;

    CMultiPointCalFit() = default;

    // Fits the rows by the form; `order` is the order control's value (polynomial only).
    Outcome Fit(const std::vector<std::pair<wxString, wxString>>& rows, int form, double order);

    // L1 polynomial of order k through the first n points (n cut to the lists' length);
    // coefficients receives c0 .. ck and the shift variable's value (k + 2 values). The
    // code of the last L1 routine run: 0, 71 or 72.
    static int Mypolfit(unsigned n, int k, const std::deque<float>& x, const std::deque<float>& y,
                        double* coefficients);
    // A cell's value: the decimal number at the start of the text trimmed of blanks. False
    // (value unchanged) without one, or when it lies outside the range of a double.
    static bool ReadCell(const wxString& cell, double& value);
    // A coefficient as the equation text holds it: every digit a double carries, with a
    // point whatever the user's language.
    static wxString EquationNumber(double value);

    // ---- What the last fit left (the dialog shows these).
    wxString m_equation_text; // the expression over A that the computed channel evaluates
    wxString m_display_text;  // "Equation: y = ..." of the equation field
    wxString m_r_text;        // "R Value = %f"
    wxString m_sse_text;      // "Sum of Squared Errors = %f"
    bool m_r_shown = false;
    double m_r = 0;
    double m_sse = 0;
    // The order the polynomial was cut to (the order control takes it), -1 when not cut.
    int m_order_set = -1;
    wxString m_message; // the message that stopped the fit
    bool m_message_is_error = false;
    std::deque<float> m_x;
    std::deque<float> m_y;
    std::deque<float> m_fitted;
    std::vector<Point> m_data_points;  // normalised, one per row
    std::vector<Point> m_curve_points; // normalised, NUM_CURVE_POINTS

private:
    // Sums of the rows in double, as read.
    struct Sums
    {
        double n = 0, x = 0, y = 0, xx = 0, xy = 0, yy = 0;
        double xlo = 0, xhi = 0;
    };
    void ReadRows(const std::vector<std::pair<wxString, wxString>>& rows);
    bool FitLinear();
    bool FitLogarithmic();
    bool FitExponential(bool with_constant);
    bool FitPolynomial(double order);
    bool Stop(const wxString& message, bool error);
    void SetR(double r);
    // Evaluates the equation text: fitted values, sse, the chart's points. False when it
    // does not compile.
    bool Evaluate();

    Sums m_sums;
};

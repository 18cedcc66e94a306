/*
 * Paints the dialog's guide pictures in code, so no image files are needed. Draw takes the size
 * from PictureSize, prepares a white bitmap and hands it to the routine of the kind. That routine
 * computes a curve as fractions of the height, 0 at the top and 1 at the bottom, and PictureTrace
 * scales it into a rectangle inside a margin. Cursors, arrows and notes are then placed with
 * fractions of the same rectangle, so changing a curve means moving its landmarks by hand.
 */
#include "CAdvCalcPictures.h"

#include <wx/dcmemory.h>
#include <wx/pen.h>

#include <cmath>
#include <vector>

namespace {

const wxColour PICTURE_TRACE(0, 0, 160);
const wxColour PICTURE_CURSOR(200, 0, 0);
const wxColour PICTURE_NOTE(0, 110, 0);

// A trace given as y fractions from the top at evenly spaced x, inside a margin.
void PictureTrace(wxDC& dc, const std::vector<double>& y, const wxRect& area)
{
    std::vector<wxPoint> points;
    // At least two values are needed, because n - 1 is the divisor. With 300 values in a 580-pixel
    // area starting at 10, the first point lands on x = 10 and the last on x = 590.
    const size_t n = y.size();
    for (size_t i = 0; i < n; ++i)
        points.emplace_back(area.x + static_cast<int>(area.width * i / (n - 1)),
                            area.y + static_cast<int>(area.height * y[i]));
    dc.SetPen(wxPen(PICTURE_TRACE, 2));
    dc.DrawLines(static_cast<int>(points.size()), points.data());
}

void PictureCursor(wxDC& dc, int x, int height, const wxString& label)
{
    dc.SetPen(wxPen(PICTURE_CURSOR, 1, wxPENSTYLE_SHORT_DASH));
    dc.DrawLine(x, 2, x, height - 2);
    dc.SetTextForeground(PICTURE_CURSOR);
    dc.DrawText(label, x + 3, 2);
}

// A vertical arrow between two heights with its name beside it.
void PictureArrow(wxDC& dc, int x, int top, int bottom, const wxString& name)
{
    // The top must be the smaller y: the strokes of both heads run 4 pixels into the line and
    // would point the wrong way if the ends were swapped.
    dc.SetPen(wxPen(PICTURE_NOTE, 1));
    dc.DrawLine(x, top, x, bottom);
    dc.DrawLine(x - 3, top + 4, x, top);
    dc.DrawLine(x + 3, top + 4, x, top);
    dc.DrawLine(x - 3, bottom - 4, x, bottom);
    dc.DrawLine(x + 3, bottom - 4, x, bottom);
    dc.SetTextForeground(PICTURE_NOTE);
    dc.DrawText(name, x + 3, (top + bottom) / 2 - 6);
}

void PictureNote(wxDC& dc, int x, int y, const wxString& text)
{
    dc.SetTextForeground(PICTURE_NOTE);
    dc.DrawText(text, x, y);
}

// Tidal breaths, a maximal inspiration and the forced expiration after it.
void DrawSpirometry(wxDC& dc, const wxSize& size)
{
    std::vector<double> y;
    const int n = 300;
    for (int i = 0; i < n; ++i) {
        const double t = i / static_cast<double>(n);
        double v;
        // The three pieces meet without a jump. Three breaths of length 0.15 end at 0.55 + 0.08 =
        // 0.63, the inspiration falls from there to 0.08, and the expiration starts at 0.08 and
        // approaches 0.90. A smaller value is higher in the picture.
        if (t < 0.45)
            v = 0.55 + 0.08 * std::cos(2 * M_PI * t / 0.15);
        else if (t < 0.6)
            v = 0.63 - 0.55 * (t - 0.45) / 0.15;
        else
            v = 0.08 + 0.82 * (1 - std::exp(-(t - 0.6) / 0.06));
        y.push_back(v);
    }
    const wxRect area(10, 10, size.x - 20, size.y - 20);
    PictureTrace(dc, y, area);
    // 0.225 is one and a half breaths, where the cosine is -1 and the curve stands at 0.47, the
    // crest of a breath.
    const int left = area.x + static_cast<int>(area.width * 0.225);
    PictureCursor(dc, left, size.y, "1");
    PictureCursor(dc, area.x + static_cast<int>(area.width * 0.97), size.y, "2");
    auto at = [&](double v) { return area.y + static_cast<int>(area.height * v); };
    PictureArrow(dc, area.x + static_cast<int>(area.width * 0.38), at(0.47), at(0.63), "TV");
    PictureArrow(dc, area.x + static_cast<int>(area.width * 0.52), at(0.08), at(0.47), "IRV");
    PictureArrow(dc, area.x + static_cast<int>(area.width * 0.52) - 30, at(0.63), at(0.9), "ERV");
    // The lower ends of the next three arrows follow the expiration only roughly: at 0.7 the
    // formula gives about 0.745 and the arrow ends at 0.73.
    PictureArrow(dc, area.x + static_cast<int>(area.width * 0.7), at(0.08), at(0.73), "FEV1");
    PictureArrow(dc, area.x + static_cast<int>(area.width * 0.8), at(0.08), at(0.86), "FEV3");
    PictureArrow(dc, area.x + static_cast<int>(area.width * 0.9), at(0.08), at(0.9), "VC");
    PictureNote(dc, area.x + static_cast<int>(area.width * 0.6) - 8, size.y - 14, "T0");
    PictureNote(dc, area.x + static_cast<int>(area.width * 0.7) - 8, size.y - 14, "T1");
    PictureNote(dc, area.x + static_cast<int>(area.width * 0.8) - 8, size.y - 14, "T3");
}

// One beat of P, QRS and T as a y fraction at the beat's phase from 0 to 1.
double PictureBeat(double p)
{
    // A bell curve that reaches its full height at the centre and about 37 percent of it one width
    // away.
    auto bump = [p](double centre, double width, double height) {
        const double z = (p - centre) / width;
        return height * std::exp(-z * z);
    };
    // The baseline is 0.7. Subtracting a bump raises the trace and adding one lowers it, so the
    // tallest wave peaks near 0.7 - 0.6 = 0.1.
    return 0.7 - bump(0.15, 0.04, 0.12) + bump(0.3, 0.012, 0.08) - bump(0.33, 0.015, 0.6) + bump(0.36, 0.012, 0.15) -
           bump(0.6, 0.06, 0.2);
}

// Three periods of a shape given as a y fraction at the phase from 0 to 1; the area drawn.
wxRect PictureThreePeriods(wxDC& dc, const wxSize& size, double (*shape)(double))
{
    std::vector<double> y;
    // Each period gets 200 samples: sample 200 has phase 0 again. The shape must therefore end
    // near the value it starts with, or a step shows between periods.
    const int n = 600;
    for (int i = 0; i < n; ++i)
        y.push_back(shape(std::fmod(3.0 * i / n, 1.0)));
    const wxRect area(10, 10, size.x - 20, size.y - 20);
    PictureTrace(dc, y, area);
    return area;
}

void DrawEcg(wxDC& dc, const wxSize& size)
{
    const wxRect area = PictureThreePeriods(dc, size, PictureBeat);
    const double beat = area.width / 3.0;
    // The cursors enclose the waves of the middle beat: phase 0.08 lies before the P wave centred
    // at 0.15, and 0.72 lies after the T wave centred at 0.6.
    PictureCursor(dc, area.x + static_cast<int>(beat * 1.08), size.y, "1");
    PictureCursor(dc, area.x + static_cast<int>(beat * 1.72), size.y, "2");
    PictureNote(dc, area.x + static_cast<int>(beat * 1.13), size.y - 14, "P");
    PictureNote(dc, area.x + static_cast<int>(beat * 1.31), 2, "R");
    PictureNote(dc, area.x + static_cast<int>(beat * 1.58), size.y - 14, "T");
}

// Three pulses, a foot, a systolic peak, a notch and a diastolic decay each.
double PicturePulse(double p)
{
    // The pieces join at 0.15, 0.5 and 0.5, and the last returns to the starting 0.85, so repeated
    // pulses connect.
    if (p < 0.15)
        return 0.85 - 0.7 * std::sin(M_PI / 2 * p / 0.15);
    if (p < 0.4)
        return 0.15 + 0.35 * (p - 0.15) / 0.25;
    if (p < 0.45)
        return 0.5 - 0.08 * std::sin(M_PI * (p - 0.4) / 0.05);
    return 0.5 + 0.35 * (p - 0.45) / 0.55;
}

void DrawBloodPressure(wxDC& dc, const wxSize& size)
{
    const wxRect area = PictureThreePeriods(dc, size, PicturePulse);
    const double pulse = area.width / 3.0;
    // Whole multiples of the pulse length are the feet, so the cursors span exactly the second
    // pulse.
    PictureCursor(dc, area.x + static_cast<int>(pulse), size.y, "1");
    PictureCursor(dc, area.x + static_cast<int>(2 * pulse), size.y, "2");
    PictureNote(dc, area.x + static_cast<int>(pulse * 1.4), area.y + static_cast<int>(area.height * 0.35), "Notch");
}

// One positive peak over a baseline with its levels and times.
void DrawPeak(wxDC& dc, const wxSize& size)
{
    const wxRect area(10, 20, size.x - 20, size.y - 40);
    std::vector<double> y;
    const int n = 400;
    for (int i = 0; i < n; ++i) {
        const double t = i / static_cast<double>(n);
        const double z = (t - 0.45) / 0.12;
        y.push_back(0.9 - 0.85 * std::exp(-z * z));
    }
    PictureTrace(dc, y, area);
    PictureCursor(dc, area.x + static_cast<int>(area.width * 0.05), size.y, "1");
    PictureCursor(dc, area.x + static_cast<int>(area.width * 0.92), size.y, "2");
    // Uses the constants of the curve above, so both must change together: fraction 1.0 gives
    // 0.05, the tip, 0.5 gives 0.475, and 0.0 gives the baseline at 0.9.
    auto level = [&](double fraction, const wxString& name) {
        const int yy = area.y + static_cast<int>(area.height * (0.9 - 0.85 * fraction));
        dc.SetPen(wxPen(PICTURE_NOTE, 1, wxPENSTYLE_DOT));
        dc.DrawLine(area.x + 20, yy, area.GetRight() - 40, yy);
        PictureNote(dc, area.GetRight() - 38, yy - 7, name);
    };
    level(1.0, "Max");
    // The three inner levels match the percentages the dialog starts with, 75, 50 and 25; the
    // picture does not follow later changes of those controls.
    level(0.75, "Upper");
    level(0.5, "Middle");
    level(0.25, "Lower");
    level(0.0, "Baseline");
    PictureArrow(dc, area.x + static_cast<int>(area.width * 0.45), area.y + static_cast<int>(area.height * 0.05),
                 area.y + static_cast<int>(area.height * 0.9), "Mid Amp.");
    PictureNote(dc, area.x + static_cast<int>(area.width * 0.22), size.y - 16, "Rise Time");
    PictureNote(dc, area.x + static_cast<int>(area.width * 0.55), size.y - 16, "Fall Time");
}

} // namespace

wxSize CAdvCalcPictures::PictureSize(int kind)
{
    switch (kind) {
    case 0:
    case 2:
        return wxSize(600, 160);
    case 1:
        return wxSize(568, 152);
    case 3:
        return wxSize(400, 184);
    default:
        return wxSize(0, 0);
    }
}

wxBitmap CAdvCalcPictures::Draw(int kind)
{
    const wxSize size = PictureSize(kind);
    // Unknown kinds leave here, so the default branch of the switch below is reached by kind 3
    // only.
    if (size.x <= 0)
        return wxBitmap();
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    // A new bitmap has undefined contents, so it is filled before anything is drawn.
    dc.Clear();
    dc.SetFont(wxFont(wxFontInfo(8)));
    switch (kind) {
    case 0:
        DrawSpirometry(dc, size);
        break;
    case 1:
        DrawEcg(dc, size);
        break;
    case 2:
        DrawBloodPressure(dc, size);
        break;
    default:
        DrawPeak(dc, size);
        break;
    }
    // The bitmap has to be released from the drawing context before others can use it.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// The writer of the occlusion file (".zvoocc") of the pressure-volume loop analysis.
#pragma once

#include "CCycleCurves.h"
#include "PVLoopGraphRange.h"

#include <wx/string.h>

#include <vector>

class wxOutputStream;

// What one occlusion file keeps: the relations' expressions, V0, the largest volumes, the
// four regressions' slopes and intercepts, the fit report, every sample of the checked loops
// and the average loop, the loops normalised by the loop view's range (turned back into
// pressure and volume as they are written). COcclusionData::ReadFile reads the file back.
struct PVLoopOcclusionFile
{
    wxString espvr_text;
    wxString edpvr_text;
    double v0 = 0.0;
    double max_esv = 0.0;
    double max_edv = 0.0;
    double prsw_slope = 0.0, prsw_intercept = 0.0;
    double dpmax_edv_slope = 0.0, dpmax_edv_intercept = 0.0;
    double pva_edv_slope = 0.0, pva_edv_intercept = 0.0;
    double pva_esp_slope = 0.0, pva_esp_intercept = 0.0;
    // The fit report; its newlines are written as "^".
    wxString occlusion_text;
    const std::vector<CycleGraphPoint>* loop_pts = nullptr;
    const std::vector<CycleGraphPoint>* avg_loop_pts = nullptr;
    PVLoopGraphRange range;

    // Writes the file as UTF-8 with line feeds, every number with 16 fraction digits in the
    // C locale; the data blocks are streamed in pieces, never built as one text. False when
    // the stream failed.
    bool Write(wxOutputStream& out) const;

    // The path with its extension replaced by "zvoocc" (added when it has none).
    static wxString WithOcclusionExtension(const wxString& path);
};

namespace PVLoopOcclusionChoice {

// The amplitude a and constant c of a stored EDPVR "a*exp(b*V) + c": a is the number at the
// start of the text before the first ":" or "*", c that of the text after the first "+"
// (0 without one), both read in the C locale. A piece without a number at its start leaves
// a as it was and c at 0.
void ReferenceEdpvr(const wxString& edpvr, double& a, double& c);

// The number at the start of the text, blanks before it skipped, with a point as the
// decimal separator; false without one.
bool LeadingNumber(const wxString& text, double& value);

} // namespace PVLoopOcclusionChoice

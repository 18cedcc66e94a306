// The gas calibration of the oxygen and carbon-dioxide channels comes with the gas units
// calibration dialog; until then the command says so and leaves the channels as they are.
#include "CPlxDocument.h"

#include "CNotBuiltReport.h"

#include <wx/intl.h>

void CPlxDocument::CalibrateGasChannels(int, wxWindow* parent)
{
    CNotBuiltReport::Report(parent, wxT("CPlxDocument::CalibrateGasChannels"), _("Gas Calibration"), true);
}

// The program's own pictures of the metabolic reports.
#pragma once

#include <wx/image.h>

// The place of the laboratory's logo until it gives one: 248 x 100 pixels.
wxImage MetabolicLogoPlaceholder();
// The banner in the report's header: 85 x 71 pixels.
wxImage MetabolicReportBanner();

// The names of the parts of a metabolic results page, as its template tags name them.
#pragma once

#include <wx/string.h>

constexpr int NUM_METABOLIC_RESULTS_STRINGS = 26;

// "Your Logo" to "Graph: Trend VCO2Max": fixed before any message catalog is loaded, so that
// the tags "[MT-<name>]" of a template read the same in every language.
extern const wxString METABOLIC_RESULTS_STRINGS[NUM_METABOLIC_RESULTS_STRINGS];

// The template a new analysis starts with: every name in order, each as "\n[MT-<name>]\n".
wxString DefaultMetabolicResultsTemplate();

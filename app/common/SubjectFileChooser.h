// The chooser of a subject file, as the metabolic dialogs ask for one.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace SubjectFileChooser {

// The path of an existing subject file the user chose; empty when cancelled.
wxString ChooseToOpen(wxWindow* parent);
// The path the user chose to save a subject file under, `name` offered; empty when cancelled.
wxString ChooseToSave(wxWindow* parent, const wxString& name);

} // namespace SubjectFileChooser

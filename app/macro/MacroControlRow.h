// The rows of controls of the macro editor, its command pages and the marks dialog.
#pragma once

#include <initializer_list>

class wxSizer;
class wxWindow;

namespace macro_layout {

// Adds the controls side by side to `row`, each centred vertically with a 5-pixel border.
void AddInRow(wxSizer* row, std::initializer_list<wxWindow*> controls);

} // namespace macro_layout

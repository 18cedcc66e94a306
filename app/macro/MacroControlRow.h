// The rows of controls of the macro editor, its command pages and the marks dialog.
#pragma once

#include <initializer_list>

class wxBoxSizer;
class wxSizer;
class wxWindow;

namespace macro_layout {

// Adds the controls side by side to `row`, each centred vertically with a 5-pixel border.
void AddInRow(wxSizer* row, std::initializer_list<wxWindow*> controls);
// A new row of `controls` as AddInRow places them, added to `column` with `flags` and
// `border`; the row, for what the caller adds after them.
wxBoxSizer* AddRow(wxSizer* column, int flags, int border, std::initializer_list<wxWindow*> controls);

} // namespace macro_layout

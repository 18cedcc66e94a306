// A status label that keeps every text it is given, for the tests of what a dialog shows
// while the engine works.
#pragma once

#include <wx/stattext.h>

#include <vector>

namespace zvotest {

class RecordingLabel : public wxStaticText
{
public:
    RecordingLabel(wxWindow* parent, const wxString& text) : wxStaticText(parent, wxID_ANY, text) {}
    void SetLabel(const wxString& text) override
    {
        texts.push_back(text);
        wxStaticText::SetLabel(text);
    }
    // Every text set, in order.
    std::vector<wxString> texts;
};

} // namespace zvotest

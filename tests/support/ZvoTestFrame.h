// The top-level frame a GUI test makes its windows in, destroyed when the test lets it go.
#pragma once

#include <wx/frame.h>

#include <memory>

namespace zvotest {

struct FrameDestroyer
{
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};

using OwnedFrame = std::unique_ptr<wxFrame, FrameDestroyer>;

// A frame `size` large at `at`, the screen's corner unless the test says otherwise.
inline OwnedFrame MakeTestFrame(const wxString& title, const wxSize& size, const wxPoint& at = wxPoint(0, 0))
{
    return OwnedFrame(new wxFrame(nullptr, wxID_ANY, title, at, size));
}

} // namespace zvotest

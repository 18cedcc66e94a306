// What the tests of the hardware dialogs share: how a dialog without a Cancel button ends
// when the user closes it.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>

namespace zvotest {

enum class CloseBy
{
    ESCAPE_KEY,
    CLOSE_BOX,
};

// Shows the dialog without a modal loop, closes it the way the user would, and returns the
// id of the button that the toolkit's close handling clicked in its place (wxID_NONE when
// none was clicked, which for these dialogs would end them without OK).
inline int ButtonClickedByClosing(wxDialog& dialog, CloseBy how)
{
    int clicked = wxID_NONE;
    const auto record = [&clicked](wxCommandEvent& event) {
        clicked = event.GetId();
        event.Skip();
    };
    dialog.Bind(wxEVT_BUTTON, record);
    dialog.Show();
    dialog.Raise();
    const auto settle = [](int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            wxYield();
            wxMilliSleep(5);
        }
    };
    settle(200);
    if (how == CloseBy::ESCAPE_KEY) {
        if (wxWindow* focus = dialog.FindWindow(wxID_OK))
            focus->SetFocus();
        settle(100);
        wxUIActionSimulator user;
        user.MouseMove(dialog.GetScreenRect().GetLeftTop() + wxPoint(10, 10));
        user.Char(WXK_ESCAPE);
    } else {
        dialog.Close();
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (clicked == wxID_NONE && std::chrono::steady_clock::now() < end) {
        wxYield();
        wxMilliSleep(5);
    }
    dialog.Unbind(wxEVT_BUTTON, record);
    return clicked;
}

} // namespace zvotest

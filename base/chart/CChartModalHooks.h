// The modal boxes of the chart controls, answered by the application or by a test.
#pragma once

#include <wx/gdicmn.h>

#include <functional>

class wxMenu;
class wxWindow;

// A chart control that needs a modal box asks through here: the axis panel's set-scale
// dialog, the IMU display's set-up dialog and the pop-up menus of the side displays and
// axis panels. The dialogs live in the application, above the charts, so the application
// installs them once at start-up; a test puts its answer in place of a box that would wait
// for a user, and puts back what it found. This is the charts' one process-wide seam: the
// boxes are asked for from controls deep inside every kind of window, which know no owner
// to ask. Install and ask on the GUI thread only.
class CChartModalHooks
{
public:
    // Shows the set-scale dialog for the range; true when the user confirmed, with max and
    // min changed.
    using SetScale = std::function<bool(wxWindow* parent, double& max, double& min)>;
    // Shows the IMU set-up dialog over the parent; true when the user confirmed, after
    // which the dialog has written the document's IMU settings.
    using IMUSetup = std::function<bool(wxWindow* parent)>;
    // Shows the menu at a position of the window and returns once it has closed.
    using Popup = std::function<void(wxWindow* window, wxMenu& menu, const wxPoint& position)>;

    struct Hooks
    {
        // Empty: "Set Scale..." does nothing.
        SetScale set_scale;
        // Empty: the IMU display sets up without a dialog.
        IMUSetup imu_setup;
        // Empty: the toolkit's pop-up menu.
        Popup popup;
    };

    CChartModalHooks() = delete;

    static Hooks& Current();
};

// The analysis and scope windows' shared part: a centre window under the analysis-function
// header, whose label menu and scroll bar edit and scroll the document's function list.
#pragma once

#include "CAwinFnHeader.h"
#include "CCentreWindow.h"

#include <wx/event.h>

#include <memory>
#include <vector>

class CSweepGrid;
class wxGridEvent;
class wxGridSizeEvent;
class wxScrollBar;
struct FN_STRUCT;

// A click on a column label opens the function menu over the window, a pick or "Delete"
// edits the list, a dragged column keeps its width and the bar scrolls the columns. The
// derived window creates the grid, the bar and the header and names the column the menu
// acts on. GUI thread only.
class CFnHeaderWindow : public CCentreWindow
{
public:
    // The header rebuilt from the document's list; its first visible column and the list
    // kept for the frame and the tests.
    virtual void UpdateFnGrid();

    // ---- Handlers.
    void OnFnScroll(wxScrollEvent& event);
    void OnLeftDownFnGrid(wxGridEvent& event);
    void OnFnAddChange(wxCommandEvent& event);
    void DeleteFnColumn(wxCommandEvent& event);
    void OnFnGridColResize(wxGridSizeEvent& event);

    // ---- State, for the frame and the tests.
    CSweepGrid* m_fn_grid = nullptr;
    wxScrollBar* m_fn_scrollbar = nullptr;
    std::vector<FN_STRUCT>* m_awin_fn_map = nullptr;
    int m_fn_scroll_start_pos = 0;

protected:
    CFnHeaderWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // Every kind of scroll bar event, which the windows' bars all answer.
    static const std::vector<wxEventTypeTag<wxScrollEvent>>& ScrollEventTypes();
    // The header's handlers for the grid's label clicks and column drags (grid_id), the
    // function menu's picks and the bar's scrolls (bar_id).
    void BindFnHeaderEvents(int grid_id, int bar_id);
    // The column the function menu acts on, as the last label click or drag set it.
    virtual int& FnMenuColumn() = 0;

    std::unique_ptr<CAwinFnHeader> m_fn_header;

private:
    wxDECLARE_ABSTRACT_CLASS(CFnHeaderWindow);
};

// The main frame's command table: which event kind and id goes to which handler of the
// frame, and the control that carries the id.
#pragma once

#include <vector>

// One row of the table. The frame's static event table holds the same rows; this one
// names them, so that a command can be told apart by what it stands for (the not-built
// report shows the label) and the routing can be checked row by row.
struct CFrameCommand
{
    enum Kind : unsigned
    {
        MENU = 1u << 0,
        UPDATE_UI = 1u << 1,
        BUTTON = 1u << 2,
        TIMER = 1u << 3,
        SCROLL = 1u << 4,
        PANE_CLOSE = 1u << 5,
        CHART_CURSORS = 1u << 6,
        DROP_TOGGLE = 1u << 7,
        SIZE = 1u << 8,
        CLOSE = 1u << 9,
        IDLE = 1u << 10,
    };

    int first_id;
    // The end of an id range (both ends included); equal to first_id for one id.
    int last_id;
    unsigned kinds;
    const char* handler;
    // The update-UI handler, or null.
    const char* update_handler;
    // The label of the control that carries the id, in English before translation; for an
    // id that no control carries, what raises it.
    const char* label;
    // True when the handler does its work; false when it reports that it is not built yet.
    bool built;

    bool Contains(int id) const { return id >= first_id && id <= last_id; }
};

class CMainFrameCommands
{
public:
    CMainFrameCommands() = delete;

    static const std::vector<CFrameCommand>& Rows();
    // The row that answers a command of the given kind and id, or null.
    static const CFrameCommand* Find(int id, unsigned kind = CFrameCommand::MENU);
};

// The main frame's command table: one row per command, binding its ids to the frame's
// handler and update rule. The frame binds its commands from this table and nothing else.
#pragma once

#include <functional>
#include <vector>

class CMainFrame;
class wxCommandEvent;
class wxEvtHandler;
class wxUpdateUIEvent;

struct CFrameCommand
{
    // The command events a row answers.
    enum Kind : unsigned
    {
        MENU = 1u << 0,
        BUTTON = 1u << 1,
        // The views label button's drop arrow.
        DROP_TOGGLE = 1u << 2,
        // A chart's cursors moved.
        CHART_CURSORS = 1u << 3,
    };
    static constexpr unsigned ALL_KINDS = MENU | BUTTON | DROP_TOGGLE | CHART_CURSORS;

    using Handler = void (CMainFrame::*)(wxCommandEvent&);
    using UpdateRule = void (CMainFrame::*)(wxUpdateUIEvent&);

    int first_id;
    // The end of an id range (both ends included); equal to first_id for one id.
    int last_id;
    unsigned kinds;
    Handler handler;
    // The handler's name, as traces and the not-built report give it.
    const char* handler_name;
    // Sets the row's items from the frame's state; null for a row without one.
    UpdateRule update;
    // The label of the control that carries the id, in English before translation; for an
    // id that no control carries, what raises it.
    const char* label;
    // The command's own name, one per row.
    const char* name;
    // True when the handler does its work; false when it reports that it is not built yet.
    bool built = true;

    bool Contains(int id) const { return id >= first_id && id <= last_id; }
};

class CMainFrameCommands
{
public:
    CMainFrameCommands() = delete;

    using Invoke = std::function<void(const CFrameCommand& row, wxCommandEvent& event)>;
    using InvokeUpdate = std::function<void(const CFrameCommand& row, wxUpdateUIEvent& event)>;

    static const std::vector<CFrameCommand>& Rows();
    // The row that answers a command of the given kinds and id, or null.
    static const CFrameCommand* Find(int id, unsigned kinds = CFrameCommand::MENU);

    // Binds every row's command events and update rule on the frame to its handlers.
    static void Bind(CMainFrame& frame);
    // Binds every row's events on target to the calls given, which receive the row.
    static void Bind(wxEvtHandler& target, const Invoke& invoke, const InvokeUpdate& update);
};

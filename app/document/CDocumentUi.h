// What the document shows the user: message boxes, progress, the busy cursor and log
// messages.
#pragma once

#include "CDocumentProgress.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class CChannelUnitsSettings;
class CDisplayChannel;
class CScriptingInfo;
class wxWindow;

// The document never opens a window itself: it asks through here, so that the program
// shows the toolkit's dialogs and tests answer in their place.
class CDocumentUi
{
public:
    virtual ~CDocumentUi() = default;

    // A modal message box with the toolkit's style bits (wxYES_NO, wxICON_QUESTION, ...);
    // returns the button chosen as the toolkit does (wxYES, wxNO, wxOK, wxCANCEL).
    virtual int MessageBox(const wxString& text, const wxString& title, long style) = 0;
    // Busy periods may nest; the cursor shows busy until the outermost one ends.
    virtual void BeginBusyCursor() = 0;
    virtual void EndBusyCursor() = 0;
    // An ordinary message of the toolkit's log.
    virtual void LogMessage(const wxString& text) = 0;
    // Shows the log's messages now rather than when the program is next idle: the
    // toolkit's window log shows them in a modal box, answered before this returns. A user
    // interface without windows shows nothing.
    virtual void ShowLogNow() {}
    // Lets the user pick an existing folder, starting at start; empty when the user
    // cancels. A user interface without windows picks none.
    virtual wxString ChooseFolder(const wxString& message, const wxString& start)
    {
        (void)message;
        (void)start;
        return wxString();
    }
    // The offset question of a baseline: "Set Mean Value between Cursors to:" with mean as
    // the value, the four places it may apply to and "Apply units to the next recorded
    // block". On OK true, with the entered value, the check box and the place's index 0 to
    // 3. A user interface without windows cancels.
    virtual bool AskOffset(double mean, double& value, bool& next_block, int& choice)
    {
        (void)mean;
        (void)value;
        (void)next_block;
        (void)choice;
        return false;
    }
    // The editor of the preset display times, filled with times. On OK true, with times the
    // edited list (the entries that read as numbers, ascending). A user interface without
    // windows cancels.
    virtual bool EditDisplayTimes(std::vector<double>& times)
    {
        (void)times;
        return false;
    }
    // A progress window, modal for the application, with an abort button, shown until the
    // object goes. A user interface without windows shows none (null).
    virtual std::unique_ptr<CDocumentProgress> ShowProgress(const wxString& title, const wxString& message, int range)
    {
        (void)title;
        (void)message;
        (void)range;
        return nullptr;
    }

    // One answer from a list of choices, the first preselected: its index, or -1 when the
    // user cancels. A user interface without windows cancels.
    virtual int AskChoice(const wxString& message, const wxString& title, const wxArrayString& choices)
    {
        (void)message;
        (void)title;
        (void)choices;
        return -1;
    }
    // The units found, in the order the user gives them (the first is the master); each
    // move changes `units` at once. True on OK. A user interface without windows keeps
    // the order and answers false.
    virtual bool OrderUnits(wxArrayString& units)
    {
        (void)units;
        return false;
    }
    // The unit to emulate when none is found: its index in `choices`, `preselected` shown
    // first; -1 when the user closes the list. A user interface without windows closes it.
    virtual int ChooseEmulatedUnit(const wxString& message, const wxString& title, const wxArrayString& choices,
                                   int preselected)
    {
        (void)message;
        (void)title;
        (void)choices;
        (void)preselected;
        return -1;
    }
    // The models of several emulated units; true on OK with `models` filled. A user
    // interface without windows cancels.
    virtual bool ChooseSeveralUnits(std::vector<int>& models)
    {
        (void)models;
        return false;
    }
    // The two-point calibration of an O2 and a CO2 channel, shown over parent. On OK true,
    // with both conversions written into o2_units and co2_units (which come in as the
    // channels' own), the calibration gas's cursor points and out_of_range 1 when a
    // channel changed too little between the gases. A user interface without windows
    // cancels.
    virtual bool CalibrateGas(const CDisplayChannel& o2, const CDisplayChannel& co2, CChannelUnitsSettings& o2_units,
                              CChannelUnitsSettings& co2_units, int& cal_first, int& cal_last, int& out_of_range,
                              wxWindow* parent)
    {
        (void)o2;
        (void)co2;
        (void)o2_units;
        (void)co2_units;
        (void)cal_first;
        (void)cal_last;
        (void)out_of_range;
        (void)parent;
        return false;
    }
    // A formatted message (HTML) over parent, until the user closes it. A user interface
    // without windows shows nothing.
    virtual void ShowHtmlMessage(const wxString& title, const wxString& html, wxWindow* parent)
    {
        (void)title;
        (void)html;
        (void)parent;
    }
    // The editor of the user scripts, filled with scripts; on OK true with the edited list.
    // A user interface without windows cancels.
    virtual bool EditScripts(std::vector<CScriptingInfo>& scripts)
    {
        (void)scripts;
        return false;
    }

    // The busy cursor for the lifetime of the object, on every way out.
    class Busy
    {
    public:
        explicit Busy(CDocumentUi& ui) : m_ui(ui) { m_ui.BeginBusyCursor(); }
        ~Busy() { m_ui.EndBusyCursor(); }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        CDocumentUi& m_ui;
    };
};

// The user interface a document starts with: the program's own, which shows the toolkit's
// dialogs. The composition side defines it, beside its implementation (CWxDocumentUi).
std::unique_ptr<CDocumentUi> MakeProgramDocumentUi();

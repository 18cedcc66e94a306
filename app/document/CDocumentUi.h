// What the document shows the user: message boxes, progress, the busy cursor and log
// messages.
#pragma once

#include "CDocumentProgress.h"

#include <wx/string.h>

#include <memory>
#include <vector>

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

// The base of the macro editor's command pages, one per step category.
#pragma once

#include "CZvoPanel.h"

#include <wx/arrstr.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

class CMacroObject;
struct CMacroFileNames;
class CStimulatorNames;
class wxBoxSizer;
class wxChoice;
class wxSpinCtrl;
class wxTextCtrl;

// A command page shows the parameters of one step of its category and writes them back.
// It keeps no copy of the step: between two loads its controls are its whole state, so a
// control that Load leaves alone for a short step still shows what the step before left.
// The editor owns the step's category, add-mark flag and mark text; a page touches only
// the three parameter lists.
class CMacroStepPage : public CZvoPanel
{
    wxDECLARE_ABSTRACT_CLASS(CMacroStepPage);

public:
    // Sets the controls from the step's lists and applies the page's visibility rules; the
    // step is left as it is. Any step of the category is accepted, however short its lists.
    virtual void LoadMacroObject(CMacroObject* step) = 0;
    // Writes the controls into the step: each list the category uses gets exactly the
    // length it needs, the other lists stay as they are.
    virtual void SaveMacroObject(CMacroObject* step) = 0;

    // The document's lists that pages offer: the file names of its macro folders and its
    // stimulator outputs. Both stay the document's and must outlive the page. Until they
    // are given, a page offers no files and the start-up stimulator names.
    virtual void SetDocumentLists(const CMacroFileNames& files, const CStimulatorNames& stimulators);

    // The window and its controls; false when the toolkit refuses the window.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

protected:
    CMacroStepPage() = default;

    // Selects entry `index`; an index the choice does not hold (a damaged or newer step)
    // shows its first entry.
    static void SelectEntry(wxChoice* choice, int index);
    // Shows the step's first text (S0) in the field; a step without one leaves the field.
    static void ShowFirstText(const CMacroObject& step, wxTextCtrl* field);
    // A user parameter, an operation on it and a value stored at ints[first] on: a step too
    // short for all three shows the first parameter and 0, and leaves the operation.
    static void ShowParameterOperation(const std::vector<int32_t>& ints, size_t first, wxChoice* parameter,
                                       wxChoice* operation, wxSpinCtrl* value);
    // A list of a macro folder's files: `files`, or `placeholder` alone while the folder
    // holds none.
    static void ListFiles(wxChoice* choice, const wxArrayString& files, const wxString& placeholder);
    // The first entry from `first` on named `name`, letter case ignored; wxNOT_FOUND when
    // none is.
    static int EntryNamed(const wxChoice* choice, const wxString& name, unsigned first = 0);
    // Selects the entry named `name`, letter case ignored. A name the list does not hold (its
    // file deleted, or a step from elsewhere) gets an entry of its own, appended and
    // selected, so that saving the step keeps it until the user picks a listed one; true
    // then.
    static bool SelectNameOrKeep(wxChoice* choice, const wxString& name);
    // Sets a stored value, brought to the nearer bound of the control's range.
    static void SetSpinValue(wxSpinCtrl* spin, int value);
    // Gives the page a row sizer holding `controls` as macro_layout::AddInRow places them.
    void LayOutInRow(std::initializer_list<wxWindow*> controls);
    // Gives the page a column sizer for its rows; the column.
    wxBoxSizer* LayOutInColumn();
    // After controls were shown or hidden: the page takes the size its shown controls
    // need, in the editor too, and lays them out.
    void LayOutShownControls();
    // "Parameter1" to "Parameter4", the user parameters the steps test and change.
    static wxArrayString ParameterNames();
    const CMacroFileNames& Files() const;
    const CStimulatorNames& Stimulators() const;

private:
    const CMacroFileNames* m_files = nullptr;
    const CStimulatorNames* m_stimulators = nullptr;
};

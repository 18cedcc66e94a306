// The macro editor's own copy of the document's macros and what it edits in them.
#pragma once

#include "CMacroSequence.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class CEvent;

// The macro list being edited, the current macro and step, and the step prepared for Add.
// The editor page shows what this holds and asks it for every change; nothing here knows
// a window. Indexes out of range mean "none": no command fails on them, it does nothing.
class CMacroEditModel
{
public:
    // Replaces the list; the first macro becomes current, with no current step.
    void SetMacros(std::vector<CMacroSequence> macros);

    bool HasMacros() const { return !m_macros.empty(); }
    // Brings the current macro index into the list; false when there is no macro.
    bool ClampCurrentMacro();
    // Null when the index designates none.
    CMacroSequence* CurrentMacro();
    CMacroObject* CurrentStep();
    int StepCount() const;

    // Appends an empty macro under `name` (taken as it is) and makes it current.
    void AddMacro(const wxString& name);
    // Appends a whole macro (one read from a file, say) and makes it current.
    void AppendMacro(CMacroSequence macro);
    // False when there is no current macro.
    bool RenameCurrentMacro(const wxString& name);
    // Removes the current macro; the one before it becomes current (the new first one when
    // the first was removed). The removed index, or -1 when the index designated none.
    int DeleteCurrentMacro();

    // The step that Add inserts: just reset to `kind`.
    void ResetScratchStep(int kind);
    // Inserts a copy of the scratch step after the current step (at the front with no
    // current step), followed by its closing step for a Loop or Conditional; the new step
    // becomes current. False without a current macro.
    bool AddScratchStep();
    // The step list's selection (-1 none) is removed; the current step is the one now at
    // its place, or the new last one. False when nothing was removed.
    bool RemoveStep(int selection);
    // The selected step changes place with its neighbour and stays current. False when
    // nothing moved (no selection, the first step up, the last step down).
    bool MoveStepUp(int selection);
    bool MoveStepDown(int selection);

    // The step list's lines: each step's description behind 4 blanks per open Loop or
    // Conditional block; a closing step stands at its opening step's level, and a level
    // below 0 indents nothing. Describing brings old Wait steps into their current form.
    // Stimulator steps are named after the outputs given.
    static wxArrayString StepLines(CMacroSequence& macro, const CStimulatorNames& stimulators = CStimulatorNames());

    // Events run macros by their position: after macro `deleted` was removed, the later
    // macros' actions move down by one, the removed macro's become "no action", and
    // the parameter actions stay.
    static void RenumberEventActions(std::vector<CEvent>& events, int deleted);

    std::vector<CMacroSequence> m_macros;
    int m_current_macro = 0;
    // -1: no current step.
    int m_current_step = -1;
    CMacroObject m_scratch_step;
};

/*
 * Edits macros and their steps through two indexes, the current macro and the current step, which
 * are checked before they are used. The step commands first store the list's selection as the
 * current step and then change the list. ResetScratchStep prepares the step that AddScratchStep
 * copies in. Events refer to macros by position, so the index returned by DeleteCurrentMacro is
 * what RenumberEventActions needs to adjust them.
 */
#include "CMacroEditModel.h"

#include "CEvent.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int INDENT_BLANKS = 4;

wxString IndentText(int level)
{
    // Level 2 gives 8 blanks. The test matters because a negative level cast to size_t would ask
    // for a huge string.
    return level > 0 ? wxString(wxT(' '), static_cast<size_t>(level * INDENT_BLANKS)) : wxString();
}

bool ClosesInPairs(int kind)
{
    return kind == CMacroObject::KIND_LOOP || kind == CMacroObject::KIND_CONDITIONAL;
}

} // namespace

void CMacroEditModel::SetMacros(std::vector<CMacroSequence> macros)
{
    m_macros = std::move(macros);
    // An empty list leaves the indexes alone; CurrentMacro then returns null for whatever value
    // they have.
    if (!m_macros.empty()) {
        m_current_macro = 0;
        m_current_step = -1;
    }
}

bool CMacroEditModel::ClampCurrentMacro()
{
    if (m_macros.empty())
        return false;
    const int last = static_cast<int>(m_macros.size()) - 1;
    if (m_current_macro < 0)
        m_current_macro = 0;
    else if (m_current_macro > last)
        m_current_macro = last;
    return true;
}

CMacroSequence* CMacroEditModel::CurrentMacro()
{
    if (m_current_macro < 0 || m_current_macro >= static_cast<int>(m_macros.size()))
        return nullptr;
    // Points into the vector, so adding or deleting a macro can leave it dangling.
    return &m_macros[static_cast<size_t>(m_current_macro)];
}

CMacroObject* CMacroEditModel::CurrentStep()
{
    CMacroSequence* macro = CurrentMacro();
    if (!macro || m_current_step < 0 || m_current_step >= static_cast<int>(macro->m_operations.size()))
        return nullptr;
    return &macro->m_operations[static_cast<size_t>(m_current_step)];
}

int CMacroEditModel::StepCount() const
{
    if (m_current_macro < 0 || m_current_macro >= static_cast<int>(m_macros.size()))
        return 0;
    return static_cast<int>(m_macros[static_cast<size_t>(m_current_macro)].m_operations.size());
}

void CMacroEditModel::AddMacro(const wxString& name)
{
    CMacroSequence macro;
    macro.m_name = name;
    AppendMacro(std::move(macro));
}

void CMacroEditModel::AppendMacro(CMacroSequence macro)
{
    m_macros.push_back(std::move(macro));
    // The step index stays as it was; AddScratchStep clamps it to the new macro's steps.
    m_current_macro = static_cast<int>(m_macros.size()) - 1;
}

bool CMacroEditModel::RenameCurrentMacro(const wxString& name)
{
    CMacroSequence* macro = CurrentMacro();
    if (!macro)
        return false;
    macro->m_name = name;
    return true;
}

int CMacroEditModel::DeleteCurrentMacro()
{
    if (!CurrentMacro())
        return -1;
    const int deleted = m_current_macro;
    m_macros.erase(m_macros.begin() + deleted);
    --m_current_macro;
    // Deleting macro 2 makes 1 current. Deleting macro 0 gives -1, raised to 0 while macros
    // remain; in an empty list -1 stays and means none.
    if (m_current_macro < 0 && !m_macros.empty())
        m_current_macro = 0;
    return deleted;
}

void CMacroEditModel::ResetScratchStep(int kind)
{
    m_scratch_step.Reset(kind);
}

bool CMacroEditModel::AddScratchStep()
{
    CMacroSequence* macro = CurrentMacro();
    if (!macro)
        return false;
    std::vector<CMacroObject>& steps = macro->m_operations;
    const int count = static_cast<int>(steps.size());
    if (count == 0) {
        m_current_step = 0;
    } else {
        // With no current step the copy goes to the front; past the end, to the back.
        m_current_step = std::min(std::max(m_current_step, -1), count - 1) + 1;
    }
    steps.insert(steps.begin() + m_current_step, m_scratch_step);
    if (ClosesInPairs(m_scratch_step.m_kind)) {
        CMacroObject closing(m_scratch_step.m_kind);
        closing.m_int_params = {1, 0};
        // The closing step has the opening step's kind and goes directly behind it. The current
        // step stays on the opening one, so the next step added lands inside the block.
        steps.insert(steps.begin() + m_current_step + 1, closing);
    }
    return true;
}

bool CMacroEditModel::RemoveStep(int selection)
{
    CMacroSequence* macro = CurrentMacro();
    if (!macro)
        return false;
    // Stored before the range check, so a refused call also changes the current step.
    m_current_step = selection;
    std::vector<CMacroObject>& steps = macro->m_operations;
    if (steps.empty() || selection < 0 || selection >= static_cast<int>(steps.size()))
        return false;
    // Only the selected step goes; the other half of a Loop or Conditional pair stays.
    steps.erase(steps.begin() + selection);
    // Removing the last of 3 steps moves the index from 2 to 1; removing the only step leaves -1.
    if (m_current_step >= static_cast<int>(steps.size()))
        m_current_step = static_cast<int>(steps.size()) - 1;
    return true;
}

bool CMacroEditModel::MoveStepUp(int selection)
{
    CMacroSequence* macro = CurrentMacro();
    if (!macro)
        return false;
    m_current_step = selection;
    std::vector<CMacroObject>& steps = macro->m_operations;
    if (selection < 1 || selection >= static_cast<int>(steps.size()))
        return false;
    // Pairs are not kept in order, so a closing step can move above its opening step.
    std::swap(steps[static_cast<size_t>(selection)], steps[static_cast<size_t>(selection - 1)]);
    --m_current_step;
    return true;
}

bool CMacroEditModel::MoveStepDown(int selection)
{
    CMacroSequence* macro = CurrentMacro();
    if (!macro)
        return false;
    m_current_step = selection;
    std::vector<CMacroObject>& steps = macro->m_operations;
    if (selection < 0 || selection + 1 >= static_cast<int>(steps.size()))
        return false;
    std::swap(steps[static_cast<size_t>(selection)], steps[static_cast<size_t>(selection + 1)]);
    ++m_current_step;
    return true;
}

wxArrayString CMacroEditModel::StepLines(CMacroSequence& macro, const CStimulatorNames& stimulators)
{
    wxArrayString lines;
    lines.reserve(macro.m_operations.size());
    int level = 0;
    wxString indent;
    for (CMacroObject& step : macro.m_operations) {
        const int change = step.Indent();
        // A decrease applies before the line and an increase after it, so a Loop, a step inside
        // and the closing step get 0, 4 and 0 blanks. The level may stay negative: after one
        // unmatched closing step, the next block's contents are not indented.
        if (change < 0) {
            level += change;
            indent = IndentText(level);
        }
        lines.push_back(indent + step.GetDescription(stimulators));
        if (change > 0) {
            level += change;
            indent = IndentText(level);
        }
    }
    return lines;
}

void CMacroEditModel::RenumberEventActions(std::vector<CEvent>& events, int deleted)
{
    // The -1 of a deletion that removed nothing ends here, leaving the events unchanged.
    if (deleted < 0 || deleted > CEvent::ACTION_LAST_MACRO)
        return;
    // With macro 2 deleted, actions 1, 2 and 5 become 1, ACTION_NONE and 4.
    for (CEvent& event : events) {
        if (event.m_action == deleted)
            event.m_action = CEvent::ACTION_NONE;
        else if (event.m_action > deleted && event.m_action <= CEvent::ACTION_LAST_MACRO)
            --event.m_action;
    }
}

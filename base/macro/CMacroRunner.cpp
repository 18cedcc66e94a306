#include "CMacroRunner.h"

#include "CMacroFrameServices.h"
#include "CMacroSequence.h"
#include "CUserParameters.h"
#include "MacroSheetData.h"

#include <wx/filefn.h>

#include <algorithm>
#include <atomic>
#include <iterator>

namespace {

// Seconds of a step's float parameter as whole milliseconds, truncated.
int RunnerMilliseconds(double seconds)
{
    return static_cast<int>(seconds * 1000.0);
}

bool RunnerHas(const CMacroObject& step, size_t ints, size_t floats, size_t strings)
{
    return step.m_int_params.size() >= ints && step.m_float_params.size() >= floats &&
           step.m_string_params.size() >= strings;
}

} // namespace

void CMacroRunner::ResetState()
{
    m_wait_for_message = false;
    m_macro = nullptr;
    m_macro_index = -1;
    m_step = 0;
    m_save_counter = 0;
    m_services.UserParameters().m_wait_until_next_event = -1;
    m_waited_parameter = -1;
    m_waited_value = -1;
    m_parameter_wait_left = 0;
    m_wait_for_recording = false;
    m_media_lists.clear();
}

void CMacroRunner::RunMacro(int index)
{
    m_previous_macro_index = m_macro ? m_macro_index : -1;
    m_previous_step = m_macro ? m_step : -1;
    m_services.DeleteTimer();
    ResetState();
    const std::vector<CMacroSequence>& macros = m_services.Macros();
    if (index < 0 || index >= static_cast<int>(macros.size()))
        return;
    Start(macros[static_cast<size_t>(index)], index);
    m_step = 0;
    m_services.CreateTimer();
    ProcessMacroObject();
}

void CMacroRunner::Start(const CMacroSequence& macro, int index)
{
    m_running = macro;
    m_macro = &m_running;
    m_macro_index = index;
}

void CMacroRunner::StopMacro(bool show_off)
{
    m_services.DeleteTimer();
    ResetState();
    // A stopped macro's loops can never end: a later macro must not close them.
    m_loops.clear();
    if (show_off)
        m_services.ShowMacroOff();
}

void CMacroRunner::FlushStimUpdates()
{
    if (!m_stim_updates.m_values.empty())
        m_services.ApplyStimUpdates(m_stim_updates);
    m_stim_updates.m_values.clear();
}

void CMacroRunner::ProcessMacroObject()
{
    m_services.UserParameters().m_wait_until_next_event = -1;
    m_wait_for_recording = false;
    if (!m_macro)
        return;
    int previous_kind = CMacroObject::NO_KIND;
    while (m_macro) {
        if (m_services.UserParameters().m_wait_until_next_event >= 0 || m_services.IsTimerRunning())
            return;
        if (m_step >= static_cast<int>(m_macro->m_operations.size()) || m_wait_for_recording)
            return;
        m_current = m_macro->m_operations[static_cast<size_t>(m_step)];
        if (m_current.m_kind != CMacroObject::KIND_STIMULATOR && previous_kind == CMacroObject::KIND_STIMULATOR)
            FlushStimUpdates();
        ExecuteStep(m_current);
        if (m_current.m_add_mark != 0 && !m_current.m_mark_text.empty())
            m_services.AddMark(m_current.m_mark_text);
        previous_kind = m_current.m_kind;
        ++m_step;
        if (m_macro && m_step >= static_cast<int>(m_macro->m_operations.size())) {
            FlushStimUpdates();
            StopMacro(true);
        }
    }
}

void CMacroRunner::ExecuteStep(CMacroObject& step)
{
    switch (step.m_kind) {
    case CMacroObject::KIND_GENERAL:
        DoGeneral(step);
        break;
    case CMacroObject::KIND_WAIT:
        DoWait(step);
        break;
    case CMacroObject::KIND_STIMULATOR:
        DoStimulator(step);
        break;
    case CMacroObject::KIND_DIGITAL_OUTPUTS:
        DoDigitalOutputs(step);
        break;
    case CMacroObject::KIND_TEXT:
        DoText(step);
        break;
    case CMacroObject::KIND_COLOR:
        DoColor(step);
        break;
    case CMacroObject::KIND_MEDIA:
        DoMedia(step);
        break;
    case CMacroObject::KIND_SPREADSHEET:
        DoSheet(step);
        break;
    case CMacroObject::KIND_LOOP:
        DoLoop(step);
        break;
    case CMacroObject::KIND_PARAMETER:
        DoParameter(step);
        break;
    case CMacroObject::KIND_MESSAGE:
        DoMessage(step);
        break;
    case CMacroObject::KIND_CONDITIONAL:
        DoConditional(step);
        break;
    case CMacroObject::KIND_APPLICATION:
        DoApplication(step);
        break;
    case CMacroObject::KIND_KEYBOARD:
        DoKeyboard(step);
        break;
    default:
        break;
    }
}

wxString CMacroRunner::SaveName(const CMacroObject& step, const wxString& extension)
{
    wxString name = step.m_string_params[0];
    if (step.m_int_params.size() >= 2) {
        const int suffix = step.m_int_params[1];
        if (suffix == 1)
            name << ++m_save_counter;
        else if (suffix == 2)
            name << m_services.Now().Format(wxT("%Y%m%d-%H%M%S"));
        else if (suffix >= 3 && suffix <= 6)
            name << m_services.UserParameters().m_parameter[suffix - 3].load();
    }
    return name + extension;
}

void CMacroRunner::DoGeneral(CMacroObject& step)
{
    if (step.m_int_params.empty())
        return;
    const bool has_string = !step.m_string_params.empty();
    switch (step.m_int_params[0]) {
    case 0:
        m_services.StartRecording();
        break;
    case 1:
        // Stopping when nothing acquires would start a recording instead.
        if (m_services.IsAcquiring())
            m_services.StopRecording();
        break;
    case 2:
        if (has_string)
            m_services.SaveDataFile(step.m_string_params[0].empty() ? m_services.DataFileName()
                                                                    : SaveName(step, wxT(".zvodata")));
        break;
    case 3:
        m_services.NewFile();
        break;
    case 4:
        if (has_string)
            m_services.OpenFile(step.m_string_params[0]);
        break;
    case 5:
        if (has_string)
            m_services.SetWorkingFolder(step.m_string_params[0]);
        break;
    case 6:
        ResumePrevious();
        break;
    case 8:
        if (has_string && !step.m_string_params[0].empty())
            m_services.SaveScreenImage(SaveName(step, wxT(".jpg")));
        break;
    case 9: {
        long speed = 0;
        if (has_string && step.m_string_params[0].ToLong(&speed))
            m_services.SetPumpSpeed(static_cast<int>(speed));
        break;
    }
    default:
        break;
    }
}

// The previous macro continues at the step it was about to run when it was replaced.
void CMacroRunner::ResumePrevious()
{
    const std::vector<CMacroSequence>& macros = m_services.Macros();
    if (m_previous_macro_index < 0 || m_previous_macro_index >= static_cast<int>(macros.size()))
        return;
    Start(macros[static_cast<size_t>(m_previous_macro_index)], m_previous_macro_index);
    // The common end of this step advances to the restored step.
    m_step = m_previous_step - 1;
}

void CMacroRunner::DoWait(const CMacroObject& step)
{
    if (!RunnerHas(step, 1, 2, 0))
        return;
    const double first = step.m_float_params[0];
    const double second = step.m_float_params[1];
    const int choice = step.m_int_params[0];
    if (choice == 0) {
        if (first > 0)
            m_services.ArmTimer(RunnerMilliseconds(first));
    } else if (choice == 1) {
        const int span = RunnerMilliseconds(second - first);
        // A span under one millisecond leaves nothing to draw from: the lower bound holds.
        const int drawn = span > 0 ? m_services.Random() % span : 0;
        const int delay = drawn + RunnerMilliseconds(first);
        if (delay > 0)
            m_services.ArmTimer(delay);
    } else if (choice == 2) {
        if (step.m_int_params.size() < 2)
            return;
        m_services.UserParameters().m_wait_until_next_event = step.m_int_params[1] - 1;
        if (second > 0)
            m_services.ArmTimer(RunnerMilliseconds(second));
    } else if (choice >= 3 && choice <= 6) {
        if (step.m_int_params.size() < 2)
            return;
        m_waited_parameter = choice - 3;
        m_waited_value = step.m_int_params[1];
        // Event actions change the parameters on the recording thread: the wait tests the
        // value every poll period until its time-out is used up.
        m_parameter_wait_left = second > 0 ? RunnerMilliseconds(second) : 0;
        if (m_parameter_wait_left > 0 && !WaitedParameterReached())
            m_services.ArmTimer(std::min(POLL_MS, m_parameter_wait_left));
    } else if (choice == 7) {
        if (!m_services.IsAcquiring())
            m_wait_for_recording = true;
    }
}

bool CMacroRunner::WaitedParameterReached() const
{
    return m_waited_parameter >= 0 && m_waited_parameter < 4 &&
           m_services.UserParameters().m_parameter[m_waited_parameter].load() == m_waited_value;
}

void CMacroRunner::EndParameterWait()
{
    m_parameter_wait_left = 0;
    m_services.StopTimer();
}

void CMacroRunner::DoStimulator(const CMacroObject& step)
{
    if (!RunnerHas(step, 3, 1, 0))
        return;
    const int output = step.m_int_params[0];
    if (step.m_int_params[1] == 2) {
        if (step.m_string_params.empty())
            return;
        FlushStimUpdates();
        m_services.LoadStimulatorFile(output, step.m_string_params[0]);
        return;
    }
    m_stim_updates.m_values.push_back(
        {output, step.m_int_params[1], step.m_int_params[2], static_cast<double>(step.m_float_params[0])});
}

void CMacroRunner::DoDigitalOutputs(const CMacroObject& step)
{
    if (!RunnerHas(step, 2, 0, 0))
        return;
    m_services.QueueOutputWords(static_cast<uint32_t>(step.m_int_params[0]),
                                ~static_cast<uint32_t>(step.m_int_params[1]));
}

MacroSheetData* CMacroRunner::CurrentSheet()
{
    std::map<wxString, MacroSheetData>& sheets = m_services.MacroSheets();
    const auto found = sheets.find(m_services.CurrentMacroSheet());
    return found == sheets.end() ? nullptr : &found->second;
}

void CMacroRunner::DoText(CMacroObject& step)
{
    if (!RunnerHas(step, 4, 0, 0))
        return;
    if (step.m_int_params[0] == 0) {
        if (step.m_string_params.size() >= 3) {
            TextDisplayInfo info;
            info.m_text = step.m_string_params[0];
            info.m_point_size = step.m_int_params[2] <= -2 ? -1 : step.m_int_params[2];
            const int style = step.m_int_params[1];
            info.m_weight = style == 1 || style == 3 ? TextDisplayInfo::WEIGHT_BOLD : TextDisplayInfo::WEIGHT_NORMAL;
            info.m_flags = style == 2 || style == 3 ? TextDisplayInfo::FLAG_ITALIC : 0;
            info.m_angle = step.m_int_params[3];
            info.m_text_colour = step.m_string_params[1];
            info.m_background_colour = step.m_string_params[2];
            m_text_info = info;
        }
    } else if (MacroSheetData* sheet = CurrentSheet()) {
        sheet->GetTextDisplayInfo(m_text_info);
    }
    if (step.m_mark_text.empty())
        step.m_mark_text = m_text_info.m_text;
    m_services.ShowText(m_text_info);
}

void CMacroRunner::DoColor(const CMacroObject& step)
{
    if (!RunnerHas(step, 1, 0, 0))
        return;
    const int choice = step.m_int_params[0];
    if (choice != 8 || step.m_int_params.size() == 1) {
        m_services.SetImageColour(choice);
    } else {
        const MacroSheetData* sheet = CurrentSheet();
        m_services.SetImageColourText(sheet ? sheet->GetColorFromSheet(step.m_int_params[1] - 1)
                                            : MacroSheetData().GetColorFromSheet(0));
    }
    m_services.ShowColour();
}

void CMacroRunner::DoRandomMedia(const wxString& pattern)
{
    wxArrayString& list = m_media_lists[pattern];
    if (list.empty()) {
        for (const wxString& name : m_services.MediaFiles(pattern))
            list.push_back(name);
        if (pattern.Upper() != pattern)
            for (const wxString& name : m_services.MediaFiles(pattern.Upper()))
                list.push_back(name);
    }
    if (list.empty())
        return;
    const size_t pick = static_cast<size_t>(m_services.Random()) % list.size();
    const wxString name = list[pick];
    list.RemoveAt(pick);
    m_services.ShowMedia(name, true);
}

void CMacroRunner::DoMedia(const CMacroObject& step)
{
    if (!RunnerHas(step, 1, 0, 1))
        return;
    const wxString& name = step.m_string_params[0];
    if (step.m_int_params[0] == 0) {
        DoRandomMedia(name);
    } else if (step.m_int_params[0] == 1) {
        long column = 0;
        const MacroSheetData* sheet = CurrentSheet();
        if (!sheet || !name.ToLong(&column))
            return;
        const wxString cell = sheet->GetColValueforCurrentRow(static_cast<int>(column) - 1);
        if (!cell.empty())
            m_services.ShowMedia(cell, false);
    } else {
        m_services.ShowMedia(name, false);
    }
}

void CMacroRunner::DoSheet(CMacroObject& step)
{
    if (!RunnerHas(step, 2, 0, 1))
        return;
    std::map<wxString, MacroSheetData>& sheets = m_services.MacroSheets();
    const int action = step.m_int_params[0];
    if (action == 0 && sheets.count(step.m_string_params[0]))
        m_services.CurrentMacroSheet() = step.m_string_params[0];
    MacroSheetData* sheet = CurrentSheet();
    if (sheet && action >= 1 && action <= 5) {
        // Random rows of an empty sheet have nothing to draw from.
        const bool rows = sheet->m_row_count > 0;
        if (action == 1) {
            sheet->m_current_row = step.m_int_params[1];
        } else if (action == 2) {
            if (++sheet->m_current_row >= sheet->m_row_count)
                sheet->m_current_row = 0;
        } else if (action == 3 && rows) {
            sheet->m_current_row = m_services.Random() % sheet->m_row_count;
        } else if (action == 4 && rows) {
            sheet->GetRandomRowWithoutDuplicates();
        } else if (action == 5) {
            const wxString cell = sheet->GetColValueforCurrentRow(step.m_int_params[1] - 1);
            if (!cell.empty() && m_services.IsAcquiring())
                m_services.AddOnlineMark(cell);
        }
    }
    if (sheet)
        step.m_mark_text = wxString::Format(wxT("Row %d"), sheet->m_current_row);
}

void CMacroRunner::DoLoop(const CMacroObject& step)
{
    if (!RunnerHas(step, 2, 0, 0))
        return;
    if (step.m_int_params[0] == 0) {
        m_loops.push_back({m_macro_index, step.m_int_params[1], m_step});
        return;
    }
    if (step.m_int_params[0] != 1)
        return;
    // The innermost open loop of this macro; an End Loop without one does nothing.
    for (auto entry = m_loops.rbegin(); entry != m_loops.rend(); ++entry) {
        if (entry->m_macro != m_macro_index)
            continue;
        LoopEntry loop = *entry;
        m_loops.erase(std::next(entry).base());
        if (loop.m_count < 2)
            return;
        m_step = loop.m_begin_step;
        --loop.m_count;
        m_loops.push_back(loop);
        return;
    }
}

void CMacroRunner::DoParameter(CMacroObject& step)
{
    if (!RunnerHas(step, 3, 0, 0))
        return;
    const int index = step.m_int_params[0];
    if (index < 0 || index > 3)
        return;
    std::atomic<int>& parameter = m_services.UserParameters().m_parameter[index];
    const int operand = step.m_int_params[2];
    switch (step.m_int_params[1]) {
    case 0:
        parameter = operand;
        break;
    case 1:
        parameter += operand;
        break;
    case 2:
        parameter -= operand;
        break;
    default:
        break;
    }
    const int value = parameter.load();
    // The text only shows as a mark; without one the formatting is spared.
    if (step.m_add_mark != 0) {
        step.m_mark_text.clear();
        step.m_mark_text << wxT("Parameter") << index + 1 << wxT(": ") << value;
    }
    if (index == m_waited_parameter && value == m_waited_value)
        EndParameterWait();
}

void CMacroRunner::DoMessage(const CMacroObject& step)
{
    if (!RunnerHas(step, 2, 0, 1))
        return;
    wxString text = step.m_string_params[0];
    if (step.m_int_params[0] == 0)
        text.Replace(wxT("\n"), wxT("<br>"));
    if (!text.Contains(wxT("<html>")))
        text = wxT("<html><head><title></title></head><body>") + text + wxT("</body></html>");
    m_services.ShowMessage(text);
    m_wait_for_message = step.m_int_params[1] != 0;
    if (m_wait_for_message)
        m_services.ArmTimer(POLL_MS);
}

void CMacroRunner::DoConditional(const CMacroObject& step)
{
    if (!RunnerHas(step, 4, 0, 0) || step.m_int_params[0] != 0)
        return;
    const int index = step.m_int_params[1];
    bool holds = false;
    if (index >= 0 && index <= 3) {
        const int value = m_services.UserParameters().m_parameter[index].load();
        const int other = step.m_int_params[3];
        const int comparison = step.m_int_params[2];
        holds = (comparison == 0 && value == other) || (comparison == 1 && value > other) ||
                (comparison == 2 && value < other);
    }
    if (holds)
        return;
    const int count = static_cast<int>(m_macro->m_operations.size());
    ++m_step;
    while (m_step < count &&
           m_macro->m_operations[static_cast<size_t>(m_step)].m_kind != CMacroObject::KIND_CONDITIONAL)
        ++m_step;
}

void CMacroRunner::DoApplication(const CMacroObject& step)
{
    if (!RunnerHas(step, 0, 0, 1))
        return;
    const wxString& name = step.m_string_params[0];
    if (name.StartsWith(wxT("http")))
        m_services.OpenInBrowser(name);
    else
        m_services.RunProgram(name);
}

void CMacroRunner::DoKeyboard(const CMacroObject& step)
{
    if (!RunnerHas(step, 3, 0, 1))
        return;
    m_services.TypeKeys(step.m_string_params[0], step.m_int_params[0] != 0);
}

void CMacroRunner::OnTimer()
{
    if (m_wait_for_message) {
        if (m_services.IsMessageShown()) {
            m_services.ArmTimer(POLL_MS);
            return;
        }
        m_wait_for_message = false;
    }
    if (m_parameter_wait_left > 0) {
        m_parameter_wait_left -= POLL_MS;
        if (m_parameter_wait_left > 0 && !WaitedParameterReached()) {
            m_services.ArmTimer(std::min(POLL_MS, m_parameter_wait_left));
            return;
        }
        m_parameter_wait_left = 0;
    }
    ProcessMacroObject();
}

void CMacroRunner::OnEventDetected(int index)
{
    if (index >= 0 && index == m_services.UserParameters().m_wait_until_next_event) {
        m_services.StopTimer();
        ProcessMacroObject();
    } else if (m_parameter_wait_left > 0 && WaitedParameterReached()) {
        EndParameterWait();
        ProcessMacroObject();
    }
    int action = -1;
    if (!m_services.EventAction(index, action))
        return;
    if (action >= 0 && action <= 9999)
        RunMacro(action);
}

void CMacroRunner::OnRecordingStarted()
{
    if (m_wait_for_recording)
        ProcessMacroObject();
}

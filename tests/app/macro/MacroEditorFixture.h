// The macro editor inside a real preferences dialog on the application's document, whose
// user folder is a folder of the test: the document's macros and events are put back
// afterwards. Helpers work the page as a user does: a click reaches only an enabled
// control, a list choice selects the line first.
#pragma once

#include "../../base/datamodule/DataModuleTestPeer.h"
#include "../../base/datamodule/RecordedBlocks.h"
#include "../document/MemoryBlocksDocument.h"
#include "../frame/FrameTestSupport.h"

#include "CMacroSetupDialog.h"
#include "CMacroStepPage.h"
#include "CPlxDocument.h"
#include "CPrefDialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/html/htmlwin.h>
#include <wx/listbox.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace zvotest {

inline CMacroObject MacroStep(int kind, std::vector<int32_t> ints = {}, std::vector<float> floats = {},
                              std::vector<wxString> strings = {})
{
    CMacroObject step(kind);
    step.m_int_params = std::move(ints);
    step.m_float_params = std::move(floats);
    step.m_string_params = std::move(strings);
    return step;
}

inline CMacroSequence NamedMacro(const wxString& name, std::vector<CMacroObject> steps = {})
{
    CMacroSequence macro;
    macro.m_name = name;
    macro.m_operations = std::move(steps);
    return macro;
}

class MacroEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = wxGetApp().GetDocument();
        restore = std::make_unique<DocumentBlocksRestore>(*doc);
        saved_macros = Module().GetMacroVector();
        saved_events = Module().GetEventVector();
        saved_user_folder = CDataModuleTestPeer::m_user_folder(Module());
        saved_file_folder = CDataModuleTestPeer::m_current_file_folder(Module());
        UseUserFolder(Module(), folder.Path());
    }
    void TearDown() override
    {
        dialog.reset();
        Module().SetMacroVector(saved_macros);
        Module().SetEventVector(saved_events);
        CDataModuleTestPeer::m_user_folder(Module()) = saved_user_folder;
        CDataModuleTestPeer::m_current_file_folder(Module()) = saved_file_folder;
        doc->GetlistofMediaFiles();
        restore.reset();
        Settle();
    }
    CDataModule& Module() { return doc->DataModule(); }
    // The preferences with the given pages on the document holding `macros`, filled.
    CMacroSetupDialog& Open(std::vector<CMacroSequence> macros, int mask = CPrefDialog::MACROS_PAGE_BIT)
    {
        Module().SetMacroVector(std::move(macros));
        dialog.reset();
        dialog = std::make_unique<CPrefDialog>(nullptr, doc, mask, doc->GetAcquisitionSettings(), 13344,
                                               wxT("Preferences Dialog"), wxDefaultPosition, wxSize(900, 700));
        dialog->ReadSettingsFromDocument(doc);
        return *dialog->m_macros_page;
    }
    CMacroSetupDialog& Page() { return *dialog->m_macros_page; }

    // A click that a disabled button (or one inside a disabled pane) never gets; false then.
    static bool Click(wxButton* button)
    {
        if (!button->IsEnabled())
            return false;
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        return true;
    }
    static bool Choose(wxListBox* list, int line)
    {
        if (!list->IsEnabled())
            return false;
        list->SetSelection(line);
        wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
        chosen.SetEventObject(list);
        chosen.SetInt(line);
        list->ProcessWindowEvent(chosen);
        return true;
    }
    bool ChooseStep(int line) { return Choose(Page().m_step_list, line); }
    bool ChooseCategory(int category) { return Choose(Page().m_category_list, category); }
    bool ChooseMacro(int index)
    {
        wxComboBox* combo = Page().m_macro_combo;
        if (!combo->IsEnabled())
            return false;
        combo->SetSelection(index);
        wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
        chosen.SetEventObject(combo);
        chosen.SetInt(index);
        combo->ProcessWindowEvent(chosen);
        return true;
    }

    // A selection made by the user on a page: the choice's event reaches the page's handler.
    static void Pick(wxChoice* choice, int entry)
    {
        choice->SetSelection(entry);
        wxCommandEvent picked(wxEVT_CHOICE, choice->GetId());
        picked.SetEventObject(choice);
        picked.SetInt(entry);
        choice->ProcessWindowEvent(picked);
    }
    // A step of `kind` with the given lists, loaded into `page`.
    static CMacroObject Loaded(CMacroStepPage* page, int kind, std::vector<int32_t> ints,
                               std::vector<float> floats = {}, std::vector<wxString> strings = {})
    {
        CMacroObject step = MacroStep(kind, std::move(ints), std::move(floats), std::move(strings));
        page->LoadMacroObject(&step);
        return step;
    }

    std::vector<std::string> StepLines()
    {
        std::vector<std::string> lines;
        for (unsigned k = 0; k < Page().m_step_list->GetCount(); ++k)
            lines.push_back(std::string(Page().m_step_list->GetString(k).utf8_str()));
        return lines;
    }
    std::vector<std::string> MacroNames()
    {
        std::vector<std::string> names;
        for (unsigned k = 0; k < Page().m_macro_combo->GetCount(); ++k)
            names.push_back(std::string(Page().m_macro_combo->GetString(k).utf8_str()));
        return names;
    }
    // The categories whose pages are shown.
    std::vector<int> ShownPages()
    {
        std::vector<int> shown;
        for (int category = 0; category < CMacroSetupDialog::CATEGORY_COUNT; ++category) {
            if (Page().PageOf(category)->IsShown())
                shown.push_back(category);
        }
        return shown;
    }
    // A file of the test written whole.
    static void WriteTestFile(const wxString& path, const std::string& text)
    {
        wxFFile file(path, wxT("wb"));
        file.Write(text.data(), text.size());
    }
    // A file the user picks, in a folder outside the document.
    wxString Outside(const wxString& name, const std::string& text)
    {
        wxMkdir(folder.File(wxT("outside")));
        const wxString path = folder.File(wxT("outside/") + name);
        WriteTestFile(path, text);
        return path;
    }
    wxString OutsideFolder() { return folder.File(wxT("outside")); }
    bool MarkControlsShown() { return Page().m_add_mark_check->IsShown() && Page().m_mark_text->IsShown(); }
    // The help entry the help window shows, found by its text; -1 when none matches.
    int ShownHelp()
    {
        const wxString shown = Page().m_help_window->ToText();
        wxHtmlWindow probe(Page().m_right_panel);
        for (size_t entry = 0; entry < CMacroObject::m_macro_help.size(); ++entry) {
            probe.SetPage(CMacroObject::m_macro_help[entry]);
            if (probe.ToText() == shown)
                return static_cast<int>(entry);
        }
        return -1;
    }
    // Update, Remove and Add as "UR-", "--A" and so on.
    std::string StepButtons()
    {
        std::string state;
        state += Page().m_update_button->IsEnabled() ? 'U' : '-';
        state += Page().m_remove_button->IsEnabled() ? 'R' : '-';
        state += Page().m_add_button->IsEnabled() ? 'A' : '-';
        return state;
    }

    AppEnvironment environment;
    TempDir folder;
    DialogRecord boxes;
    CPlxDocument* doc = nullptr;
    std::unique_ptr<CPrefDialog> dialog;

private:
    std::unique_ptr<DocumentBlocksRestore> restore;
    std::vector<CMacroSequence> saved_macros;
    std::vector<CEvent> saved_events;
    wxString saved_user_folder;
    wxString saved_file_folder;
};

} // namespace zvotest

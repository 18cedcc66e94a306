// The document's configuration by use and recorder, the interface language, the display
// themes and the current setting group.
#include "CPlxDocument.h"

#include "CSettingGroupLocator.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/language.h>

namespace {

struct Configuration
{
    const char* text;
    const char* group;
};
const Configuration kConfigurations[4] = {
    {wxTRANSLATE("Teaching"), "Complete Settings/QOLTv6Complete.zvogrp"},
    {wxTRANSLATE("Fitness Assessment"), "Fitness Assessment/FitnessAssessment.zvogrp"},
    {wxTRANSLATE("Behavioral Marketing"), "Behavioral Marketing/BehavioralMarketing.zvogrp"},
    {wxTRANSLATE("Research"), ""},
};
const Configuration kRecorders[10] = {
    {wxTRANSLATE("ZV-RA-295, QH-RA"), "Research Settings/RA-Settings/ResearchRA.zvogrp"},
    {wxTRANSLATE("ZV-376, 700 series or 800 series"),
     "Research Settings/376-700-800-Settings/Research376-700-800.zvogrp"},
    {wxTRANSLATE("ZV-472"), "Research Settings/472-Settings/Research472.zvogrp"},
    {wxTRANSLATE("ZV-648"), "Research Settings/648-Settings/Research648.zvogrp"},
    {wxTRANSLATE("ZV-K7V"), "Research Settings/ZV-K7V/ZVK7V.zvogrp"},
    {wxTRANSLATE("ZV-VYR4 or ZV-VYR8"), "Research Settings/ZV-VYR/ZVVYR.zvogrp"},
    {wxTRANSLATE("ZV-GSR"), "Research Settings/ZV-GSR/ZVGSR.zvogrp"},
    {wxTRANSLATE("ZV-ECG12"), "Research Settings/ZV-ECG12/ZVECG12.zvogrp"},
    {wxTRANSLATE("ZV-EEG"), "Research Settings/ZV-EEG/ZVEEG.zvogrp"},
    {wxTRANSLATE("Zebrafish"), "Research Settings/zebrafish/zebrafish.zvogrp"},
};

// The language codes the preferences keep: the toolkit's numbering of the time they were
// introduced, which the preferences file goes on using. 57 to 72 are the English variants.
struct Language
{
    const char* text;
    int stored_code;
    int toolkit_language;
};
const Language kLanguages[6] = {
    {"English", 57, wxLANGUAGE_ENGLISH_US}, {"French", 79, wxLANGUAGE_FRENCH},
    {"German", 88, wxLANGUAGE_GERMAN},      {"Portugese Brazilian", 154, wxLANGUAGE_PORTUGUESE_BRAZILIAN},
    {"Spanish", 179, wxLANGUAGE_SPANISH},   {"Chinese", 44, wxLANGUAGE_CHINESE},
};
constexpr int NOT_CHOSEN = 1;

wxArrayString Texts(const Configuration* table, size_t count)
{
    wxArrayString texts;
    for (size_t i = 0; i < count; ++i)
        texts.Add(wxGetTranslation(table[i].text));
    return texts;
}

// The caption the toolkit gives a message box without one of its own.
const wxString MESSAGE_CAPTION = wxT("Message");

// Looked up as the Settings menu looks it up.
bool GroupFileFound(const wxString& group)
{
    return CSettingGroupLocator::Readable(group, CSettingGroupLocator::ProgramCollectionsFolder());
}

} // namespace

int CPlxDocument::ToolkitLanguage(int stored_code)
{
    if (stored_code >= 57 && stored_code <= 72)
        return wxLANGUAGE_ENGLISH_US;
    for (const Language& language : kLanguages) {
        if (language.stored_code == stored_code)
            return language.toolkit_language;
    }
    return wxLANGUAGE_ENGLISH_US;
}

int CPlxDocument::GetLanguage(bool ask)
{
    CDisplaySettings& settings = m_data_module.GetDisplaySettings();
    int code = settings.m_language;
    const bool first_run = code == NOT_CHOSEN;
    if (first_run) {
        SetConfiguration();
        ask = true;
    }
    if (ask) {
        wxArrayString texts;
        for (const Language& language : kLanguages)
            texts.Add(wxString::FromUTF8(language.text));
        const int choice = m_ui->AskChoice(_("Please choose language:"), _("Language"), texts);
        // A cancelled choice keeps the language in use; only a first run, which has none
        // yet, falls back to English.
        if (choice >= 0)
            code = kLanguages[choice].stored_code;
        else if (code == NOT_CHOSEN)
            code = 0;
        m_data_module.GetDisplaySettings().m_language = code;
    }
    // A first session that does not end cleanly would leave no preferences, and the next
    // start would ask the first-run questions again.
    if (first_run)
        m_data_module.WriteUserPreferences();
    return ToolkitLanguage(code);
}

int CPlxDocument::SetConfiguration()
{
    const int answer = m_ui->AskChoice(_("Set default Configuration:\nCan be changed under Help->Set Configuration"),
                                       _("Configuration"), Texts(kConfigurations, 4));
    m_data_module.GetDisplaySettings().SetTeachingMode(answer);
    if (answer < 0 || answer > 3)
        return 0;
    wxString group;
    if (answer < 3) {
        group = wxString::FromUTF8(kConfigurations[answer].group);
        m_data_module.SetCurrentSettingList(group);
    } else {
        const bool installed = wxDirExists(wxT("C:/Program Files/Zarvo/Plurimond/Research Settings"));
        const bool local = wxDirExists(wxGetCwd() + wxT("/Research Settings"));
        const int recorder =
            m_ui->AskChoice(_("Choose your recording hardware, so we can pick the appropriate Settings."),
                            _("Recorder"), Texts(kRecorders, 10));
        if (recorder >= 0) {
            group = wxString::FromUTF8(kRecorders[recorder].group);
            m_data_module.SetCurrentSettingList(group);
        }
        if (!installed && !local) {
            m_ui->LogMessage(_("Research Settings not found.\n Please run the complete installer and make sure that "
                               "the research settings are selected."));
            return 0;
        }
        if (recorder < 0)
            return 0;
    }
    // The group files come with a full installation; without one there is nothing to load
    // and the Settings menu holds no experiments.
    if (!GroupFileFound(group)) {
        m_ui->MessageBox(_("Settings Group not found: ") + group +
                             _("\n The program starts with its default settings."),
                         MESSAGE_CAPTION, wxOK | wxCENTRE);
        return 0;
    }
    m_ui->MessageBox(_("Loaded Settings Group: ") + group + _("\n Click on the Settings Menu to access Experiments."),
                     MESSAGE_CAPTION, wxOK | wxCENTRE);
    return 0;
}

void CPlxDocument::SetCurrentSettingList(wxString path)
{
    m_data_module.SetCurrentSettingList(path);
}

int CPlxDocument::SaveTheme(wxString path)
{
    return m_data_module.SaveTheme(path);
}

void CPlxDocument::LoadTheme(wxString path)
{
    m_data_module.LoadTheme(path);
}

// User scripts of the Scripting menu and the stimulator files of macro steps.
#include "CDataModule.h"
#include "CTraceLog.h"
#include "ZvoErrorCodes.h"

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace {

// The export formats that pass their files to the program, by the word their extension
// holds, first match winning. A script's export never splits a text export by block, so
// text and Excel text leave the one file the path names, unless the export numbers its
// files itself (the scope window's, one file per sweep).
enum class ScriptExportNaming
{
    NONE,
    NUMBERED,          // base name + i + "." + extension, i = 1 ... files written
    FULL_PATH,         // the whole export path, whatever was written
    FULL_PATH_IF_SOME, // the whole export path once something was exported
};

ScriptExportNaming ScriptNamingForExtension(const wxString& extension)
{
    const wxString ext = extension.Lower();
    if (ext.Contains(wxT("txt")))
        return ScriptExportNaming::FULL_PATH_IF_SOME;
    if (ext.Contains(wxT("mat")))
        return ScriptExportNaming::FULL_PATH;
    if (ext.Contains(wxT("dat")))
        return ScriptExportNaming::NUMBERED;
    if (ext.Contains(wxT("xls")))
        return ScriptExportNaming::FULL_PATH_IF_SOME;
    return ScriptExportNaming::NONE;
}

} // namespace

int CDataModule::GetScriptExportParameters(int index, wxString& file, int& n, int& kind) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_scripting_entries.size())
        return ERROR_NO_SCRIPT_FOUND;
    const CScriptingInfo& entry = m_scripting_entries[static_cast<size_t>(index)];
    file = entry.m_export_file;
    n = entry.m_points_per_value;
    kind = entry.m_export_choice - 1;
    return 0;
}

std::vector<wxString> CDataModule::ScriptArguments(const CScriptingInfo& entry, int filesWritten,
                                                   wxString& folder, bool numbered_files) const
{
    std::vector<wxString> args{entry.m_program};
    for (const wxString& parameter : wxCmdLineParser::ConvertStringToArgs(entry.m_parameters, wxCMD_LINE_SPLIT_UNIX))
        args.push_back(parameter);
    folder.clear();
    if (entry.m_export_file.empty())
        return args;
    wxString name, extension;
    wxFileName::SplitPath(entry.m_export_file, &folder, &name, &extension);
    const auto numbered = [&]() {
        for (int i = 1; i <= filesWritten; ++i)
            args.push_back(wxString::Format(wxT("%s%d.%s"), name, i, extension));
    };
    switch (ScriptNamingForExtension(extension)) {
    case ScriptExportNaming::NUMBERED:
        numbered();
        break;
    case ScriptExportNaming::FULL_PATH:
        args.push_back(entry.m_export_file);
        break;
    case ScriptExportNaming::FULL_PATH_IF_SOME:
        if (numbered_files)
            numbered();
        else if (filesWritten > 0)
            args.push_back(entry.m_export_file);
        break;
    case ScriptExportNaming::NONE:
        break;
    }
    return args;
}

int CDataModule::OnExecuteScript(int index, int filesWritten, bool numbered_files)
{
    if (index < 0 || static_cast<size_t>(index) >= m_scripting_entries.size())
        return 0;
    wxExecuteEnv env;
    const std::vector<wxString> args =
        ScriptArguments(m_scripting_entries[static_cast<size_t>(index)], filesWritten, env.cwd, numbered_files);
    // wxExecute keeps this program's environment when the variable list is left empty.
    wxGetEnvMap(&env.env);
    std::vector<const wchar_t*> argv;
    for (const wxString& arg : args)
        argv.push_back(arg.wc_str());
    argv.push_back(nullptr);
    const long pid = wxExecute(argv.data(), wxEXEC_ASYNC, nullptr, &env);
    if (pid <= 0 && CTraceLog::IsEnabled())
        CTraceLog::Append(wxT("CDataModule::OnExecuteScript: could not start ") + args.front() + wxT("\n"));
    return 0;
}

CDacChannelSettings* CDataModule::LoadDacSettingsFromFile(int output, wxString& path)
{
    std::vector<CDacChannelSettings>& outputs = m_acquisition_settings.m_dac_settings;
    if (output < 0 || static_cast<size_t>(output) >= outputs.size())
        return nullptr;
    CDacChannelSettings& settings = outputs[static_cast<size_t>(output)];
    CDacChannelSettings copy = settings;
    if (!copy.ReadFile(path))
        return nullptr;
    const uint32_t allowed = settings.m_limits.protocol_mask;
    if (copy.m_protocol < 0 || copy.m_protocol > 16 || !((allowed >> copy.m_protocol) & 1u))
        return nullptr;
    copy.m_limits = settings.m_limits;
    settings = copy;
    return &settings;
}

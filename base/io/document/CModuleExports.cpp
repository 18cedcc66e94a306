// The analysis modules' exports (eye tracking, EEG segments, RR intervals, stimulus
// responses): every block in order into the files the user chose.
#include "CModuleExports.h"

#include "CBlock.h"
#include "CExportOutputFile.h"
#include "CSegmentExportData.h"
#include "CStimRespMeasurementSettings.h"
#include "CZvoMessageHook.h"
#include "CZvoQuestionHook.h"
#include "ZvoErrorCodes.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stream.h>

#include <utility>

// Only pointers and a reference are kept, so the blocks and the settings must outlive this object.
CModuleExports::CModuleExports(std::vector<CBlock*> blocks, CAcquisitionSettings& settings)
    : m_blocks(std::move(blocks)), m_settings(settings)
{
}

std::vector<wxString> CModuleExports::EyeTrackingExportNames(const wxString& file_name, size_t blocks)
{
    if (blocks == 1)
        return {file_name};
    std::vector<wxString> names;
    wxString folder, name, extension;
    wxFileName::SplitPath(file_name, &folder, &name, &extension);
    // Numbers start at 1, and the format supplies the dot because SplitPath returns the extension
    // without it.
    for (size_t b = 1; b <= blocks; ++b)
        names.push_back(folder + wxFILE_SEP_PATH + name + wxString::Format(wxT("%zu."), b) + extension);
    return names;
}

int CModuleExports::ExportEyeTrackingData(wxString& file_name, std::vector<wxString>& unwritten)
{
    // One name per block in the same order, so the iterator below can advance in step with the
    // blocks.
    const std::vector<wxString> names = EyeTrackingExportNames(file_name, m_blocks.size());
    unwritten.clear();
    int code = 0;
    auto name = names.begin();
    for (CBlock* block : m_blocks) {
        wxString path = *name++;
        // A file that fails leaves the other blocks' files to be written all the same.
        if (const int result = block->ExportEyeTrackingData(path)) {
            unwritten.push_back(path);
            // With several failures the last one's code is returned, while unwritten lists them
            // all.
            code = result;
        }
    }
    if (code == 0)
        CZvoMessageHook::ShowMessage(_("Exported EyeTracking Data to file."), _("EyeTracking Export"), wxOK);
    return code;
}

// All blocks write to one shared stream, in list order. A missing channel is tolerated per block,
// but any other error ends the export.
int CModuleExports::ExportEEGSegments(wxString& file_name, const CSegmentExportData& settings)
{
    const CZvoQuestionHook::Reply reply = CZvoQuestionHook::AskYesNoCancel(
        _("Append File"), _("Press Yes to append to the existing file.\n Press No to overwrite the existing file."));
    // Asked before the file is opened, so Cancel leaves an existing file untouched. It returns 0
    // like a success, only without the message.
    if (reply == CZvoQuestionHook::Reply::Cancel)
        return 0;
    CExportOutputFile file(file_name, reply == CZvoQuestionHook::Reply::Yes);
    if (!file.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    int code = 0;
    bool channel_found = false;
    for (CBlock* block : m_blocks) {
        block->UpdateChannelData(m_settings, nullptr);
        const int result = block->ExportEEGSegments(file.Stream(), settings);
        // A block without the channel adds nothing; the export needs one that has it.
        if (result == CODE_INVALID_CHANNEL)
            continue;
        if (result != 0) {
            code = result;
            break;
        }
        channel_found = true;
    }
    // Also the result when there are no blocks at all, since the flag is set only by a block that
    // returned 0.
    if (code == 0 && !channel_found)
        code = CODE_INVALID_CHANNEL;
    // Finish gets the outcome so far and returns the final one, so success is announced only after
    // the file is completed.
    code = file.Finish(code);
    if (code == 0)
        CZvoMessageHook::ShowMessage(_("Exported Segment Data to file."), _("Segment Export"), wxOK);
    return code;
}

// Unlike the segment export, this asks nothing, shows no message and stops at the first block with
// a non-zero code, a missing channel included.
int CModuleExports::ExportRRIntervals(double level1, double level2, int channel, wxString& file_name, int type)
{
    CExportOutputFile file(file_name, false);
    if (!file.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    int code = 0;
    for (CBlock* block : m_blocks) {
        block->UpdateChannelData(m_settings, nullptr);
        code = block->ExportRRIntervals(level1, level2, channel, file.Stream(), type);
        if (code != 0)
            break;
    }
    return file.Finish(code);
}

// Replaces characters one for one, so the length is kept: "L/R:1" becomes "L_R_1".
wxString CModuleExports::StimulusFileName(const wxString& name)
{
    // The name comes from the user or a settings file: it must not lead out of the chosen
    // folder nor hold what no file name on the lab's systems may hold.
    wxString safe = name;
    for (wxString::iterator c = safe.begin(); c != safe.end(); ++c) {
        const wxUniChar ch = *c;
        if (ch < 0x20 || wxString(wxT("/\\:*?\"<>|")).Find(ch) != wxNOT_FOUND)
            *c = wxT('_');
    }
    // Dots pass the loop above, yet these two names mean the current and the parent folder; ".."
    // becomes "__".
    if (safe == wxT(".") || safe == wxT(".."))
        safe = wxString(wxT('_'), safe.length());
    return safe;
}

// The outer loop takes the stimuli and the inner one the blocks, so each file gathers one stimulus
// over the whole recording. A failure ends only its own file.
int CModuleExports::ExportStimResponseData(const wxString& folder, const wxString& base_name,
                                           const CStimRespMeasurementSettings& settings,
                                           std::vector<wxString>& unwritten)
{
    unwritten.clear();
    int code = 0;
    for (size_t s = 0; s < settings.m_stimuli.size(); ++s) {
        const wxString path = folder + wxFILE_SEP_PATH + base_name + wxT("_") +
                              StimulusFileName(settings.m_stimuli[s].m_name) + wxT(".csv");
        bool append = false;
        // Checked just before each file is opened, so the question comes up once per existing
        // file, and a file written earlier in this loop counts as existing.
        if (wxFileExists(path)) {
            const CZvoQuestionHook::Reply reply = CZvoQuestionHook::AskYesNoCancel(
                _("Append File"),
                _("Press Yes to append to the existing file.\n Press No to overwrite the existing file."));
            // Files finished for earlier stimuli stay, and the code returned is theirs: 0 if they
            // all succeeded, but without the success message.
            if (reply == CZvoQuestionHook::Reply::Cancel)
                return code;
            append = reply == CZvoQuestionHook::Reply::Yes;
        }
        CExportOutputFile file(path, append);
        int result = file.IsOk() ? 0 : ERROR_OPENING_FOR_WRITING;
        // Set anew for each stimulus, so every file starts with it true, an appended one too.
        bool header = true;
        // The result is part of the loop condition: a file that did not open gets no block, and
        // the first failing block ends the file.
        for (auto block = m_blocks.begin(); result == 0 && block != m_blocks.end(); ++block) {
            (*block)->UpdateChannelData(m_settings, nullptr);
            result = (*block)->ExportOneStimResponseData(file.Stream(), settings, static_cast<int>(s), header);
        }
        // A file that never opened has nothing to finish and keeps the opening error.
        if (file.IsOpened())
            result = file.Finish(result);
        if (result != 0) {
            unwritten.push_back(path);
            code = result;
        }
    }
    if (code == 0)
        CZvoMessageHook::ShowMessage(_("Exported Stimulus Response Data to file."), _("Stim Response Export"), wxOK);
    return code;
}

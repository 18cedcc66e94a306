// Stimuli shown by macros: what a stimulus file is, the marks and eye-tracker reports of a
// stimulus shown while recording, and the stimulus found again at a cursor of a recording.
#include "CDataModule.h"
#include "ZvoDataModuleEvents.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>

namespace {

// A mark names the picture shown; only its bare name is looked for, so that a text taken
// from a data file never reaches outside the media folder.
wxString StimulusBareName(const wxString& text)
{
    return wxFileName(text).GetFullName();
}

} // namespace

CDataModule::StimulusKind CDataModule::StimulusKindOf(const wxString& path)
{
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == wxT("wav"))
        return StimulusKind::SOUND;
    if (extension == wxT("mp4") || extension == wxT("avi") || extension == wxT("mp3") || extension == wxT("wmv"))
        return StimulusKind::MEDIA;
    return StimulusKind::PICTURE;
}

bool CDataModule::ShowMediaStimulus(const wxString& path)
{
    m_media_file = path;
    PostEvent(wxEVT_ZVO_ON_DISPLAY_MEDIA);
    return true;
}

bool CDataModule::ShowPictureStimulus(const wxString& name, const wxString& path)
{
    m_image_name = name;
    m_image_bitmap = CZvoImageFile(path);
    PostEvent(wxEVT_ZVO_ON_DISPLAY_IMAGE);
    return true;
}

void CDataModule::MarkStimulus(const wxString& text, MARK_TYPE type, const wxString& report)
{
    if (!IsLive())
        return;
    // Queued for the worker, which owns the block being recorded.
    AddOnlineMark(text, -1, -1, type);
    if (m_eye_tracker_enabled && !report.empty())
        SendGazepointMessage(report);
}

const CZvoImageFile& CDataModule::TakeImageToDisplay(int x, int y)
{
    if (!m_image_name.empty() && IsLive()) {
        MarkStimulus(StimulusBareName(m_image_name), MARK_IMAGE,
                     wxString::Format(wxT("IMAGE:%d:%d:"), x, y) + m_image_name);
        m_image_name.clear();
    }
    return m_image_bitmap;
}

MARK_TYPE CDataModule::StimulusMarkAtMediaCursor(wxString& text)
{
    text.clear();
    m_display_window.m_media_cursor_location = 0.5f;
    const std::vector<MarkValueTime>* marks = GetMarkTimeVector(false);
    if (!marks || marks->empty())
        return MARK_ORDINARY;
    std::vector<const MarkValueTime*> ordered;
    for (const MarkValueTime& mark : *marks)
        if (mark.m_type == MARK_IMAGE || mark.m_type == MARK_COLOUR)
            ordered.push_back(&mark);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const MarkValueTime* a, const MarkValueTime* b) { return a->m_time < b->m_time; });
    const double t = m_display_start_time.load(std::memory_order_acquire) + GetDisplayTime() / 2.0;
    MARK_TYPE kind = MARK_ORDINARY;
    for (const MarkValueTime* mark : ordered) {
        if (!(t > mark->m_time))
            break;
        text = mark->m_text;
        kind = static_cast<MARK_TYPE>(mark->m_type);
    }
    return kind;
}

wxString CDataModule::FindMediaFolderFile(const wxString& text) const
{
    const wxString name = StimulusBareName(text);
    if (name.empty() || name == wxT(".") || name == wxT(".."))
        return wxString();
    const wxString folder = GetMediaFolder();
    const wxString direct = folder + wxFILE_SEP_PATH + name;
    if (wxFileExists(direct))
        return direct;
    wxDir listing(folder);
    if (!listing.IsOpened())
        return wxString();
    wxString entry;
    for (bool more = listing.GetFirst(&entry, wxEmptyString, wxDIR_DEFAULT); more; more = listing.GetNext(&entry)) {
        if (entry.Contains(name)) {
            const wxString path = folder + wxFILE_SEP_PATH + entry;
            return wxFileExists(path) ? path : wxString();
        }
    }
    return wxString();
}

bool CDataModule::StimulusAtFileTime(double t, wxString& text, bool& is_image)
{
    text.clear();
    if (t < 0)
        t = m_display_start_time.load(std::memory_order_acquire) + GetDisplayTime() / 2.0;
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        const double duration = BlockDuration(*block);
        if (t < duration) {
            // The marks count the block's own samples, whatever rate the display shows.
            const double index = t * block->m_acq_settings.m_speed;
            text = block->FindImageDisplayedAtIndex(static_cast<long>(index), is_image);
            return !text.empty();
        }
        t -= duration;
    }
    return false;
}

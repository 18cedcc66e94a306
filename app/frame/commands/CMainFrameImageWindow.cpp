// The stimulus panes of the main frame: the image window (picture, colour or text) and the
// media pane, and the picture of the window the frame shows.
#include "CFFTWindow.h"
#include "CMacroRunner.h"
#include "CMainFrame.h"

#include "CAnalysisWindow.h"
#include "CScopeWindow.h"

#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "CStimulusPresenter.h"
#include "CTraceLog.h"
#include "CZvoColour.h"
#include "CZvoImageFile.h"
#include "MarkType.h"
#include "zvoImageDisplay.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mediactrl.h>

namespace {

// The picture the engine names, decoded at 24 bits and scaled down to fit its limits.
wxBitmap ImageWindowPicture(const CZvoImageFile& file)
{
    if (!file.IsOk())
        return wxNullBitmap;
    wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(file.GetPath()))
        return wxNullBitmap;
    const int max_width = file.GetMaxWidth();
    const int max_height = file.GetMaxHeight();
    double scale = 1.0;
    if (max_width > 0 && image.GetWidth() > max_width)
        scale = static_cast<double>(max_width) / image.GetWidth();
    if (max_height > 0 && image.GetHeight() * scale > max_height)
        scale = static_cast<double>(max_height) / image.GetHeight();
    if (scale < 1.0)
        image.Rescale(std::max(1, static_cast<int>(image.GetWidth() * scale)),
                      std::max(1, static_cast<int>(image.GetHeight() * scale)), wxIMAGE_QUALITY_HIGH);
    return wxBitmap(image, 24);
}

} // namespace

// The pane manager takes a best size only for a pane it lays out anew: a floating pane's
// window is given the size itself.
void CMainFrame::SizeImagePane(const wxSize& size)
{
    wxAuiPaneInfo& pane = m_aui_manager.GetPane(m_image_display);
    pane.BestSize(size);
    if (pane.IsFloating()) {
        pane.FloatingSize(size);
        if (pane.frame)
            pane.frame->SetSize(size);
    }
    m_aui_manager.Update();
    // The floating window lays its pane out when its new size arrives.
    if (pane.IsFloating() && pane.frame)
        pane.frame->SendSizeEvent();
}

void CMainFrame::ShowImageInWindow(bool show)
{
    CTraceLog::Append(wxString::Format(wxT("CMainFrame::ShowImageInWindow(%d):\n"), show ? 1 : 0));
    if (!m_image_display || !m_document)
        return;
    const wxPoint origin = m_image_display->GetScreenPosition();
    const int dx = m_image_pane_border[0];
    const int dy = m_image_pane_border[1];
    const wxPoint where =
        dx < -1 || dx > 1 ? wxPoint(origin.x + dx / 2, origin.y + dy - dx / 2) : wxPoint(origin.x + 8, origin.y + 26);
    CDataModule& data = m_document->DataModule();
    if (!show && !(data.GetRecordFlags() & CDataModule::RECORD_LIVE)) {
        m_image_display->SetImage(ImageWindowPicture(CStimulusPresenter::ImageToDisplay(data, where)));
        m_image_display->Refresh();
        return;
    }
    wxAuiPaneInfo& pane = m_aui_manager.GetPane(m_image_display);
    pane.Show();
    const wxSize needed =
        m_image_display->SetImage(ImageWindowPicture(CStimulusPresenter::ImageToDisplay(data, where)));
    wxSize client = m_image_display->GetClientSize();
    if (m_image_pane_border[0] <= 0) {
        // The pane's decoration is measured once, the first time a picture is shown.
        SizeImagePane(needed);
        client = m_image_display->GetClientSize();
        m_image_pane_border[0] = needed.x - client.x;
        m_image_pane_border[1] = needed.y - client.y;
        SizeImagePane(needed + wxSize(m_image_pane_border[0], m_image_pane_border[1]));
    } else if (client.y < needed.y || client.x < needed.x || !m_image_display->IsShownOnScreen()) {
        SizeImagePane(needed + wxSize(m_image_pane_border[0], m_image_pane_border[1]));
    }
    m_image_pane_shown = true;
    m_image_display->Refresh();
}

void CMainFrame::ShowColorInImageWindow()
{
    CTraceLog::Append(wxT("CMainFrame::ShowColorInImageWindow:\n"));
    if (!m_image_display || !m_document)
        return;
    m_aui_manager.GetPane(m_image_display).Show();
    m_aui_manager.Update();
    const CZvoColour colour = CStimulusPresenter::ColourToDisplay(m_document->DataModule());
    m_image_display->SetImage(wxNullBitmap);
    const wxColour shown = colour.IsOk() ? wxColour(colour.Red(), colour.Green(), colour.Blue()) : wxNullColour;
    m_image_display->m_image_background = shown;
    m_image_display->SetBackgroundColour(shown);
    m_image_display->Refresh();
    m_image_pane_shown = true;
}

void CMainFrame::ShowTextInImageWindow()
{
    if (!m_image_display)
        return;
    m_aui_manager.GetPane(m_image_display).Show();
    m_aui_manager.Update();
    m_image_display->SetText(Runner().TextRecord());
    m_image_pane_shown = true;
}

void CMainFrame::ShowMediaInWindow()
{
    CTraceLog::Append(wxT("CMainFrame::ShowMediaInWindow:\n"));
    if (!m_document)
        return;
    const wxString path = m_document->DataModule().GetMediaFile();
    if (path.empty())
        return;
    if (m_media_ctrl && m_media_ctrl->Load(path)) {
        m_aui_manager.GetPane(m_media_ctrl).BestSize(m_media_ctrl->GetBestSize()).Show();
    } else {
        LaunchDefaultApplication(path);
    }
    if ((m_document->DataModule().GetRecordFlags() & CDataModule::RECORD_LIVE))
        m_document->AddOnlineMark(path, -1, -1, MARK_IMAGE);
    m_aui_manager.Update();
}

void CMainFrame::OnAcquiredSweep()
{
    CTraceLog::Append(wxT("CMainFrame::OnAcquiredSweep:\n"));
    if (m_main_window)
        m_main_window->OnAcquiredSweep();
}

void CMainFrame::OnStimChangedBySeq()
{
    CTraceLog::Append(wxT("CMainFrame::OnStimChangedBySeq:\n"));
    if (m_main_window)
        m_main_window->OnStimChangedBySeq();
}

void CMainFrame::UpdateImageIfNeeded()
{
    if (!m_image_display || !m_document)
        return;
    const wxRect area(m_image_display->GetClientAreaOrigin(), m_image_display->GetClientSize());
    const wxBitmap image =
        ImageWindowPicture(CStimulusPresenter::OfflineImageAtMediaCursor(m_document->DataModule(), area));
    if (!image.IsOk())
        return;
    m_image_display->SetImage(image);
    m_image_display->Refresh();
}

wxBitmap CMainFrame::GetScreenBitmap()
{
    UpdateGraph(true);
    return ShownWindowBitmap();
}

// The application's document working in a user folder of the test, and a main frame on it;
// everything is put back when the object goes.
#pragma once

#include "../../base/datamodule/DataModuleTestPeer.h"
#include "../../base/datamodule/RecordedBlocks.h"
#include "FrameTestSupport.h"

#include "CDataModule.h"
#include "CMainFrame.h"
#include "CPlxDocument.h"
#include "MainFrameIds.h"
#include "PlurimondApp.h"

#include <wx/filefn.h>
#include <wx/string.h>

namespace zvotest {

// Saves the folders and search paths held by the data module and the document, points both at the
// given folder, then builds the frame and registers it with the document. The destructor takes the
// frame down first, lets pending events run, resets the document and only then writes the saved
// values back. The application's document must exist beforehand, and objects with overlapping
// lives must end in reverse order.
class FrameDocumentFolder
{
public:
    explicit FrameDocumentFolder(const wxString& user_folder)
        : m_user_folder(CDataModuleTestPeer::m_user_folder(Module())),
          m_file_folder(CDataModuleTestPeer::m_current_file_folder(Module())),
          m_search_paths(CDataModuleTestPeer::m_media_search_paths(Module())),
          m_document_user_folder(Document().UserFolder())
    {
        UseUserFolder(Module(), user_folder);
        Document().SetUserFolder(user_folder);
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(800, 600));
        wxGetApp().GetDocument()->SetFrame(frame);
    }
    ~FrameDocumentFolder()
    {
        // A frame the document no longer points to is left alone, as it may already be destroyed.
        if (wxGetApp().GetDocument()->GetFrame() == frame)
            delete frame;
        for (int i = 0; i < 3; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
        }
        CDataModule& module = Module();
        Document().Reset();
        // These three are not saved by the constructor: they end empty or zero, whatever they held
        // before.
        CDataModuleTestPeer::m_file_history(module).clear();
        CDataModuleTestPeer::m_changed_flags(module) = 0;
        CDataModuleTestPeer::m_total_recorded_time(module) = 0;
        CDataModuleTestPeer::m_user_folder(module) = m_user_folder;
        CDataModuleTestPeer::m_current_file_folder(module) = m_file_folder;
        CDataModuleTestPeer::m_media_search_paths(module) = m_search_paths;
        Document().SetUserFolder(m_document_user_folder);
    }
    FrameDocumentFolder(const FrameDocumentFolder&) = delete;
    FrameDocumentFolder& operator=(const FrameDocumentFolder&) = delete;

    static CPlxDocument& Document() { return *wxGetApp().GetDocument(); }
    static CDataModule& Module() { return Document().DataModule(); }
    // A frame that a test replaces (a restart) is handed over here.
    void Replace(CMainFrame* made)
    {
        // The former frame is not deleted here, and the destructor will know only the new one.
        frame = made;
        wxGetApp().GetDocument()->SetFrame(made);
    }

    CMainFrame* frame = nullptr;

private:
    wxString m_user_folder;
    wxString m_file_folder;
    wxPathList m_search_paths;
    wxString m_document_user_folder;
};

} // namespace zvotest

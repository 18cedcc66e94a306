// The rich-text journal: the journal's own XML read as the journal panel loads it (the check
// of its tables, then the toolkit's reader), then handed to our code that takes the buffer it
// built, over the journal's own styles: the OpenDocument Text package the journal is saved as
// (its styles named, its lists, bookmarks, links, tables and pictures written), the web page
// (its pictures as files in a folder beside the page, as the journal's web-page save writes
// them) and the journal's copy in the document (XML again). The toolkit's reader is not
// instrumented: the coverage counts the check and our writers' ways through what it built.
#include "FuzzHarness.h"

#include "CJournalStyles.h"
#include "wxRichTextCheckedXMLHandler.h"
#include "wxRichTextODTHandler.h"
#include "zvoRichTextHTMLHandler.h"

#include <wx/filefn.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>

namespace {

const wxString& PageFile()
{
    static const wxString page = zvofuzz::ScratchFolder() + "/journal.html";
    return page;
}

const wxString& PictureFolder()
{
    static const wxString folder = [] {
        const wxString path = zvofuzz::ScratchFolder() + "/journal_files";
        wxMkdir(path);
        return path;
    }();
    return folder;
}

void SavePackage(wxRichTextBuffer& buffer)
{
    const wxString path = zvofuzz::ScratchFolder() + "/journal.odt";
    wxRichTextODTHandler handler(wxT("ODT"), wxT("odt"), 6);
    handler.SaveFile(&buffer, path);
    wxRemoveFile(path);
}

void SaveWebPage(wxRichTextBuffer& buffer)
{
    zvoRichTextHTMLHandler handler(wxT("HTML"), wxT("html"), wxRICHTEXT_TYPE_HTML);
    handler.SetFlags(wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_FILES);
    handler.SetImageFolder(PictureFolder());
    handler.SetPageFile(PageFile());
    wxMemoryOutputStream page;
    handler.SaveFile(&buffer, page);
    handler.DeleteTemporaryImages();
}

void SaveCopy(wxRichTextBuffer& buffer)
{
    wxRichTextCheckedXMLHandler handler(wxT("XML"), wxT("xml"), wxRICHTEXT_TYPE_XML);
    wxMemoryOutputStream copy;
    handler.SaveFile(&buffer, copy);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    wxRichTextStyleSheet sheet;
    // A face of its own: looking up the program's sans-serif face leaves the system's font
    // cache behind at the end of the process, which the leak check counts.
    CJournalStyles::AddTo(sheet, wxT("Sans"));
    {
        wxRichTextBuffer buffer;
        buffer.SetStyleSheet(&sheet);
        wxMemoryInputStream in = zvofuzz::Bytes(data, size);
        wxRichTextCheckedXMLHandler handler(wxT("XML"), wxT("xml"), wxRICHTEXT_TYPE_XML);
        if (handler.LoadFile(&buffer, in)) {
            SavePackage(buffer);
            SaveWebPage(buffer);
            SaveCopy(buffer);
        }
        buffer.SetStyleSheet(nullptr);
    }
    // The names of the automatic styles the package made are kept for the whole program;
    // here each input has a sheet of its own.
    wxRichTextODTHandler::PurgeAutomaticStyles(&sheet);
    return 0;
}

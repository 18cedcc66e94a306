// Journals built by hand for the OpenDocument Text tests, the content document a save
// writes, and the outside check of whole packages.
#pragma once

#include "RichTextDefaultStyles.h"
#include "RichTextTestSupport.h"
#include "ZvoScopedEnv.h"
#include "ZvoTestPaths.h"
#include "ZvoTestSupport.h"
#include "wxRichTextODTHandler.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/xml/xml.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zvotest {

// A journal buffer with the default styles in a sheet of its own.
class OdtJournal
{
public:
    OdtJournal()
    {
        stAddDefaultParagraphStyles(&sheet, -1);
        buffer.SetStyleSheet(&sheet);
    }
    ~OdtJournal() { buffer.SetStyleSheet(nullptr); }
    OdtJournal(const OdtJournal&) = delete;
    OdtJournal& operator=(const OdtJournal&) = delete;

    wxRichTextParagraph* Paragraph(std::initializer_list<const char*> runs, const wxString& style = "Normal")
    {
        wxRichTextParagraph* paragraph = AppendParagraph(buffer, runs);
        if (!style.empty())
            paragraph->GetAttributes().SetParagraphStyleName(style);
        buffer.UpdateRanges();
        return paragraph;
    }
    // A paragraph of a style of the sheet, with the style's attributes as the editor gives
    // them when the style is applied.
    wxRichTextParagraph* Styled(std::initializer_list<const char*> runs, const wxString& style)
    {
        wxRichTextParagraph* paragraph = Paragraph(runs, style);
        if (wxRichTextParagraphStyleDefinition* def = sheet.FindParagraphStyle(style))
            paragraph->SetAttributes(def->GetStyleMergedWithBase(&sheet));
        return paragraph;
    }
    // A list paragraph: a list style, a bullet and a level.
    wxRichTextParagraph* ListItem(const char* text, const wxString& list, int level)
    {
        wxRichTextParagraph* paragraph = Paragraph({text});
        paragraph->GetAttributes().SetListStyleName(list);
        paragraph->GetAttributes().SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_ARABIC);
        paragraph->GetAttributes().SetOutlineLevel(level);
        return paragraph;
    }
    // The run of a paragraph at a position among its children.
    static wxRichTextObject* Run(wxRichTextParagraph* paragraph, size_t index)
    {
        return paragraph->GetChildren().Item(index)->GetData();
    }

    wxRichTextStyleSheet sheet;
    wxRichTextBuffer buffer;
};

// A small picture of one colour, stored as PNG.
inline wxImage SolidPicture(int width, int height, unsigned char red)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), red, 40, 200);
    return image;
}

// content.xml as the handler writes it into a stream; it must be well-formed XML.
inline std::string ContentXml(wxRichTextBuffer& buffer)
{
    wxRichTextODTHandler handler;
    wxMemoryOutputStream stream;
    EXPECT_TRUE(handler.SaveFile(&buffer, stream));
    std::string bytes(stream.GetSize(), '\0');
    if (!bytes.empty())
        stream.CopyTo(&bytes[0], bytes.size());
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxXmlDocument document;
    wxLogNull quiet;
    EXPECT_TRUE(document.Load(in)) << "content.xml is not well-formed:\n" << bytes;
    return bytes;
}

// What one of the handler's writers puts into a text stream.
inline std::string WrittenBy(const std::function<bool(wxRichTextODTHandler&, wxTextOutputStream&)>& write)
{
    wxString written;
    {
        wxStringOutputStream out(&written, wxConvUTF8);
        wxTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
        wxRichTextODTHandler handler;
        EXPECT_TRUE(write(handler, text));
        text.Flush();
    }
    return Utf8(written);
}

// The body of content.xml: what stands between the sequence declarations and the end of
// the text.
inline std::string ContentBody(const std::string& content)
{
    const std::string start = "  </text:sequence-decls>\n";
    const std::string end = "</office:text>\n";
    const size_t from = content.find(start);
    const size_t to = content.rfind(end);
    if (from == std::string::npos || to == std::string::npos || to < from)
        return "(no body) " + content;
    return content.substr(from + start.size(), to - from - start.size());
}

// The outside check of a package: entry names in order (none: not checked) and words
// that LibreOffice's text must hold in order (none: LibreOffice is not run).
inline bool PackagePasses(const wxString& path, const wxString& names, const wxString& words = wxString())
{
    const wxString script = wxString::FromUTF8(ZVO_TEST_SOURCE_DIR) + "/tools/odt_package_check.py";
    std::vector<const wchar_t*> argv = {L"/usr/bin/python3", script.wc_str(), path.wc_str()};
    const wxString namesArg = "--names=" + names;
    const wxString wordsArg = "--words=" + words;
    if (!names.empty())
        argv.push_back(namesArg.wc_str());
    if (!words.empty())
        argv.push_back(wordsArg.wc_str());
    argv.push_back(nullptr);
    return wxExecute(const_cast<wchar_t**>(argv.data()), wxEXEC_SYNC) == 0;
}

// The writer the application registers at start-up, which the tests do not run.
inline void RegisterOdtHandler()
{
    if (!wxRichTextBuffer::FindHandler("ODT"))
        wxRichTextBuffer::AddHandler(new wxRichTextODTHandler("ODT", "odt", 6));
}

// The entries of a package without pictures, in order; pictures follow them.
const wxString PACKAGE_ENTRIES = "mimetype,content.xml,meta.xml,settings.xml,styles.xml,META-INF/manifest.xml";

// A temporary folder of the test's own named by TMP, so that leftovers can be seen.
class OdtTempFolder
{
public:
    OdtTempFolder() : m_tmp("TMP", MakeFolder(dir.File("tmp"))) {}
    wxString Path() const { return dir.File("tmp"); }
    // What a save left in the temporary folder.
    std::vector<wxString> Leftovers() const
    {
        std::vector<wxString> names;
        wxDir folder(Path());
        wxString name;
        for (bool more = folder.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
             more = folder.GetNext(&name))
            names.push_back(name);
        return names;
    }
    TempDir dir;

private:
    static wxString MakeFolder(const wxString& path)
    {
        wxMkdir(path);
        return path;
    }
    ScopedEnv m_tmp;
};

} // namespace zvotest

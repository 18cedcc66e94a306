// Journals built by hand for the web page tests, the page a save writes, and the outside
// check of pages.
#pragma once

#include "../../wx/richtextodt/RichTextTestSupport.h"
#include "ZvoTestPaths.h"
#include "ZvoTestSupport.h"
#include "zvoRichTextHTMLHandler.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/utils.h>

#include <string>
#include <vector>

namespace zvotest {

// The writer with its formatting steps open to the tests.
class OpenHtmlHandler : public zvoRichTextHTMLHandler
{
public:
    using zvoRichTextHTMLHandler::GetAlignment;
    using zvoRichTextHTMLHandler::PtToSize;
    using zvoRichTextHTMLHandler::SymbolicIndent;
    using zvoRichTextHTMLHandler::TypeOfList;
};

// One paragraph of a given text, with its own attributes and those of its one run.
inline wxRichTextParagraph* HtmlParagraph(wxRichTextBuffer& buffer, const char* text,
                                          const wxRichTextAttr& paragraph = wxRichTextAttr(),
                                          const wxRichTextAttr& run = wxRichTextAttr())
{
    wxRichTextParagraph* added = AppendParagraph(buffer, {text});
    added->SetAttributes(paragraph);
    added->GetChildren().GetFirst()->GetData()->SetAttributes(run);
    buffer.UpdateRanges();
    return added;
}

// The page the writer makes of the buffer, written into memory.
inline std::string HtmlPage(zvoRichTextHTMLHandler& handler, wxRichTextBuffer& buffer, bool* ok = nullptr)
{
    wxMemoryOutputStream stream;
    const bool saved = handler.SaveFile(&buffer, stream);
    if (ok)
        *ok = saved;
    else
        EXPECT_TRUE(saved);
    return BytesOf(stream);
}

// A small picture of one colour in an image block of the given type.
inline wxRichTextImageBlock PictureBlock(int width, int height, const wxColour& colour, wxBitmapType type)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    wxRichTextImageBlock block;
    EXPECT_TRUE(block.MakeImageBlockDefaultQuality(image, type));
    return block;
}

inline wxRichTextImage* AppendPicture(wxRichTextParagraph* paragraph, const wxRichTextImageBlock& block)
{
    auto* picture = new wxRichTextImage(block, paragraph);
    paragraph->AppendChild(picture);
    return picture;
}

inline bool WriteBinary(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    return file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size() && file.Close();
}

// The outside check of a page (tests/tools/html_page_check.py) with its options.
inline bool PagePasses(const wxString& path, const std::vector<wxString>& options = {})
{
    const wxString script = wxString::FromUTF8(ZVO_TEST_SOURCE_DIR) + "/tools/html_page_check.py";
    std::vector<const wchar_t*> argv = {L"/usr/bin/python3", script.wc_str(), path.wc_str()};
    for (const wxString& option : options)
        argv.push_back(option.wc_str());
    argv.push_back(nullptr);
    return wxExecute(const_cast<wchar_t**>(argv.data()), wxEXEC_SYNC) == 0;
}

} // namespace zvotest

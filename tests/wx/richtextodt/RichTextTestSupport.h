// Small helpers of the rich-text add-on's tests: buffers built by hand and the outside
// XML check.
#pragma once

#include "ZvoTestSupport.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/utils.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace zvotest {

// A paragraph of the buffer with one plain text object per given text (none: empty).
inline wxRichTextParagraph* AppendParagraph(wxRichTextParagraphLayoutBox& box, std::initializer_list<const char*> runs)
{
    auto* paragraph = new wxRichTextParagraph(&box);
    for (const char* run : runs)
        paragraph->AppendChild(new wxRichTextPlainText(wxString::FromUTF8(run), paragraph));
    box.AppendChild(paragraph);
    return paragraph;
}

// Whether xmllint finds the file well-formed; a missing xmllint fails too.
inline bool XmlLintAccepts(const wxString& path)
{
    std::vector<const wchar_t*> argv = {L"/usr/bin/xmllint", L"--noout", path.wc_str(), nullptr};
    return wxExecute(const_cast<wchar_t**>(argv.data()), wxEXEC_SYNC) == 0;
}

inline bool WriteUtf8File(const wxString& path, const wxString& text)
{
    wxFFile file(path, "wb");
    return file.IsOpened() && file.Write(text, wxConvUTF8) && file.Close();
}

} // namespace zvotest

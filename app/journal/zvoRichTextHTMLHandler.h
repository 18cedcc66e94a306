// The journal's HTML writer: saves a rich-text buffer as one web page, its pictures inline
// as base64 data, in the toolkit's memory file system or as files in a folder. It writes
// only.
#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/txtstrm.h>

// Paragraph spacing and indents as style declarations instead of an indent table; the
// toolkit's value of the flag, which its own HTML header defines.
#ifndef wxRICHTEXT_HANDLER_USE_CSS
#define wxRICHTEXT_HANDLER_USE_CSS 0x1000
#endif

class zvoRichTextHTMLHandler : public wxRichTextFileHandler
{
public:
    zvoRichTextHTMLHandler(const wxString& name = "HTML", const wxString& extension = "html",
                           int type = wxRICHTEXT_TYPE_HTML);

    // Writes the page to the file; false, with one message naming the file, when the page
    // or one of its pictures could not be written.
    bool SaveFile(wxRichTextBuffer* buffer, const wxString& filename) override;
    using wxRichTextFileHandler::SaveFile;
    bool CanHandle(const wxString& filename) const override;
    bool CanSave() const override { return true; }
    bool CanLoad() const override { return false; }

    // The folder that pictures go to when they are written as files. Empty: a private
    // folder made for each save in the temporary folder.
    void SetImageFolder(const wxString& folder) { m_imageFolder = folder; }
    const wxString& GetImageFolder() const { return m_imageFolder; }
    // The file the page will be read from, for a page written to a stream: picture files in
    // its folder or below are named relative to it, so that the page still shows them once
    // page and folder have moved together. A save to a named file uses that file.
    void SetPageFile(const wxString& path) { m_pageFile = path; }
    // Memory-file names or file paths of the pictures of the last save.
    const wxArrayString& GetImageLocations() const { return m_imageLocations; }

    bool DeleteTemporaryImages();
    static bool DeleteTemporaryImages(int flags, const wxArrayString& names);

    static wxString GetMimeType(int bitmapType);
    // Base64 of the bytes as a new zero-terminated string, freed by the caller with delete[].
    static wchar_t* b64enc(const unsigned char* bytes, size_t length);

    // Text for the page: "&", "<" and ">" as entities; attribute values also the quotation
    // mark.
    static wxString EscapeText(const wxString& text);
    static wxString EscapeAttribute(const wxString& text);

    // Number of the next picture, for the whole run of the program.
    static int sm_fileCounter;

protected:
    bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override;
    bool DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) override;

    bool OutputTable(wxRichTextBuffer* buffer, wxRichTextTable* table, wxTextOutputStream& stream);
    void WriteImage(wxRichTextImage* image, wxOutputStream& stream);

    void OutputFont(const wxRichTextAttr& style, wxTextOutputStream& stream);
    void BeginParagraphFormatting(const wxRichTextAttr& currentStyle, const wxRichTextAttr& paragraphStyle,
                                  wxTextOutputStream& stream);
    void EndParagraphFormatting(const wxRichTextAttr& currentStyle, const wxRichTextAttr& paragraphStyle,
                                wxTextOutputStream& stream);
    void BeginCharacterFormatting(const wxRichTextAttr& currentStyle, const wxRichTextAttr& runStyle,
                                  const wxRichTextAttr& paragraphStyle, wxTextOutputStream& stream);
    void EndCharacterFormatting(const wxRichTextAttr& currentStyle, const wxRichTextAttr& runStyle,
                                const wxRichTextAttr& paragraphStyle, wxTextOutputStream& stream);
    // Closes the open lists, innermost first, whose indent is greater than the limit.
    void CloseLists(int limit, wxTextOutputStream& stream);
    // 0 for a numbered list, 1 for a bulleted one; tag gets the list's opening tag.
    int TypeOfList(const wxRichTextAttr& style, wxString& tag) const;
    wxString GetAlignment(const wxRichTextAttr& style) const;
    wxString SymbolicIndent(long length) const;
    // The HTML font size, 1 to 7, of a point size.
    int PtToSize(long points) const;

private:
    void WriteRun(wxRichTextParagraph* paragraph, wxRichTextPlainText* run, const wxRichTextAttr& currentStyle,
                  const wxRichTextAttr& paraStyle, wxTextOutputStream& stream);
    wxString MemoryImageSource(wxRichTextImageBlock& block);
    wxString FileImageSource(wxRichTextImageBlock& block);
    // The reference of a picture file from the page: relative when it lies in the page's
    // folder, else its file URL.
    wxString PictureReference(const wxString& path) const;
    wxString PictureFolder();
    // Records the first failure of a save and logs it; later ones are not logged.
    void Fail(const wxString& message);

    wxRichTextBuffer* m_buffer = nullptr;
    wxArrayInt m_listIndents;
    wxArrayInt m_listKinds;
    bool m_fontOpen = false;
    bool m_inIndentTable = false;
    wxArrayString m_imageLocations;
    wxString m_imageFolder;
    wxArrayInt m_fontSizeThresholds;
    // The folder made for the pictures of this save when no image folder was given.
    wxString m_privateFolder;
    // The file being written, for messages; empty when writing to a stream.
    wxString m_pageName;
    wxString m_pageFile;
    bool m_failed = false;

    wxDECLARE_DYNAMIC_CLASS(zvoRichTextHTMLHandler);
};

// The journal's OpenDocument Text writer: saves a rich-text buffer as an ".odt" package
// (content, styles, meta data, settings, manifest and pictures in one zip archive). It
// writes only.
#pragma once

#include "wxODTDocumentProperties.h"

#include <wx/arrstr.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/txtstrm.h>

#include <functional>

class wxRichTextODTHandler : public wxRichTextFileHandler
{
public:
    wxRichTextODTHandler(const wxString& name = "ODT", const wxString& extension = "odt", int type = 6);

    // Writes the whole package to the file; the file is replaced only when the package
    // was written completely, and an existing file stays as it was otherwise.
    bool SaveFile(wxRichTextBuffer* buffer, const wxString& filename) override;
    using wxRichTextFileHandler::SaveFile;
    bool CanHandle(const wxString& filename) const override;
    bool CanSave() const override { return true; }
    bool CanLoad() const override { return false; }

    virtual void Reset();
    virtual bool CreateMetaXml(const wxString& path, const wxString& generator, const wxString& language);
    virtual bool CreateSettingsXml(const wxString& path);
    virtual bool CreateManifestXml(const wxString& path);
    virtual bool CreateZipArchive(const wxString& archivePath, const wxArrayString& sources,
                                  const wxArrayString& names);
    virtual bool WriteParagraphStyle(wxTextOutputStream& stream, wxRichTextParagraphStyleDefinition* def,
                                     wxRichTextStyleSheet* styleSheet, bool asDefault);
    virtual bool WriteCharacterStyle(wxTextOutputStream& stream, wxRichTextCharacterStyleDefinition* def,
                                     wxRichTextStyleSheet* styleSheet);
    virtual bool WriteListStyle(wxTextOutputStream& stream, wxRichTextListStyleDefinition* def,
                                wxRichTextStyleSheet* styleSheet);
    virtual bool WriteTextStyleProperties(wxTextOutputStream& stream, wxRichTextStyleDefinition* def,
                                          wxRichTextStyleSheet* styleSheet, bool asDefault);
    virtual bool WriteFontFaceDeclarations(wxTextOutputStream& stream, wxRichTextStyleSheet* styleSheet);
    virtual bool WriteHead(wxTextOutputStream& stream, wxRichTextStyleSheet* styleSheet, const wxString& encoding);
    virtual bool WriteFoot(wxTextOutputStream& stream);
    // False when styles.xml cannot be created or written.
    virtual bool WriteStyles(const wxString& path, wxRichTextStyleSheet* styleSheet,
                             const wxODTDocumentProperties& properties);
    virtual bool CloseListLevels(wxTextOutputStream& stream, int fromLevel, int toLevel);
    virtual bool OpenListLevels(wxTextOutputStream& stream, const wxString& listStyleName, int fromLevel, int toLevel);
    virtual bool AddImage(wxTextOutputStream& stream, const wxString& frameStyleName, const wxString& name,
                          const wxString& link, double widthCm, double heightCm);
    virtual bool AddParaStart(wxTextOutputStream& stream, const wxString& styleName);
    virtual bool AddParaEnd(wxTextOutputStream& stream);
    virtual double PixelsToCm(int pixels);

    // A style name as an OpenDocument style name: blanks become "_20_", and the characters
    // that markup would read are escaped.
    static wxString GetODTStyleName(const wxString& name);
    static bool IsAutomaticStyle(const wxString& name);

    // Deletes the picture files of the last save that still exist; the list stays.
    bool DeleteTemporaryImages();
    static bool DeleteTemporaryImages(int flags, const wxArrayString& files);
    // Removes the styles that the body writer created from the sheet and forgets their
    // names; the number of styles removed.
    static int PurgeAutomaticStyles(wxRichTextStyleSheet* styleSheet);
    // Text escaped for XML; characters that XML cannot hold are dropped.
    static wxString ProcessText(const wxString& text);
    static wxString GetMimeType(int bitmapType);
    // Base64 of the bytes as a new zero-terminated string, freed by the caller with delete[].
    static wchar_t* b64enc(const unsigned char* bytes, size_t length);

    const wxODTDocumentProperties& GetDocumentProperties() const { return m_documentProperties; }
    wxODTDocumentProperties& GetDocumentProperties() { return m_documentProperties; }

    // Running number of the pictures written, for the whole run of the program.
    static int sm_fileCounter;
    // Automatic paragraph styles that the body writer created.
    static wxArrayString sm_automaticStyles;

protected:
    bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override;
    // Writes content.xml to the stream; false when the stream or a picture file failed.
    bool DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) override;

    bool OutputBuffer(wxRichTextBuffer* buffer, wxTextOutputStream& stream);
    void BeginParagraphFormatting(const wxRichTextAttr& currentStyle, const wxRichTextAttr& paragraphStyle,
                                  wxTextOutputStream& stream);
    void EndParagraphFormatting(const wxRichTextAttr& currentStyle, const wxRichTextAttr& paragraphStyle,
                                wxTextOutputStream& stream);
    bool OutputTable(wxRichTextBuffer* buffer, wxRichTextTable* table, wxTextOutputStream& stream);
    void ProcessText(const wxString& text, const wxRichTextAttr& currentStyle, const wxRichTextAttr& runStyle,
                     const wxRichTextAttr& paragraphStyle, wxTextOutputStream& stream);
    void BeginCharacterFormatting(const wxRichTextAttr& currentStyle, const wxRichTextAttr& runStyle,
                                  const wxRichTextAttr& paragraphStyle, wxTextOutputStream& stream);
    void EndCharacterFormatting(const wxRichTextAttr& currentStyle, const wxRichTextAttr& runStyle,
                                const wxRichTextAttr& paragraphStyle, wxTextOutputStream& stream);
    bool WriteImage(wxTextOutputStream& stream, wxRichTextImage* image);

    // Writes one file of the package through a buffer; false when it cannot be created or
    // a write fails.
    static bool WriteXmlFile(const wxString& path, const std::function<bool(wxOutputStream&)>& write);
    static bool WriteXmlText(const wxString& path, const std::function<void(wxTextOutputStream&)>& write);

private:
    void WriteBookmarks(const wxString& link, wxTextOutputStream& stream);
    void EndBookmark(wxTextOutputStream& stream);
    wxString ListParagraphStyle(const wxRichTextAttr& paragraphStyle, const wxString& style, bool& created);
    wxString AutomaticStyleFrom(wxRichTextParagraphStyleDefinition* def, const wxString& style,
                                const wxRichTextAttr& additions, bool& created);
    bool WritePackageEntries(const wxString& folder, wxRichTextBuffer* buffer, wxArrayString& sources,
                             wxArrayString& names);

    wxRichTextBuffer* m_buffer = nullptr;
    wxArrayString m_imageFiles;
    // The media type of each picture file, for the manifest.
    wxArrayString m_imageTypes;
    wxString m_imageFolder;
    wxString m_currentListStyle;
    int m_listLevel = -1;
    wxString m_currentBookmark;
    wxArrayString m_bookmarksWritten;
    wxODTDocumentProperties m_documentProperties;
    // The element and encoded style name of the paragraph being written, so that a table
    // inside it can close and reopen it.
    wxString m_paragraphElement;
    wxString m_paragraphStyleName;
    // A picture of the body could not be written: the package is incomplete.
    bool m_imageFailed = false;

    wxDECLARE_CLASS(wxRichTextODTHandler);
};

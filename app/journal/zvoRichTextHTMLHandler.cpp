// The page: the walk over the buffer, tables, pictures and the failures of a save.
#include "zvoRichTextHTMLHandler.h"

#include "FileUtilities.h"
#include "RichTextPictureEncoding.h"

#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/wfstream.h>

#include <cstdlib>
#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(zvoRichTextHTMLHandler, wxRichTextFileHandler);

int zvoRichTextHTMLHandler::sm_fileCounter = 1;

namespace {

const wchar_t LINE_BREAK = 29;

enum class Escape
{
    TEXT,
    PAGE_TEXT, // and the journal's line breaks as "<br>"
    ATTRIBUTE,
};

// What a character becomes on the page; null when it stays as it is.
const wchar_t* Entity(wchar_t c, Escape escape)
{
    // The ampersand is escaped too, so text may pass through only once: a second pass would turn
    // "&lt;" into "&amp;lt;".
    switch (c) {
    case L'&':
        return L"&amp;";
    case L'<':
        return L"&lt;";
    case L'>':
        return L"&gt;";
    case L'"':
        return escape == Escape::ATTRIBUTE ? L"&quot;" : nullptr;
    case LINE_BREAK:
        return escape == Escape::PAGE_TEXT ? L"<br>" : nullptr;
    default:
        return nullptr;
    }
}

// Most journal text holds nothing to escape: it is then handed back as it is.
wxString Escaped(const wxString& text, Escape escape)
{
    const wxStringCharType* const begin = text.wx_str();
    const wxStringCharType* const end = begin + text.length();
    const wxStringCharType* first = begin;
    // For "a<b" the scan stops at index 1: "a" is copied in one piece, then "&lt;" and "b" are
    // appended.
    while (first != end && !Entity(*first, escape))
        ++first;
    if (first == end)
        return text;
    wxString escaped(begin, first - begin);
    escaped.reserve(text.length() + 16);
    for (const wxStringCharType* c = first; c != end; ++c) {
        if (const wchar_t* entity = Entity(*c, escape))
            escaped += entity;
        else
            escaped += *c;
    }
    return escaped;
}

// The text of a run or a cell.
wxString PageText(const wxString& text)
{
    return Escaped(text, Escape::PAGE_TEXT);
}

// A path segment as a URL holds it: every byte of its UTF-8 form but the unreserved
// letters, digits and "-._~" as "%" and two hex digits, so that a blank, "#", "%", "?" or
// a non-ASCII letter in a name does not change what the reference points at.
wxString UrlSegment(const wxString& segment)
{
    static const char HEX[] = "0123456789ABCDEF";
    const wxScopedCharBuffer bytes = segment.utf8_str();
    wxString escaped;
    for (size_t i = 0; i < bytes.length(); ++i) {
        // The byte must be unsigned: as a negative char, a byte above 0x7F would give the shift
        // below a negative index into HEX.
        const unsigned char c = static_cast<unsigned char>(bytes.data()[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            escaped += static_cast<char>(c);
        } else {
            // An "é" is the two bytes C3 A9 in UTF-8 and becomes "%C3%A9"; a blank, 0x20, becomes
            // "%20".
            escaped += '%';
            escaped += HEX[c >> 4];
            escaped += HEX[c & 0x0F];
        }
    }
    return escaped;
}

// Resolves "~", dot segments and relative paths, so that PictureReference can compare page and
// picture as plain strings.
wxFileName AbsoluteName(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return name;
}

} // namespace

zvoRichTextHTMLHandler::zvoRichTextHTMLHandler(const wxString& name, const wxString& extension, int type)
    : wxRichTextFileHandler(name, extension, type)
{
    for (int threshold : {8, 10, 13, 17, 22, 30, 100})
        m_fontSizeThresholds.Add(threshold);
}

bool zvoRichTextHTMLHandler::SaveFile(wxRichTextBuffer* buffer, const wxString& filename)
{
    wxFFileOutputStream stream(filename);
    if (!stream.IsOk())
        return false;
    // Set before DoSaveFile, which names the page in its messages and, through PictureReference,
    // measures picture references from it. It is cleared below so that a later save to a stream
    // does not take this page for its own.
    m_pageName = filename;
    bool ok = DoSaveFile(buffer, stream);
    bool closed = false;
    {
        wxLogNull quiet;
        // Closed here and not left to the destructor, because closing can flush the last bytes and
        // so can fail, for example on a full disk. The toolkit's own message is held back in
        // favour of the one below.
        closed = stream.Close();
    }
    if (ok && !closed) {
        Fail(wxString::Format(_("Could not write the web page %s."), filename));
        ok = false;
    }
    m_pageName.clear();
    return ok;
}

bool zvoRichTextHTMLHandler::CanHandle(const wxString& filename) const
{
    wxString path;
    wxString name;
    wxString extension;
    wxFileName::SplitPath(filename, &path, &name, &extension);
    // Lower case lets "PAGE.HTM" match as well.
    extension.MakeLower();
    return extension == "html" || extension == "htm";
}

bool zvoRichTextHTMLHandler::DoLoadFile(wxRichTextBuffer*, wxInputStream&)
{
    return false;
}

bool zvoRichTextHTMLHandler::DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream)
{
    m_buffer = buffer;
    // The record of the previous save is dropped here, so its temporary pictures must be deleted,
    // or their names copied, before the handler saves again.
    m_imageLocations.Clear();
    m_privateFolder.clear();
    m_failed = false;
    wxRichTextDrawingContext context(buffer);
    // Joins neighbouring runs of equal style, so that the page needs fewer tags. This regroups the
    // runs in the caller's buffer.
    buffer->Defragment(context);

    std::unique_ptr<wxCSConv> converter;
    // An encoding that is not set, or that the toolkit does not know, falls back to UTF-8 without
    // a message.
    if (!GetEncoding().empty()) {
        wxLogNull quiet;
        converter.reset(new wxCSConv(GetEncoding()));
        if (!converter->IsOk())
            converter.reset();
    }
    wxTextOutputStream text(stream, wxEOL_NATIVE, converter ? static_cast<const wxMBConv&>(*converter) : wxConvUTF8);

    // Both copies stay unchanged during the walk: the formatting methods get the same document
    // style to compare with for each paragraph and run.
    const wxRichTextAttr currentParaStyle = buffer->GetAttributes();
    const wxRichTextAttr currentCharStyle = buffer->GetAttributes();
    // Without the frame the output is a fragment that can be put into another page.
    const bool frame = !(GetFlags() & wxRICHTEXT_HANDLER_NO_HEADER_FOOTER);
    if (frame)
        text << wxS("<html><head></head><body>\n");
    // The document's font closes at the end only when it was opened: a stray end tag would
    // close a font of the reader's own.
    OutputFont(currentParaStyle, text);
    const bool documentFont = currentParaStyle.HasFont();
    // The document's font is tracked by documentFont alone, so this flag starts as false even when
    // that font is open.
    m_fontOpen = false;
    m_inIndentTable = false;
    m_listIndents.Clear();
    m_listKinds.Clear();

    for (wxRichTextObjectList::compatibility_iterator node = buffer->GetChildren().GetFirst(); node;
         node = node->GetNext()) {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
        // A child of the buffer that is not a paragraph writes nothing.
        if (!paragraph)
            continue;
        const wxRichTextAttr paraStyle(paragraph->GetCombinedAttributes());
        BeginParagraphFormatting(currentParaStyle, paraStyle, text);
        for (wxRichTextObjectList::compatibility_iterator child = paragraph->GetChildren().GetFirst(); child;
             child = child->GetNext()) {
            wxRichTextObject* object = child->GetData();
            if (auto* table = dynamic_cast<wxRichTextTable*>(object)) {
                OutputTable(buffer, table, text);
            } else if (auto* run = dynamic_cast<wxRichTextPlainText*>(object)) {
                WriteRun(paragraph, run, currentCharStyle, paraStyle, text);
            } else if (auto* image = dynamic_cast<wxRichTextImage*>(object)) {
                if (!image->IsEmpty() || image->GetImageBlock().GetData())
                    WriteImage(image, stream);
            }
        }
        EndParagraphFormatting(currentParaStyle, paraStyle, text);
        text << wxS("\n");
    }
    // A list at indent 0 is still greater than -1, so this closes every list left open. It comes
    // before the font's end tag because the lists were opened inside that font.
    CloseLists(-1, text);
    if (documentFont)
        text << wxS("</font>");
    if (frame)
        text << wxS("</body></html>");
    text << wxS("\n");
    text.Flush();
    m_buffer = nullptr;
    if (stream.GetLastError() != wxSTREAM_NO_ERROR) {
        Fail(m_pageName.empty() ? wxString(_("Could not write the web page."))
                                : wxString::Format(_("Could not write the web page %s."), m_pageName));
    }
    // A picture that could not be written fails the save even when the page itself is complete.
    return !m_failed;
}

void zvoRichTextHTMLHandler::WriteRun(wxRichTextParagraph* paragraph, wxRichTextPlainText* run,
                                      const wxRichTextAttr& currentStyle, const wxRichTextAttr& paraStyle,
                                      wxTextOutputStream& stream)
{
    wxString text = run->GetText();
    // An empty run would only leave a pair of tags with nothing between them.
    if (text.empty())
        return;
    const wxRichTextAttr runStyle(paragraph->GetCombinedAttributes(run->GetAttributes()));
    BeginCharacterFormatting(currentStyle, runStyle, paraStyle, stream);
    // Capitals are an effect of display, and the stored text keeps its own case, so the copy is
    // changed here. It has to happen before escaping: "a<b" becomes "A&lt;B", while the other
    // order would give "A&LT;B".
    if (runStyle.HasTextEffects() && (runStyle.GetTextEffects() & wxTEXT_ATTR_EFFECT_CAPITALS))
        text.MakeUpper();
    stream << PageText(text);
    EndCharacterFormatting(currentStyle, runStyle, paraStyle, stream);
}

bool zvoRichTextHTMLHandler::OutputTable(wxRichTextBuffer*, wxRichTextTable* table, wxTextOutputStream& stream)
{
    // The paragraph around the table closes its own font: the table leaves it open.
    wxString html = "<table border='1'>";
    for (int row = 0; row < table->GetRowCount(); ++row) {
        html += wxS("<tr>");
        for (int column = 0; column < table->GetColumnCount(); ++column) {
            html += wxS("<td>");
            // A position without a cell still gets its pair of tags, so that the later columns
            // stay in place. Only the cell's text is written, without its character styles.
            if (wxRichTextCell* cell = table->GetCell(row, column))
                html += PageText(cell->GetText());
            html += wxS("</td>");
        }
        html += wxS("</tr>\n");
    }
    html += wxS("</table>\n");
    stream << html;
    return true;
}

// Writes one picture tag, with the source chosen by the handler's flags: memory wins when both the
// memory and the file flag are set, and with neither the data goes inline. The text stream made
// here passes its output straight to the same stream as the page's, so the tag lands between the
// runs around it.
void zvoRichTextHTMLHandler::WriteImage(wxRichTextImage* image, wxOutputStream& stream)
{
    wxTextOutputStream text(stream, wxEOL_NATIVE, wxConvUTF8);
    wxRichTextImageBlock& block = image->GetImageBlock();
    text << wxS("<img src=\"");
    if (GetFlags() & wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_MEMORY) {
        text << EscapeAttribute(MemoryImageSource(block));
        // Counted on even when no picture was stored, so a number is not used twice in one run of
        // the program. The source has to be built first, as it reads the number.
        ++sm_fileCounter;
    } else if (GetFlags() & wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_FILES) {
        text << EscapeAttribute(FileImageSource(block));
        ++sm_fileCounter;
    } else {
        text << wxS("data:") << GetMimeType(block.GetImageType()) << wxS(";base64,");
        if (block.GetData()) {
            // The array form of unique_ptr matches the delete[] that b64enc asks of its caller.
            // Base64 text holds no character that needs escaping.
            std::unique_ptr<wchar_t[]> data(b64enc(block.GetData(), block.GetDataSize()));
            text << wxString(data.get());
        }
    }
    text << wxS("\" />");
    text.Flush();
}

wxString zvoRichTextHTMLHandler::MemoryImageSource(wxRichTextImageBlock& block)
{
    if (!block.GetData())
        return wxS("memory:?");
    wxImage picture;
    // The block holds the encoded bytes, while this form of AddFile takes a decoded image and
    // encodes it again in the given type.
    if (!block.Load(picture) || !picture.IsOk())
        return wxString();
    const wxString name = wxString::Format("image%d.%s", sm_fileCounter, block.GetExtension());
    wxMemoryFSHandler::AddFile(name, picture, block.GetImageType());
    // Recorded without the "memory:" prefix, since RemoveFile expects the name that AddFile was
    // given.
    m_imageLocations.Add(name);
    return wxS("memory:") + name;
}

wxString zvoRichTextHTMLHandler::FileImageSource(wxRichTextImageBlock& block)
{
    if (!block.GetData())
        return wxS("file:?");
    const wxString folder = PictureFolder();
    // PictureFolder has already reported the failure, so the source is just left empty.
    if (folder.empty())
        return wxString();
    const wxString path = wxString::Format("%s/image%d.%s", folder, sm_fileCounter, block.GetExtension());
    bool written = false;
    {
        wxLogNull quiet;
        written = block.Write(path);
    }
    if (!written) {
        {
            // A write that broke off can leave part of a file behind. The removal is quiet because
            // there may be no file at all.
            wxLogNull quiet;
            wxRemoveFile(path);
        }
        Fail(wxString::Format(_("Could not write the picture file %s."), path));
        return wxString();
    }
    // Only files that were written are recorded, so DeleteTemporaryImages does not go after a
    // failed one.
    m_imageLocations.Add(path);
    return PictureReference(path);
}

// For the page "/docs/page.html" and the picture "/docs/my files/image3.png", the rest below the
// page's folder is "my files/image3.png" and the reference "my%20files/image3.png". A picture
// elsewhere, or a page whose place is unknown, gets a full file URL.
wxString zvoRichTextHTMLHandler::PictureReference(const wxString& path) const
{
    const wxString page = m_pageName.empty() ? m_pageFile : m_pageName;
    if (page.empty())
        return wxFileSystem::FileNameToURL(wxFileName(path));
    // The separator at the end matters: without it "/docs" would also match "/docs2/image3.png".
    const wxString pageFolder = AbsoluteName(page).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    const wxString picture = AbsoluteName(path).GetFullPath();
    wxString below;
    if (!picture.StartsWith(pageFolder, &below) || below.empty())
        return wxFileSystem::FileNameToURL(wxFileName(path));
    wxString reference;
    // Each segment is escaped by itself, so that the slashes between them stay slashes. The zero
    // turns off wxSplit's escape character, a backslash by default, which may be part of a file
    // name.
    for (const wxString& segment : wxSplit(below, wxFILE_SEP_PATH, '\0')) {
        if (!reference.empty())
            reference += '/';
        reference += UrlSegment(segment);
    }
    return reference;
}

// Pictures without a folder of their own go to a folder that only this user can read,
// made once per save, so that no other user can put or read a picture in its place.
wxString zvoRichTextHTMLHandler::PictureFolder()
{
    // A folder set by the caller is used as it stands and is not created here.
    if (!m_imageFolder.empty())
        return m_imageFolder;
    if (!m_privateFolder.empty())
        return m_privateFolder;
    std::string pattern = std::string(FileUtilities::GetTempDirectory().fn_str()) + "/htmlXXXXXX";
    // mkdtemp replaces the six "X" in place, so it needs a writable string, which afterwards holds
    // the name of the new folder.
    if (!mkdtemp(&pattern[0])) {
        Fail(wxString::Format(_("Could not create a folder for the pictures in %s."),
                              FileUtilities::GetTempDirectory()));
        return wxString();
    }
    m_privateFolder = wxString(pattern.c_str(), *wxConvFileName);
    return m_privateFolder;
}

void zvoRichTextHTMLHandler::Fail(const wxString& message)
{
    // The message goes in as an argument and not as the format, so a "%" in a file name is printed
    // as it is.
    if (!m_failed)
        wxLogError("%s", message);
    m_failed = true;
}

wxString zvoRichTextHTMLHandler::GetMimeType(int bitmapType)
{
    return wxRichTextPictureMimeType(bitmapType);
}

wchar_t* zvoRichTextHTMLHandler::b64enc(const unsigned char* bytes, size_t length)
{
    return wxRichTextBase64Encode(bytes, length);
}

bool zvoRichTextHTMLHandler::DeleteTemporaryImages()
{
    // The flags are read now and not at the time of the save, so they must not change in between:
    // with the memory flag set, recorded file paths would be taken for memory names.
    return DeleteTemporaryImages(GetFlags(), m_imageLocations);
}

// Needs only the flags and names of a save, so a caller that kept both can clean up after the
// handler is gone. The flags are tested in the same order as in WriteImage. A file that no longer
// exists is passed over, and the result is true in every case.
bool zvoRichTextHTMLHandler::DeleteTemporaryImages(int flags, const wxArrayString& names)
{
    for (const wxString& name : names) {
        if (flags & wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_MEMORY)
            wxMemoryFSHandler::RemoveFile(name);
        else if ((flags & wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_FILES) && wxFileExists(name))
            wxRemoveFile(name);
    }
    return true;
}

wxString zvoRichTextHTMLHandler::EscapeText(const wxString& text)
{
    // Unlike PageText, this leaves the journal's line break character as it is.
    return Escaped(text, Escape::TEXT);
}

wxString zvoRichTextHTMLHandler::EscapeAttribute(const wxString& text)
{
    return Escaped(text, Escape::ATTRIBUTE);
}

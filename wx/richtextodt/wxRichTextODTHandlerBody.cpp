// The body of content.xml: paragraphs and headings, lists, bookmarks, links, runs,
// tables and pictures.
#include "wxRichTextODTHandler.h"

#include "OdtNumberText.h"

#include "FileUtilities.h"
#include "wxAutomaticStylesHelper.h"
#include "wxRichTextUrlObject.h"

#include <wx/filename.h>
#include <wx/image.h>

namespace {

// A link such as bookmark:intro marks the run as a place in the document called intro, instead of
// pointing somewhere.
const wxString BOOKMARK_PREFIX = "bookmark:";

bool IsListParagraph(const wxRichTextAttr& attr)
{
    // Either sign is enough: the flag, or a list style name that is set without it.
    return attr.HasListStyleName() || !attr.GetListStyleName().empty();
}

wxString ParagraphElement(const wxRichTextAttr& attr)
{
    // An outline level makes a heading only without a bullet style; on list paragraphs the level
    // serves as list depth. The start and end tags both ask this function, so it must depend on
    // nothing but the attributes.
    return attr.HasOutlineLevel() && !attr.HasBulletStyle() ? "h" : "p";
}

// The run's link target, for a link of an object its "URL" property.
wxString LinkOf(const wxRichTextAttr& attr)
{
    return attr.HasURL() ? wxRichTextSpecialObject::GetActualURL(attr.GetURL()) : wxString();
}

bool IsHyperlink(const wxRichTextAttr& attr)
{
    const wxString link = LinkOf(attr);
    // The prefix counts anywhere in the link, so such a run gets no link element.
    return !link.empty() && !link.Contains(BOOKMARK_PREFIX);
}

// Line breaks and tabs of escaped text as markup.
wxString TextMarkup(const wxString& escaped)
{
    // Takes text that is already escaped. Escaping after this step would turn the inserted
    // elements into visible text.
    wxString markup = escaped;
    markup.Replace(wxString(wxUniChar(wxRichTextLineBreakChar)), "<text:line-break/>");
    markup.Replace("\t", "<text:tab/>");
    return markup;
}

wxString ImageExtension(wxBitmapType type)
{
    // A registered image handler decides the extension; the table below serves types without one,
    // and bmp stands for the rest.
    if (wxImageHandler* handler = wxImage::FindHandler(type))
        return handler->GetExtension();
    switch (type) {
    case wxBITMAP_TYPE_PNG:
        return "png";
    case wxBITMAP_TYPE_JPEG:
        return "jpg";
    case wxBITMAP_TYPE_GIF:
        return "gif";
    case wxBITMAP_TYPE_TIFF:
        return "tif";
    default:
        return "bmp";
    }
}

} // namespace

bool wxRichTextODTHandler::DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream)
{
    m_buffer = buffer;
    // Clears what an earlier save left behind, such as an open list level, the bookmarks already
    // written and the picture failure flag.
    Reset();
    bool ok = false;
    {
        wxTextOutputStream text(stream, wxEOL_UNIX, wxConvUTF8);
        WriteHead(text, buffer->GetStyleSheet(), "UTF-8");
        OutputBuffer(buffer, text);
        // A list is closed by the paragraph after it, so one that reaches the end of the document
        // is still open here. Closing down to -1 ends every level.
        if (!m_currentListStyle.empty() && m_listLevel >= 0)
            CloseListLevels(text, m_listLevel, -1);
        m_currentListStyle.clear();
        text << "\n";
        WriteFoot(text);
        text.Flush();
        // Picture failures do not stop the body; they are gathered in the flag and fail the save
        // here, after the flush has shown any stream error.
        ok = stream.IsOk() && !m_imageFailed;
    }
    m_buffer = nullptr;
    return ok;
}

bool wxRichTextODTHandler::OutputBuffer(wxRichTextBuffer* buffer, wxTextOutputStream& stream)
{
    wxRichTextDrawingContext context(buffer);
    // Merges neighbouring runs with equal attributes, so fewer spans are written. This and the
    // next line change the caller's buffer.
    buffer->Defragment(context);
    // The body refers to formatting by style name alone, so formatting without a named style would
    // be lost.
    wxAutomaticStylesHelper(buffer).EnsureStylesAreNamed(0);
    for (auto node = buffer->GetChildren().GetFirst(); node; node = node->GetNext()) {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
        // Children that are not paragraphs, and paragraphs of the style HTML, are left out of the
        // document.
        if (!paragraph || paragraph->GetAttributes().GetParagraphStyleName() == "HTML")
            continue;
        const wxRichTextAttr paragraphStyle = paragraph->GetCombinedAttributes();
        BeginParagraphFormatting(wxRichTextAttr(), paragraphStyle, stream);
        for (auto child = paragraph->GetChildren().GetFirst(); child; child = child->GetNext()) {
            wxRichTextObject* object = child->GetData();
            const wxRichTextAttr runStyle = paragraph->GetCombinedAttributes(object->GetAttributes());
            // Comes before the object is written, so that a bookmark start stands in front of the
            // run it names, and the end of the previous one behind its last run.
            WriteBookmarks(LinkOf(runStyle), stream);
            if (auto* table = dynamic_cast<wxRichTextTable*>(object)) {
                OutputTable(buffer, table, stream);
            } else if (auto* text = dynamic_cast<wxRichTextPlainText*>(object)) {
                // An empty run is dropped unless it carries a link.
                if (!text->GetText().empty() || runStyle.HasURL())
                    ProcessText(text->GetText(), wxRichTextAttr(), runStyle, paragraphStyle, stream);
            } else if (auto* image = dynamic_cast<wxRichTextImage*>(object)) {
                WriteImage(stream, image);
            }
        }
        // Has to come before the paragraph's end tag, so that the bookmark's end mark still lies
        // inside the paragraph.
        EndBookmark(stream);
        EndParagraphFormatting(wxRichTextAttr(), paragraphStyle, stream);
        stream << "\n";
    }
    return true;
}

// A run whose link names a bookmark opens it, once per document; the bookmark ends with
// the first run that names another one, or with the paragraph.
void wxRichTextODTHandler::WriteBookmarks(const wxString& link, wxTextOutputStream& stream)
{
    if (!link.StartsWith(BOOKMARK_PREFIX)) {
        EndBookmark(stream);
        return;
    }
    const wxString name = link.AfterFirst(':');
    // A bare prefix names nothing; a bookmark that is open stays open.
    if (name.empty())
        return;
    if (!m_currentBookmark.empty() && m_currentBookmark != name)
        EndBookmark(stream);
    // Runs naming a, a, b give: start a, nothing, end a and start b. If a comes up again later it
    // is not reopened, because bookmark names must be unique in a document.
    if (name != m_currentBookmark && m_bookmarksWritten.Index(name, true) == wxNOT_FOUND) {
        m_bookmarksWritten.Add(name);
        m_currentBookmark = name;
        stream << "<text:bookmark-start text:name=\"" << ProcessText(name) << "\"/>\n";
    }
}

void wxRichTextODTHandler::EndBookmark(wxTextOutputStream& stream)
{
    if (m_currentBookmark.empty())
        return;
    stream << "<text:bookmark-end text:name=\"" << ProcessText(m_currentBookmark) << "\"/>\n";
    m_currentBookmark.clear();
}

void wxRichTextODTHandler::BeginParagraphFormatting(const wxRichTextAttr&, const wxRichTextAttr& paragraphStyle,
                                                    wxTextOutputStream& stream)
{
    wxString style = paragraphStyle.GetParagraphStyleName();
    if (style.empty())
        style = "Normal";
    bool created = false;
    const bool list = IsListParagraph(paragraphStyle);
    if (list) {
        const wxString listStyle = paragraphStyle.GetListStyleName();
        // The outline level is the list depth; without one the paragraph belongs to the outermost
        // list, level 0.
        const int level = paragraphStyle.HasOutlineLevel() ? paragraphStyle.GetOutlineLevel() : 0;
        // The same list goes on. From level 0 to 2, two lists are nested inside the open item.
        // From 2 to 0, two levels are closed, then the item of level 0 is closed and a new one
        // opened. At an equal level only the last step happens.
        if (!m_currentListStyle.empty() && m_currentListStyle == listStyle) {
            if (m_listLevel < level) {
                OpenListLevels(stream, wxString(), m_listLevel, level);
            } else {
                if (level < m_listLevel)
                    CloseListLevels(stream, m_listLevel, level);
                stream << "</text:list-item>\n<text:list-item>\n";
            }
            m_listLevel = level;
        } else if (!m_currentListStyle.empty()) {
            if (m_listLevel >= 0)
                CloseListLevels(stream, m_listLevel, -1);
            // CloseListLevels has set m_listLevel to -1, so the new list opens from the outside
            // and its first level carries the style name.
            OpenListLevels(stream, listStyle, m_listLevel, level);
        } else {
            OpenListLevels(stream, listStyle, -1, level);
        }
        m_currentListStyle = listStyle;
        style = ListParagraphStyle(paragraphStyle, style, created);
    } else {
        // An ordinary paragraph ends the list before it, with all its levels.
        if (!m_currentListStyle.empty())
            CloseListLevels(stream, m_listLevel, -1);
        m_currentListStyle.clear();
    }
    // OpenDocument keeps a page break in the paragraph style, not in the text, so a paragraph with
    // a break needs a style variant that holds it.
    if (!created && paragraphStyle.HasPageBreak()) {
        wxRichTextStyleSheet* sheet = m_buffer ? m_buffer->GetStyleSheet() : nullptr;
        if (wxRichTextParagraphStyleDefinition* def = sheet ? sheet->FindParagraphStyle(style, true) : nullptr) {
            wxRichTextAttr additions;
            additions.SetPageBreak();
            // On top of a named style the variant stores only these additions, so the list style
            // has to be among them.
            if (list)
                additions.SetListStyleName(paragraphStyle.GetListStyleName());
            style = AutomaticStyleFrom(def, style, additions, created);
        }
    }
    // Kept for OutputTable, which closes and reopens this element in the middle of the paragraph.
    m_paragraphElement = ParagraphElement(paragraphStyle);
    m_paragraphStyleName = GetODTStyleName(style);
    stream << "<text:" << m_paragraphElement << " text:style-name=\"" << m_paragraphStyleName << "\">";
}

// The paragraph style of a list paragraph names the paragraph's list style; a style that
// names another gets an automatic variant that names this one.
wxString wxRichTextODTHandler::ListParagraphStyle(const wxRichTextAttr& paragraphStyle, const wxString& style,
                                                  bool& created)
{
    wxRichTextStyleSheet* sheet = m_buffer ? m_buffer->GetStyleSheet() : nullptr;
    wxRichTextParagraphStyleDefinition* def = sheet ? sheet->FindParagraphStyle(style, true) : nullptr;
    // Without a sheet or definition there is nothing to derive from, and a style that already
    // names this list needs no variant. The style is used as it is.
    if (!def || def->GetStyle().GetListStyleName() == paragraphStyle.GetListStyleName())
        return style;
    wxRichTextAttr additions;
    additions.SetListStyleName(paragraphStyle.GetListStyleName());
    return AutomaticStyleFrom(def, style, additions, created);
}

wxString wxRichTextODTHandler::AutomaticStyleFrom(wxRichTextParagraphStyleDefinition* def, const wxString& style,
                                                  const wxRichTextAttr& additions, bool& created)
{
    wxRichTextAttr attributes;
    wxString parent = style;
    // A variant of an automatic style copies its attributes and takes over its base style, so that
    // automatic styles do not pile up on one another. A named style becomes the parent itself, and
    // only the additions are stored.
    if (IsAutomaticStyle(style)) {
        attributes = def->GetStyle();
        // The copied attributes still carry the old style's name, which must not pass into the new
        // one.
        attributes.SetParagraphStyleName(wxString());
        parent = def->GetBaseStyle();
    }
    attributes.Apply(additions);
    bool made = false;
    wxRichTextParagraphStyleDefinition* automatic =
        wxAutomaticStylesHelper(m_buffer).FindOrCreateAutoParagraphStyle(attributes, parent, made, wxString());
    if (!automatic)
        return style;
    // An equal automatic style that exists already is used again. Only a new one is noted, for
    // PurgeAutomaticStyles to remove later; created is set then and otherwise left as the caller
    // had it.
    if (made) {
        sm_automaticStyles.Add(automatic->GetName());
        created = true;
    }
    return automatic->GetName();
}

void wxRichTextODTHandler::EndParagraphFormatting(const wxRichTextAttr&, const wxRichTextAttr& paragraphStyle,
                                                  wxTextOutputStream& stream)
{
    // Only the paragraph element ends here. The list item around it stays open until the next
    // paragraph, or DoSaveFile, knows whether the list goes on.
    stream << "</text:" << ParagraphElement(paragraphStyle) << ">\n";
}

bool wxRichTextODTHandler::OpenListLevels(wxTextOutputStream& stream, const wxString& listStyleName, int fromLevel,
                                          int toLevel)
{
    // Opens the levels above fromLevel up to and including toLevel. From -1 to 1 it writes two
    // lists with an item each: the outer one with the style name, the inner one without, as a
    // nested list takes the style of the list around it. Equal levels write nothing.
    for (int level = fromLevel; level < toLevel; ++level) {
        if (level == -1 && !listStyleName.empty())
            stream << "<text:list text:style-name=\"" << GetODTStyleName(listStyleName) << "\">";
        else
            stream << "<text:list>";
        stream << "\n<text:list-item>\n";
    }
    m_listLevel = toLevel;
    return true;
}

bool wxRichTextODTHandler::CloseListLevels(wxTextOutputStream& stream, int fromLevel, int toLevel)
{
    // The mirror of OpenListLevels: from 2 to 0 it ends two items with their lists, and the item
    // of level 0 stays open.
    for (int level = fromLevel; level > toLevel; --level)
        stream << "</text:list-item>\n</text:list>\n";
    m_listLevel = toLevel;
    return true;
}

bool wxRichTextODTHandler::OutputTable(wxRichTextBuffer*, wxRichTextTable* table, wxTextOutputStream& stream)
{
    // A table cannot stand inside a paragraph or heading: the holding element is closed
    // before it and opened again after it.
    wxString markup = "</text:" + m_paragraphElement + ">\n";
    markup += "<table:table table:name='Table1' table:style-name='Table1'>\n";
    markup += wxString::Format("<table:table-column table:style-name='Table1.A' table:number-columns-repeated='%d'/>\n",
                               table->GetColumnCount());
    for (int row = 0; row < table->GetRowCount(); ++row) {
        markup += "<table:table-row>";
        for (int column = 0; column < table->GetColumnCount(); ++column) {
            wxRichTextCell* cell = table->GetCell(row, column);
            // Only the plain text of a cell is taken, without its formatting. A missing cell still
            // gives an empty one, so each row has as many cells as the columns declared above.
            const wxString text = cell ? cell->GetTextForRange(cell->GetOwnRange()) : wxString();
            markup += "<table:table-cell  office:value-type='string'><text:p text:style-name='P1'>";
            markup += TextMarkup(ProcessText(text));
            markup += "</text:p></table:table-cell>";
        }
        markup += "</table:table-row>\n";
    }
    markup += "</table:table>\n";
    // The reopened element must be of the kind that was closed, because EndParagraphFormatting
    // writes the end tag for it after the rest of the paragraph.
    if (m_paragraphElement == "h")
        markup += "<text:h text:style-name=\"" + m_paragraphStyleName + "\">\n";
    else
        markup += "<text:p text:style-name='Normal'>\n";
    stream << markup;
    return true;
}

void wxRichTextODTHandler::ProcessText(const wxString& text, const wxRichTextAttr& currentStyle,
                                       const wxRichTextAttr& runStyle, const wxRichTextAttr& paragraphStyle,
                                       wxTextOutputStream& stream)
{
    BeginCharacterFormatting(currentStyle, runStyle, paragraphStyle, stream);
    stream << TextMarkup(ProcessText(text));
    EndCharacterFormatting(currentStyle, runStyle, paragraphStyle, stream);
}

void wxRichTextODTHandler::BeginCharacterFormatting(const wxRichTextAttr&, const wxRichTextAttr& runStyle,
                                                    const wxRichTextAttr&, wxTextOutputStream& stream)
{
    // The link goes outside and the span inside; EndCharacterFormatting tests the same two
    // conditions in reverse order, so a change to one needs the same change in the other.
    if (IsHyperlink(runStyle))
        stream << "<text:a xlink:type=\"simple\" xlink:href=\"" << ProcessText(LinkOf(runStyle)) << "\">";
    if (!runStyle.GetCharacterStyleName().empty())
        stream << "<text:span text:style-name=\"" << GetODTStyleName(runStyle.GetCharacterStyleName()) << "\">";
}

void wxRichTextODTHandler::EndCharacterFormatting(const wxRichTextAttr&, const wxRichTextAttr& runStyle,
                                                  const wxRichTextAttr&, wxTextOutputStream& stream)
{
    if (!runStyle.GetCharacterStyleName().empty())
        stream << "</text:span>";
    if (IsHyperlink(runStyle))
        stream << "</text:a>";
}

bool wxRichTextODTHandler::WriteImage(wxTextOutputStream& stream, wxRichTextImage* image)
{
    // The folder is set only while a package is being put together. A body written straight to a
    // stream has nowhere to put pictures and leaves them out, which is no error.
    if (m_imageFolder.empty())
        return true;
    wxRichTextImageBlock& block = image->GetImageBlock();
    // The counter is never reset between saves, so each picture of a run gets its own name, such
    // as Image7.png.
    const wxString path =
        wxString::Format("%s/Image%d.%s", m_imageFolder, sm_fileCounter, ImageExtension(block.GetImageType()));
    if (!block.Write(path))
        m_imageFailed = true;
    // Both lists grow even when the write failed, so that path and type keep the same index; the
    // failure flag already spoils the save.
    m_imageFiles.Add(path);
    m_imageTypes.Add(GetMimeType(block.GetImageType()));
    wxString name = wxFileName(path).GetFullName();
    FileUtilities::StripExtension(name, wxString());
    const wxString link = "Pictures/" + wxFileName(path).GetFullName();
    const wxSize size = image->GetOriginalImageSize();
    AddImage(stream, "fr1", name, link, PixelsToCm(size.GetWidth()), PixelsToCm(size.GetHeight()));
    ++sm_fileCounter;
    return true;
}

bool wxRichTextODTHandler::AddImage(wxTextOutputStream& stream, const wxString&, const wxString& name,
                                    const wxString& link, double widthCm, double heightCm)
{
    stream << "<draw:frame draw:style-name=\"fr1\" draw:name=\"" << ProcessText(name) << "\" text:anchor-type=\"char\"";
    // When either side is zero or negative, both sizes are left out instead of giving the frame an
    // empty extent.
    if (widthCm > 0 && heightCm > 0)
        stream << " svg:width=\"" << OdtNumberText(widthCm) << "cm\" svg:height=\"" << OdtNumberText(heightCm)
               << "cm\"";
    stream << " draw:z-index=\"0\">\n";
    stream << "<draw:image xlink:href=\"" << ProcessText(link)
           << "\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>\n";
    stream << "</draw:frame>\n";
    return true;
}

bool wxRichTextODTHandler::AddParaStart(wxTextOutputStream& stream, const wxString& styleName)
{
    // The style name is written as it comes, so the caller has to pass it through GetODTStyleName
    // first.
    stream << "<text:p text:style-name=\"" << styleName << "\">\n";
    return true;
}

bool wxRichTextODTHandler::AddParaEnd(wxTextOutputStream& stream)
{
    stream << "</text:p>\n";
    return true;
}

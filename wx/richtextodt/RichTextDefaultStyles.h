// Default paragraph and list styles of a rich-text style sheet, and the comparison of
// attribute sets that the add-on's styling uses.
#pragma once

#include <wx/richtext/richtextbuffer.h>
#include <wx/string.h>

class wxRichTextCtrl;
class wxRichTextStyleSheet;

// Adds ten paragraph styles ("Normal", "Title", three headings, ...) and three list styles
// to the sheet, which owns them afterwards. size is the point size of "Normal"; -1 leaves
// it unset. Styles already in the sheet are left as they are.
void stAddDefaultParagraphStyles(wxRichTextStyleSheet* sheet, int size);

// The names of the attribute flags that attr carries, in a fixed order, joined by ", ".
wxString stGetRichTextAttrFlagsString(const wxRichTextAttr& attr);

// Whether a and b carry the same flags and the same value for every flagged attribute;
// a's font attributes are compared through the font the toolkit builds from a.
bool stTextAttrEq(const wxTextAttr& a, const wxRichTextAttr& b);

// Whether every attribute that b marks is present in a with the same value.
bool stHasSameAttributes(const wxRichTextAttr& a, const wxRichTextAttr& b);

// The run of positions around pos whose style matches attr; the style at pos itself is
// not tested.
wxRichTextRange stGetRangeWithSameAttributes(wxRichTextCtrl* ctrl, long pos, const wxRichTextAttr& attr);

// Replaces the three common face names that other systems use by the ones every printer
// knows; true when the name was replaced.
bool stFixFaceName(wxString& name);

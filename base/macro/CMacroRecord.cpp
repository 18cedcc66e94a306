#include "CMacroRecord.h"

#include "CRecordLine.h"

const wxString CMacroRecord::SEPARATOR = wxString(wxUniChar(0x1D));
const wxString CMacroRecord::KEY_BEGIN_MACRO = wxT("BEGIN_MACRO_VECTOR_SETTINGS");
const wxString CMacroRecord::KEY_END_MACRO = wxT("END_MACRO_VECTOR_SETTINGS");

namespace {

const wxUniChar LINE_FEED_MARK(0x1C);

} // namespace

std::vector<wxString> CMacroRecord::SplitFields(const wxString& line)
{
    std::vector<wxString> fields = CRecordLine::SplitValueFields(line, SEPARATOR[0]);
    if (fields.empty())
        fields.emplace_back();
    return fields;
}

wxString CMacroRecord::ToRecordText(const wxString& text)
{
    wxString out(text);
    out.Replace(wxT("\n"), wxString(LINE_FEED_MARK));
    return out;
}

wxString CMacroRecord::FromRecordText(const wxString& text)
{
    wxString out(text);
    out.Replace(wxString(LINE_FEED_MARK), wxT("\n"));
    return out;
}

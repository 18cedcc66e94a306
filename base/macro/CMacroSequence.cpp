/*
 * Writes a macro as a text record of begin line, operations and end line, and reads such a record
 * back. Reading skips lines until a begin line turns up, takes the name from it, then has one
 * operation object read again and again from the same line source.
 */
#include "CMacroSequence.h"

#include "CMacroRecord.h"
#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

int CMacroSequence::WriteFile(wxOutputStream& out) const
{
    {
        // The inner scope ends this text stream before the operations write to the same output
        // through their own code.
        wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
        text << CMacroRecord::KEY_BEGIN_MACRO << wxT(":") << CMacroRecord::SEPARATOR
             << CMacroRecord::ToRecordText(m_name) << wxT("\n");
    }
    for (const CMacroObject& op : m_operations)
        op.WriteFile(out);
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << CMacroRecord::KEY_END_MACRO << wxT(":\n");
    return 0;
}

bool CMacroSequence::ReadFile(wxInputStream& in)
{
    CMacroRecordLines lines(in);
    return ReadFile(lines);
}

bool CMacroSequence::ReadFile(CMacroRecordLines& lines)
{
    m_operations.clear();
    m_name = wxT("Macro");
    wxString line;
    for (;;) {
        if (!lines.Next(line))
            return false;
        const std::vector<wxString> fields = CMacroRecord::SplitFields(line);
        if (fields[0].Contains(CMacroRecord::KEY_END_MACRO))
            return false;
        if (!fields[0].Contains(CMacroRecord::KEY_BEGIN_MACRO))
            continue;
        // A begin line without a name field gives an empty name, not "Macro".
        m_name = fields.size() > 1 ? CMacroRecord::FromRecordText(fields[1]) : wxString();
        // The operations up to the first incomplete one; the end line ends them too.
        CMacroObject op;
        while (op.ReadFile(lines) >= 1)
            m_operations.push_back(op);
        return true;
    }
}

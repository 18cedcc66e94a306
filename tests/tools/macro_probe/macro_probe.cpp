// "macro_probe write <folder>": the test document with the probe's macros saved as
// <folder>/run.zvodata, and the macro editor's help texts as <folder>/help<k>.html; prints
// the data file's path, then the help files' paths.
// "macro_probe read <file> <folder>": opens the file in a new document whose user folder
// is <folder>; prints "result <code>", then per macro "macro|<name>" and per operation
// "op|<kind>|<mark flag>|<mark text>|i:<ints,>|f:<floats %.9g,>|s:<strings,>", line feeds
// in texts printed as "\n".
#include "../ProbeMain.h"
#include "DataFileDocument.h"
#include "QuietDocument.h"

#include "CMacroObject.h"
#include "CMacroSequence.h"

#include <wx/ffile.h>

#include <cstdio>
#include <memory>

namespace {

// Saves a fixed set of macros through one document and prints the macros that another document
// loads, one line per macro or operation. The macros are built as plain values and replace the
// document's list just before saving. Both directions reach that list through the test peer, and
// both quiet the document and set up its user folder before any file access.
CMacroObject Op(int kind, std::vector<int32_t> ints, std::vector<float> floats, std::vector<wxString> strings)
{
    CMacroObject op(kind);
    op.m_int_params = std::move(ints);
    op.m_float_params = std::move(floats);
    op.m_string_params = std::move(strings);
    return op;
}

std::vector<CMacroSequence> ProbeMacros()
{
    CMacroSequence trial;
    trial.m_name = wxT("Trial");
    CMacroObject wait = Op(CMacroObject::KIND_WAIT, {0, 0}, {1.5f, 1.0f}, {});
    wait.m_add_mark = 1;
    wait.m_mark_text = wxT("Start");
    trial.m_operations.push_back(wait);

    CMacroSequence texts;
    texts.m_name = wxString::FromUTF8("Line one\nline two \xc3\xa4");
    CMacroObject message = Op(CMacroObject::KIND_MESSAGE, {0, 1}, {}, {wxT("Hello\r\nWorld\rand\nmore")});
    message.m_add_mark = -2;
    // The mark text carries the control character 0x1D and a line feed, so the saved file has to
    // hold both inside one field.
    message.m_mark_text = wxString(wxT("a")) + wxUniChar(0x1D) + wxT("b\nc");
    texts.m_operations.push_back(message);
    texts.m_operations.push_back(Op(CMacroObject::KIND_TEXT, {0, 3, 24, 45}, {}, {wxT("Hi"), wxT("red"), wxT("")}));
    texts.m_operations.push_back(Op(CMacroObject::KIND_STIMULATOR, {1, 3, 1}, {0.1f}, {}));

    CMacroSequence empty;
    empty.m_name = wxT("");
    return {trial, texts, empty};
}

wxString Shown(const wxString& text)
{
    // Only line feeds are replaced, which keeps each record on one output line; a carriage return,
    // as in "World\rand", passes through unchanged.
    wxString out(text);
    out.Replace(wxT("\n"), wxT("\\n"));
    return out;
}

int WriteMacros(const wxString& folder)
{
    CPlxDocument doc;
    zvotest::QuietDocument(doc);
    zvotest::FillDocument(doc, folder + "/user");
    // This must follow FillDocument and precede SaveFile: the assignment drops any macros already
    // in the list, and only what is there at the save can reach the file.
    CDataModuleTestPeer::m_macros(doc.DataModule()) = ProbeMacros();
    const wxString data = folder + "/run.zvodata";
    if (doc.SaveFile(data, false, true) != 0)
        return 1;
    probe::PrintLine(data);
    for (size_t k = 0; k < CMacroObject::m_macro_help.size(); ++k) {
        const wxString path = folder + wxString::Format("/help%zu.html", k);
        wxFFile file(path, "wb");
        if (!file.IsOpened() || !file.Write(CMacroObject::m_macro_help[k], wxConvUTF8))
            return 1;
        probe::PrintLine(path);
    }
    return 0;
}

int ReadMacros(const wxString& path, const wxString& folder)
{
    CPlxDocument doc;
    zvotest::QuietDocument(doc);
    zvotest::UseUserFolder(doc.DataModule(), folder);
    bool mismatch = true;
    // The load code is only printed: the macro list is dumped after a failed load too, and the
    // exit code stays 0.
    const int result = doc.LoadFile(path, mismatch, true, false);
    std::printf("result %d\n", result);
    for (const CMacroSequence& macro : CDataModuleTestPeer::m_macros(doc.DataModule())) {
        probe::PrintLine(wxT("macro|") + Shown(macro.m_name));
        for (const CMacroObject& op : macro.m_operations) {
            wxString line = wxString::Format(wxT("op|%d|%d|"), op.m_kind, op.m_add_mark) + Shown(op.m_mark_text);
            line << wxT("|i:");
            // Every value is followed by a comma, so {0, 3, 24, 45} gives "0,3,24,45," and an
            // empty list gives nothing.
            for (int32_t v : op.m_int_params)
                line << v << wxT(",");
            line << wxT("|f:");
            // Nine significant digits identify a 32-bit float exactly; 0.1f prints as 0.100000001.
            for (float v : op.m_float_params)
                line << wxString::Format(wxT("%.9g,"), static_cast<double>(v));
            line << wxT("|s:");
            for (const wxString& v : op.m_string_params)
                line << Shown(v) << wxT(",");
            probe::PrintLine(line);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "macro_probe", WriteMacros, ReadMacros);
}

/*
 * A choice passes through three stages. Choose settles the dialog style, the answerer or the
 * toolkit's dialog reports what the user typed, and Settle turns that into full paths and a filter
 * index without showing a window. Names to save go through CompleteSaveName, names to open only
 * through FollowExtension. Both look a name's extension up in the lists of FilterExtensions, whose
 * positions match the filter indices. Last, Choose asks about replacing a file whose name was
 * completed only after the dialog had closed.
 */
#include "CFileChooser.h"

#include "CTraceLog.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/tokenzr.h>
#include <wx/window.h>

#include <utility>

namespace {

// The one answerer shared by all calls; while it is empty, Choose shows the toolkit's dialog.
CFileChooser::Answerer& CurrentAnswerer()
{
    static CFileChooser::Answerer answerer;
    return answerer;
}

bool IsSave(const CFileChooser::Request& request)
{
    // Folder dialogs take style flags of their own, so the wxFD_SAVE bit means nothing in a folder
    // request.
    return !request.choose_folder && (request.style & wxFD_SAVE) != 0;
}

// A save chooser prompts before a file is replaced unless its command asks itself.
long ToolkitStyle(const CFileChooser::Request& request)
{
    long style = request.style;
    if (IsSave(request)) {
        // The prompt flag in the request's own style is overruled both ways:
        // command_confirms_replace alone decides who asks.
        if (request.command_confirms_replace)
            style &= ~static_cast<long>(wxFD_OVERWRITE_PROMPT);
        else
            style |= wxFD_OVERWRITE_PROMPT;
    }
    return style;
}

// The toolkit's chooser as the user left it: the names as the dialog gives them (its full
// path of each). Until the toolkit's own window has been shown (a dialog answered by a
// script), the dialog reports only the name it was given.
CFileChooser::Answer ShowToolkitChooser(wxWindow* parent, const CFileChooser::Request& request)
{
    CFileChooser::Answer answer;
    if (request.choose_folder) {
        wxDirDialog dialog(parent, request.message, request.folder, request.style, wxDefaultPosition, wxDefaultSize,
                           request.window_name);
        answer.result = dialog.ShowModal();
        answer.folder = dialog.GetPath();
        return answer;
    }
    wxFileDialog dialog(parent, request.message, request.folder, CFileChooser::ShownName(request), request.wildcard,
                        request.style, wxDefaultPosition, wxDefaultSize, request.window_name);
    // A chooser without a filter offers every file and has no filter to select.
    const bool filtered = !request.wildcard.empty();
    if (filtered)
        dialog.SetFilterIndex(request.filter_index);
    answer.result = dialog.ShowModal();
    answer.folder = dialog.GetDirectory();
    // A dialog of several files answers only for the list (its single name is refused).
    if (request.style & wxFD_MULTIPLE) {
        dialog.GetPaths(answer.file_names);
        // Bare names serve as well as full paths here, because Settle resolves each one against
        // the folder reported above.
        if (answer.file_names.empty())
            dialog.GetFilenames(answer.file_names);
        if (!answer.file_names.empty())
            answer.file_name = answer.file_names[0];
    } else {
        answer.file_name = dialog.GetPath();
        if (answer.file_name.empty())
            answer.file_name = dialog.GetFilename();
    }
    // A chooser of one filter has that one selected; the toolkit may report none for it
    // when nothing was chosen.
    answer.filter_index = request.filter_index;
    if (CFileChooser::FilterExtensions(request.wildcard).size() > 1)
        answer.filter_index = dialog.GetFilterIndex();
    return answer;
}

bool ConfirmReplace(wxWindow* parent, const wxString& path)
{
    const wxString text =
        wxString::Format(_("%s already exists.\nDo you want to replace it?"), wxFileName(path).GetFullName());
    // Any reply but Yes counts as a refusal.
    return wxMessageBox(text, _("Save File"), wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

// Names the asking window for the trace line, and copes with a chooser that has no parent.
wxString AskerName(wxWindow* parent)
{
    if (!parent)
        return wxT("(no window)");
    const wxClassInfo* info = parent->GetClassInfo();
    wxString name = info ? wxString(info->GetClassName()) : wxString();
    if (!parent->GetName().empty())
        name += wxT(" ") + parent->GetName();
    return name;
}

} // namespace

void CFileChooser::SetAnswerer(Answerer answerer)
{
    CurrentAnswerer() = std::move(answerer);
}

// With /data shown, "rec" gives /data/rec and "sub/rec" gives /data/sub/rec, while an absolute
// name ignores the folder. An empty name stays empty instead of turning into the folder itself.
wxString CFileChooser::ResolveTyped(const wxString& shown_folder, const wxString& typed)
{
    if (typed.empty())
        return wxString();
    wxFileName name(typed);
    // The toolkit's rule for a relative name: the folder shown, the working folder when the
    // chooser showed none; "~" is the home folder.
    name.MakeAbsolute(shown_folder);
    return name.GetFullPath();
}

std::vector<wxArrayString> CFileChooser::FilterExtensions(const wxString& wildcard)
{
    std::vector<wxArrayString> filters;
    if (wildcard.empty())
        return filters;
    // The null escape character switches off wxSplit's escaping, so a backslash before a bar does
    // not join two parts.
    const wxArrayString parts = wxSplit(wildcard, wxT('|'), wxT('\0'));
    // Descriptions stand at even positions and patterns at odd ones: "Text|*.txt;*.csv|All|*"
    // gives {txt, csv} and {}. A wildcard without a bar gives no filters at all.
    for (size_t k = 1; k < parts.size(); k += 2) {
        wxArrayString extensions;
        wxStringTokenizer patterns(parts[k], wxT(";"), wxTOKEN_STRTOK);
        while (patterns.HasMoreTokens()) {
            const wxString pattern = patterns.GetNextToken().Strip(wxString::both);
            wxString extension;
            if (pattern.StartsWith(wxT("*."), &extension) && !extension.empty() && !extension.Contains(wxT("*")))
                extensions.Add(extension.Lower());
        }
        // Added even when empty, so that positions in the result keep matching the dialog's filter
        // indices.
        filters.push_back(extensions);
    }
    return filters;
}

namespace {

// The first filter offering the extension (any case); -1 when none does.
int FilterOfExtension(const std::vector<wxArrayString>& filters, const wxString& extension)
{
    if (extension.empty())
        return -1;
    // The filter lists are already lower case, so lowering this side is enough for a match in any
    // case.
    const wxString wanted = extension.Lower();
    // When two filters offer the same extension, the earlier one wins.
    for (size_t k = 0; k < filters.size(); ++k)
        if (filters[k].Index(wanted) != wxNOT_FOUND)
            return static_cast<int>(k);
    return -1;
}

} // namespace

// Changes both arguments in place. A recognised extension is settled before the rule is looked at,
// so even KEEP can move the filter: with filters txt and csv and index 0, "a.CSV" sets the index
// to 1 and leaves the path alone.
void CFileChooser::CompleteSaveName(wxString& path, int& filter_index, const wxString& wildcard, Extension rule)
{
    const std::vector<wxArrayString> filters = FilterExtensions(wildcard);
    wxFileName name(path);
    const int named = FilterOfExtension(filters, name.GetExt());
    if (named >= 0) {
        filter_index = named;
        return;
    }
    // The range test has to precede the lookup in filters. A filter of every file has no extension
    // to give, and an empty name has nothing to complete.
    if (rule == Extension::KEEP || filter_index < 0 || filter_index >= static_cast<int>(filters.size()) ||
        filters[filter_index].empty() || name.GetName().empty() || wxDirExists(path))
        return;
    if (rule == Extension::WHEN_MISSING && name.HasExt())
        return;
    // A filter with several extensions gives its first: "*.txt;*.csv" completes with txt.
    const wxString& extension = filters[filter_index][0];
    if (rule == Extension::REPLACE) {
        name.SetExt(extension);
        path = name.GetFullPath();
    } else {
        // Added to the end of the string, because SetExt would turn rec.v2 into rec.zvodata and
        // lose the "v2".
        path += wxT(".") + extension;
    }
}

// With filters txt and csv and csv selected, "run" and "run.txt" are both shown as "run.csv".
// "run.v2" stays, since no filter offers v2, and so does the name of a request that is not a save.
wxString CFileChooser::ShownName(const Request& request)
{
    const std::vector<wxArrayString> filters = FilterExtensions(request.wildcard);
    const int selected = request.filter_index;
    if (!IsSave(request) || request.file_name.empty() || selected < 0 || selected >= static_cast<int>(filters.size()) ||
        filters[selected].empty())
        return request.file_name;
    wxFileName name(request.file_name);
    const wxString& extension = filters[selected][0];
    if (!name.HasExt())
        return request.file_name + wxT(".") + extension;
    const int named = FilterOfExtension(filters, name.GetExt());
    if (named < 0 || named == selected)
        return request.file_name;
    name.SetExt(extension);
    return name.GetFullPath();
}

// An extension that no filter offers leaves the index as the dialog reported it.
void CFileChooser::FollowExtension(const wxString& path, int& filter_index, const wxString& wildcard)
{
    const int named = FilterOfExtension(FilterExtensions(wildcard), wxFileName(path).GetExt());
    if (named >= 0)
        filter_index = named;
}

CFileChooser::Answer CFileChooser::Settle(const Request& request, Answer typed)
{
    Answer answer;
    answer.result = typed.result;
    answer.filter_index = typed.filter_index;
    // A cancelled answer carries only the result and the filter index; its paths and names stay
    // empty.
    if (typed.result != wxID_OK)
        return answer;
    if (request.choose_folder) {
        answer.path = ResolveTyped(request.folder, typed.folder);
        answer.folder = answer.path;
        return answer;
    }
    wxArrayString names = typed.file_names;
    // Falling back to the single name guarantees at least one entry, which paths[0] below depends
    // on.
    if (!(request.style & wxFD_MULTIPLE) || names.empty()) {
        names.clear();
        names.Add(typed.file_name);
    }
    for (const wxString& name : names)
        answer.paths.Add(ResolveTyped(typed.folder, name));
    // A reference, so that a completed name also lands in paths and agrees with path.
    wxString& first = answer.paths[0];
    if (IsSave(request))
        CompleteSaveName(first, answer.filter_index, request.wildcard, request.extension);
    else
        FollowExtension(first, answer.filter_index, request.wildcard);
    // Copied before the single-file branch below clears paths, which ends the life of the
    // reference.
    answer.path = first;
    // Split only after completion, so that the file name includes an added extension.
    const wxFileName chosen(answer.path);
    answer.folder = chosen.GetPath();
    answer.file_name = chosen.GetFullName();
    if (request.style & wxFD_MULTIPLE) {
        for (const wxString& path : answer.paths)
            answer.file_names.Add(wxFileName(path).GetFullName());
    } else {
        answer.paths.clear();
        answer.paths.Add(answer.path);
    }
    return answer;
}

CFileChooser::Answer CFileChooser::Choose(wxWindow* parent, const Request& request)
{
    Request shown = request;
    shown.style = ToolkitStyle(request);
    // An answerer receives the same settled style as the toolkit's dialog would.
    const Answer typed = CurrentAnswerer() ? CurrentAnswerer()(parent, shown) : ShowToolkitChooser(parent, shown);
    Answer answer = Settle(shown, typed);
    if (answer.result != wxID_OK)
        return answer;
    // Written before the replace question, so a choice the user then refuses is still in the log.
    CTraceLog::Append(wxT("File chooser \"") + request.message + wxT("\" of ") + AskerName(parent) + wxT(": ") +
                      answer.path + wxT("\n"));
    // The chooser asked about the name as typed; a file under the completed name is replaced
    // only when the user says so.
    if (IsSave(request) && !request.command_confirms_replace &&
        answer.path != ResolveTyped(typed.folder, typed.file_name) && wxFileExists(answer.path) &&
        !ConfirmReplace(parent, answer.path))
        answer.result = wxID_CANCEL;
    // After a refused replacement the result is wxID_CANCEL but the path is still filled in, so
    // callers must test the result and not the path.
    return answer;
}

// The folder, window name and filter index keep their defaults; a caller needing others sets them
// on the returned request.
CFileChooser::Request CFileChooser::FileRequest(const wxString& message, const wxString& file_name,
                                                const wxString& wildcard, long style, Extension rule)
{
    Request request;
    request.message = message;
    request.file_name = file_name;
    request.wildcard = wildcard;
    request.style = style;
    request.extension = rule;
    return request;
}

wxString CFileChooser::ChoosePath(wxWindow* parent, const Request& request)
{
    const Answer answer = Choose(parent, request);
    return answer.result == wxID_OK ? answer.path : wxString();
}

// The program's one way of asking the user for a file or a folder.
#pragma once

#include <wx/arrstr.h>
#include <wx/defs.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class wxWindow;

// Every file and folder chooser of the program goes through here: open, save, several files
// and folder. The answer is the full path of what the user chose or typed: a name typed with
// a folder keeps its folder, a relative name is taken in the folder the chooser showed, and a
// leading "~" stands for the home folder. A save chooser whose typed extension names one of
// its formats selects that format; any other name gets the selected format's extension as the
// request says. The folders a command remembers come from the answer's folder, the folder of
// the file actually chosen.
class CFileChooser
{
public:
    // What a name typed in a save chooser gets when its extension names none of the offered
    // formats.
    enum class Extension
    {
        // The selected format's extension is added (rec becomes rec.zvodata, rec.v2
        // rec.v2.zvodata).
        APPEND,
        // The name's extension is replaced by the selected format's (trial.csv becomes
        // trial.txt).
        REPLACE,
        // Only a name without extension gets the selected format's (rec.v2 stays rec.v2).
        WHEN_MISSING,
        // The name is used as typed.
        KEEP,
    };

    struct Request
    {
        wxString message;
        wxString folder;
        wxString file_name;
        wxString wildcard;
        long style = 0;
        wxString window_name;
        // A folder dialog instead of a file dialog (file name and wildcard unused).
        bool choose_folder = false;
        // The file-type filter selected at first.
        int filter_index = 0;
        Extension extension = Extension::APPEND;
        // The command asks itself before it replaces a file: the save chooser does not.
        bool command_confirms_replace = false;
    };
    struct Answer
    {
        // wxID_OK or wxID_CANCEL.
        int result = wxID_CANCEL;
        // The folder of the chosen file (the chosen folder itself for a folder chooser).
        wxString folder;
        // The chosen file's name with its extension, without folder.
        wxString file_name;
        int filter_index = 0;
        // With wxFD_MULTIPLE: every chosen name, in the dialog's order (file_name is the
        // first of them).
        wxArrayString file_names;
        // The full path of the chosen file or folder.
        wxString path;
        // With wxFD_MULTIPLE: the full path of every chosen file, in the dialog's order.
        wxArrayString paths;
    };

    // Shows the toolkit's chooser (the request's style with the overwrite prompt of a save
    // chooser settled) and tells what the user did in it, as the toolkit's dialog
    // tells it: the folder it showed, each name as typed (with or without a folder, "~" or an
    // extension) and the filter selected; path and paths stay empty. Tests replace it to
    // answer without a window; the program makes the paths of the answer either way.
    using Answerer = std::function<Answer(wxWindow* parent, const Request& request)>;

    CFileChooser() = delete;

    static void SetAnswerer(Answerer answerer);
    // Asks the user; with wxFD_SAVE the chooser prompts before a file is replaced unless the
    // command asks itself, and a file of a completed name that exists is replaced only when
    // the user says so (Cancel otherwise).
    static Answer Choose(wxWindow* parent, const Request& request);
    // A file chooser's request with the common fields.
    static Request FileRequest(const wxString& message, const wxString& file_name, const wxString& wildcard, long style,
                               Extension rule = Extension::APPEND);
    // The full path the user chose; empty when the user cancelled.
    static wxString ChoosePath(wxWindow* parent, const Request& request);

    // ---- How a typed answer becomes a path (the chooser's own rules, without a window).
    // The full path of a name typed while the chooser showed the folder.
    static wxString ResolveTyped(const wxString& shown_folder, const wxString& typed);
    // The extensions of each filter of a wildcard ("Text(*.txt)|*.txt;*.csv|All|*"), lower
    // case, without "*."; a filter of every file has none.
    static std::vector<wxArrayString> FilterExtensions(const wxString& wildcard);
    // The path and selected filter of a save chooser's answer: an extension that names an
    // offered format selects it; any other is completed by the rule. A folder that exists
    // is left as it is: no file is made of it.
    static void CompleteSaveName(wxString& path, int& filter_index, const wxString& wildcard, Extension rule);
    // The filter of an open chooser follows the chosen file's extension where it names one.
    static void FollowExtension(const wxString& path, int& filter_index, const wxString& wildcard);
    // The default name a save chooser shows: a name without extension, or with another
    // offered format's, gets the selected format's, so that the name and the selected filter
    // agree (the toolkit would give a bare name the first filter's extension).
    static wxString ShownName(const Request& request);
    // The answer with its paths made from what was typed, without questions.
    static Answer Settle(const Request& request, Answer typed);
};

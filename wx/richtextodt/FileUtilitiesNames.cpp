// FileUtilities: file-name cleaning, encoding sniffing, C data, command lines and program
// location.
#include "FileUtilities.h"

#include <wx/filefn.h>
#include <wx/utils.h>

#include <cctype>
#include <cstdio>
#include <cwctype>

namespace {

const wxString SHELL_CHARACTERS = "()*?%$!{}[]+~#:;<>&^@|`";

// Closes the file and tells whether everything before the close went well too.
bool CloseFile(FILE* file, bool ok)
{
    return fclose(file) == 0 && ok;
}

wxString ArrayName(const wxString& path)
{
    size_t start = path.find_last_of('/');
    if (start == wxString::npos)
        start = path.find_last_of('\\');
    const std::string name(path.Mid(start == wxString::npos ? 0 : start + 1).utf8_str());
    std::string clean;
    for (unsigned char byte : name)
        clean += std::isalnum(byte) && byte < 0x80 ? static_cast<char>(byte) : '_';
    return wxString::FromUTF8(clean);
}

} // namespace

wxString FileUtilities::MakeValidFilename(const wxString& text, bool keepSpaces, bool keepDots)
{
    wxString name;
    for (wxUniChar c : text) {
        if (c == '\\' || c == '/' || c == '"' || c == '\'' || c == ',')
            continue;
        if ((c == ' ' && !keepSpaces) || (c == '.' && !keepDots) || SHELL_CHARACTERS.Find(c) != wxNOT_FOUND ||
            c.GetValue() > 128)
            name += '_';
        else
            name += c;
    }
    // Names that stand for no file, or for the folder itself or its parent.
    if (name.empty() || name == "." || name == "..")
        return "_";
    return name;
}

wxString FileUtilities::FindHtmlEncoding(const wxString& path)
{
    FILE* file = fopen(path.fn_str(), "r");
    if (!file)
        return wxString();
    char bytes[1000];
    const size_t got = fread(bytes, 1, sizeof bytes, file);
    fclose(file);
    const std::string text(bytes, got);
    size_t at = text.find("encoding=");
    size_t key = 9;
    if (at == std::string::npos) {
        at = text.find("charset=");
        key = 8;
    }
    if (at == std::string::npos)
        return wxString();
    at += key;
    while (at < text.size() && (text[at] == ' ' || text[at] == '"' || text[at] == '\''))
        ++at;
    const size_t end = text.find_first_of(" \"';>/", at);
    return wxString::FromAscii(text.substr(at, end == std::string::npos ? std::string::npos : end - at).c_str());
}

bool FileUtilities::ConvertFileToCData(const wxString& input, const wxString& output, bool constant, bool appendZero)
{
    FILE* in = fopen(input.fn_str(), "rb");
    if (!in)
        return false;
    FILE* out = fopen(output.fn_str(), "wb");
    if (!out) {
        fclose(in);
        return false;
    }
    bool ok = fprintf(out, "static %sunsigned char %s[] = {\n", constant ? "const " : "",
                      static_cast<const char*>(ArrayName(input).utf8_str())) > 0;
    long count = 0;
    const auto value = [&](int byte) {
        if (count > 0 && count % 12 == 0)
            ok = fputc('\n', out) != EOF && ok;
        ok = fprintf(out, "0x%.2x, ", byte) > 0 && ok;
        ++count;
    };
    for (int byte = fgetc(in); byte != EOF; byte = fgetc(in))
        value(byte);
    ok = !ferror(in) && ok;
    if (appendZero)
        value(0);
    ok = fputs("\n};\n", out) != EOF && ok;
    const bool read = CloseFile(in, true);
    return CloseFile(out, ok) && read;
}

wxArrayString FileUtilities::SplitCommand(const wxString& command)
{
    wxArrayString words;
    const size_t length = command.length();
    size_t at = 0;
    while (at < length) {
        while (at < length && std::iswspace(static_cast<wint_t>(command[at].GetValue())))
            ++at;
        if (at >= length)
            break;
        wxUniChar quote = 0;
        if (command[at] == '"' || command[at] == '\'')
            quote = command[at++];
        wxString word;
        bool ended = false;
        while (at < length) {
            const wxUniChar c = command[at];
            if (c == '\\') {
                // A backslash at the very end is kept: it may be the last character of a
                // folder name.
                if (at + 1 >= length) {
                    word += c;
                    ++at;
                    break;
                }
                word += command[at + 1];
                at += 2;
                continue;
            }
            if ((quote != 0 && c == quote) || (quote == 0 && std::iswspace(static_cast<wint_t>(c.GetValue())))) {
                ended = true;
                break;
            }
            word += c;
            ++at;
        }
        words.Add(word);
        if (ended)
            ++at;
    }
    return words;
}

wxString FileUtilities::FindInPath(const wxString& fileName)
{
    wxPathList folders;
    folders.AddEnvList("PATH");
    return folders.FindValidPath(fileName);
}

wxString FileUtilities::FindAppPath(const wxString& argv0, const wxString& cwd, const wxString& variable,
                                    const wxString& appName)
{
    wxString value;
    if (!variable.empty() && wxGetEnv(variable, &value) && !value.empty())
        return value;
    if (argv0.StartsWith("/"))
        return wxPathOnly(argv0);
    if (!cwd.empty()) {
        const wxString folder = cwd.EndsWith("/") ? cwd : cwd + "/";
        if (wxFileExists(folder + argv0))
            return wxPathOnly(folder + argv0);
    }
    (void)appName;
    wxPathList folders;
    folders.AddEnvList("PATH");
    const wxString found = folders.FindAbsoluteValidPath(argv0);
    return found.empty() ? wxString() : wxPathOnly(found);
}

// An argument list, never a shell: the folder's name cannot become a command.
bool FileUtilities::ExploreFolder(const wxString& path)
{
    const wxString program = "xdg-open";
    const wchar_t* argv[] = {program.wc_str(), path.wc_str(), nullptr};
    wxExecute(const_cast<wchar_t**>(argv), wxEXEC_ASYNC);
    return true;
}

#include "wxEmail.h"

#include "CTraceLog.h"

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Writes every byte; false on a write error.
bool WriteWholeMailText(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Runs the command (program and arguments split as a shell would split plain words and
// quotes, but without a shell) with its standard input from fd; true when it ended with
// status 0.
bool RunMailProgram(const wxString& command, int fd)
{
    const wxArrayString words = wxCmdLineParser::ConvertStringToArgs(command, wxCMD_LINE_SPLIT_UNIX);
    if (words.empty())
        return false;
    std::vector<std::string> args;
    for (const wxString& word : words)
        args.push_back(std::string(word.mb_str(wxConvLibc)));
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, STDIN_FILENO);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

wxString wxEmail::MessageText(const wxMailMessage& message)
{
    const wxString from = message.m_from.empty() ? wxGetEmailAddress() : message.m_from;
    wxString text = wxT("To: ");
    for (size_t k = 0; k < message.m_to.size(); ++k)
        text += (k ? wxT(", ") : wxT("")) + message.m_to[k];
    text += wxT("\nFrom: ") + from + wxT("\nSubject: ") + message.m_subject + wxT("\n\n") + message.m_body;
    return text;
}

bool wxEmail::Send(const wxMailMessage& message, const wxString& /*profile*/, const wxString& mail_command)
{
    std::string name = std::string(wxFileName::GetTempDir().fn_str()) + "/msg-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        CTraceLog::Append(wxT("wxEmail::Send: the message file cannot be created\n"));
        return false;
    }
    // A text the current encoding cannot hold (any non-ASCII letter under the C locale) is
    // sent in UTF-8 rather than as an empty message.
    const wxString text = MessageText(message);
    wxCharBuffer bytes = text.mb_str(wxConvLibc);
    if (!text.empty() && bytes.length() == 0)
        bytes = text.utf8_str();
    bool sent = WriteWholeMailText(fd, bytes.data(), bytes.length()) && lseek(fd, 0, SEEK_SET) == 0;
    sent = sent && RunMailProgram(mail_command, fd);
    close(fd);
    unlink(name.c_str());
    if (!sent)
        CTraceLog::Append(wxT("wxEmail::Send: ") + mail_command + wxT(" did not take the message\n"));
    return sent;
}

/*
 * Turns a mail message into MIME text and feeds it to a mail program. Send writes MessageText's
 * result to a temporary file, rewinds it and lends its descriptor to RunMailProgram, which starts
 * the child and leaves the waiting to AwaitMailProgram; the file is removed only after that has
 * returned. The time limit is process-wide state, set by SetTimeLimit and read when a wait begins.
 * Other helpers encode header fields, file names and attachments for MessageText.
 */
#include "wxEmail.h"

#include "CTraceLog.h"

#include <wx/base64.h>
#include <wx/cmdline.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/time.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// No base64 line holds "=_"; a body does not hold this boundary by chance.
constexpr const char* MAIL_BOUNDARY = "=_plurimond_part_boundary";

// Writes every byte; false on a write error.
bool WriteWholeMailText(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // write may take fewer bytes than asked: of 10 bytes with 4 taken, the next round offers
        // the remaining 6.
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

int& MailTimeLimit()
{
    static int seconds = 120;
    return seconds;
}

// Waits for the program up to the time limit; a program still running then is ended.
bool AwaitMailProgram(pid_t pid, const wxString& command)
{
    // Widened before the multiplication, so that the milliseconds (120 s gives 120000) are not
    // computed in int.
    const wxLongLong deadline = wxGetLocalTimeMillis() + wxLongLong(MailTimeLimit()) * 1000;
    int status = 0;
    for (;;) {
        // WNOHANG gives 0 while the child runs, which leaves the loop free to watch the clock. A
        // child ended by a signal has no exit status and counts as failed.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0 && errno != EINTR)
            return false;
        if (wxGetLocalTimeMillis() >= deadline) {
            kill(pid, SIGKILL);
            // Reaps the killed child, which would otherwise stay behind as a zombie.
            waitpid(pid, &status, 0);
            CTraceLog::Append(wxT("wxEmail::Send: ") + command + wxT(" did not finish in time\n"));
            return false;
        }
        wxMilliSleep(10);
    }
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
    // The pointers lead into the strings of args, so they are taken only once args has stopped
    // growing, and args must live until the spawn returns.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, STDIN_FILENO);
    pid_t pid = 0;
    // The p form looks the program up in PATH; failure comes back as the return value, not in
    // errno.
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started == ENOENT) {
        wxLogMessage(_("The mail program %s was not found."), words[0]);
        return false;
    }
    if (started != 0)
        return false;
    return AwaitMailProgram(pid, command);
}

// A header field on one line; outside ASCII as an encoded word.
std::string MailHeaderField(const wxString& text)
{
    // A line break would end the field and let the rest pass for another header: "a\nb" goes out
    // as "a b".
    wxString line = text;
    line.Replace(wxT("\r"), wxT(" "));
    line.Replace(wxT("\n"), wxT(" "));
    const wxScopedCharBuffer bytes = line.utf8_str();
    const std::string plain(bytes.data(), bytes.length());
    for (const unsigned char c : plain) {
        if (c >= 0x80)
            return "=?UTF-8?B?" + std::string(wxBase64Encode(bytes.data(), bytes.length()).ToAscii()) + "?=";
    }
    return plain;
}

std::string MailUtf8(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    return std::string(bytes.data(), bytes.length());
}

// A file name fit for a quoted header parameter.
std::string MailFileName(const wxString& path)
{
    std::string name = MailHeaderField(wxFileName(path).GetFullName());
    for (char& c : name) {
        // Either character would upset the quoted parameter, so a"b.txt becomes a_b.txt.
        if (c == '"' || c == '\\')
            c = '_';
    }
    return name;
}

// The file's bytes in base64, 76 characters a line; false when it cannot be read.
bool MailAttachmentText(const wxString& path, std::string& text)
{
    // Keeps the toolkit's own message about a failed open quiet; MessageText notes the failure in
    // the body.
    wxLogNull quiet;
    wxFFile file(path, wxT("rb"));
    if (!wxFileName::FileExists(path) || !file.IsOpened())
        return false;
    std::string bytes;
    char chunk[65536];
    size_t read = 0;
    while ((read = file.Read(chunk, sizeof chunk)) > 0)
        bytes.append(chunk, read);
    // Read gives 0 at the end and on an error alike; only this test tells them apart. An empty
    // file is a success with empty text.
    if (file.Error())
        return false;
    const std::string encoded(wxBase64Encode(bytes.data(), bytes.size()).ToAscii());
    text.clear();
    for (size_t k = 0; k < encoded.size(); k += 76)
        text += encoded.substr(k, 76) + "\n";
    return true;
}

} // namespace

void wxEmail::SetTimeLimit(int seconds)
{
    MailTimeLimit() = seconds;
}

std::string wxEmail::MessageText(const wxMailMessage& message)
{
    const wxString from = message.m_from.empty() ? wxGetEmailAddress() : message.m_from;
    wxString to;
    for (size_t k = 0; k < message.m_to.size(); ++k)
        to += (k ? wxT(", ") : wxT("")) + message.m_to[k];
    std::string text = "To: " + MailHeaderField(to) + "\nFrom: " + MailHeaderField(from) +
                       "\nSubject: " + MailHeaderField(message.m_subject) + "\nMIME-Version: 1.0\n";
    // The body stays open until all attachments are tried, since each unreadable one adds a note
    // to it.
    std::string body = MailUtf8(message.m_body);
    std::string parts;
    for (const wxString& path : message.m_attachments) {
        if (path.empty())
            continue;
        std::string encoded;
        if (!MailAttachmentText(path, encoded)) {
            body += MailUtf8(wxString::Format(_("\nThe file %s was not found and is not attached.\n"), path));
            continue;
        }
        const std::string name = MailFileName(path);
        parts += "--" + std::string(MAIL_BOUNDARY) + "\nContent-Type: application/octet-stream; name=\"" + name +
                 "\"\nContent-Transfer-Encoding: base64\nContent-Disposition: attachment; filename=\"" + name +
                 "\"\n\n" + encoded;
    }
    const std::string plain = "Content-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: 8bit\n";
    // Also taken when every attachment failed: the notes then go out in a plain message.
    if (parts.empty())
        return text + plain + "\n" + body;
    return text + "Content-Type: multipart/mixed; boundary=\"" + MAIL_BOUNDARY + "\"\n\n--" + MAIL_BOUNDARY + "\n" +
           plain + "\n" + body + "\n" + parts + "--" + MAIL_BOUNDARY + "--\n";
}

bool wxEmail::Send(const wxMailMessage& message, const wxString& /*profile*/, const wxString& mail_command)
{
    // mkstemp replaces the X's in place, so name then holds the real path that unlink needs.
    std::string name = std::string(wxFileName::GetTempDir().fn_str()) + "/msg-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        CTraceLog::Append(wxT("wxEmail::Send: the message file cannot be created\n"));
        return false;
    }
    // The message is UTF-8 whatever the locale, so no letter makes it an empty message.
    const std::string text = MessageText(message);
    // The child shares this descriptor's offset; without the rewind it would start reading at the
    // end and find nothing.
    bool sent = WriteWholeMailText(fd, text.data(), text.size()) && lseek(fd, 0, SEEK_SET) == 0;
    sent = sent && RunMailProgram(mail_command, fd);
    close(fd);
    unlink(name.c_str());
    if (!sent)
        CTraceLog::Append(wxT("wxEmail::Send: ") + mail_command + wxT(" did not take the message\n"));
    return sent;
}

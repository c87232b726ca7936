#include "prefs/settings_file.h"

#include "foundation/applog.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The name a header or entry stands for: escapes ("\ ") resolved, trimmed.
wxString Unescaped(const wxString& text)
{
    wxString plain;
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] == '\\' && i + 1 < text.length())
            ++i;
        plain += text[i];
    }
    return plain.Strip(wxString::both);
}

// The position of the first character that is not escaped by a backslash,
// or npos.
size_t FindUnescaped(const wxString& text, wxUniChar wanted)
{
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == wanted)
            return i;
    }
    return wxString::npos;
}

// The group named by a header line "[a/b]", or empty when the line is no
// usable header (no closing bracket, text after it, an empty part, "." or
// ".."). Group names compare without regard to case, as the parser does.
wxString GroupName(const wxString& line)
{
    const wxString trimmed = line.Strip(wxString::trailing);
    const size_t close = FindUnescaped(trimmed.Mid(1), ']');
    if (close == wxString::npos || close + 2 != trimmed.length())
        return wxString();
    const wxString name = Unescaped(trimmed.Mid(1, close));
    wxStringTokenizer parts(name, "/", wxTOKEN_RET_EMPTY_ALL);
    while (parts.HasMoreTokens()) {
        const wxString part = parts.GetNextToken().Strip(wxString::both);
        if (part.empty() || part == "." || part == "..")
            return wxString();
    }
    return name.Lower();
}

// The entry named by a line "name=value", or empty when the line has no
// "=", no name, or a path in its name. Compared without regard to case.
wxString EntryName(const wxString& line)
{
    const size_t equals = FindUnescaped(line, '=');
    if (equals == wxString::npos)
        return wxString();
    const wxString name = Unescaped(line.Left(equals));
    if (name.empty() || name.Contains("/"))
        return wxString();
    return name.Lower();
}

struct Section {
    wxString header;                  // empty for the entries before any group
    std::vector<wxString> lines;      // entry lines in first-seen order
    std::map<wxString, size_t> index;  // entry name to its line
};

wxString DecodeBytes(const std::string& bytes)
{
    std::string clean = bytes;
    clean.erase(std::remove(clean.begin(), clean.end(), '\0'), clean.end());
    wxString text = wxString::FromUTF8(clean.data(), clean.size());
    if (text.empty() && !clean.empty())
        text = wxString(clean.data(), wxConvISO8859_1, clean.size());
    return text;
}

wxString CleanSettingsText(const wxString& raw)
{
    std::vector<Section> sections(1);
    std::map<wxString, size_t> groups;
    size_t current = 0;
    bool skipping = false;
    wxStringTokenizer lines(raw, "\r\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken().Strip(wxString::leading);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            const wxString group = GroupName(line);
            skipping = group.empty();
            if (skipping)
                continue;
            auto [found, added] = groups.emplace(group, sections.size());
            if (added)
                sections.push_back(Section{line.Strip(wxString::trailing), {}, {}});
            current = found->second;
            continue;
        }
        const wxString name = skipping ? wxString() : EntryName(line);
        if (name.empty())
            continue;
        Section& section = sections[current];
        auto [found, added] = section.index.emplace(name, section.lines.size());
        if (added)
            section.lines.push_back(line);
        else
            section.lines[found->second] = line;
    }

    wxString text;
    for (const Section& section : sections) {
        if (!section.header.empty())
            text << section.header << '\n';
        for (const wxString& line : section.lines)
            text << line << '\n';
    }
    return text;
}

}  // namespace

bool ReadSettingsText(const wxString& path, wxString* text)
{
    text->clear();
    if (!wxFileName::FileExists(path))
        return false;
    wxFFile file(path, "rb");
    std::string bytes;
    if (!file.IsOpened())
        return false;
    char buffer[16384];
    size_t count = 0;
    while ((count = file.Read(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, count);
    if (file.Error())
        return false;
    *text = CleanSettingsText(DecodeBytes(bytes));
    return true;
}

bool WriteSettingsText(const wxString& path, const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    std::string temp = std::string(path.fn_str()) + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        AppLog("WriteSettingsText(): Unable to create a file beside " + path + ": " +
               wxString::FromUTF8(std::strerror(errno)));
        return false;
    }
    size_t written = 0;
    while (written < bytes.length()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.length() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    const bool complete = written == bytes.length() && fsync(fd) == 0;
    const int error = errno;
    const bool closed = close(fd) == 0;
    if (!complete || !closed || rename(temp.c_str(), path.fn_str()) != 0) {
        const int reason = complete && closed ? errno : error;
        unlink(temp.c_str());
        AppLog("WriteSettingsText(): Unable to write " + path + ": " +
               wxString::FromUTF8(std::strerror(reason)));
        return false;
    }
    return true;
}

#include "interchange/fdrimport.h"

#include "documents/documentstreams.h"
#include "foundation/charclass.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/plaintext.h"
#include "model/screenplay.h"
#include "model/selection.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/wfstream.h>

#include <array>
#include <set>
#include <string_view>
#include <vector>

namespace {

using ByteTable = std::array<wxUniChar, 256>;

unsigned char ByteAt(const std::string& data, size_t i)
{
    return static_cast<unsigned char>(data[i]);
}

// Fills the table from the converter; false when the system lacks it.
bool FillByteTable(ByteTable& table, const wxCSConv& conv)
{
    if (!conv.IsOk())
        return false;
    for (size_t b = 1; b < table.size(); ++b) {
        const char byte = static_cast<char>(b);
        const wxString decoded(&byte, conv, 1);
        if (decoded.length() == 1)
            table[b] = decoded[0];
    }
    return true;
}

// The character of every byte in Mac OS Roman, the character set of the
// machines these files were written on; where the system cannot convert
// it, Windows-1252, and failing that Latin-1. A byte the chosen set leaves
// undefined keeps its Latin-1 character.
ByteTable MakeByteTable()
{
    ByteTable table;
    for (size_t b = 0; b < table.size(); ++b)
        table[b] = wxUniChar(static_cast<unsigned>(b));
    wxLogNull quiet;  // a converter the system lacks is no message
    // The system's converter knows Mac OS Roman by the name "MACINTOSH";
    // the toolkit's own name for it is tried next.
    if (!FillByteTable(table, wxCSConv(wxS("MACINTOSH"))) &&
        !FillByteTable(table, wxCSConv(wxFONTENCODING_MACROMAN)))
        FillByteTable(table, wxCSConv(wxFONTENCODING_CP1252));
    return table;
}

// A file of this kind begins with the byte 0xFD, or has "FD" at offsets 4
// and 5 with more after them.
bool HasSignature(const std::string& data)
{
    return (!data.empty() && ByteAt(data, 0) == 0xFD) ||
           (data.size() > 5 && data[4] == 'F' && data[5] == 'D');
}

bool EndsRun(unsigned char byte)
{
    return byte == 0x00 || byte == 0x02 || byte == 0x03 || byte == '\r';
}

// The runs of readable text in the data, decoded, one line each. Text
// begins with the first run that a carriage return ends (a paragraph);
// what stands before it is the binary form's own data. A run that a comma
// follows within six bytes of its ending zero byte is a field of the
// binary form, wherever it stands.
wxArrayString ScrapeRuns(const std::string& data, const ByteTable& table)
{
    wxArrayString lines;
    bool accept = false;
    const size_t n = data.size();
    size_t i = 0;
    while (i < n) {
        if (ByteAt(data, i) < 0x20) {
            ++i;
            continue;
        }
        const size_t start = i;
        size_t end = i;
        while (end < n && !EndsRun(ByteAt(data, end)))
            ++end;
        if (end < n && data[end] == '\0') {
            const size_t comma = std::string_view(data).substr(end, 6).find(',');
            if (comma != std::string_view::npos) {
                i = end + comma + 1;
                continue;
            }
        }
        if (accept || (end < n && data[end] == '\r')) {
            wxString line;
            line.reserve(end - start);
            for (size_t k = start; k < end; ++k)
                line += table[ByteAt(data, k)];
            line.Replace("[]", wxString());
            lines.Add(line);
            accept = true;
        }
        i = end + 1;
    }
    return lines;
}

bool EndsWithEitherNoCase(const wxString& line, const wxString& one, const wxString& other)
{
    const wxString tail = line.Right(one.length());
    return CompareText(tail, one, false) == 0 || CompareText(tail, other, false) == 0;
}

// Makes the character cues stand out for the element guessing: a cue's
// continuation marker goes, a scene heading or a voice-over cue is put in
// capitals, and a line that reads, ignoring case, as a name seen elsewhere
// as a one-word cue in capitals is put in capitals too.
void PrepareLines(wxArrayString& lines)
{
    const wxString cont_right = wxString::FromUTF8(" (cont\xE2\x80\x99" "d)");
    std::vector<bool> capitals(lines.size(), false);
    // The names in lower case: a line matches one when it equals the name
    // ignoring case.
    std::set<wxString> names;
    for (size_t i = 0; i < lines.size(); ++i) {
        wxString& line = lines[i];
        if (EndsWithEitherNoCase(line, " (cont'd)", cont_right))
            line.RemoveLast(9);
        capitals[i] = IsCapitalsOutsideParentheses(line);
        if (capitals[i] && line.find(' ') == wxString::npos && IsLetter(line.Last()))
            names.insert(LowerCase(line));
        const wxString head = line.Left(4);
        if (head == "INT." || head == "EXT." || head == "I/E " ||
            EndsWithEitherNoCase(line, " (V.O.)", " (O.S.)"))
            MakeUpperCase(line);
    }
    if (names.empty())
        return;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!capitals[i] && names.count(LowerCase(lines[i])) != 0)
            MakeUpperCase(lines[i]);
    }
}

}  // namespace

bool FDRImporter::ReadFile(std::string& bytes)
{
    BoundedCopy read = BoundedCopy::Failed;
    {
        wxLogNull quiet;  // an unreadable file is a result, not a message
        if (!wxFileName::FileExists(m_file_name))
            return false;
        wxFileInputStream stream(m_file_name);
        if (!stream.IsOk())
            return false;
        read = ReadStreamWithin(stream, kMaxFDRFileBytes, bytes);
    }
    if (read == BoundedCopy::Whole)
        return true;
    if (read == BoundedCopy::Failed)
        return false;
    ReportRefusedFile(wxString::Format(_("The file is larger than %u MB, more than any script takes."),
                                       static_cast<unsigned>(kMaxFDRFileBytes / (1024 * 1024))));
    return false;
}

bool FDRImporter::Import()
{
    wxArrayString lines;
    {
        std::string bytes;
        if (!ReadFile(bytes) || !HasSignature(bytes))
            return false;
        lines = ScrapeRuns(bytes, MakeByteTable());
    }
    PrepareLines(lines);
    m_screenplay->root->style = *m_screenplay->styles[kNormalText];
    Selection selection(m_screenplay);
    selection.SetFromPlainText(wxJoin(lines, '\n', '\0'), false, false);
    PasteAtScriptStart(*m_screenplay, selection);
    return true;
}

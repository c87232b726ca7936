#include "documents/documentstreams.h"

#include "foundation/xmltree.h"
#include "foundation/applog.h"

#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

bool CopyWholeStream(wxInputStream& in, wxOutputStream& out)
{
    uint64_t copied = 0;
    return CopyStreamWithin(in, out, UINT64_MAX, copied) == BoundedCopy::Whole;
}

namespace {

constexpr size_t kCopyBlock = 64 * 1024;

// Reads the input block by block, handing each to the sink, until its end
// or more than limit bytes came. The sink says false when it cannot take
// a block.
template <typename Sink>
BoundedCopy ReadBlocksWithin(wxInputStream& in, uint64_t limit, uint64_t& taken, Sink sink)
{
    std::vector<char> buffer(kCopyBlock);
    taken = 0;
    for (;;) {
        in.Read(buffer.data(), buffer.size());
        const size_t count = in.LastRead();
        if (count > limit - taken)
            return BoundedCopy::TooLarge;
        if (count > 0) {
            if (!sink(buffer.data(), count))
                return BoundedCopy::Failed;
            taken += count;
        }
        const wxStreamError state = in.GetLastError();
        if (state == wxSTREAM_EOF)
            return BoundedCopy::Whole;
        if (state != wxSTREAM_NO_ERROR)
            return BoundedCopy::Failed;
        if (count == 0)
            return in.Eof() ? BoundedCopy::Whole : BoundedCopy::Failed;
    }
}

}  // namespace

BoundedCopy CopyStreamWithin(wxInputStream& in, wxOutputStream& out, uint64_t limit,
                             uint64_t& copied)
{
    return ReadBlocksWithin(in, limit, copied, [&out](const char* block, size_t count) {
        out.Write(block, count);
        return out.LastWrite() == count;
    });
}

BoundedCopy ReadStreamWithin(wxInputStream& in, uint64_t limit, std::string& bytes)
{
    uint64_t taken = 0;
    return ReadBlocksWithin(in, limit, taken, [&bytes](const char* block, size_t count) {
        bytes.append(block, count);
        return true;
    });
}

uint64_t ExpansionBudget::EntryLimit() const
{
    return m_used >= kMaxDocumentBytes ? 0 : std::min(kMaxEntryBytes, kMaxDocumentBytes - m_used);
}

BoundedCopy ExtractEntryTo(wxInputStream& entry, const wxString& path, ExpansionBudget& budget)
{
    uint64_t copied = 0;
    BoundedCopy copy = BoundedCopy::Failed;
    {
        wxFileOutputStream out(path);
        if (!out.IsOk())
            return BoundedCopy::Failed;
        copy = CopyStreamWithin(entry, out, budget.EntryLimit(), copied);
    }
    budget.Spend(copied);
    if (copy == BoundedCopy::TooLarge)
        wxRemoveFile(path);
    return copy;
}

wxString ExpansionRefusedMessage()
{
    return wxString::Format(_("The document cannot be opened: its contents expand beyond what "
                              "any script holds (%d MB for one part, %d MB in all)."),
                            static_cast<int>(kMaxEntryBytes >> 20),
                            static_cast<int>(kMaxDocumentBytes >> 20));
}

size_t FailureLatchStream::OnSysWrite(const void* buffer, size_t size)
{
    // A short write is tried again with the rest: a full disk then says why.
    const char* rest = static_cast<const char*>(buffer);
    size_t left = size;
    while (!m_failed && left > 0) {
        const size_t written = m_parent_o_stream->Write(rest, left).LastWrite();
        m_failed = written == 0 || !m_parent_o_stream->IsOk();
        rest += written;
        left -= written;
    }
    return size;
}

namespace {

constexpr char kTempMarker[] = ".saving-";
constexpr size_t kTempRandomLength = 6;
// Room for the dot, the marker and the random part within a file name.
constexpr size_t kMaxTempNameBytes = 255 - 1 - (sizeof kTempMarker - 1) - kTempRandomLength;

// ".NAME.saving-" for the target's file name, the name shortened (at a
// character) so that the whole stays a legal file name.
wxString TempPrefixOf(const wxString& target)
{
    wxString name = wxFileName(target).GetFullName();
    while (!name.empty() && strlen(name.fn_str()) > kMaxTempNameBytes)
        name.RemoveLast();
    return "." + name + kTempMarker;
}

}  // namespace

int CreateExclusiveTempFile(const wxString& target, wxString& path)
{
    const wxString folder = wxFileName(target).GetPath();
    const wxString pattern = folder + wxFILE_SEP_PATH + TempPrefixOf(target) +
                             wxString('X', kTempRandomLength);
    const wxScopedCharBuffer bytes = pattern.fn_str();
    std::string name(bytes.data(), bytes.length());
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return -1;
    path = wxString(name.c_str(), *wxConvFileName);
    return fd;
}

namespace {

// Whether the name is a temporary file name of a save of the target whose
// prefix is given: the prefix and the random part.
bool IsTempFileName(const wxString& name, const wxString& prefix)
{
    return name.StartsWith(prefix) && name.length() == prefix.length() + kTempRandomLength;
}

// Removes the regular files of the target's saves last modified before the
// time given.
void RemoveTempFilesBefore(const wxString& target, time_t modified_before)
{
    const wxString folder = wxFileName(target).GetPath();
    const wxString prefix = TempPrefixOf(target);
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    wxArrayString stale;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name)) {
        if (IsTempFileName(name, prefix))
            stale.Add(folder + wxFILE_SEP_PATH + name);
    }
    for (const wxString& path : stale) {
        struct stat info {};
        if (lstat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_mtime < modified_before)
            unlink(path.fn_str());
    }
}

}  // namespace

void RemoveStaleTempFiles(const wxString& target)
{
    RemoveTempFilesBefore(target, std::numeric_limits<time_t>::max());
}

void RemoveOldTempFiles(const wxString& target)
{
    RemoveTempFilesBefore(target, time(nullptr) - kOldTempFileSeconds);
}

wxZipEntry* NewDocumentEntry(const wxString& name)
{
    auto* entry = new wxZipEntry(name, wxDateTime::Now(), wxInvalidOffset);
    entry->SetSystemMadeBy(wxZIP_SYSTEM_UNIX);
    return entry;
}

std::unique_ptr<XmlTree> ParseDocumentXml(wxInputStream& stream)
{
    std::string text;
    const BoundedCopy read = ReadStreamWithin(stream, kMaxEntryBytes, text);
    if (read == BoundedCopy::TooLarge) {
        AppLog("ParseDocumentXml(): the XML is larger than the bound of an entry");
        return nullptr;
    }
    // A read error after the text keeps what came, as a parser fed from the
    // stream would.
    return ParseDocumentXml(text);
}

std::unique_ptr<XmlTree> ParseDocumentXml(const std::string& text)
{
    auto tree = std::make_unique<XmlTree>();
    const XmlTree::Options options{.blanks = XmlBlanks::kDropBetweenElements, .log_too_deep = true};
    if (tree->Parse(text.data(), text.size(), options) != XmlTree::Result::kParsed)
        return nullptr;
    return tree;
}

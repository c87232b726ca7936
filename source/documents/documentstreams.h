// Small file helpers of loading and saving documents.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>

class wxInputStream;
class wxOutputStream;
class XmlTree;
class wxZipEntry;

// Copies the rest of the input into the output. False when the input fails
// before its end or the output does not take every byte.
bool CopyWholeStream(wxInputStream& in, wxOutputStream& out);

// How far the entries of one opened archive may expand. A script's
// "document.xml" is a few megabytes and its images a few more each: these
// bounds lie far above that, and keep a small hostile archive from filling
// the memory or the disk.
constexpr uint64_t kMaxEntryBytes = uint64_t(64) << 20;
constexpr uint64_t kMaxDocumentBytes = uint64_t(256) << 20;

enum class BoundedCopy { Whole, TooLarge, Failed };

// Copies the rest of the input into the output, up to limit bytes; copied
// counts what went out. TooLarge when the input holds more than the limit.
BoundedCopy CopyStreamWithin(wxInputStream& in, wxOutputStream& out, uint64_t limit,
                             uint64_t& copied);

// What the entries of one archive have expanded to so far.
class ExpansionBudget {
public:
    // What the next entry may expand to: the entry bound, or what is left
    // of the document's.
    uint64_t EntryLimit() const;
    void Spend(uint64_t bytes) { m_used += bytes; }

private:
    uint64_t m_used = 0;
};

// Writes the rest of the current entry into a new file at path, within
// what the budget leaves, and spends what was written. Failed when the file
// cannot be made or a copy fails; TooLarge deletes the partial file.
BoundedCopy ExtractEntryTo(wxInputStream& entry, const wxString& path, ExpansionBudget& budget);

// The message shown when an archive expands beyond the bounds.
wxString ExpansionRefusedMessage();

// Passes writes on to its stream until the first one that the stream does
// not take whole; from then on it takes every write and drops it, and says
// that it failed. The zip writer of the toolkit must never see its stream
// fail: after a failed entry header it later flushes its compressor into
// a stream it has already deleted.
class FailureLatchStream : public wxFilterOutputStream {
public:
    explicit FailureLatchStream(wxOutputStream& stream) : wxFilterOutputStream(stream) {}
    bool Failed() const { return m_failed; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;

private:
    bool m_failed = false;
};

// Creates the temporary file of a save of the target: a new, empty file in
// the target's folder named after it (".NAME.saving-XXXXXX"), made
// exclusively (never an existing file, never through a link), readable and
// writable by the user only. Returns the open descriptor and sets path; -1
// with errno set on failure.
int CreateExclusiveTempFile(const wxString& target, wxString& path);
// Deletes the temporary files that earlier saves of the target left behind
// when they were killed.
void RemoveStaleTempFiles(const wxString& target);
// The same when the target is opened, for files last written more than
// kOldTempFileSeconds ago only: a folder may be shared, and another program
// may be saving the document right now. Other documents' files stay.
inline constexpr long kOldTempFileSeconds = 3600;
void RemoveOldTempFiles(const wxString& target);

// A new zip entry of that name with the current time and an unknown size,
// marked as made on Unix so that zip tools take its UTF-8 name as such.
wxZipEntry* NewDocumentEntry(const wxString& name);

// The type attribute written into every "document.xml".
wxString DocumentTypeText();

// Reads the rest of the input into bytes, up to limit bytes.
BoundedCopy ReadStreamWithin(wxInputStream& in, uint64_t limit, std::string& bytes);

// "document.xml" parsed with the white space of its texts kept and the
// indentation between its elements dropped; null, with a log line, when it
// does not parse, nests deeper than kMaxXmlDepth, or is longer than
// kMaxEntryBytes.
std::unique_ptr<XmlTree> ParseDocumentXml(wxInputStream& stream);
// The same for the text already read, which the caller has bounded.
std::unique_ptr<XmlTree> ParseDocumentXml(const std::string& text);

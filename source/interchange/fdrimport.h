// The reader of the older binary Final Draft files (".fdr" documents and
// ".fdt" templates). It does not take the binary layout apart: it scrapes
// the runs of readable text out of the file, decodes them from Mac OS
// Roman, makes the character cues stand out in capitals and lets the
// plain-text element guessing place each run as a paragraph. Formatting,
// scene numbers, revisions and the rest of the binary form are left behind.
#pragma once

#include "interchange/importer.h"

#include <cstddef>

// The largest file read: such a script holds well under a megabyte, and
// the whole file is held in memory while its runs are scraped.
inline constexpr size_t kMaxFDRFileBytes = 8u * 1024u * 1024u;

class FDRImporter : public Importer {
public:
    using Importer::Importer;
    // True when the file carries the signature and its text went into the
    // script (also when no text was found in it); false when it cannot be
    // read, lacks the signature, or is larger than kMaxFDRFileBytes (which
    // is reported here).
    bool Import() override;

private:
    // The whole file into bytes; false, after telling the user about a file
    // beyond the bound, when it cannot be had.
    bool ReadFile(std::string& bytes);
};

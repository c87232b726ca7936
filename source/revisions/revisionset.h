// Revision-set files: a revision list saved on its own (extension
// "revisionset") so that another script can load the same levels. The file
// is XML: a "document" root typed "Orvane revision set" that holds one
// "revision_colors" element with a "revision_color" element per level.
#pragma once

#include <wx/arrstr.h>

#include <cstdint>
#include <vector>

class wxInputStream;

// The three sequences of a revision list, one entry per level.
struct RevisionList {
    wxArrayString names;
    std::vector<int32_t> colour_indexes;
    wxArrayString marks;
};

// How reading a revision set ended.
enum class RevisionSetRead {
    kRead,             // the levels of the file's last "revision_colors", or unchanged when it has none
    kNotXml,           // not readable as XML: nothing changed
    kNotRevisionSet,   // XML, but its root is not typed as a revision set: nothing changed
};

// The file extension, without its dot.
extern const char kRevisionSetExtension[];

// The root's type text: the product name, a blank and "revision set".
wxString RevisionSetTypeText();

// Reads a revision set. Only a readable file of the right type touches
// levels: each "revision_colors" element replaces them with its
// "revision_color" children that carry both name and color_index (others
// are skipped). The colour index is read as a C integer without range
// check; a missing mark is empty for the first level taken and "*" after.
RevisionSetRead ReadRevisionSet(wxInputStream& stream, RevisionList& levels);
RevisionSetRead ReadRevisionSetFile(const wxString& path, RevisionList& levels);

// Writes every level as it stands, through a temporary file that replaces
// the target only when the whole content was written; false when writing or
// replacing failed (the target is then as it was).
bool WriteRevisionSetFile(const wxString& path, const RevisionList& levels);

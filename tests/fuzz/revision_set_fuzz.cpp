// The revision-set reader: any bytes read as a revision-set file. A refused
// file leaves the list as it was; an accepted one gives three sequences of
// one length, and writing them out and reading that file back gives the
// same list.
#include "fuzz_support.h"
#include "revisions/revisionset.h"

#include <wx/mstream.h>

namespace {

bool Same(const RevisionList& a, const RevisionList& b)
{
    return a.names == b.names && a.colour_indexes == b.colour_indexes && a.marks == b.marks;
}

}  // namespace

ORVANE_FUZZ_TARGET(revision_set)
{
    StartFuzzToolkit();
    RevisionList before;
    before.names.Add("Kept");
    before.colour_indexes.push_back(4);
    before.marks.Add("#");
    RevisionList levels = before;
    wxMemoryInputStream stream(data, size);
    const bool read = ReadRevisionSet(stream, levels) == RevisionSetRead::kRead;
    NoteFuzzInputRead(read);
    if (!read) {
        if (!Same(levels, before))
            FuzzFail("revision_set", "a refused file changed the list");
        return 0;
    }
    if (levels.names.size() != levels.colour_indexes.size() || levels.names.size() != levels.marks.size())
        FuzzFail("revision_set", "the three sequences differ in length");
    const wxString path = WriteFuzzInput("written.revisionset", nullptr, 0);
    if (!WriteRevisionSetFile(path, levels))
        FuzzFail("revision_set", "the levels read could not be written");
    RevisionList again;
    if (ReadRevisionSetFile(path, again) != RevisionSetRead::kRead || !Same(again, levels))
        FuzzFail("revision_set", "the written file does not read back as the same list");
    return 0;
}

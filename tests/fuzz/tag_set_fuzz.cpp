// The tag-set reader: any bytes read as a tag-set file. A refused file
// leaves the list as it was; an accepted one gives categories that all have
// a uuid, and writing them out and reading that file back gives the same
// list.
#include "fuzz_support.h"
#include "reports/tagset.h"

#include <wx/mstream.h>

namespace {

bool Same(const TagCategoryArray& a, const TagCategoryArray& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].color != b[i].color || a[i].uuid != b[i].uuid || a[i].show != b[i].show)
            return false;
    }
    return true;
}

}  // namespace

ORVANE_FUZZ_TARGET(tag_set)
{
    StartFuzzToolkit();
    const TagCategoryArray before = {TagCategory("Kept", "#123456", "kept-uuid", false)};
    TagCategoryArray categories = before;
    wxMemoryInputStream stream(data, size);
    const bool read = ReadTagSet(stream, categories) == TagSetRead::kRead;
    NoteFuzzInputRead(read);
    if (!read) {
        if (!Same(categories, before))
            FuzzFail("tag_set", "a refused file changed the list");
        return 0;
    }
    for (const TagCategory& category : categories) {
        if (category.uuid.empty())
            FuzzFail("tag_set", "a category without a uuid");
    }
    const wxString path = WriteFuzzInput("written.tagset", nullptr, 0);
    if (!WriteTagSetFile(path, categories))
        FuzzFail("tag_set", "the categories read could not be written");
    TagCategoryArray again;
    if (ReadTagSetFile(path, again) != TagSetRead::kRead || !Same(again, categories))
        FuzzFail("tag_set", "the written file does not read back as the same list");
    return 0;
}

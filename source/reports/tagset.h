// Tag-set files: a document's breakdown tag categories saved on their own
// (extension "tagset") so that another script can load the same list. The
// file is XML: a "document" root typed "Orvane tag set" that holds one
// "tag_categories" element with a "tag_category" element per category.
#pragma once

#include "records/tagcategory.h"

#include <wx/string.h>

class wxInputStream;

// How reading a tag set ended.
enum class TagSetRead {
    kRead,        // the categories of the file's last "tag_categories", or unchanged when it has none
    kNotXml,      // not readable as XML: nothing changed
    kNotTagSet,   // XML, but its root is not typed as a tag set: nothing changed
};

// The file extension, without its dot.
extern const char kTagSetExtension[];

// The root's type text: the product name, a blank and "tag set".
wxString TagSetTypeText();

// Reads a tag set. Only a readable file of the right type touches
// categories: each "tag_categories" element replaces them with its
// "tag_category" children that carry all of name, color, uuid and show
// (others are skipped); an empty uuid gets a new one; show is set only by
// "true".
TagSetRead ReadTagSet(wxInputStream& stream, TagCategoryArray& categories);
// A file over 8 MB is refused unread as no tag set.
TagSetRead ReadTagSetFile(const wxString& path, TagCategoryArray& categories);

// Writes every category, in list order, through a temporary file that
// replaces the target only when the whole content was written; false when
// writing or replacing failed (the target is then as it was).
bool WriteTagSetFile(const wxString& path, const TagCategoryArray& categories);

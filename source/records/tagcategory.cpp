#include "records/tagcategory.h"

#include "foundation/units.h"

TagCategory::TagCategory(const wxString& name_, const wxString& color_, const wxString& uuid_,
                         bool show_)
    : name(name_), color(color_), uuid(uuid_.empty() ? CreateUuidString() : uuid_), show(show_)
{
}

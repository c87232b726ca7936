#include "model/revisionlist.h"

#include "foundation/colours.h"
#include "model/xml_util.h"

#include <wx/xml/xml.h>

wxXmlNode* AddRevisionColorsElement(wxXmlNode* parent, const wxArrayString& names,
                                    const std::vector<int32_t>& colour_indexes, const wxArrayString& marks)
{
    wxXmlNode* container = AddXmlChild(parent, wxS("revision_colors"));
    for (size_t i = 0; i < names.size(); ++i) {
        const int32_t colour = i < colour_indexes.size() ? colour_indexes[i] : 0;
        wxXmlNode* node = AddXmlChild(container, wxS("revision_color"));
        AddXmlAttr(node, wxS("name"), names[i]);
        AddXmlInt(node, wxS("index"), static_cast<int64_t>(i));
        AddXmlAttr(node, wxS("color_name"), GetRevisionColourName(colour));
        AddXmlInt(node, wxS("color_index"), colour);
        AddXmlAttr(node, wxS("mark"), i < marks.size() ? marks[i] : wxString());
    }
    return container;
}

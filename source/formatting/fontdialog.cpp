#include "formatting/fontdialog.h"

#include "app/mainwindowservices.h"
#include "foundation/modaldialog.h"
#include "model/scriptstyle.h"

#include <wx/fontdlg.h>

bool ShowFontDialog(wxWindow* parent, ScriptStyle& format, const wxString& /*preview*/, double /*zoom*/,
                    uint32_t /*mixed*/, const ScriptStyle& base)
{
    const wxString face = format.IsSet(kStyleFace) ? wxString(format.font) : wxString(base.font);
    const int size = format.IsSet(kStyleSize) ? format.size : base.size;
    wxFontData data;
    data.SetInitialFont(wxFont(wxFontInfo(size > 0 ? size : 12).FaceName(face)));
    wxFontDialog dialog(parent, data);
    if (ShowModalDialog(GetMainWindow(), &dialog) != wxID_OK)
        return false;
    const wxFont font = dialog.GetFontData().GetChosenFont();
    if (!font.IsOk())
        return false;
    format.font = font.GetFaceName();
    format.size = font.GetPointSize();
    format.weight = font.GetWeight() >= wxFONTWEIGHT_BOLD ? kWeightBold : kWeightNormal;
    format.slant = font.GetStyle() == wxFONTSTYLE_NORMAL ? kSlantUpright : kSlantItalic;
    format.underline = font.GetUnderlined() ? 1 : 0;
    format.set_mask |= kStyleFace | kStyleSize | kStyleWeight | kStyleSlant | kStyleUnderline;
    return true;
}

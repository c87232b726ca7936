#include "chrome/toolbar.h"

#include "app/commandids.h"
#include "chrome/toolbarart.h"
#include "chrome/toolbarpanel.h"
#include "foundation/applog.h"
#include "foundation/displayscale.h"
#include "view/viewaccessible.h"

#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <algorithm>

namespace {

// The commands whose picture is drawn on the tool background: their own
// pictures are bare glyphs.
bool IsCompositedCommand(int id)
{
    switch (id) {
    case wxID_JUSTIFY_LEFT:
    case wxID_JUSTIFY_CENTER:
    case wxID_JUSTIFY_RIGHT:
    case wxID_JUSTIFY_FILL:
    case ID_UPPER_LOWER:
    case ID_DUAL_DIALOGUE:
    case ID_SCENE_NUMBERING:
    case ID_OMIT_SCENE:
    case ID_ALTERNATE_FIRST:
        return true;
    default:
        return false;
    }
}

wxBitmap CompositeOnBackground(const wxBitmap& icon)
{
    wxBitmap background = LoadCommandIcon("toolbar_bg.png");
    if (!background.IsOk())
        return icon;
    const double scale = GetDisplayScaleFactor();
    const int inset = static_cast<int>(scale);
    const int side = icon.GetWidth() - static_cast<int>(2 * scale);
    wxImage composed = background.ConvertToImage();
    if (!composed.HasAlpha())
        composed.InitAlpha();
    wxImage glyph = icon.ConvertToImage();
    if (!glyph.HasAlpha())
        glyph.InitAlpha();
    // The glyph goes over the background with its transparency, clipped to
    // the inner square.
    for (int y = inset; y < inset + side && y < composed.GetHeight() && y < glyph.GetHeight(); ++y) {
        for (int x = inset; x < inset + side && x < composed.GetWidth() && x < glyph.GetWidth(); ++x) {
            const unsigned a = glyph.GetAlpha(x, y);
            const auto mix = [a](unsigned over, unsigned under) {
                return static_cast<unsigned char>((over * a + under * (255 - a)) / 255);
            };
            composed.SetRGB(x, y, mix(glyph.GetRed(x, y), composed.GetRed(x, y)),
                            mix(glyph.GetGreen(x, y), composed.GetGreen(x, y)),
                            mix(glyph.GetBlue(x, y), composed.GetBlue(x, y)));
            composed.SetAlpha(x, y, static_cast<unsigned char>(
                                        std::max<unsigned>(a, composed.GetAlpha(x, y))));
        }
    }
    return BitmapAtScaleOf(composed, background);
}

// The tools as a screen reader reads them: buttons named by their
// commands, described by their tooltips, enabled and latched as drawn.
class ToolBarAccessible : public WindowAccessible {
public:
    explicit ToolBarAccessible(wxAuiToolBar* bar) : WindowAccessible(bar, Role::ToolBar), m_bar(bar)
    {
        AttachToPlatform();
        // The bar repaints whenever its tools change: they were added or
        // removed, or the idle-time update enabled or latched one.
        m_bar->Bind(wxEVT_PAINT, &ToolBarAccessible::OnPaint, this);
    }
    ~ToolBarAccessible() override { m_bar->Unbind(wxEVT_PAINT, &ToolBarAccessible::OnPaint, this); }

    wxString GetAccessibleName() const override { return _("Toolbar"); }
    int GetPartCount() const override { return static_cast<int>(m_bar->GetToolCount()); }

    bool GetPart(int index, Part* part) const override
    {
        wxAuiToolBarItem* item = m_bar->FindToolByIndex(index);
        if (item == nullptr)
            return false;
        switch (item->GetKind()) {
        case wxITEM_SEPARATOR:
            part->kind = Part::Kind::Separator;
            break;
        case wxITEM_CHECK:
        case wxITEM_RADIO:
            part->kind = Part::Kind::ToggleButton;
            break;
        default:
            part->kind = Part::Kind::PushButton;
            break;
        }
        // The tool's label is its tooltip, "Undo (Ctrl+Z)": the name is
        // the command, the key its description.
        const wxString label = item->GetLabel();
        const size_t key = label.rfind(" (");
        part->name = key != wxString::npos && label.EndsWith(")") ? label.Left(key) : label;
        part->description = item->GetShortHelp();
        part->enabled = (item->GetState() & wxAUI_BUTTON_STATE_DISABLED) == 0;
        part->checked = (item->GetState() & wxAUI_BUTTON_STATE_CHECKED) != 0;
        if (m_bar->GetToolFitsByIndex(index)) {
            if (wxSizerItem* sizer = item->GetSizerItem())
                part->rect = sizer->GetRect();
        }
        return true;
    }

private:
    void OnPaint(wxPaintEvent& event)
    {
        event.Skip();
        PartsMayHaveChanged();
    }

    wxAuiToolBar* m_bar;
};

}  // namespace

const std::vector<int>& DefaultToolCommands()
{
    static const std::vector<int> tools = {
        wxID_NEW, wxID_OPEN, wxID_SAVE, 0, wxID_CUT, wxID_COPY, wxID_PASTE, 0, wxID_UNDO,
        wxID_REDO, 0, wxID_FIND, 0, ID_CUSTOM_VIEW_COLOURS, 0, ID_VIEW_MODE_FIRST,
        ID_VIEW_MODE_FIRST + 1, ID_VIEW_MODE_FIRST + 2, ID_VIEW_MODE_FIRST + 3, 0,
        ID_TITLE_PAGE_FIRST, ID_INDEX_CARDS, 0, ID_REVISIONS, ID_REVISION_MODE, 0, wxID_PRINT, 0,
        wxID_HELP};
    return tools;
}

std::vector<wxString> SplitToolSetting(const wxString& text)
{
    std::vector<wxString> tokens;
    size_t start = 0;
    while (start < text.length()) {
        if (text.find_first_not_of('/', start) == wxString::npos)
            break;
        const size_t slash = text.find('/', start);
        if (slash == wxString::npos) {
            tokens.push_back(text.substr(start));
            break;
        }
        tokens.push_back(text.substr(start, slash - start));
        start = slash + 1;
    }
    return tokens;
}

wxString ToolTipFromMenuLabel(const wxString& label)
{
    wxString text = label;
    text.Replace("&&", "**");
    const size_t marker = text.find('&');
    if (marker != wxString::npos)
        text.erase(marker, 1);
    text.Replace("**", "&");
    if (text.find('\t') != wxString::npos) {
        text.Replace("\t", " (");
        text += ")";
    }
    return text;
}

wxBitmap GreyscaleBitmap(const wxBitmap& bitmap)
{
    if (!bitmap.IsOk())
        return bitmap;
    return BitmapAtScaleOf(bitmap.ConvertToImage().ConvertToGreyscale(0.299, 0.587, 0.114), bitmap);
}

wxBitmap LoadCommandIcon(const wxString& name)
{
    return LoadResourceBitmap(name, "icons");
}

wxMenuItem* FindMenuBarItem(const wxMenuBar* bar, int id)
{
    if (bar == nullptr || id == 0 || id == wxID_ANY)
        return nullptr;
    return bar->FindItem(id);
}

wxBEGIN_EVENT_TABLE(VLToolBar, wxAuiToolBar)
    EVT_AUITOOLBAR_RIGHT_CLICK(wxID_ANY, VLToolBar::OnRightClick)
wxEND_EVENT_TABLE()

VLToolBar::VLToolBar(wxWindow* parent, wxFrame* main_frame, const CommandIconTable& icons)
    : wxAuiToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_OVERFLOW),
      m_main_frame(main_frame),
      m_icons(icons)
{
    SetArtProvider(new VLToolBarArtProvider);
    m_accessible = std::make_unique<ToolBarAccessible>(this);
}

VLToolBar::~VLToolBar() = default;

wxMenuBar* VLToolBar::GetMainMenuBar() const
{
    return m_main_frame != nullptr ? m_main_frame->GetMenuBar() : nullptr;
}

void VLToolBar::RemoveAllTools()
{
    Freeze();
    ClearTools();
    m_menu_items.clear();
}

void VLToolBar::SetTools(const wxString& text)
{
    if (text.empty()) {
        SetDefaultTools();
        return;
    }
    RemoveAllTools();
    // A run of empty names, with or without unknown names between them,
    // gives one separator.
    bool separator_last = false;
    for (const wxString& token : SplitToolSetting(text)) {
        if (token.empty()) {
            if (!separator_last)
                AddSeparator();
            separator_last = true;
            continue;
        }
        const auto known = std::find_if(m_icons.begin(), m_icons.end(),
                                        [&token](const auto& entry) { return entry.second == token; });
        if (known == m_icons.end()) {
            // A damaged or older setting: the rest of the tools still show.
            AppLog(wxString::Format("VLToolBar: the toolbar setting names no command \"%s\"; "
                                    "that tool is left out",
                                    token.Left(80)));
            continue;
        }
        const size_t before = GetToolCount();
        AddCommandTool(known->first);
        if (GetToolCount() != before)
            separator_last = false;
    }
    FinishRebuild();
}

void VLToolBar::SetDefaultTools()
{
    RemoveAllTools();
    for (int id : DefaultToolCommands()) {
        if (id == 0)
            AddSeparator();
        else
            AddCommandTool(id);
    }
    FinishRebuild();
}

void VLToolBar::AddCommandTool(int id)
{
    wxMenuItem* item = FindMenuBarItem(GetMainMenuBar(), id);
    const auto name = m_icons.find(id);
    if (item == nullptr || name == m_icons.end())
        return;
    wxBitmap icon = LoadCommandIcon(name->second);
    if (!icon.IsOk())
        return;
    if (IsCompositedCommand(id))
        icon = CompositeOnBackground(icon);
    m_menu_items.push_back(item);
    const wxString text = ToolTipFromMenuLabel(item->GetItemLabel());
    const bool toggles = item->GetKind() == wxITEM_CHECK || item->GetKind() == wxITEM_RADIO;
    AddTool(id, text, icon, GreyscaleBitmap(icon), toggles ? wxITEM_CHECK : wxITEM_NORMAL, text,
            text, nullptr);
}

void VLToolBar::UpdateOverflowButton()
{
    SetOverflowVisible(false);
    const int count = static_cast<int>(GetToolCount());
    if (count > 0 && !GetToolFitsByIndex(count - 1))
        SetOverflowVisible(true);
}

void VLToolBar::FinishRebuild()
{
    Realize();
    UpdateOverflowButton();
    Thaw();
    if (auto* panel = dynamic_cast<VLToolBarPanel*>(GetParent()))
        panel->ToolsRebuilt();
}

wxSize VLToolBar::GetUnwrappedSize()
{
    wxAuiToolBarArt* art = GetArtProvider();
    wxClientDC dc(this);
    const int border = GetToolBorderPadding();
    int width = art->GetElementSize(wxAUI_TBART_GRIPPER_SIZE) + m_leftPadding;
    int tallest = 0;
    for (size_t n = 0; n < GetToolCount(); ++n) {
        wxAuiToolBarItem* item = FindToolByIndex(static_cast<int>(n));
        if (item->GetKind() == wxITEM_SEPARATOR) {
            width += art->GetElementSize(wxAUI_TBART_SEPARATOR_SIZE);
        } else {
            const wxSize size = art->GetToolSize(dc, this, *item);
            width += size.x + 2 * border;
            tallest = std::max(tallest, size.y);
        }
        width += GetToolPacking();
    }
    width += m_rightPadding;
    const int height = std::max(m_topPadding, tallest) + m_bottomPadding + 2 * border;
    const int shown_on = wxDisplay::GetFromWindow(this);
    const wxRect display = wxDisplay(shown_on == wxNOT_FOUND ? 0u : static_cast<unsigned>(shown_on))
                               .GetGeometry();
    return wxSize(std::min(width, display.width), height);
}

void VLToolBar::OnRightClick(wxAuiToolBarEvent& /*event*/)
{
    wxMenu menu;
    menu.Append(ID_CUSTOMIZE_TOOLBAR, _("&Customize Toolbar..."));
    // The choice goes on as a tool click once the menu has closed, so the
    // dialog it opens does not start inside the menu's own loop.
    const int chosen = GetPopupMenuSelectionFromUser(menu);
    if (chosen == wxID_NONE)
        return;
    wxCommandEvent command(wxEVT_MENU, chosen);
    command.SetEventObject(this);
    GetParent()->GetEventHandler()->ProcessEvent(command);
}

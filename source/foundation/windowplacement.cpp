#include "foundation/windowplacement.h"

#include "foundation/dialoghost.h"
#include "foundation/messagebox.h"
#include "foundation/nativewindow.h"

#include <wx/choicdlg.h>
#include <wx/colordlg.h>
#include <wx/dirdlg.h>
#include <wx/display.h>
#include <wx/event.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

// The start of a span of length inside [low, low + room), as far as it fits.
int Inside(int start, int length, int low, int room)
{
    return std::max(low, std::min(start, low + room - length));
}

wxPoint KeptInside(const wxPoint& at, const wxSize& size, const wxRect& area)
{
    return wxPoint(Inside(at.x, size.x, area.x, area.width), Inside(at.y, size.y, area.y, area.height));
}

}  // namespace

wxPoint CentredOn(const wxRect& frame, const wxSize& size, const wxRect& area)
{
    const wxPoint at(frame.x + (frame.width - size.x) / 2, frame.y + (frame.height - size.y) / 2);
    return KeptInside(at, size, area);
}

wxPoint BesideTarget(const wxRect& target, const wxSize& size, const wxRect& area)
{
    const int across = target.x + (target.width - size.x) / 2;
    const int down = target.y + (target.height - size.y) / 2;
    if (target.GetBottom() + 1 + size.y <= area.GetBottom() + 1)
        return KeptInside(wxPoint(across, target.GetBottom() + 1), size, area);
    if (target.y - size.y >= area.y)
        return KeptInside(wxPoint(across, target.y - size.y), size, area);
    if (target.GetRight() + 1 + size.x <= area.GetRight() + 1)
        return KeptInside(wxPoint(target.GetRight() + 1, down), size, area);
    return KeptInside(wxPoint(target.x - size.x, down), size, area);
}

wxRect WorkAreaOf(const wxWindow* window)
{
    if (wxDisplay::GetCount() == 0)
        return wxRect(0, 0, 0, 0);
    const int n = window != nullptr ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    return wxDisplay(n == wxNOT_FOUND ? 0u : static_cast<unsigned>(n)).GetClientArea();
}

void PrepareChoiceDialog(wxSingleChoiceDialog& dialog)
{
    wxListBox* list = nullptr;
    for (wxWindow* child : dialog.GetChildren())
        if (list == nullptr)
            list = dynamic_cast<wxListBox*>(child);
    if (list != nullptr && dialog.GetSizer() != nullptr) {
        // The toolkit's list asks for less height than its rows take, which
        // cuts the last choice: the list asks for its rows, the dialog for
        // its contents.
        const wxSize rows = ListRowsSize(*list);
        const int count = static_cast<int>(list->GetCount());
        if (rows != wxDefaultSize && count > 0) {
            constexpr int kFrame = 4;
            int height = rows.y;
            int width = rows.x;
            if (count > kChoiceRowsShown) {
                height = rows.y * kChoiceRowsShown / count;
                width += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list);
            }
            const wxSize best = list->GetBestSize();
            list->SetMinSize(wxSize(std::max(best.x, width + kFrame), height + kFrame));
        }
        dialog.GetSizer()->SetSizeHints(&dialog);
    }
    EnsureMinimumWidth(&dialog);
    wxWindow* over = dialog.GetParent() != nullptr ? wxGetTopLevelParent(dialog.GetParent()) : nullptr;
    if (over == nullptr || !over->IsShown()) {
        DialogHost* host = GetDialogHost();
        over = host != nullptr ? host->GetWindow() : nullptr;
    }
    const wxRect area = WorkAreaOf(over);
    const wxRect frame = over != nullptr && over->IsShown() ? over->GetScreenRect() : area;
    dialog.Move(CentredOn(frame, dialog.GetSize(), area));
}

namespace {

// Dialogs that the toolkit builds and lays out itself (the file and folder
// choosers, message boxes, colour and font choosers): the rectangle they
// hold before they show is no placement of ours, and putting them back to
// it would shrink them.
bool IsToolkitDialog(const wxTopLevelWindow& window)
{
    return dynamic_cast<const wxFileDialogBase*>(&window) != nullptr ||
           dynamic_cast<const wxDirDialogBase*>(&window) != nullptr ||
           dynamic_cast<const wxMessageDialogBase*>(&window) != nullptr ||
           dynamic_cast<const wxColourDialog*>(&window) != nullptr ||
           dynamic_cast<const wxFontDialogBase*>(&window) != nullptr;
}

}  // namespace

KeptPlacement::KeptPlacement(wxTopLevelWindow& window)
    : m_window(&window), m_placed(window.GetRect())
{
    if (!window.IsShown() && !IsToolkitDialog(window))
        window.Bind(wxEVT_SHOW, &KeptPlacement::OnShow, this);
    else
        m_window = nullptr;
}

KeptPlacement::~KeptPlacement()
{
    if (m_window)
        m_window->Unbind(wxEVT_SHOW, &KeptPlacement::OnShow, this);
}

void KeptPlacement::OnShow(wxShowEvent& event)
{
    event.Skip();
    if (!event.IsShown() || !m_window)
        return;
    wxWeakRef<wxTopLevelWindow> window = m_window;
    const wxRect placed = m_placed;
    m_window->Unbind(wxEVT_SHOW, &KeptPlacement::OnShow, this);
    m_window = nullptr;
    // The manager's placement arrives as the window maps: look once the
    // events of the showing are through. Only a window that also shows in
    // another size was mistaken: one the manager placed itself (without a
    // position of its own, it cannot be told apart) keeps its size.
    window->CallAfter([window, placed] {
        if (window && window->IsShown() && window->GetPosition() != placed.GetPosition() &&
            window->GetSize() != placed.GetSize())
            window->SetSize(placed);
    });
}

#include "view/viewaccessible.h"

#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/selection.h"
#include "view/scriptviewer.h"
#include "view/viewpositions.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#define wxLOG_COMPONENT "source/accessible"

namespace {

bool UsableRange(const ScriptRange& range)
{
    return InScreenplay(range.start) && InScreenplay(range.end) && !PositionBefore(range.end, range.start);
}

bool SameRange(const ScriptRange& a, const ScriptRange& b)
{
    return a.start == b.start && a.end == b.end;
}

}  // namespace

WindowAccessible::WindowAccessible(wxWindow* window, Role role) : m_window(window), m_role(role) {}

WindowAccessible::~WindowAccessible()
{
    m_expose_timer.Stop();
}

wxRect WindowAccessible::GetLocation() const
{
    return wxRect(m_window->ClientToScreen(wxPoint(0, 0)), m_window->GetSize());
}

bool WindowAccessible::HitTest(const wxPoint& screen) const
{
    return GetLocation().Contains(screen);
}

// The records of what is spoken are debug logging that a developer turns on
// for the component; they stay quiet otherwise.
ScriptViewerAccessible::ScriptViewerAccessible(ScriptViewer* view)
    : WindowAccessible(view, Role::Text), m_view(view)
{
    static const bool quiet = [] {
        wxLog::SetComponentLevel(wxLOG_COMPONENT, wxLOG_Info);
        return true;
    }();
    (void)quiet;
}

wxString ScriptViewerAccessible::GetName()
{
    return _("Screenplay");
}

wxString ScriptViewerAccessible::RangeText(const ScriptRange& range) const
{
    Selection selection(&m_view->GetScreenplay());
    selection.CopyFrom(range);
    return selection.GetTextString(false);
}

wxString ScriptViewerAccessible::GetValue()
{
    wxLogDebug("ScriptViewerAccessible::GetValue()");
    const ScriptRange range = m_view->GetSelectionRange();
    const ScriptPosition pos = m_view->GetCaretPosition();
    int len = 0;
    wxString text;
    if (UsableRange(range)) {
        if (!SameRange(range, m_range)) {
            wxLogDebug("range.IsValid()");
            text = RangeText(range);
        }
    } else if (InScreenplay(pos)) {
        wxLogDebug("(pos.IsValid())");
        len = pos.paragraph->GetLength();
        const bool same_paragraph = pos.paragraph == m_pos.paragraph;
        if (pos == m_pos || (same_paragraph && len != m_len)) {
            wxLogDebug("pos.IsValid(): %d, pos!=m_pos: %d, len==m_len: %d", 1, pos != m_pos ? 1 : 0,
                       len == m_len ? 1 : 0);
        } else if (same_paragraph && std::abs(pos.offset - m_pos.offset) == 1) {
            wxLogDebug("(one character)");
            if (pos.offset < len)
                text = pos.paragraph->GetText()[static_cast<size_t>(pos.offset)];
        } else {
            wxLogDebug("(within a paragraph)");
            const ScriptRange word = m_view->GetWordRange(pos);
            if (pos != word.start && pos.offset < len)
                text << pos.paragraph->GetText()[static_cast<size_t>(pos.offset)] << _(" in word ");
            text += RangeText(word);
        }
    }
    m_pos = pos;
    m_len = len;
    m_range = range;
    wxLogDebug("ScriptViewerAccessible::GetValue: %s", text);
    return text;
}

void ScriptViewerAccessible::Announce()
{
    m_announced = GetValue();
    if (!m_announced.empty())
        ExposeLater(m_announced);
}

void WindowAccessible::ExposeLater(const wxString& value)
{
    m_pending = value;
    if (!m_expose_timer.IsRunning())
        m_expose_timer.StartOnce(kExposeDelayMs);
}

wxString WindowAccessible::GetPlatformDescription() const
{
#ifdef __WXGTK__
    GtkWidget* widget = m_window->GetHandle();
    AtkObject* atk = widget != nullptr ? gtk_widget_get_accessible(widget) : nullptr;
    if (atk != nullptr && atk_object_get_description(atk) != nullptr)
        return wxString::FromUTF8(atk_object_get_description(atk));
#endif
    return wxString();
}

// GTK's own accessible object of the widget takes the name and role once
// and each spoken value as its description, with the change signalled so
// that a screen reader that follows the widget reads it out.
void WindowAccessible::ExposeToPlatform()
{
#ifdef __WXGTK__
    GtkWidget* widget = m_window->GetHandle();
    if (widget == nullptr)
        return;
    AtkObject* atk = gtk_widget_get_accessible(widget);
    if (atk == nullptr)
        return;
    if (!m_exposed) {
        atk_object_set_name(atk, GetAccessibleName().utf8_str());
        atk_object_set_role(atk, m_role == Role::List ? ATK_ROLE_LIST : ATK_ROLE_TEXT);
        m_exposed = true;
    }
    if (!m_pending.empty())
        atk_object_set_description(atk, m_pending.utf8_str());
    m_pending.clear();
#endif
}

wxString NavigatorControlAccessible::GetName()
{
    return _("Navigator");
}

wxString NavigatorControlAccessible::GetValue()
{
    wxLogDebug("NavigatorControlAccessible::GetValue()");
    const int row = m_rows->GetCurrentRow();
    wxString text;
    if (row >= 0 && row < m_rows->GetRowCount() && row != m_lastrow) {
        if (const Paragraph* p = m_rows->GetRowParagraph(row))
            text = p->GetText();
    }
    m_lastrow = row;
    wxLogDebug("NavigatorControlAccessible::GetValue: %s", text);
    return text;
}

void NavigatorControlAccessible::Announce(bool forget)
{
    if (forget)
        m_lastrow = -1;
    const wxString value = GetValue();
    if (!value.empty())
        ExposeLater(value);
}

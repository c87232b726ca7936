#include "view/autocomplete.h"

#include "commands/scripteditor.h"
#include "foundation/textutil.h"
#include "model/collaborationservices.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"
#include "view/viewhost.h"
#include "view/viewpositions.h"

#include <wx/intl.h>
#include <wx/settings.h>

#include <algorithm>

wxDEFINE_EVENT(EVT_AUTOCOMPLETE_HIDE, wxCommandEvent);

namespace {

constexpr int kMaxRows = 7;
constexpr size_t kLongEntry = 50;
// What ScriptViewer::ScriptPositionToPoint answers for a position that is
// not laid out.
constexpr int kNoPoint = -10000;
const wxColour kListBackground(240, 240, 240);
const wxColour kListText(1, 1, 1);

bool EqualText(const wxString& a, const wxString& b)
{
    return CompareText(a, b, false) == 0;
}

bool EndsWithText(const wxString& text, const wxString& end)
{
    return !end.empty() && text.length() >= end.length() && EqualText(text.Right(end.length()), end);
}

int LastIndexOf(const wxString& text, const wxString& part)
{
    const size_t at = text.rfind(part);
    return at == wxString::npos ? wxNOT_FOUND : static_cast<int>(at);
}

ScriptStyle Resolved(const Paragraph& p)
{
    return p.GetOwner()->ResolveStyle(p.style);
}

}  // namespace

wxBEGIN_EVENT_TABLE(AutoCompleteList, wxListCtrl)
    EVT_KILL_FOCUS(AutoCompleteList::OnKillFocus)
    EVT_CHAR(AutoCompleteList::OnChar)
    EVT_LIST_ITEM_ACTIVATED(wxID_ANY, AutoCompleteList::OnItemActivated)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(AutoComplete, wxPanel)
    EVT_COMMAND(wxID_ANY, EVT_AUTOCOMPLETE_HIDE, AutoComplete::OnHideRequest)
wxEND_EVENT_TABLE()

// ---- the list

AutoCompleteList::AutoCompleteList(AutoComplete* popup, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : wxListCtrl(popup, id, pos, size, style, wxDefaultValidator, _("Auto complete")), m_popup(popup)
{
}

long AutoCompleteList::GetSelectedRow() const
{
    return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void AutoCompleteList::OnChar(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_TAB:
    case WXK_RETURN:
    case WXK_RIGHT:
        Accept(m_popup->ChosenRow(), event.GetKeyCode() == WXK_RETURN);
        return;
    case WXK_ESCAPE:
        m_popup->Dismiss();
        return;
    case WXK_UP:
        MoveSelection(-1);
        return;
    case WXK_DOWN:
        MoveSelection(1);
        return;
    default:
        break;
    }
    ScriptViewer* view = m_popup->GetView();
    view->SetFocus();
    wxKeyEvent copy(event);
    copy.SetEventObject(view);
    copy.SetId(view->GetId());
    view->GetEventHandler()->ProcessEvent(copy);
}

void AutoCompleteList::MoveSelection(int step)
{
    const long count = GetItemCount();
    if (count == 0)
        return;
    const long r = GetSelectedRow();
    long t = 0;
    if (r >= 0) {
        t = r + step;
        if (t < 0)
            t = count - 1;
        else if (t >= count)
            t = 0;
    }
    if (r < 0 || t != r) {
        for (long i = 0; i < count; ++i) {
            if (r < 0 || i == r)
                SetItemState(i, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        }
        EnsureVisible(t);
        SetItemState(t, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
    SetFocus();
}

void AutoCompleteList::Accept(int row, bool enter)
{
    AutoComplete& popup = *m_popup;
    if (row < 0 || static_cast<size_t>(row) >= popup.m_matches.size())
        return;
    const wxString entry = popup.m_matches[static_cast<size_t>(row)];
    ScriptViewer& view = *popup.m_view;
    ScriptPosition caret = view.GetCaretPosition();
    if (!InScreenplay(caret) || caret.paragraph != popup.m_start.paragraph)
        return;
    const wxString text = caret.paragraph->GetText();
    int c = caret.offset;
    auto i = static_cast<size_t>(std::max(0, c - popup.m_start.offset));
    const auto length = static_cast<int>(text.length());
    // Text after the caret that already goes on with the entry is stepped
    // over, not typed again.
    while (i < entry.length() && c < length && text[static_cast<size_t>(c)] == entry[i]) {
        ++c;
        ++i;
    }
    caret.offset = c;
    view.SetCaretPosition(caret);
    wxString rest = entry.Mid(i);
    Screenplay& s = *popup.m_screenplay;
    if (rest.empty()) {
        view.UpdateCaret(false);
    } else {
        if (popup.m_source == &s.scene_intros)
            rest += ' ';
        Prefs& prefs = GetPrefs();
        const bool autocorrect = prefs.GetBool("Autocorrect");
        prefs.SetBool("Autocorrect", false);
        view.Invalidate(Invalidation::ViewWithNextEdit());
        view.GetEditor().DoTyping(rest, false);
        const wxArrayString* source = popup.m_source;
        if (enter && (source == &s.scene_times || source == &s.characters || source == &s.extensions ||
                      source == &s.transitions))
            view.GetEditor().DoTypingParagraph(NavigatorCurrentParagraph(view.GetHost()));
        prefs.SetBool("Autocorrect", autocorrect);
    }
    popup.Dismiss();
}

void AutoCompleteList::OnItemActivated(wxListEvent& event)
{
    Accept(static_cast<int>(event.GetIndex()), false);
}

void AutoCompleteList::OnKillFocus(wxFocusEvent& event)
{
    wxCommandEvent* hide = new wxCommandEvent(EVT_AUTOCOMPLETE_HIDE);
    wxQueueEvent(m_popup, hide);
    event.Skip();
}

// ---- the pop-up

AutoComplete::AutoComplete(ScriptViewer* view)
    : wxPanel(view, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel"),
      m_view(view),
      m_screenplay(&view->GetScreenplay())
{
    SetCursor(wxNullCursor);
    m_list = new AutoCompleteList(this, AutoCompleteList::kId, wxDefaultPosition, wxDefaultSize,
                                  wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_SIMPLE | wxWANTS_CHARS);
    m_list->SetBackgroundColour(kListBackground);
    SetBackgroundColour(m_list->GetBackgroundColour());
    m_font = m_screenplay->layout.font_table.GetFont(*m_screenplay->styles[0]);
    SetFont(m_font);
    m_list->SetFont(m_font);
    m_list->SetCursor(wxNullCursor);
    m_list->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT);
    Show(false);
}

bool AutoComplete::HasCandidate(const wxString& name) const
{
    return std::any_of(m_candidates.begin(), m_candidates.end(),
                       [&](const wxString& entry) { return EqualText(entry, name); });
}

void AutoComplete::AddCandidate(const wxString& name)
{
    if (!HasCandidate(name))
        m_candidates.Add(name);
}

wxArrayString* AutoComplete::SceneHeadingSource(const wxString& t, int o, bool force, int& start)
{
    Screenplay& s = *m_screenplay;
    const int f = t.Find(' ');
    if (f == wxNOT_FOUND || f >= o) {
        start = 0;
        return &s.scene_intros;
    }
    const wxString& separator = s.scene_time_separator;
    const int r = separator.empty() ? wxNOT_FOUND : LastIndexOf(t, separator);
    if (r != wxNOT_FOUND && r < o) {
        start = r + static_cast<int>(separator.length());
        return &s.scene_times;
    }
    if (f == 0 || !(force ? f < o : f < o - 1) || s.scene_intros.empty())
        return nullptr;
    const wxString w = t.Left(static_cast<size_t>(f));
    for (const wxString& intro : s.scene_intros) {
        const bool same = EqualText(intro, w);
        const bool dotted = !intro.empty() && !intro.EndsWith(".") && w.EndsWith(".") &&
                            EqualText(intro, w.Left(w.length() - 1));
        if (same || dotted) {
            start = f + 1;
            return &s.locations;
        }
    }
    return nullptr;
}

wxString AutoComplete::SpeakerName(const wxString& cue) const
{
    for (const wxString& extension : m_screenplay->extensions) {
        if (EndsWithText(cue, extension))
            return TrimText(cue.Left(cue.length() - extension.length()), true);
    }
    return cue;
}

// The speakers of the scene above pos, the nearest cue's speaker placed at
// his earlier cue, or last when he has none.
void AutoComplete::AddSceneSpeakers(const ScriptPosition& pos)
{
    const wxArrayString& characters = m_screenplay->characters;
    const auto listed = [&](const wxString& n) {
        return std::any_of(characters.begin(), characters.end(), [&](const wxString& c) { return EqualText(c, n); });
    };
    wxString held;
    for (Paragraph* p = pos.paragraph->GetPrevious(); p != nullptr; p = p->GetPrevious()) {
        const ScriptStyle style = Resolved(*p);
        if (style.IsBuiltinType(kSceneHeading))
            break;
        if (!style.IsBuiltinType(kCharacter))
            continue;
        const wxString name = SpeakerName(p->GetText());
        if (name.empty() || !listed(name) || HasCandidate(name))
            continue;
        if (held.empty())
            held = name;
        else
            m_candidates.Add(name);
    }
    if (!held.empty())
        AddCandidate(held);
}

wxArrayString* AutoComplete::ChooseSource(const ScriptPosition& pos, bool force, int& start)
{
    const wxString t = pos.paragraph->GetText();
    const int o = pos.offset;
    start = o;
    if (m_style.IsBuiltinType(kSceneHeading))
        return SceneHeadingSource(t, o, force, start);
    if (m_style.IsBuiltinType(kCharacter)) {
        const int paren = t.Find(" (");
        if (paren == wxNOT_FOUND || paren >= o) {
            AddSceneSpeakers(pos);
            start = 0;
            return &m_screenplay->characters;
        }
        const int r = LastIndexOf(t, " (");
        if (r < o) {
            start = r + 1;
            return &m_screenplay->extensions;
        }
        return nullptr;
    }
    if (m_style.IsBuiltinType(kTransition)) {
        const int f = t.Find(' ');
        if (f == wxNOT_FOUND || f >= o) {
            start = 0;
            return &m_screenplay->transitions;
        }
    }
    return nullptr;
}

bool AutoComplete::Start(const ScriptPosition& pos, bool force)
{
    if (!InScreenplay(pos))
        return false;
    m_style = Resolved(*pos.paragraph);
    m_position = pos;
    m_candidates.clear();
    int s = pos.offset;
    wxArrayString* source = ChooseSource(pos, force, s);
    m_start = ScriptPosition(pos.paragraph, s);
    m_source = source;
    m_point = m_view->ScriptPositionToPoint(m_start, true);
    m_offset = wxPoint(0, m_view->GetCaretMarkHeight());
    if (source != nullptr) {
        for (const wxString& entry : *source)
            AddCandidate(entry);
    }
    m_font = m_screenplay->layout.font_table.GetFont(*m_screenplay->styles[0]);
    m_font.SetPointSize(static_cast<int>(m_font.GetPointSize() * std::max(1.0, m_view->GetZoom() / 1.25)));
    SetFont(m_font);
    m_list->SetFont(m_font);
    if (source == nullptr)
        return false;
    if (s > pos.offset) {
        Dismiss();
        return false;
    }
    if (!Narrow(pos, force))
        return false;
    return Show(true);
}

bool AutoComplete::Update(const ScriptPosition& pos, bool force)
{
    if (!InScreenplay(m_start) || m_start.paragraph != pos.paragraph || pos.offset < m_start.offset) {
        Dismiss();
        return false;
    }
    return Narrow(pos, force);
}

bool AutoComplete::Narrow(const ScriptPosition& pos, bool force)
{
    const wxString t = pos.paragraph->GetText();
    const int s = m_start.offset;
    const int o = pos.offset;
    if (o == s && !force) {
        Dismiss();
        return false;
    }
    if (t.length() == 1 && m_matches.size() == 1 && (m_matches[0].empty() || m_matches[0][0] != t[0])) {
        Dismiss();
        return false;
    }
    return Filter(t.Mid(static_cast<size_t>(s), static_cast<size_t>(std::max(0, o - s))));
}

bool AutoComplete::Filter(const wxString& prefix)
{
    m_matches.clear();
    for (const wxString& candidate : m_candidates) {
        if (candidate.length() >= prefix.length() && EqualText(candidate.Left(prefix.length()), prefix))
            m_matches.Add(candidate);
    }
    if (m_matches.empty() || (m_matches.size() == 1 && EqualText(m_matches[0], prefix))) {
        Dismiss();
        return false;
    }
    if (static_cast<size_t>(m_list->GetItemCount()) != m_matches.size()) {
        FillList();
        m_list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    return true;
}

void AutoComplete::FillList()
{
    m_list->Freeze();
    m_list->DeleteAllItems();
    m_list->InsertItem(0, "X");
    wxRect bounds;
    m_list->GetItemRect(0, bounds);
    const int h = std::max(1, bounds.height);
    const bool caps = m_style.HasEffect(kEffectAllCaps);
    wxArrayString shown;
    int w = 40;
    for (const wxString& match : m_matches) {
        wxString d = match.length() >= kLongEntry ? match.Left(47) + "..." : match;
        if (caps)
            d = d.Upper();
        w = std::max(w, m_list->GetTextExtent(d).x);
        shown.Add(d);
    }
    w += m_list->GetTextExtent("M").x;
    const auto count = static_cast<int>(m_matches.size());
    int width = w + 6;
    if (count >= kMaxRows)
        width += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_list);
    const int height = h * std::min(count, kMaxRows);
    m_width = width;
    m_height = height;
    SetSize(width, height);
    m_list->SetSize(width, height);
    m_list->SetColumnWidth(0, w);
    MoveToFit(width, height);
    m_list->DeleteAllItems();
    for (size_t i = 0; i < shown.size(); ++i)
        m_list->InsertItem(static_cast<long>(i), shown[i]);
    m_list->Thaw();
}

void AutoComplete::Place()
{
    if (!IsShown() || !InScreenplay(m_start))
        return;
    const wxPoint point = m_view->ScriptPositionToPoint(m_start, true);
    if (point == m_point)
        return;
    m_point = point;
    MoveToFit(m_width, m_height);
}

// Below the word's line, or left of the word start and above the line
// where the view has no room; never past the client area's origin. A word
// not laid out yet has no place: the next paint places the list.
void AutoComplete::MoveToFit(int width, int height)
{
    if (m_point.x == kNoPoint || m_point.y == kNoPoint)
        return;
    int x = m_point.x + m_offset.x;
    int y = m_point.y + m_offset.y;
    const wxSize client = m_view->GetClientSize();
    if (client.x < x + width)
        x = m_point.x - width;
    if (client.y < y + height)
        y = m_point.y - height;
    Move(std::max(x, 0), std::max(y, 0));
}

bool AutoComplete::Show(bool show)
{
    if (!InScreenplay(m_position)) {
        if (show)
            return false;
        return wxPanel::Show(false);
    }
    wxColour panel(255, 255, 255);
    wxColour list = kListBackground;
    wxColour text = kListText;
    const Prefs& prefs = GetPrefs();
    const uint32_t n = m_view->GetPageOfPosition(m_position, 1, false);
    const PageInfo* page = n != 0 ? m_screenplay->paginator->GetPage(n) : nullptr;
    if ((prefs.GetInt("Revision colors") & 1) != 0 && page != nullptr && page->revision != 0) {
        panel = m_screenplay->GetRevisionPageColour(page->revision);
    } else if (prefs.GetBool("Colors/Custom colors")) {
        panel = prefs.GetColour("Colors/Custom background");
        list = panel;
        text = prefs.GetColour("Colors/Custom text");
    }
    SetBackgroundColour(panel);
    m_list->SetBackgroundColour(list);
    m_list->SetForegroundColour(text);
    return wxPanel::Show(show);
}

void AutoComplete::Dismiss()
{
    m_start = ScriptPosition();
    m_list->DeleteAllItems();
    if (!IsShown())
        return;
    m_matches.clear();
    Show(false);
    if (ViewHost* main = m_view->GetHost()) {
        if (wxWindow* current = main->GetScriptViewerWindow())
            current->SetFocus();
    }
}

int AutoComplete::ChosenRow() const
{
    const int count = m_list->GetItemCount();
    if (count == 1)
        return 0;
    return static_cast<int>(m_list->GetSelectedRow());
}

bool AutoComplete::HandleViewKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool shift_or_alt = event.ShiftDown() || event.AltDown();
    if (key == WXK_BACK) {
        if (!shift_or_alt || m_list->GetItemCount() < 1 || !InScreenplay(m_position))
            return false;
        const ScriptStyle style = Resolved(*m_position.paragraph);
        if (!style.IsBuiltinType(kCharacter) && !style.IsBuiltinType(kSceneHeading))
            return false;
        RemoveChosenEntry();
        return true;
    }
    if (key == WXK_TAB || key == WXK_RETURN) {
        const int row = ChosenRow();
        const ScriptPosition caret = m_view->GetCaretPosition();
        if (row >= 0 && static_cast<size_t>(row) < m_matches.size() && InScreenplay(caret) &&
            EqualText(caret.paragraph->GetText(), m_matches[static_cast<size_t>(row)]))
            return false;
        m_list->OnChar(event);
        return true;
    }
    if (key == WXK_ESCAPE || key == WXK_UP || key == WXK_DOWN) {
        m_list->OnChar(event);
        return true;
    }
    return false;
}

// The lists change in place, not through a command, so the document is
// marked modified here: the removal reaches the saved file.
void AutoComplete::RemoveChosenEntry()
{
    const int row = ChosenRow();
    if (row < 0 || static_cast<size_t>(row) >= m_matches.size()) {
        Dismiss();
        return;
    }
    const wxString entry = m_matches[static_cast<size_t>(row)];
    bool removed = false;
    if (m_source != nullptr) {
        const int at = m_source->Index(entry, true);
        if (at != wxNOT_FOUND) {
            m_source->RemoveAt(static_cast<size_t>(at));
            removed = true;
        }
    }
    const int candidate = m_candidates.Index(entry, true);
    if (candidate != wxNOT_FOUND)
        m_candidates.RemoveAt(static_cast<size_t>(candidate));
    if (removed) {
        m_screenplay->SetModified(true);
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Lists));
        if (CollaborationServices* session = m_view->GetCollaboration())
            session->SendLists(false);
    }
    Dismiss();
}

void AutoComplete::SetCandidates(const wxArrayString& names, wxArrayString* source, const ScriptPosition& pos)
{
    m_source = source;
    m_candidates = names;
    m_matches = names;
    m_position = pos;
    m_start = pos;
    m_style = Resolved(*pos.paragraph);
    m_point = m_view->ScriptPositionToPoint(pos, true);
    m_offset = wxPoint(0, m_view->GetCaretMarkHeight());
    FillList();
}

void AutoComplete::RequestHide()
{
    wxQueueEvent(this, new wxCommandEvent(EVT_AUTOCOMPLETE_HIDE));
}

void AutoComplete::OnHideRequest(wxCommandEvent&)
{
    wxWindow* focus = wxWindow::FindFocus();
    if (focus == m_view || focus == this || focus == m_list || (focus != nullptr && focus->GetParent() == m_list))
        return;
    Dismiss();
}

// ---- the view's side

void ScriptViewer::CheckAutoComplete(const ScriptPosition& position, bool force)
{
    if (m_autocomplete == nullptr || !InScreenplay(position))
        return;
    if (!GetPrefs().GetBool("Autocomplete")) {
        if (m_autocomplete->IsShown())
            m_autocomplete->Dismiss();
        return;
    }
    if (m_autocomplete->IsShown())
        m_autocomplete->Update(position, false);
    if (m_autocomplete->IsShown())
        return;
    if (position.offset == 0 && !force)
        return;
    if (position.offset >= position.paragraph->GetLength())
        m_autocomplete->Start(position, force);
}

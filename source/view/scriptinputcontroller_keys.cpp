// Keyboard input of a script view: the key-down, character and key-up
// handlers and the focus. They decide which editing entry of the Screenplay
// a key calls and when the typing run ends; the edits themselves are the
// commands'.
#include "view/scriptinputcontroller.h"

#include "commands/scripteditor.h"
#include "foundation/charclass.h"
#include "foundation/keyboardlayout.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "prefs/shortcutkeys.h"
#include "view/autocomplete.h"
#include "model/collaborationservices.h"
#include "view/collaborationlock.h"
#include "view/keyrules.h"
#include "view/navigatorservices.h"
#include "view/rulerpanel.h"
#include "view/scriptviewer.h"
#include "view/typingtimer.h"
#include "view/viewhost.h"
#include "view/viewpositions.h"

#include <wx/caret.h>
#include <wx/choicdlg.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include <utility>

namespace {

int ModifiersOf(const wxKeyEvent& event)
{
    int modifiers = 0;
    if (event.AltDown())
        modifiers |= kKeyAlt;
    if (event.ControlDown())
        modifiers |= kKeyCtrl;
    if (event.ShiftDown())
        modifiers |= kKeyShift;
    if (event.MetaDown())
        modifiers |= kKeyMeta;
    return modifiers;
}

bool IsNavigationKey(int key)
{
    switch (key) {
    case WXK_END:
    case WXK_HOME:
    case WXK_LEFT:
    case WXK_UP:
    case WXK_RIGHT:
    case WXK_DOWN:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
        return true;
    default:
        return false;
    }
}

bool InList(const wxArrayString& list, const wxString& text)
{
    for (const wxString& entry : list) {
        if (CompareText(entry, text, false) == 0)
            return true;
    }
    return false;
}

// A key that no keyboard produces: the cut from the caret to the end of
// its paragraph.
constexpr int kCutToParagraphEndKey = 1416;

}  // namespace

ScriptInputController::ScriptInputController(ScriptViewer& view) : m_view(view) { Listen(true); }

// A late event of the window (its focus leaving while it is destroyed) must
// not reach a controller that is gone.
ScriptInputController::~ScriptInputController() { Listen(false); }

void ScriptInputController::Listen(bool on)
{
    auto link = [this, on](const auto& type, auto handler) {
        if (on)
            m_view.Bind(type, handler, this);
        else
            m_view.Unbind(type, handler, this);
    };
    link(wxEVT_KEY_DOWN, &ScriptInputController::OnKeyDown);
    link(wxEVT_CHAR, &ScriptInputController::OnChar);
    link(wxEVT_KEY_UP, &ScriptInputController::OnKeyUp);
    link(wxEVT_SET_FOCUS, &ScriptInputController::OnSetFocus);
    link(wxEVT_KILL_FOCUS, &ScriptInputController::OnKillFocus);
    link(wxEVT_LEFT_DOWN, &ScriptInputController::OnLeftDown);
    link(wxEVT_LEFT_DCLICK, &ScriptInputController::OnLeftDown);
    link(wxEVT_LEFT_UP, &ScriptInputController::OnLeftUp);
    link(wxEVT_MOTION, &ScriptInputController::OnMotion);
    link(wxEVT_LEAVE_WINDOW, &ScriptInputController::OnLeaveWindow);
    link(wxEVT_MOUSEWHEEL, &ScriptInputController::OnMouseWheel);
    link(wxEVT_MIDDLE_DOWN, &ScriptInputController::OnMiddleDown);
    link(wxEVT_MIDDLE_UP, &ScriptInputController::OnMiddleUp);
    link(wxEVT_CONTEXT_MENU, &ScriptInputController::OnContextMenu);
    link(wxEVT_MOUSE_CAPTURE_LOST, &ScriptInputController::OnMouseCaptureLost);
}

void ScriptInputController::OnKeyDown(wxKeyEvent& event)
{
    if (m_view.m_printing)
        return;
    // A menu item's key belongs to the menu. The toolkit offers every key
    // to the focused window before the menu's shortcuts and gives the
    // character event a code of its own (Ctrl+I arrives as Tab), so the
    // key is recognised here, by the key pressed.
    const int modifiers = ModifiersOf(event) & (kKeyAlt | kKeyCtrl | kKeyShift);
    const bool command_key = (modifiers & (kKeyAlt | kKeyCtrl)) != 0;
    const int pressed = (modifiers & kKeyShift) != 0 ? UnshiftedKeyCode(event) : event.GetKeyCode();
    if (command_key && (RunMenuShortcut(pressed, modifiers) ||
                        (pressed != event.GetKeyCode() && RunMenuShortcut(event.GetKeyCode(), modifiers))))
        return;
    m_menukeydown = command_key && (IsMenuShortcutKey(pressed, modifiers) ||
                                    IsMenuShortcutKey(event.GetKeyCode(), modifiers));
    if (m_menukeydown) {
        event.Skip();
        return;
    }
    if (event.ControlDown() && !event.AltDown()) {
        const wxUniChar accent = AccentForKey(event.GetKeyCode(), event.ShiftDown());
        if (accent != 0) {
            m_pendingaccent = accent;
            return;
        }
    }
    // Pointer shapes that depend on Ctrl (a link's hand) appear at once.
    if (event.GetKeyCode() == WXK_CONTROL && !m_view.m_pointerhidden)
        UpdateCursor(-1, -1);
    event.Skip();
}

// The toolkit's own shortcut matching misses the keys named with Shift and
// the unshifted character ("Shift+Ctrl+Alt+0", "Ctrl+Shift+."), because
// Shift changes the character the key makes: the view runs the item
// itself, as choosing it would. A disabled item's key does nothing.
bool ScriptInputController::RunMenuShortcut(int key, int modifiers)
{
    const int id = FindMenuShortcutCommand(key, modifiers);
    auto* frame = wxDynamicCast(wxGetTopLevelParent(&m_view), wxFrame);
    wxMenuBar* bar = frame != nullptr ? frame->GetMenuBar() : nullptr;
    wxMenu* menu = nullptr;
    wxMenuItem* item = id != 0 && bar != nullptr ? bar->FindItem(id, &menu) : nullptr;
    if (item == nullptr || menu == nullptr)
        return false;
    if (!item->IsEnabled())
        return true;
    int checked = -1;
    if (item->IsCheckable()) {
        item->Check(item->GetKind() == wxITEM_RADIO || !item->IsChecked());
        checked = item->IsChecked() ? 1 : 0;
    }
    menu->SendEvent(id, checked);
    return true;
}

void ScriptInputController::OnKeyUp(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_CONTROL && !m_view.m_pointerhidden)
        UpdateCursor(-1, -1);
    event.Skip();
}

void ScriptInputController::OnSetFocus(wxFocusEvent& event)
{
    m_view.ShowCaret(true);
    m_view.UpdateCaret(false);
    ViewHost* main = m_view.m_host;
    if (main != nullptr && main->IsConstructed())
        main->GetNavigator().SetCurrentRow(-1);
    UpdateCursor(-1, -1);
    event.Skip();
}

void ScriptInputController::OnKillFocus(wxFocusEvent& event)
{
    if (m_view.m_autocomplete != nullptr && m_view.m_autocomplete->IsShown())
        m_view.m_autocomplete->RequestHide();
    m_pendingaccent = 0;
    event.Skip();
}

void ScriptInputController::OnChar(wxKeyEvent& event)
{
    if (m_view.HasCapture())
        m_view.ReleaseMouse();
    const int modifiers = ModifiersOf(event);
    const int key = NormaliseKeyCode(event.GetKeyCode(), modifiers);
    // A menu item's key belongs to the menu: typing it here would take it
    // from the menu (Ctrl+- would type a hyphen instead of zooming out).
    // The character of a shifted key is matched as well ("Ctrl++" is
    // typed as Ctrl+Shift+=). Ctrl with Alt is AltGr on many keyboards:
    // typed unless the key down was a menu item's.
    const bool ctrl = (modifiers & kKeyCtrl) != 0;
    const bool alt = (modifiers & kKeyAlt) != 0;
    const bool menu_key = std::exchange(m_menukeydown, false);
    if (menu_key || (ctrl != alt && IsMenuShortcutKey(key, modifiers & (kKeyAlt | kKeyCtrl | kKeyShift)))) {
        event.Skip();
        return;
    }
    if (m_view.m_edit->locked) {
        // A key that would change the script is refused where the writer
        // sees it: the session says who or what holds the script.
        const bool edits =
            (key >= 0x20 && key < WXK_START) || key == WXK_BACK || key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
        CollaborationServices* session = m_view.GetCollaboration();
        if (edits && session != nullptr && session->IsConnected())
            session->TypingRefused(nullptr);
        return;
    }
    if (!InScreenplay(m_view.m_edit->caret) && !ValidForwardRange(m_view.m_edit->selection))
        return;
    const Paragraph* offered_cue = std::exchange(m_offered_cue, nullptr);
    const wxString offered_name = std::exchange(m_offered_name, wxString());
    if (m_view.m_autocomplete != nullptr && m_view.m_autocomplete->IsShown()) {
        const bool backspace = event.GetKeyCode() == WXK_BACK &&
                               (modifiers == kKeyAlt || modifiers == kKeyShift);
        Paragraph* cue = m_view.m_edit->caret.paragraph;
        const bool empty_cue = InScreenplay(m_view.m_edit->caret) && cue->GetLength() == 0 &&
                               cue->style->IsBuiltinType(kCharacter);
        if ((modifiers == 0 || backspace) && m_view.m_autocomplete->HandleViewKey(event)) {
            if (key == WXK_TAB && empty_cue && m_view.m_edit->caret.paragraph == cue && cue->GetLength() > 0) {
                m_offered_cue = cue;
                m_offered_name = cue->GetText();
            }
            return;
        }
    }
    if (offered_cue != nullptr && key >= 0x20 && key < WXK_START && key != WXK_DELETE && modifiers == 0)
        SelectOfferedName(offered_cue, offered_name);
    if (key != WXK_ESCAPE && !m_view.m_pointerhidden) {
        m_view.wxWindow::SetCursor(wxCursor(wxCURSOR_BLANK));
        m_view.m_pointerhidden = true;
    } else if (key == WXK_ESCAPE && m_view.m_pointerhidden) {
        UpdateCursor(-1, -1);
    }
    DispatchKey(key, modifiers, event);
}

void ScriptInputController::SelectOfferedName(const Paragraph* cue, const wxString& name)
{
    const ScriptPosition caret = m_view.m_edit->caret;
    if (!InScreenplay(caret) || caret.paragraph != cue || NonEmptyForwardRange(m_view.m_edit->selection) ||
        caret.paragraph->GetText() != name || caret.offset != caret.paragraph->GetLength())
        return;
    m_view.SetSelectionRange(ScriptRange(ScriptPosition(caret.paragraph, 0), caret));
}

// Handled keys are not skipped: the toolkit would otherwise act on them as
// well (Tab would move the focus on).
void ScriptInputController::DispatchKey(int key, int modifiers, wxKeyEvent& event)
{
    const bool ctrl_alone = modifiers == kKeyCtrl;
    switch (key) {
    case WXK_BACK:
        DoBackspace(ctrl_alone);
        return;
    case WXK_DELETE:
        DoDelete(ctrl_alone);
        return;
    case WXK_TAB:
        DoTab();
        return;
    case WXK_RETURN:
        DoEnter(modifiers);
        m_lasttypedchar = 13;
        return;
    case WXK_ESCAPE:
        DoEscape();
        return;
    case kCutToParagraphEndKey:
        CutToParagraphEnd();
        return;
    default:
        break;
    }
    if (IsNavigationKey(key)) {
        m_view.NavigationKey(key, modifiers);
        return;
    }
    // Text an input method commits arrives as one character event per
    // character, with the character and no key code beyond Latin-1.
    const wxUniChar ch = event.GetUnicodeKey();
    if (ch == WXK_NONE || !DoTypedText(ch, key, modifiers))
        event.Skip();
}

// ---- deletion

bool ScriptInputController::JoinsOtherElement(bool backward) const
{
    const Paragraph* p = m_view.m_edit->caret.paragraph;
    const int length = p->GetLength();
    const Paragraph* other = backward ? p->GetPrevious() : p->GetNext();
    if (other == nullptr || length == 0 || other->GetLength() == 0)
        return false;
    const bool at_edge = backward ? m_view.m_edit->caret.offset == 0 : m_view.m_edit->caret.offset >= length;
    return at_edge && p->style->GetBaseStyle() != other->style->GetBaseStyle();
}

void ScriptInputController::DoBackspace(bool word)
{
    m_view.m_edit->capitalize_next = false;
    if (NonEmptyForwardRange(m_view.m_edit->selection)) {
        m_view.m_editor->DoDeleteSelection();
        return;
    }
    if (!InScreenplay(m_view.m_edit->caret) || JoinsOtherElement(true))
        return;
    if (word) {
        m_view.m_editor->EndTyping(false, false);
        const ScriptPosition end = m_view.m_edit->caret;
        m_view.MoveWord(-1);
        m_view.SetSelectionRange(ScriptRange(m_view.m_edit->caret, end));
        m_view.m_editor->DoDeleteSelection();
        return;
    }
    m_view.m_edit->caret.offset = std::min(m_view.m_edit->caret.offset, m_view.m_edit->caret.paragraph->GetLength());
    m_view.m_editor->DoTypingDelete(true);
    m_view.CheckAutoComplete(m_view.m_edit->caret, false);
    m_view.m_typingtimer->Restart();
}

void ScriptInputController::DoDelete(bool word)
{
    m_view.m_edit->capitalize_next = false;
    if (NonEmptyForwardRange(m_view.m_edit->selection)) {
        m_view.m_editor->DoDeleteSelection();
        return;
    }
    if (!InScreenplay(m_view.m_edit->caret) || JoinsOtherElement(false))
        return;
    if (word) {
        m_view.m_editor->EndTyping(false, false);
        const ScriptPosition start = m_view.m_edit->caret;
        m_view.MoveWord(1);
        ScriptPosition end = m_view.m_edit->caret;
        if (end.paragraph != start.paragraph)
            end = ScriptPosition(start.paragraph, start.paragraph->GetLength());
        m_view.SetSelectionRange(ScriptRange(start, end));
        m_view.m_editor->DoDeleteSelection();
        return;
    }
    m_view.m_editor->DoTypingDelete(false);
    m_view.m_typingtimer->Restart();
}

void ScriptInputController::CutToParagraphEnd()
{
    m_view.m_editor->EndTyping(false, false);
    const ScriptPosition from = InScreenplay(m_view.m_edit->caret) ? m_view.m_edit->caret : m_view.m_edit->selection.start;
    if (!InScreenplay(from))
        return;
    m_view.SetSelectionRange(ScriptRange(from, ScriptPosition(from.paragraph, from.paragraph->GetLength())));
    m_view.m_editor->DoCut();
}

// ---- Tab and Enter

void ScriptInputController::SkipTrailingSpaces()
{
    if (NonEmptyForwardRange(m_view.m_edit->selection) || !InScreenplay(m_view.m_edit->caret))
        return;
    const wxString text = m_view.m_edit->caret.paragraph->GetText();
    for (size_t i = static_cast<size_t>(std::max(0, m_view.m_edit->caret.offset)); i < text.length(); ++i) {
        if (text[i] != ' ')
            return;
    }
    m_view.m_edit->caret.offset = static_cast<int32_t>(text.length());
}

void ScriptInputController::DoTab()
{
    if (NonEmptyForwardRange(m_view.m_edit->selection))
        return;
    SkipTrailingSpaces();
    if (!InScreenplay(m_view.m_edit->caret))
        return;
    Paragraph* p = m_view.m_edit->caret.paragraph;
    const ScriptStyle element = m_view.m_screenplay->ResolveStyle(p->style);
    const int length = p->GetLength();
    if (m_view.m_edit->caret.offset == 0 && length == 0) {
        if (!element.style_tab_before.empty())
            m_view.m_editor->DoScriptStyleByName(element.style_tab_before);
        if (p->style->IsBuiltinType(kCharacter) && SuggestAlternateSpeaker(p))
            return;
        m_view.CheckAutoComplete(m_view.m_edit->caret, true);
        return;
    }
    if (m_view.m_edit->caret.offset < length)
        return;
    if (p->style->IsBuiltinType(kSceneHeading) && CompleteSceneTime())
        return;
    const wxString text = p->GetText();
    if (p->style->IsBuiltinType(kSceneHeading))
        m_view.m_screenplay->AddLocation(m_view.m_screenplay->GetSceneLocation(text));
    else if (p->style->IsBuiltinType(kCharacter))
        m_view.m_screenplay->AddCharacter(m_view.m_screenplay->GetCharacterName(text));
    if (!element.style_tab_after.empty())
        m_view.m_editor->DoTypingElementByName(element.style_tab_after, false, NavigatorCurrentParagraph(m_view.m_host));
    else
        m_view.m_editor->DoTypingParagraph(NavigatorCurrentParagraph(m_view.m_host));
}

bool ScriptInputController::CompleteSceneTime()
{
    const wxString text = m_view.m_edit->caret.paragraph->GetText();
    wxString part;
    if (!SceneTimeCompletion(text, m_view.m_edit->caret.offset, m_view.m_screenplay->scene_time_separator, m_view.m_screenplay->scene_times,
                             part))
        return false;
    Prefs& prefs = GetPrefs();
    const bool autocorrect = prefs.GetBool("Autocorrect");
    prefs.SetBool("Autocorrect", false);
    if (!part.empty())
        m_view.m_editor->DoTyping(part, false);
    prefs.SetBool("Autocorrect", autocorrect);
    m_view.CheckAutoComplete(m_view.m_edit->caret, true);
    return true;
}

void ScriptInputController::DoEnter(int modifiers)
{
    SkipTrailingSpaces();
    if ((modifiers & kKeyShift) != 0) {
        if (NonEmptyForwardRange(m_view.m_edit->selection))
            m_view.m_editor->DoDeleteSelection();
        m_view.m_editor->DoTyping("\n", false);
        return;
    }
    if ((modifiers & kKeyCtrl) != 0) {
        m_view.m_editor->DoTypingElement(kSceneHeading, false, NavigatorCurrentParagraph(m_view.m_host));
        return;
    }
    if (m_view.m_screenplay->IsShowingScript() && GetPrefs().GetBool("Blank line element menu") &&
        !NonEmptyForwardRange(m_view.m_edit->selection) && InScreenplay(m_view.m_edit->caret) && m_view.m_edit->caret.paragraph->GetLength() == 0) {
        const wxPoint point = m_view.ClientToScreen(m_view.ScriptPositionToPoint(m_view.m_edit->caret, false));
        ApplyElement(false, point.x, point.y + static_cast<int>(m_view.LineHeight() * m_view.m_zoom));
        return;
    }
    if (NonEmptyForwardRange(m_view.m_edit->selection)) {
        m_view.m_editor->DoTypingParagraph(NavigatorCurrentParagraph(m_view.m_host));
    } else {
        if (!InScreenplay(m_view.m_edit->caret))
            return;
        Paragraph* left = m_view.m_edit->caret.paragraph;
        m_view.m_editor->DoTypingParagraph(NavigatorCurrentParagraph(m_view.m_host));
        if (GetPrefs().GetBool("Reformat styles"))
            ReformatAfterEnter(left);
    }
    if (InScreenplay(m_view.m_edit->caret) && m_view.m_edit->caret.paragraph->style->IsBuiltinType(kCharacter) &&
        SuggestAlternateSpeaker(m_view.m_edit->caret.paragraph))
        return;
    m_view.CheckAutoComplete(m_view.m_edit->caret, true);
}

namespace {

// The Dialogue column's width in inches: the page less its margins and
// the built-in Dialogue style's indents.
double DialogueColumnInches(const Screenplay& s)
{
    const ScriptStyle* dialogue = s.styles[kDialogue];
    const double tenths = s.page_width - s.margin_left - s.margin_right - dialogue->leftindent - dialogue->rightindent;
    return tenths / 254.0;
}

// The element an Enter turns the paragraph just left into, by its text;
// -1 for none.
int ReformatTarget(const Screenplay& s, const Paragraph& p)
{
    const wxString text = p.GetText();
    if (p.style->IsBuiltinType(kDialogue)) {
        const bool parenthesised = text.StartsWith("(") && text.EndsWith(")");
        if (parenthesised && static_cast<double>(text.length() / 10) <= DialogueColumnInches(s))
            return kParenthetical;
        return -1;
    }
    if (!p.style->IsBuiltinType(kSceneHeading) && !p.style->IsBuiltinType(kAction))
        return -1;
    if (p.style->IsBuiltinType(kAction) && InList(s.characters, text))
        return kCharacter;
    if (InList(s.transitions, text))
        return kTransition;
    return -1;
}

}  // namespace

void ScriptInputController::ReformatAfterEnter(Paragraph* paragraph)
{
    if (paragraph == nullptr || paragraph->GetOwner() == nullptr || !InScreenplay(m_view.m_edit->caret))
        return;
    Paragraph* fresh = m_view.m_edit->caret.paragraph;
    int target = ReformatTarget(*m_view.m_screenplay, *paragraph);
    wxString element;
    bool chosen = false;
    if (target < 0) {
        if (CompareText(paragraph->GetText(), _("ORVANE:"), false) != 0)
            return;
        m_view.SetPainting(false);
        m_view.SetSelectionRange(ScriptRange(ScriptPosition(paragraph, 0), ScriptPosition(paragraph, paragraph->GetLength())));
        m_view.m_editor->DoSelectionCase(false, true);
        m_view.SetPainting(true);
        m_view.m_edit->selection = ScriptRange();
        target = kAction;
        element = m_view.m_screenplay->styles[kAction]->style_enter;
        chosen = true;
    }
    ViewHost* main = m_view.m_host;
    if (main != nullptr)
        main->FreezeMainWindow(true);
    const bool shown = m_view.IsCaretVisible();
    m_view.ShowCaret(false);
    const ScriptStyle* target_style = m_view.m_screenplay->styles[static_cast<size_t>(target)];
    m_view.m_edit->caret = ScriptPosition(paragraph, paragraph->GetLength());
    if (paragraph->style->GetBaseStyle()->name != target_style->name)
        m_view.m_editor->DoScriptStyle(target);
    if (!chosen)
        element = m_view.m_screenplay->ResolveStyle(paragraph->style).style_enter;
    // No element of its own for Enter: the new paragraph goes on in the
    // element of the one before it.
    if (element.empty())
        element = paragraph->style->GetBaseStyle()->name;
    m_view.m_edit->caret = ScriptPosition(fresh, 0);
    if (fresh->style->GetBaseStyle()->name != element)
        m_view.m_editor->DoScriptStyleByName(element);
    m_view.UpdateCaret(false);
    if (shown)
        m_view.ShowCaret(true);
    if (main != nullptr)
        main->FreezeMainWindow(false);
    m_view.Invalidate(Invalidation::View());
}

// ---- Escape

void ScriptInputController::DoEscape()
{
    ViewHost* main = m_view.m_host;
    if (main != nullptr && main->CloseStartPage())
        return;
    if (m_view.m_ruler != nullptr && m_view.m_ruler->IsExpanded()) {
        m_view.m_ruler->UpdateVisibility();
        return;
    }
    if (main != nullptr && main->HideFindPane()) {
        m_view.MoveCaretMark(wxRect(ScriptViewer::kCaretNowhere, ScriptViewer::kCaretNowhere, m_view.m_caretrect.width, m_view.m_caretrect.height));
        m_view.m_edit->last_caret = ScriptPosition();
        m_view.UpdateCaret(false);
        return;
    }
    if (NonEmptyForwardRange(m_view.m_edit->selection)) {
        if (!InScreenplay(m_view.m_edit->caret))
            m_view.m_edit->caret = m_view.m_edit->selection.start;
        m_view.m_edit->selection = ScriptRange();
        m_view.m_edit->anchor = ScriptRange(m_view.m_edit->caret, m_view.m_edit->caret);
        m_view.Invalidate(Invalidation::View());
        return;
    }
    if (InScreenplay(m_view.m_edit->caret))
        m_view.CheckAutoComplete(m_view.m_edit->caret, true);
}

// ---- typed text

bool ScriptInputController::DoTypedText(wxUniChar ch, int key, int modifiers)
{
    const bool ctrl_shift = (modifiers & (kKeyCtrl | kKeyShift)) == (kKeyCtrl | kKeyShift);
    if (ch == ' ' && (modifiers == kKeyAlt || ctrl_shift)) {
        ch = 0x00A0;
        modifiers = 0;
    } else if ((ch == '-' || ch == '_') && ctrl_shift) {
        ch = 0x2011;
        modifiers = 0;
    }
    if (ch < 0x20)
        return false;
    const bool keypad = (key >= WXK_NUMPAD0 && key <= WXK_NUMPAD9) || key == WXK_NUMPAD_MULTIPLY ||
                        key == WXK_NUMPAD_ADD || key == 0;
    if ((modifiers & kKeyAlt) != 0 && !keypad)
        return false;
    if (key >= WXK_F1 && key <= WXK_F24)
        return false;
    if ((modifiers & kKeyMeta) != 0)
        return false;
    if (m_pendingaccent != 0) {
        const wxUniChar accent = m_pendingaccent;
        m_pendingaccent = 0;
        ch = ComposeAccent(accent, ch);
        if (ch == 0)
            return true;
    }
    if ((m_lasttypedchar == ' ' || m_lasttypedchar == 13) && ch != ' ')
        ++NewWordCount;
    m_lasttypedchar = ch;

    Prefs& prefs = GetPrefs();
    const bool selecting = NonEmptyForwardRange(m_view.m_edit->selection);
    const bool caret_ok = InScreenplay(m_view.m_edit->caret);
    const wxString text = caret_ok ? m_view.m_edit->caret.paragraph->GetText() : wxString();
    const int at = caret_ok ? std::min(m_view.m_edit->caret.offset, static_cast<int>(text.length())) : 0;
    const wxUniChar before = at > 0 ? text[static_cast<size_t>(at) - 1] : wxUniChar(0);
    bool capitalise = false;
    int back = 1;
    if (prefs.GetBool("Autocapitalize") && m_view.m_edit->capitalize_next && IsLetter(ch) && caret_ok &&
        !m_view.m_edit->caret.paragraph->style->IsBuiltinType(kParenthetical)) {
        capitalise = at == 0 || (before != '.' && before != '!' && before != '?');
    } else if (prefs.GetBool("Autocapitalize") && prefs.GetBool("Spell checking") &&
               m_view.m_screenplay->language.StartsWith("en_") && (ch == ' ' || ch == '\'') && at >= 2 &&
               text.Mid(static_cast<size_t>(at) - 2, 2) == " i" && !selecting) {
        capitalise = true;
        back = 2;
    } else if (prefs.GetBool("Autocomplete") && ch == '(' && caret_ok && text.Find('(') == wxNOT_FOUND &&
               at >= 2 && before != ' ' && !selecting) {
        m_view.m_editor->DoTyping(" ", false);
    }
    m_view.m_editor->DoTyping(wxString(ch), capitalise);
    if (capitalise && InScreenplay(m_view.m_edit->caret)) {
        m_view.m_editor->DoAutoCapitalize(ScriptPosition(m_view.m_edit->caret.paragraph, m_view.m_edit->caret.offset - back));
        m_view.Invalidate(Invalidation::View());
    }
    UpdateSentenceStart(ch);
    ReformatOnSpace();
    m_view.CheckAutoComplete(m_view.m_edit->caret, false);
    m_view.m_typingtimer->Restart();
    return true;
}

void ScriptInputController::UpdateSentenceStart(wxUniChar ch)
{
    if (!InScreenplay(m_view.m_edit->caret))
        return;
    m_view.m_edit->capitalize_next =
        SentenceStartAfter(m_view.m_edit->capitalize_next, ch, m_view.m_edit->caret.paragraph->GetText(), m_view.m_edit->caret.offset);
}

void ScriptInputController::ReformatOnSpace()
{
    if (!InScreenplay(m_view.m_edit->caret) || m_lasttypedchar != ' ' || m_view.m_edit->caret.offset <= 1 ||
        !GetPrefs().GetBool("Reformat styles") || !m_view.m_edit->caret.paragraph->style->IsBuiltinType(kAction))
        return;
    const wxString typed = m_view.m_edit->caret.paragraph->GetText().Left(static_cast<size_t>(m_view.m_edit->caret.offset) - 1);
    if (InList(m_view.m_screenplay->scene_intros, typed))
        m_view.m_editor->DoScriptStyle(kSceneHeading);
}

// ---- element chooser and speaker suggestion

void ScriptInputController::ApplyElement(bool insert, int x, int y)
{
    CollaborationLock lock(m_view.m_screenplay->session);
    if (!lock.MayProceed() || m_view.m_edit->locked || m_view.IndexCardsShown())
        return;
    const Paragraph* current = InScreenplay(m_view.m_edit->caret) ? m_view.m_edit->caret.paragraph
                               : ValidForwardRange(m_view.m_edit->selection) ? m_view.m_edit->selection.start.paragraph
                                                         : nullptr;
    wxArrayString names;
    int selected = -1;
    for (size_t i = 0; i < m_view.m_screenplay->styles.size(); ++i) {
        names.Add(m_view.m_screenplay->styles[i]->name);
        if (current != nullptr && current->style->GetBaseStyle()->name == m_view.m_screenplay->styles[i]->name)
            selected = static_cast<int>(i);
    }
    wxWindow* parent = m_view.DialogParent();
    wxSingleChoiceDialog chooser(parent, _("Select an element:"), insert ? _("Insert Element") : _("Apply Element"),
                                 names);
    EnsureMinimumWidth(&chooser);
    if (selected >= 0)
        chooser.SetSelection(selected);
    wxPoint at = chooser.GetPosition();
    if (x != -1)
        at.x = x;
    if (y != -1)
        at.y = y;
    chooser.Move(at);
    KeepWindowOnScreen(&chooser);
    if (ShowModalDialog(m_view.m_host, &chooser) == wxID_OK && !names.IsEmpty()) {
        const int index = chooser.GetSelection();
        if (insert)
            m_view.m_editor->DoTypingElement(index, false, NavigatorCurrentParagraph(m_view.m_host));
        else
            m_view.m_editor->DoScriptStyle(index);
    }
    m_view.SetFocus();
}

// After a line of dialogue, a new cue is offered the speaker before the
// last one: the other side of a two-person exchange.
bool ScriptInputController::SuggestAlternateSpeaker(Paragraph* paragraph)
{
    const Prefs& prefs = GetPrefs();
    if (paragraph == nullptr || m_view.m_autocomplete == nullptr || !prefs.GetBool("Autocomplete") ||
        !prefs.GetBool("Autocomplete next character"))
        return false;
    const Screenplay& s = *m_view.m_screenplay;
    Paragraph* dialogue = paragraph->GetPrevious();
    if (!s.ResolveStyle(paragraph->style).IsBuiltinType(kCharacter) || dialogue == nullptr ||
        !s.ResolveStyle(dialogue->style).IsBuiltinType(kDialogue))
        return false;
    const auto speaker = [&](const Paragraph& cue) {
        wxString name = TrimText(cue.GetText(), true);
        for (const wxString& extension : s.extensions) {
            if (!extension.empty() && name.length() >= extension.length() &&
                CompareText(name.Right(extension.length()), extension, false) == 0) {
                name = TrimText(name.Left(name.length() - extension.length()), true);
                break;
            }
        }
        return name;
    };
    wxString last;
    for (Paragraph* p = dialogue->GetPrevious(); p != nullptr; p = p->GetPrevious()) {
        const ScriptStyle style = s.ResolveStyle(p->style);
        if (style.IsBuiltinType(kSceneHeading))
            return false;
        if (!style.IsBuiltinType(kCharacter))
            continue;
        const wxString name = speaker(*p);
        if (last.empty()) {
            last = name;
            continue;
        }
        if (CompareText(name, last, false) == 0)
            continue;
        if (!InList(s.characters, name))
            return false;
        m_view.m_autocomplete->SetCandidates(wxArrayString(1, &name), &m_view.m_screenplay->characters, m_view.m_edit->caret);
        m_view.m_autocomplete->Show(true);
        return true;
    }
    return false;
}

#include "interchange/fountaineditor.h"

#include "commands/scripteditor.h"
#include "foundation/charclass.h"
#include "foundation/dialoghost.h"
#include "foundation/dialogparts.h"
#include "foundation/messagebox.h"
#include "model/screenplay.h"
#include "model/scriptstyle.h"
#include "model/viewerservices.h"
#include "prefs/prefs.h"
#include "prefs/shortcutkeys.h"
#include "view/scriptviewer.h"
#include "view/viewdialogs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/font.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

// The main window's command identifiers of the case, note and synopsis
// commands, whose keys the editor takes over.
constexpr int kChangeCaseCommand = 6192;
constexpr int kTitleCaseCommand = 6193;
constexpr int kNoteCommand = 6221;
constexpr int kSynopsisCommand = 6226;

const char* const kProtectedPlaceholder = "{{{prV}}}";

bool IsEmphasisChar(wxUniChar c)
{
    return c == '*' || c == '_';
}

long EndOfLine(wxTextCtrl* control, long line)
{
    return control->XYToPosition(0, line) + control->GetLineLength(line);
}

// Wraps the selection in "[[" and "]]" unless it already stands in a note.
void WrapInNote(wxTextCtrl* control)
{
    const FountainSelectionContext c = GetFountainSelectionContext(control);
    if (c.before.EndsWith("[[") || c.selected.StartsWith("[[") || c.selected.EndsWith("]]") ||
        c.after.StartsWith("]]"))
        return;
    control->SetInsertionPoint(c.start);
    control->WriteText("[[");
    control->SetInsertionPoint(c.end + 2);
    control->WriteText("]]");
    control->SetInsertionPoint(c.start + 2);
}

// Starts a synopsis line after the selection's line, unless that line is a
// synopsis already ("=" but not a page break "===").
void StartSynopsis(wxTextCtrl* control)
{
    const FountainSelectionContext c = GetFountainSelectionContext(control);
    if (c.lineText.StartsWith("=") && !c.lineText.StartsWith("==="))
        return;
    control->SetInsertionPoint(EndOfLine(control, c.line));
    control->WriteText("\n\n= ");
}

}  // namespace

// ---------------------------------------------------------------- helpers

void ApplyFountainTimer::Notify()
{
    m_editor->Apply();
}

bool MatchesShortcutKey(const wxKeyEvent& event, int command)
{
    const int modifiers = (event.AltDown() ? 1 : 0) | (event.RawControlDown() ? 2 : 0) |
                          (event.ShiftDown() ? 4 : 0) | (event.MetaDown() ? 8 : 0);
    if (modifiers == 0)
        return false;
    for (const ShortcutKey& entry : GetShortcutKeys())
        if (entry.id == command && entry.key == event.GetKeyCode() && entry.modifiers == modifiers)
            return true;
    return false;
}

FountainSelectionContext GetFountainSelectionContext(wxTextCtrl* control)
{
    FountainSelectionContext c;
    control->GetSelection(&c.start, &c.end);
    long column = 0;
    long line = 0;
    control->PositionToXY(c.start, &column, &line);
    c.line = line;
    c.lineText = control->GetLineText(line);
    c.before = c.lineText.Left(static_cast<size_t>(column));
    c.selected = control->GetRange(c.start, c.end);
    control->PositionToXY(c.end, &column, &line);
    c.after = control->GetLineText(line).Mid(static_cast<size_t>(column));
    return c;
}

void ReplaceFountainSelection(wxTextCtrl* control, const wxString& text, bool select)
{
    const FountainSelectionContext c = GetFountainSelectionContext(control);
    control->WriteText(text);
    if (select)
        control->SetSelection(c.start, c.start + static_cast<long>(text.length()));
}

void ToggleFountainMarkup(wxTextCtrl* control, const wxString& marker, const wxString& protected_marker)
{
    const long m = static_cast<long>(marker.length());
    FountainSelectionContext c = GetFountainSelectionContext(control);
    // Emphasis at the edges of the selection counts as lying outside it.
    while (!c.selected.empty() && IsEmphasisChar(c.selected[0])) {
        c.before += c.selected[0];
        c.selected.erase(0, 1);
        ++c.start;
    }
    while (!c.selected.empty() && IsEmphasisChar(c.selected.Last())) {
        c.after.insert(0, 1, c.selected.Last());
        c.selected.RemoveLast();
        --c.end;
    }
    const long length = static_cast<long>(c.selected.length());
    const bool opening_removed = c.before.EndsWith(marker);
    long offset = 0;
    if (opening_removed) {
        control->Remove(c.start - m, c.start);
        c.start -= m;
        c.end -= m;
    } else {
        control->SetInsertionPoint(c.start);
        control->WriteText(marker);
        c.end += m;
        offset = m;
    }
    if (!protected_marker.empty())
        c.selected.Replace(protected_marker, kProtectedPlaceholder);
    const long removed = static_cast<long>(c.selected.Replace(marker, wxString()));
    if (!protected_marker.empty())
        c.selected.Replace(kProtectedPlaceholder, protected_marker);
    control->SetSelection(c.start + offset, c.start + offset + length);
    control->WriteText(c.selected);
    c.end -= removed * m;
    // An odd number of markers removed inside flips whether the text ends
    // up emphasised, so the closing marker follows the opening one or not.
    if ((removed % 2 == 1) == opening_removed) {
        if (!c.after.StartsWith(marker)) {
            control->SetInsertionPoint(c.end);
            control->WriteText(marker);
            c.end += m;
        }
    } else if (c.after.StartsWith(marker)) {
        control->Remove(c.end, c.end + m);
    }
    if (c.end - c.start == 2 * m)
        control->SetInsertionPoint(c.end - m);
    else
        control->SetSelection(c.start, c.end);
}

wxString FountainTitleCase(const wxString& text)
{
    wxString result = text;
    wxUniChar previous = 0;
    bool first = true;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (IsLetter(c)) {
            if (first || previous == ' ')
                result[i] = IsLowerCase(c) ? ToUpperChar(c) : c;
            else
                result[i] = IsUpperCase(c) ? ToLowerChar(c) : c;
        }
        previous = c;
        first = false;
    }
    return result;
}

// ------------------------------------------------------------------ dialog

wxBEGIN_EVENT_TABLE(FountainEditor, VLDialog)
    EVT_CLOSE(FountainEditor::OnClose)
    EVT_BUTTON(wxID_APPLY, FountainEditor::OnApply)
    EVT_BUTTON(wxID_OK, FountainEditor::OnOK)
    EVT_BUTTON(FountainEditor::ID_CANCEL_BUTTON, FountainEditor::OnCancel)
    EVT_BUTTON(FountainEditor::ID_FONT, FountainEditor::OnFont)
    EVT_CHECKBOX(FountainEditor::ID_AUTO_APPLY, FountainEditor::OnAutoApply)
    EVT_TEXT(FountainEditor::ID_TEXT, FountainEditor::OnTextChanged)
wxEND_EVENT_TABLE()

FountainEditor::FountainEditor(wxWindow* parent, ScriptEditor& editor, const ScriptRange& range,
                               const wxString& text)
    : m_editor(editor), m_screenplay(editor.Script()), m_range(range)
{
    Create(parent, wxID_ANY, _("Fountain Editor"), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "Fountain Editor");
    bool first = false;
    const wxRect placement = StoredPlacement(first);
    SetSize(placement);
    CreateControls();
    wxString shown = text;
    if (shown.EndsWith("\n"))
        shown.RemoveLast();
    m_text->ChangeValue(shown);
    m_text->SetFocus();
    SetEscapeId(wxID_NONE);
    m_timer = std::make_unique<ApplyFountainTimer>(this);
    ApplyFontAndColours();
    Fit();
    GetSizer()->SetSizeHints(this);
    SetSize(placement);
    Layout();
    if (first)
        CentreOnParent(wxBOTH);
    else
        KeepWindowOnScreen(this);
    // Setting the font and colours can raise the control's change event;
    // the text the writer sees is still the one given.
    m_modified = false;
    m_apply->Disable();
}

FountainEditor::~FountainEditor()
{
    m_timer->Stop();
    m_timer.reset();
}

wxRect FountainEditor::StoredPlacement(bool& first) const
{
    const Prefs& prefs = GetPrefs();
    wxRect rect(static_cast<int>(prefs.GetInt("Fountain editor/Xpos")),
                static_cast<int>(prefs.GetInt("Fountain editor/Ypos")),
                static_cast<int>(prefs.GetInt("Fountain editor/Width")),
                static_cast<int>(prefs.GetInt("Fountain editor/Height")));
    first = rect.width <= 0;
    if (first)
        rect.SetSize(ConvertDialogToPixels(wxSize(450, 300)));
    return rect;
}

void FountainEditor::CreateControls()
{
    const int small = ScaledPixels(this, 5);
    auto* top = NewGrowingColumn();
    auto* inner = NewGrowingColumn();
    top->Add(inner, 1, wxEXPAND | wxALL, ScaledPixels(this, 10));

    m_text = new VLTextCtrl(this, ID_TEXT, wxString(), wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_PROCESS_TAB | wxTE_RICH2, wxDefaultValidator, "Text control");
    m_text->Bind(wxEVT_KEY_DOWN, &FountainEditor::OnTextKeyDown);
    AddToTabOrder(m_text, &VLDialog::OnControlKeyDown);
    inner->Add(m_text, 1, wxEXPAND | wxALL, small);

    auto* row = new wxFlexGridSizer(4, 0, 0);
    row->AddGrowableCol(2);
    m_font = new wxButton(this, ID_FONT, _("&Font..."), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "Font button");
    m_autoapply = new wxCheckBox(this, ID_AUTO_APPLY, _("&Auto-apply"), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "Auto-apply checkbox");
    m_autoapply->SetValue(GetPrefs().GetBool("Fountain editor/Auto apply"));
    row->Add(m_font, 1, wxALIGN_CENTER | wxALL, 5);
    row->Add(m_autoapply, 1, wxALIGN_CENTER | wxALL, 5);
    row->AddStretchSpacer();
    m_apply = new wxButton(this, wxID_APPLY, _("&Apply"), wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, "Apply button");
    m_ok = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                        "OK button");
    m_ok->SetDefault();
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "Cancel button");
    for (wxWindow* control : {static_cast<wxWindow*>(m_font), static_cast<wxWindow*>(m_autoapply),
                              static_cast<wxWindow*>(m_apply), static_cast<wxWindow*>(m_ok),
                              static_cast<wxWindow*>(m_cancel)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(m_cancel);
    buttons->AddButton(m_apply);
    buttons->AddButton(m_ok);
    buttons->Realize();
    row->Add(buttons, 1, wxALIGN_CENTER);
    // Cancel leaves the dialog only through its own handler, never through
    // the toolkit's automatic Cancel.
    m_cancel->SetId(ID_CANCEL_BUTTON);
    inner->Add(row, 1, wxEXPAND | wxALL, 5);
    SetSizer(top);
}

void FountainEditor::ApplyFontAndColours()
{
    const Prefs& prefs = GetPrefs();
    const wxString description = prefs.GetString("Fountain editor/Font");
    wxFont font;
    if (!description.empty())
        font.SetNativeFontInfo(description);
    else
        font = wxFont(wxFontInfo(12).FaceName(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName()));
    if (font.IsOk())
        m_text->SetFont(font);
    if (prefs.GetBool("Colors/Custom colors")) {
        m_text->SetForegroundColour(prefs.GetColour("Colors/Custom text"));
        m_text->SetBackgroundColour(prefs.GetColour("Colors/Custom background"));
    }
}

void FountainEditor::Apply()
{
    if (!m_modified)
        return;
    m_editor.DoEditFountain(m_range, m_text->GetValue(), true);
    if (m_screenplay.viewer != nullptr)
        m_range = m_screenplay.edit.selection;
    m_modified = false;
    m_apply->Disable();
}

void FountainEditor::StoreSettings()
{
    Prefs& prefs = GetPrefs();
    prefs.SetBool("Fountain editor/Auto apply", m_autoapply->GetValue());
    const wxRect rect = GetRect();
    prefs.SetInt("Fountain editor/Xpos", rect.x);
    prefs.SetInt("Fountain editor/Ypos", rect.y);
    prefs.SetInt("Fountain editor/Width", rect.width);
    prefs.SetInt("Fountain editor/Height", rect.height);
}

void FountainEditor::OnApply(wxCommandEvent&)
{
    Apply();
}

void FountainEditor::OnOK(wxCommandEvent&)
{
    StoreSettings();
    // Every page is laid out again once the text is back in the script.
    if (DialogHost* main = GetDialogHost()) {
        if (auto* view = dynamic_cast<ScriptViewer*>(main->GetScriptViewerWindow()))
            view->SetZoom(view->GetZoom());
    }
    m_timer->Stop();
    m_editor.DoEditFountain(m_range, m_text->GetValue(), false);
    m_modified = false;
    SetReturnCode(wxID_OK);  // also when shown without a modal loop
    EndDialog(wxID_OK);
}

void FountainEditor::OnCancel(wxCommandEvent&)
{
    m_timer->Stop();
    SetReturnCode(wxID_CANCEL);
    EndDialog(wxID_CANCEL);
}

void FountainEditor::OnClose(wxCloseEvent&)
{
    wxCommandEvent unused;
    if (!m_modified) {
        OnCancel(unused);
        return;
    }
    const int answer = ShowMessageBox(_("Apply changes before closing?"), _("Close Fountain Editor"),
                                      wxYES_NO | wxCANCEL);
    if (answer == wxYES)
        OnOK(unused);
    else if (answer == wxNO)
        OnCancel(unused);
}

void FountainEditor::OnFont(wxCommandEvent&)
{
    const wxFont current = m_text->GetFont();
    ScriptStyle format;
    format.SetFaceName(current.GetFaceName());
    format.size = current.GetPointSize();
    format.weight = current.GetWeight() >= wxFONTWEIGHT_BOLD ? kWeightBold : kWeightNormal;
    format.slant = current.GetStyle() == wxFONTSTYLE_NORMAL ? kSlantUpright : kSlantItalic;
    format.SetTextColour(m_text->GetForegroundColour());
    format.set_mask |= kStyleFace | kStyleSize | kStyleWeight | kStyleSlant | kStyleColour;
    if (!GetViewDialogs().ChooseFont(this, format, wxString(), 1.0, kStyleColour, ScriptStyle()))
        return;
    wxFontInfo info(format.size);
    info.FaceName(format.font).Bold(format.weight >= kWeightBold).Italic(format.slant != kSlantUpright);
    const wxFont chosen(info);
    if (chosen.IsOk()) {
        m_text->SetFont(chosen);
        Prefs& prefs = GetPrefs();
        prefs.SetString("Fountain editor/Font", chosen.GetNativeFontInfoDesc());
        prefs.Save();
    }
    if (format.IsSet(kStyleColour) && format.color.IsOk()) {
        m_text->SetForegroundColour(format.color);
        m_text->Refresh();
    }
}

void FountainEditor::OnAutoApply(wxCommandEvent&)
{
    if (m_autoapply->GetValue())
        m_timer->StartOnce(ApplyFountainTimer::kDelayMs);
    else
        m_timer->Stop();
}

void FountainEditor::OnTextChanged(wxCommandEvent&)
{
    m_modified = true;
    m_apply->Enable();
    if (m_autoapply->GetValue() && !m_timer->IsRunning())
        m_timer->StartOnce(ApplyFountainTimer::kDelayMs);
}

void FountainEditor::OnTextKeyDown(wxKeyEvent& event)
{
    auto* control = dynamic_cast<wxWindow*>(event.GetEventObject());
    auto* editor = control != nullptr ? dynamic_cast<FountainEditor*>(control->GetParent()) : nullptr;
    if (editor == nullptr || !editor->PerformShortcut(event))
        event.Skip();
}

bool FountainEditor::PerformShortcut(const wxKeyEvent& event)
{
    if (MatchesShortcutKey(event, wxID_BOLD)) {
        ToggleFountainMarkup(m_text, "**", wxString());
    } else if (MatchesShortcutKey(event, wxID_ITALIC)) {
        ToggleFountainMarkup(m_text, "*", "**");
    } else if (MatchesShortcutKey(event, wxID_UNDERLINE)) {
        ToggleFountainMarkup(m_text, "_", wxString());
    } else if (MatchesShortcutKey(event, kChangeCaseCommand)) {
        const wxString selected = m_text->GetStringSelection();
        if (!selected.empty())
            ReplaceFountainSelection(m_text, IsUpperCase(selected[0]) ? LowerCase(selected) : UpperCase(selected),
                                     true);
    } else if (MatchesShortcutKey(event, kTitleCaseCommand)) {
        ReplaceFountainSelection(m_text, FountainTitleCase(m_text->GetStringSelection()), true);
    } else if (MatchesShortcutKey(event, kNoteCommand)) {
        WrapInNote(m_text);
    } else if (MatchesShortcutKey(event, kSynopsisCommand)) {
        StartSynopsis(m_text);
    } else {
        return false;
    }
    return true;
}

#include "aids/finderrordialog.h"

#include "aids/fontcoverage.h"
#include "app/mainwindowservices.h"
#include "foundation/displayscale.h"
#include "foundation/installedfaces.h"
#include "foundation/textutil.h"
#include "foundation/windowplacement.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/textleaf.h"
#include "prefs/prefs.h"
#include "view/formatpanelservices.h"
#include "view/scriptviewer.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

// A picture of the script: an image run of one blank.
bool IsPictureRun(const TextLeaf& run)
{
    return (run.format->set_mask & kStyleImage) != 0 && run.text == " ";
}

enum {
    ID_ERROR = 6001,
    ID_SPACES = 6002,
    ID_BLANKS = 6003,
    ID_DIALOGUE = 6004,
    ID_STANDARD = 6005,
    ID_FONTS = 6006,
    ID_NEXT = 6007,
    ID_PREV = 6008,
};

// The six switches in the order of their boxes; capitalization has no box
// id of its own and no check reads it.
const char* const kSettings[] = {"Script errors/Spaces",   "Script errors/Blank lines", "Script errors/Capitalize",
                                 "Script errors/Dialogue", "Script errors/Standard",    "Script errors/Fonts"};

bool IsElement(const Paragraph* p, int element)
{
    return p != nullptr && p->style->IsBuiltinType(element);
}

}  // namespace

wxBEGIN_EVENT_TABLE(FindErrorDialog, VLFloatingFrame)
    EVT_CLOSE(FindErrorDialog::OnClose)
    EVT_BUTTON(wxID_CANCEL, FindErrorDialog::OnCloseButton)
    EVT_CHECKBOX(wxID_ANY, FindErrorDialog::OnCheckBox)
    EVT_BUTTON(ID_NEXT, FindErrorDialog::OnNext)
    EVT_BUTTON(ID_PREV, FindErrorDialog::OnPrev)
wxEND_EVENT_TABLE()

FindErrorDialog::FindErrorDialog(ScriptViewer& view, Screenplay& screenplay)
    : m_screenplay(&screenplay), m_view(&view)
{
    m_viewer = &view;
    Create(&view, wxID_ANY, _("Find Errors"), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR, "frame");
    BuildControls();
    Centre(wxBOTH);
}

FindErrorDialog* FindErrorDialog::Find(ScriptViewer& view)
{
    for (wxWindow* child : view.GetChildren()) {
        if (auto* window = dynamic_cast<FindErrorDialog*>(child))
            return window;
    }
    return nullptr;
}

void FindErrorDialog::BuildControls()
{
    const double scale = GetDisplayScaleFactor(this);
    const int inner = static_cast<int>(5 * scale);
    auto* panel = new VLPanel(this);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, panel, _("Current error"));
    m_error = new wxStaticText(group->GetStaticBox(), ID_ERROR, wxString(), wxDefaultPosition,
                               FromDIP(wxSize(120, 30)), wxST_NO_AUTORESIZE, "ID_STATICTEXT_ERROR");
    group->Add(m_error, 1, wxEXPAND | wxALL, inner);
    auto* close = new wxButton(panel, wxID_CANCEL, _("Close"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "Close button");
    m_next = new wxButton(panel, ID_NEXT, _("&Next") + "  >", wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "Next button");
    m_prev = new wxButton(panel, ID_PREV, "<  " + _("&Prev"), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "Previous button");
    const struct {
        int id;
        wxString label;
        const char* name;
    } boxes[] = {
        {ID_SPACES, _("Check for unwanted &spaces"), "Spaces checkbox"},
        {ID_BLANKS, _("Check for &blank lines"), "Blanks checkbox"},
        {wxID_ANY, _("Check c&apitalization"), "Capitalize checkbox"},
        {ID_DIALOGUE, _("&Character/Dialogue element formatting"), "Dialogue checkbox"},
        {ID_STANDARD, _("S&tandard script formatting"), "Standard checkbox"},
        {ID_FONTS, _("&Font issues"), "Fonts checkbox"},
    };
    for (size_t i = 0; i < 6; ++i) {
        m_boxes[i] = new wxCheckBox(panel, boxes[i].id, boxes[i].label, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, boxes[i].name);
        m_boxes[i]->SetValue(GetPrefs().GetBool(kSettings[i]));
    }
    m_boxes[2]->Hide();

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(m_next, 0, wxEXPAND | wxALL, inner);
    buttons->Add(m_prev, 0, wxEXPAND | wxALL, inner);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(group, 1, wxEXPAND | wxALL, inner);
    row->Add(buttons, 0);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 1, wxEXPAND);
    for (wxCheckBox* box : m_boxes)
        top->Add(box, 0, wxALL, inner);
    top->Add(close, 0, wxALIGN_RIGHT | wxALL, static_cast<int>(15 * scale));
    panel->SetSizer(top);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(panel, 1, wxEXPAND);
    SetSizerAndFit(frame);
    close->SetDefault();
    close->SetFocus();
    for (wxWindow* control : {static_cast<wxWindow*>(close), static_cast<wxWindow*>(m_next),
                              static_cast<wxWindow*>(m_prev)})
        AddToTabOrder(control, &FindErrorDialog::OnControlKeyDown);
    for (wxCheckBox* box : m_boxes)
        AddToTabOrder(box, &FindErrorDialog::OnControlKeyDown);
}

wxString FindErrorDialog::StyleName(int element) const
{
    return wxString(m_screenplay->styles[static_cast<size_t>(element)]->name);
}

wxString FindErrorDialog::ElementName(const Paragraph* p) const
{
    const ScriptStyle* base = p->style->GetBaseStyle();
    return wxString(base != nullptr ? base->name : p->style->name);
}

Paragraph* FindErrorDialog::Advance(Paragraph* p, bool forward) const
{
    if (forward)
        return p->GetNext() != nullptr ? p->GetNext() : m_screenplay->root;
    return p->GetPrevious() != nullptr ? p->GetPrevious() : m_screenplay->GetLastParagraph();
}

void FindErrorDialog::FindNextError(bool forward, bool start_here)
{
    auto ours = [this](const ScriptPosition& at) { return at.IsValid() && at.paragraph->GetOwner() == m_screenplay; };
    ScriptPosition start = m_view->GetCaretPosition();
    const ScriptRange selection = m_view->GetSelectionRange();
    if (!ours(start))
        start = ours(selection.start) && ours(selection.end) && !selection.end.IsBefore(selection.start)
                    ? selection.start
                    : ScriptPosition(m_screenplay->root, 0);
    m_view->SetSelectionRange(ScriptRange());
    Paragraph* current = start.paragraph;
    if (!start_here)
        current = Advance(current, forward);
    Paragraph* const stop = current;
    wxString message;
    while (current != nullptr) {
        message = CheckParagraph(current);
        if (!message.empty())
            break;
        current = Advance(current, forward);
        if (current == stop)
            break;
    }
    if (!message.empty()) {
        m_current = current;
        m_view->SetCaretPosition(ScriptPosition(current, 0));
        m_view->SetSelectionRange(
            ScriptRange(ScriptPosition(current, 0), ScriptPosition(current, current->GetLength() + 1)));
    } else {
        m_current = nullptr;
        m_view->SetCaretPosition(start);
        m_view->SetSelectionRange(ScriptRange());
        message = _("No errors found.");
    }
    m_message = message;
    ShowMessage(message);
    if (MainWindowServices* main = GetMainWindow())
        main->GetFormatPanel().ShowCurrentStyle();
    m_view->ScrollToCaret(0);
    m_view->Repaint();
    KeepOffTheError();
}

void FindErrorDialog::KeepOffTheError()
{
    if (m_current == nullptr)
        return;
    const wxPoint top = m_view->ScriptPositionToPoint(ScriptPosition(m_current, 0), false);
    const wxPoint end = m_view->ScriptPositionToPoint(ScriptPosition(m_current, m_current->GetLength()), false);
    // What the view answers for a position it has not laid out.
    constexpr int kNowhere = -10000;
    if (top.y == kNowhere || end.y == kNowhere)
        return;
    const int line = static_cast<int>(m_view->LineHeight() * m_view->GetZoom());
    const wxRect band(m_view->ClientToScreen(wxPoint(0, top.y)),
                      wxSize(m_view->GetClientSize().x, std::max(end.y, top.y) - top.y + line));
    if (!GetScreenRect().Intersects(band))
        return;
    Move(BesideTarget(band, GetSize(), WorkAreaOf(m_view)));
}

void FindErrorDialog::ShowMessage(const wxString& message)
{
    wxClientDC dc(m_error);
    dc.SetFont(m_error->GetFont());
    int used = 0;
    m_error->SetLabel(WrapTextToWidth(dc, message, m_error->GetClientSize().x, -1, &used));
    // The box grows to every line of a long message; it never shrinks
    // below the size it was built with.
    if (used > m_error->GetClientSize().y) {
        m_error->SetMinSize(wxSize(m_error->GetMinSize().x, used));
        Fit();
    }
}

wxString FindErrorDialog::CheckParagraph(Paragraph* p)
{
    const Prefs& prefs = GetPrefs();
    wxString message;
    if (prefs.GetBool("Script errors/Fonts") && !(message = CheckFonts(p)).empty())
        return message;
    if (prefs.GetBool("Script errors/Standard") && !(message = CheckStandard(p)).empty())
        return message;
    // A picture is an image run of one blank: neither a leading space nor
    // a blank line.
    const wxString text = p->GetText();
    const bool picture_first = p->GetLeafCount() > 0 && IsPictureRun(*p->GetLeaf(0));
    if (prefs.GetBool("Script errors/Spaces") && text.StartsWith(" ") && !picture_first)
        return wxString::Format(_("%s begins with one or more spaces."), ElementName(p));
    bool picture = false;
    for (size_t i = 0; i < p->GetLeafCount() && !picture; ++i)
        picture = IsPictureRun(*p->GetLeaf(i));
    if (prefs.GetBool("Script errors/Blank lines") && TrimText(text, true).empty() && !picture &&
        p->GetNext() != nullptr)
        return wxString::Format(_("%s is a blank line."), ElementName(p));
    if (prefs.GetBool("Script errors/Dialogue"))
        return CheckDialogue(p);
    return wxString();
}

// Each run's face must be installed and must have a glyph for every
// character of the run (newlines count as blanks; an image run has no
// characters to show).
wxString FindErrorDialog::CheckFonts(Paragraph* p)
{
    const ScriptStyle effective = m_screenplay->ResolveStyle(p->style);
    for (size_t i = 0; i < p->GetLeafCount(); ++i) {
        const TextLeaf* run = p->GetLeaf(i);
        ScriptStyle format;
        run->format->Merge(format, effective);
        const wxString face(format.font);
        if (face.empty())
            continue;
        if (!IsFaceInstalled(face))
            return wxString::Format(_("Font '%s' not found."), face);
        if (IsPictureRun(*run))
            continue;
        wxString text = run->text.ToString();
        text.Replace("\n", " ");
        if (!FontShowsText(m_screenplay->layout.font_table.GetFont(format), text))
            return wxString::Format(
                _("Font '%s' does not contain all glyphs used. Custom font usage should specify the font."), face);
    }
    return wxString();
}

wxString FindErrorDialog::CheckStandard(Paragraph* p)
{
    wxClientDC dc(m_view);
    for (const wxUniChar c : p->GetText()) {
        int width = 0;
        int height = 0;
        m_screenplay->layout.GetCharExtent(dc, c, &width, &height);
        if ((width == 0 || height == 0) && c != '\n')
            return _("Element text contains an illegal/invisible character.");
    }
    if (p->GetNext() == nullptr)
        return wxString();
    const wxString message = CheckFollowedBy(p, kTransition, kSceneHeading, -1);
    if (!message.empty() && !m_screenplay->ResolveStyle(p->GetNext()->style).actbreak)
        return message;
    return wxString();
}

wxString FindErrorDialog::CheckDialogue(Paragraph* p)
{
    wxString message = CheckFollows(p, kParenthetical, kCharacter, kDialogue);
    if (message.empty())
        message = CheckFollows(p, kDialogue, kCharacter, kParenthetical);
    if (message.empty())
        message = CheckFollowedBy(p, kCharacter, kParenthetical, kDialogue);
    if (message.empty())
        message = CheckFollowedBy(p, kParenthetical, kDialogue, -1);
    if (!message.empty() || !IsElement(p, kCharacter))
        return message;
    // The same speaker twice in a row, unless either cue is dual dialogue.
    auto previous_cue = [](const Paragraph* from) -> const Paragraph* {
        const Paragraph* q = from->GetPrevious();
        while (IsElement(q, kParenthetical) || IsElement(q, kDialogue))
            q = q->GetPrevious();
        return IsElement(q, kCharacter) ? q : nullptr;
    };
    const Paragraph* c1 = previous_cue(p);
    if (c1 == nullptr)
        return wxString();
    const Paragraph* c0 = previous_cue(c1);
    bool dual = m_screenplay->ResolveStyle(p->style).dualdialogue;
    if (c0 != nullptr)
        dual = dual || m_screenplay->ResolveStyle(c0->style).dualdialogue;
    const wxString name = m_screenplay->GetCharacterName(p->GetText());
    if (!dual && m_screenplay->GetCharacterName(c1->GetText()) == name)
        return _("Same Character element speaking twice in a row.");
    return wxString();
}

wxString FindErrorDialog::CheckFollowedBy(Paragraph* p, int a, int b, int c)
{
    if (!IsElement(p, a))
        return wxString();
    const Paragraph* next = p->GetNext();
    if (IsElement(next, b) || (c >= 0 && IsElement(next, c)))
        return wxString();
    if (c < 0)
        return wxString::Format(_("%s should be followed by %s."), ElementName(p), StyleName(b));
    return wxString::Format(_("%s should be followed by %s or %s."), ElementName(p), StyleName(b), StyleName(c));
}

wxString FindErrorDialog::CheckFollows(Paragraph* p, int a, int b, int c)
{
    if (!IsElement(p, a))
        return wxString();
    const Paragraph* previous = p->GetPrevious();
    if (IsElement(previous, b) || (c >= 0 && IsElement(previous, c)))
        return wxString();
    if (c < 0)
        return wxString::Format(_("%s should follow %s."), ElementName(p), StyleName(b));
    return wxString::Format(_("%s should follow %s or %s."), ElementName(p), StyleName(b), StyleName(c));
}

void FindErrorDialog::OnClose(wxCloseEvent& event)
{
    if (event.CanVeto()) {
        event.Veto();
        Hide();
        return;
    }
    Destroy();
}

void FindErrorDialog::OnCloseButton(wxCommandEvent&)
{
    Hide();
}

void FindErrorDialog::OnCheckBox(wxCommandEvent&)
{
    for (size_t i = 0; i < 6; ++i)
        GetPrefs().SetBool(kSettings[i], m_boxes[i]->GetValue());
}

void FindErrorDialog::OnNext(wxCommandEvent&)
{
    if (m_current != nullptr)
        FindNextError(true, false);
}

void FindErrorDialog::OnPrev(wxCommandEvent&)
{
    if (m_current != nullptr)
        FindNextError(false, false);
}

// "," and "<" (or an arrow back with a modifier) go to the previous error,
// "." and ">" (or an arrow on) to the next; the focus follows the button.
void FindErrorDialog::OnControlKeyDown(wxKeyEvent& event)
{
    auto* control = dynamic_cast<wxWindow*>(event.GetEventObject());
    wxWindow* parent = control != nullptr ? control->GetParent() : nullptr;
    if (dynamic_cast<wxPanel*>(parent) != nullptr)
        parent = parent->GetParent();
    auto* window = dynamic_cast<FindErrorDialog*>(dynamic_cast<wxFrame*>(control) ? control : parent);
    if (window == nullptr) {
        VLFrame::OnControlKeyDown(event);
        return;
    }
    const int key = event.GetKeyCode();
    const bool modified = event.ControlDown() || event.ShiftDown() || event.AltDown() || event.MetaDown();
    const bool back = key == ',' || key == '<' || (modified && (key == WXK_LEFT || key == WXK_UP));
    const bool on = key == '.' || key == '>' || (modified && (key == WXK_RIGHT || key == WXK_DOWN));
    if (!back && !on) {
        VLFrame::OnControlKeyDown(event);
        return;
    }
    if (window->m_current != nullptr)
        window->FindNextError(on, false);
    (on ? window->m_next : window->m_prev)->SetFocus();
}

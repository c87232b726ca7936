#include "view/rulerpanel.h"

#include "commands/scripteditor.h"
#include "foundation/colours.h"
#include "foundation/displayscale.h"
#include "foundation/theme.h"
#include "foundation/units.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/rulerstrip.h"
#include "view/scriptviewer.h"
#include "view/viewpositions.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace {

// The paragraph's own indent when its style sets it, else its element's.
int32_t EffectiveLeft(const ScriptStyle& style)
{
    return style.IsSet(kStyleLeftIndent) ? style.leftindent : style.GetBaseStyle()->leftindent;
}

int32_t EffectiveRight(const ScriptStyle& style)
{
    return style.IsSet(kStyleRightIndent) ? style.rightindent : style.GetBaseStyle()->rightindent;
}

bool AlwaysShown()
{
    return GetPrefs().GetBool("Always show ruler");
}

}  // namespace

RulerPlace PlaceOf(const ScriptPosition& position)
{
    RulerPlace place;
    if (!InScreenplay(position))
        return place;
    place.valid = true;
    place.index = position.paragraph->index;
    place.offset = position.offset;
    return place;
}

ScriptPosition ResolvePlace(const Screenplay& screenplay, const RulerPlace& place)
{
    if (!place.valid)
        return {};
    Paragraph* p = FindParagraphByIndex(screenplay.root, static_cast<int32_t>(place.index));
    if (p == nullptr)
        return {};
    return ScriptPosition(p, std::min(place.offset, p->GetLength()));
}

RulerPanel::RulerPanel(ScriptViewer* view) : m_view(view)
{
    const double s = GetDisplayScaleFactor();
    m_expandedheight = static_cast<int>(48 * s);
    m_collapsedheight = static_cast<int>(20 * s);
    m_rulerheight = static_cast<int>(16 * s);
    Create(view, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN | wxTAB_TRAVERSAL,
           _("Ruler panel"));

    m_strip = new RulerControl(this);
    m_label = new wxStaticText(this, kIdRulerLabel, _("Adjust line length:"), wxDefaultPosition,
                               wxDefaultSize, 0, "ID_STATICTEXT_ADJUST");
    const wxSize button = ConvertDialogToPixels(wxSize(10, 10));
    m_decrease = new wxButton(this, kIdRulerDecrease, "-", wxDefaultPosition, button, wxBU_EXACTFIT,
                              wxDefaultValidator, _("Decrease button"));
    m_field = new VLTextCtrl(this, kIdRulerField, wxString(), wxDefaultPosition,
                             wxSize(ConvertDialogToPixels(wxSize(40, 0)).x, -1),
                             wxTE_RIGHT | wxBORDER_SIMPLE | wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    m_increase = new wxButton(this, kIdRulerIncrease, "+", wxDefaultPosition, button, wxBU_EXACTFIT,
                              wxDefaultValidator, _("Increase button"));
    m_reset = new wxButton(this, kIdRulerReset, _("Reset"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT,
                           wxDefaultValidator, _("Reset button"));
    m_close = new wxButton(this, kIdRulerClose, "X", wxDefaultPosition, button, wxBU_EXACTFIT,
                           wxDefaultValidator, _("Close button"));
    m_separator = new wxStaticLine(this, kIdRulerSeparator, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                                   "ID_STATICLINE");
    m_decrease->SetToolTip(_("Decrease"));
    m_increase->SetToolTip(_("Increase"));
    m_field->SetToolTip(_("Line length"));
    m_close->SetToolTip(_("Close"));

    for (wxWindow* control : {static_cast<wxWindow*>(m_decrease), static_cast<wxWindow*>(m_field),
                              static_cast<wxWindow*>(m_increase), static_cast<wxWindow*>(m_reset),
                              static_cast<wxWindow*>(m_close)})
        AddToTabOrder(control, &RulerPanel::OnControlKeyDown);
    Bind(wxEVT_BUTTON, &RulerPanel::OnButton, this);
    m_field->Bind(wxEVT_TEXT_ENTER, &RulerPanel::OnLineLengthEnter, this);

    ShowAdjustControls(false);
    ApplyColours();
    Fit();
    m_reset->SetSize(wxSize(m_reset->GetSize().x, ConvertDialogToPixels(wxSize(0, 10)).y));
    m_reset->SetLabel(_("Reset"));
    m_hidden = false;
}

RulerPanel::~RulerPanel() = default;

Screenplay& RulerPanel::GetScreenplay() const
{
    return m_view->GetScreenplay();
}

ScriptPosition RulerPanel::GetPosition() const
{
    return ResolvePlace(GetScreenplay(), m_pos);
}

ScriptRange RulerPanel::GetRange() const
{
    const ScriptPosition start = ResolvePlace(GetScreenplay(), m_rangestart);
    const ScriptPosition end = ResolvePlace(GetScreenplay(), m_rangeend);
    if (!InScreenplay(start) || !InScreenplay(end) || PositionBefore(end, start))
        return {};
    return ScriptRange(start, end);
}

bool RulerPanel::GetSelectionIndents()
{
    ScriptPosition pos = m_view->GetCaretPosition();
    const ScriptRange selection = m_view->GetSelectionRange();
    if (!InScreenplay(pos))
        pos = selection.start;
    m_pos = PlaceOf(pos);
    const bool forward = InScreenplay(selection.start) && InScreenplay(selection.end) &&
                         PositionBefore(selection.start, selection.end);
    m_rangestart = forward ? PlaceOf(selection.start) : m_pos;
    m_rangeend = forward ? PlaceOf(selection.end) : m_pos;
    if (!InScreenplay(pos)) {
        m_styleleft = m_styleright = m_left = m_right = 0;
        return false;
    }
    const ScriptStyle& style = pos.paragraph->style;
    const ScriptStyle* base = style.GetBaseStyle();
    m_styleleft = base->leftindent;
    m_styleright = base->rightindent;
    m_left = EffectiveLeft(style);
    m_right = EffectiveRight(style);
    return m_left != m_styleleft || m_right != m_styleright;
}

void RulerPanel::UpdateVisibility()
{
    const bool had_focus = wxWindow::FindFocus() == m_view;
    if (m_view->IndexCardsShown()) {
        m_hidden = true;
        Hide();
        m_view->Refresh(false);
    } else if (AlwaysShown() || GetSelectionIndents()) {
        ShowPanel(false);
        Refresh(false);
    } else if (IsShown()) {
        HidePanel();
    }
    if (had_focus && wxWindow::FindFocus() != m_view)
        m_view->SetFocus();
}

void RulerPanel::HidePanel()
{
    m_hidden = true;
    Hide();
    m_view->Refresh(false);
}

void RulerPanel::ShowPanel(bool expanded)
{
    GetSelectionIndents();
    UpdateLineLengthField();
    const bool was_expanded = IsExpanded();
    Show();
    m_hidden = false;
    const int target = expanded ? m_expandedheight : m_collapsedheight;
    if (expanded && !was_expanded) {
        SetFocus();
        m_field->SetFocus();
    }
    const int height = GetSize().y;
    if (height < target) {
        ShowAdjustControls(expanded);
        UpdateRuler(false);
        m_separator->Move(0, target - 1);
        SetSize(0, 0, GetSize().x, target);
        m_view->ScrollToCaret(0);
    } else if (!expanded && height > m_collapsedheight) {
        ShowAdjustControls(false);
        UpdateRuler(false);
        m_separator->Move(0, m_collapsedheight - 1);
        SetSize(0, 0, GetSize().x, m_collapsedheight);
    }
}

bool RulerPanel::IsExpanded() const
{
    return IsShown() && GetSize().y >= m_expandedheight;
}

void RulerPanel::ShowAdjustControls(bool show)
{
    for (wxWindow* control : {static_cast<wxWindow*>(m_label), static_cast<wxWindow*>(m_decrease),
                              static_cast<wxWindow*>(m_increase), static_cast<wxWindow*>(m_reset),
                              static_cast<wxWindow*>(m_close), static_cast<wxWindow*>(m_field)})
        control->Show(show);
    m_strip->Repaint();
}

void RulerPanel::UpdateLineLengthField()
{
    if (!GetPosition().IsValid()) {
        m_field->ChangeValue(wxString());
        m_field->Enable(false);
        return;
    }
    const int32_t change = (m_styleright - m_right) + (m_styleleft - m_left);
    wxString text = FormatMeasurement(change, GetMeasurementUnit());
    if (change > 0)
        text = "+" + text;
    m_field->ChangeValue(text);
    m_field->Enable(true);
}

void RulerPanel::UpdateRuler(bool recompute)
{
    if (!IsShown() && !AlwaysShown())
        return;
    if (recompute)
        GetSelectionIndents();
    UpdateLineLengthField();
    m_strip->Repaint();
}

void RulerPanel::ApplyColours()
{
    SetBackgroundColour(AdjustColourLightness(GetThemeBackgroundColour(), 1.25));
    m_label->SetForegroundColour(GetThemeTextColour());
    for (wxButton* button : {m_decrease, m_increase, m_reset, m_close}) {
        button->SetForegroundColour(GetThemeTextColour());
        button->SetBackgroundColour(GetThemeControlBackgroundColour());
    }
    m_separator->Show(IsLightTheme());
}

void RulerPanel::Fit()
{
    SetSize(0, 0, m_view->GetClientSize().x, GetSize().y);
    m_strip->Fit();
    PlaceControls();
}

void RulerPanel::PlaceControls()
{
    const int width = m_view->GetClientSize().x;
    const double s = GetDisplayScaleFactor();
    const int c = m_close->GetSize().x;
    const wxSize label = m_label->GetSize();
    const wxSize field = m_field->GetSize();
    m_expandedheight = static_cast<int>(m_collapsedheight + label.y + static_cast<int>(14 * s));
    const int button_y = m_expandedheight - c - static_cast<int>(9 * s);
    m_close->Move(width - c - 8, button_y);
    const int field_x = width / 2 - field.x / 2;
    m_field->Move(field_x, static_cast<int>(m_expandedheight - field.y - 6 * s));
    m_decrease->Move(field_x - 2 * c, button_y);
    const int increase_x = field_x + field.x - 1 + c;
    m_increase->Move(increase_x, button_y);
    m_reset->Move(increase_x + m_increase->GetSize().x - 1 + c, button_y);
    m_separator->SetSize(0, GetSize().y - 1, width, 1);
    m_label->Move(m_decrease->GetPosition().x - label.x - c,
                  static_cast<int>(m_expandedheight - label.y - 6 * s));
}

void RulerPanel::Submit(int32_t left, int32_t right)
{
    m_view->GetEditor().DoAdjustIndentation(left, right);
}

void RulerPanel::Decrease()
{
    m_view->AdjustLineLength(-1);
}

void RulerPanel::Increase()
{
    m_view->AdjustLineLength(1);
}

void RulerPanel::Reset()
{
    // The caret may have moved or its paragraph gone since the last
    // recomputation: act on the caret paragraph as it is now. The command
    // itself drops the own-indent bits where the values equal the
    // element's, after recording the old ones, so Undo gives them back.
    GetSelectionIndents();
    if (!GetPosition().IsValid())
        return;
    m_left = m_styleleft;
    m_right = m_styleright;
    Submit(m_styleleft, m_styleright);
}

void RulerPanel::EnterLineLength()
{
    GetSelectionIndents();
    const int value = ParseMeasurement(m_field->GetValue(), GetMeasurementUnit());
    int32_t right = m_styleright;
    if (value != kInvalidMeasurement)
        right -= value;
    m_right = right;
    Submit(m_left, m_right);
}

void RulerPanel::Close()
{
    UpdateVisibility();
    m_view->SetFocus();
}

void RulerPanel::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kIdRulerDecrease:
        Decrease();
        break;
    case kIdRulerIncrease:
        Increase();
        break;
    case kIdRulerReset:
        Reset();
        break;
    case kIdRulerClose:
        Close();
        break;
    default:
        event.Skip();
        break;
    }
}

void RulerPanel::OnLineLengthEnter(wxCommandEvent& /*event*/)
{
    EnterLineLength();
}

void RulerPanel::OnControlKeyDown(wxKeyEvent& event)
{
    auto* control = dynamic_cast<wxWindow*>(event.GetEventObject());
    auto* panel = control != nullptr ? dynamic_cast<RulerPanel*>(control->GetParent()) : nullptr;
    if (panel != nullptr && event.GetKeyCode() == 'J' && event.GetModifiers() == wxMOD_CONTROL) {
        panel->UpdateVisibility();
        return;
    }
    VLPanel::OnControlKeyDown(event);
}

// The view's element, style, font, case and line commands: each asks the
// writer (a chooser, a dialog or a warning) and hands the answer to one of
// the screenplay's undoable Do entries.
#include "foundation/displayscale.h"
#include "commands/scripteditor.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "prefs/prefs.h"
#include "model/collaborationservices.h"
#include "view/collaborationlock.h"
#include "view/scriptviewer.h"
#include "view/viewchooser.h"
#include "view/viewdialogs.h"
#include "view/viewhost.h"
#include "view/viewpositions.h"

#include <wx/colordlg.h>
#include <wx/intl.h>

wxWindow* ScriptViewer::DialogParent()
{
    ViewHost* main = m_host;
    return main != nullptr && main->GetWindow() != nullptr ? main->GetWindow() : this;
}

CollaborationServices* ScriptViewer::EditLockSession() const
{
    return m_screenplay->session;
}

Paragraph* ScriptViewer::CurrentParagraph() const
{
    if (InScreenplay(m_edit->caret))
        return m_edit->caret.paragraph;
    if (ValidForwardRange(m_edit->selection))
        return m_edit->selection.start.paragraph;
    return nullptr;
}

void ScriptViewer::CreateStyle()
{
    CollaborationLock lock(EditLockSession());
    if (!lock.MayProceed() || IndexCardsShown())
        return;
    ScriptStyle prepared(*m_screenplay->styles[0]);
    prepared.SetBaseStyle(*m_screenplay->styles[0]);
    prepared.builtin = 0;
    prepared.builtin_index = -1;
    prepared.name = _("New Element");
    prepared.set_mask |= kStyleName;
    const auto index = static_cast<int32_t>(m_screenplay->styles.size());
    if (GetViewDialogs().ModifyStyle(DialogParent(), *m_editor, index, &prepared)) {
        m_screenplay->styles.push_back(CloneScriptStyle(prepared));
        m_screenplay->SetModified(true);
        // Not an undoable change, but peers must hold the same styles.
        if (m_screenplay->session != nullptr)
            m_screenplay->session->SendStyles();
        m_screenplay->changes.Publish(ScriptChange::StylesChanged());
    }
    SetFocus();
}

void ScriptViewer::ModifyStyle()
{
    if (IndexCardsShown())
        return;
    CollaborationLock lock(EditLockSession());
    if (!lock.MayProceed())
        return;
    int32_t index = 0;
    if (const Paragraph* current = CurrentParagraph()) {
        const wxString element = current->style->GetBaseStyle()->name;
        for (size_t i = 0; i < m_screenplay->styles.size(); ++i) {
            if (m_screenplay->styles[i]->name == element) {
                index = static_cast<int32_t>(i);
                break;
            }
        }
    }
    GetViewDialogs().ModifyStyle(DialogParent(), *m_editor, index, nullptr);
    SetFocus();
}

void ScriptViewer::DeleteElement()
{
    if (IndexCardsShown())
        return;
    wxArrayString names;
    for (size_t i = kBuiltinCount; i < m_screenplay->styles.size(); ++i)
        names.Add(m_screenplay->styles[i]->name);
    const int chosen = RunViewChooser(DialogParent(), _("Select an element to delete:"), _("Delete Element"), names);
    if (chosen >= 0)
        m_editor->DoDeleteStyle(kBuiltinCount + chosen);
    SetFocus();
}

void ScriptViewer::DocumentFont()
{
    if (IndexCardsShown())
        return;
    CollaborationLock lock(EditLockSession());
    if (!lock.MayProceed())
        return;
    ScriptStyle working(*m_screenplay->styles[0]);
    const ScriptStyle unchanged(working);
    if (!GetViewDialogs().ChooseFont(DialogParent(), working, wxString(), m_zoom, 0, ScriptStyle())) {
        SetFocus();
        return;
    }
    const bool standard = IsMonospaceFontName(working.font, working.size, wxFONTSTYLE_NORMAL,
                                              wxFONTWEIGHT_NORMAL, false);
    const bool changed = wxString(working.font) != wxString(unchanged.font) || working.size != unchanged.size;
    if (!standard && changed &&
        ShowMessageBox(_("The selected font is not a standard screenplay font.\n\nAre you sure you wish to "
                         "change the font?"),
                       _("Nonstandard Font"), wxOK | wxCANCEL | wxICON_EXCLAMATION) != wxOK)
        return;
    working.name = "Normal Text";
    working.set_mask |= kStyleName;
    m_editor->DoModifyStyle(0, working, _("Change Document Font"));
    SetFocus();
}

ScriptRange ScriptViewer::GetFormatRange()
{
    CollaborationLock lock(EditLockSession());
    if (!lock.MayProceed() || IndexCardsShown())
        return {};
    const bool selected = NonEmptyForwardRange(m_edit->selection);
    ScriptRange range = selected ? m_edit->selection : ScriptRange(m_edit->caret, m_edit->caret);
    if (!selected)
        return range;
    Paragraph* last = m_screenplay->GetLastParagraph();
    const bool whole = range.start.paragraph == m_screenplay->root && range.start.offset == 0 &&
                       range.end.paragraph == last && range.end.offset == last->GetLength();
    if (whole && ShowMessageBox(_("It is recommended to use Document > Change Document Font instead.\n\n"
                                  "Continue anyway?"),
                                _("Change Entire Document Font"), wxOK | wxCANCEL) != wxOK)
        return {};
    return range;
}

void ScriptViewer::ChooseFont()
{
    const ScriptRange range = GetFormatRange();
    if (!ValidForwardRange(range))
        return;
    ScriptPosition first = range.start;
    first.offset += 1;
    ScriptStyle format = m_screenplay->GetCharacterFormatAt(first);
    const ScriptStyle* base = m_screenplay->GetStyleByName(format.GetBaseStyle()->name);
    uint32_t mixed = m_screenplay->GetMixedFormatFlags(range);
    if (!format.IsSet(kStyleFace))
        mixed |= kStyleFace;
    if (!format.IsSet(kStyleSize))
        mixed |= kStyleSize;
    wxString preview;
    const wxString text = range.start.paragraph->GetText();
    if (range.start.offset < static_cast<int32_t>(text.length())) {
        const int32_t end = range.end.paragraph == range.start.paragraph ? range.end.offset
                                                                         : static_cast<int32_t>(text.length());
        preview = TrimText(text.Mid(static_cast<size_t>(range.start.offset),
                                    static_cast<size_t>(std::max(0, end - range.start.offset))),
                           true);
    }
    if (GetViewDialogs().ChooseFont(DialogParent(), format, preview, m_zoom, mixed,
                                    base != nullptr ? *base : ScriptStyle()))
        m_editor->DoSelectionStyle(format, _("Font"), 0, 0);
    SetFocus();
}

void ScriptViewer::ChooseFontColor()
{
    const ScriptRange range = GetFormatRange();
    if (!ValidForwardRange(range))
        return;
    wxColourData data = GetPrefs().GetColourData();
    data.SetColour(m_screenplay->GetCharacterFormatAt(range.start).color);
    wxColourDialog dialog(DialogParent(), &data);
    dialog.CentreOnParent(wxBOTH);
    if (ShowModalDialog(m_host, &dialog) != wxID_OK)
        return;
    GetPrefs().SetColourData(dialog.GetColourData());
    ScriptStyle format;
    format.set_mask = 0;
    format.color = dialog.GetColourData().GetColour();
    format.set_mask |= kStyleColour;
    m_editor->DoSelectionStyle(format, _("Font Color"), 0, 0);
}

void ScriptViewer::ChangeCase(int kind)
{
    if (IndexCardsShown())
        return;
    ScriptRange range = m_edit->selection;
    if (NonEmptyForwardRange(range)) {
        if (range.end.paragraph != range.start.paragraph)
            range.end = ScriptPosition(range.start.paragraph, range.start.paragraph->GetLength());
    } else if (InScreenplay(m_edit->caret)) {
        range = GetWordRange(m_edit->caret);
    } else {
        return;
    }
    SetSelectionRange(range);
    SetCaretPosition(range.end);
    if (NonEmptyForwardRange(range))
        m_editor->DoSelectionCase(kind == 1, false);
}

void ScriptViewer::AutoAdjustLines()
{
    CollaborationLock lock(EditLockSession());
    if (!lock.MayProceed())
        return;
    const bool metric = GetMeasurementUnit() != 0;
    wxArrayString amounts;
    for (int n = 1; n <= 5; ++n) {
        const double number = metric ? n * 0.25 : n * 0.1;
        const wxString unit = metric ? _(" cm") : _("\"");
        amounts.Add(wxString::Format("%.2f", number) +
                    wxString::Format(_("%s (average %d %s)"), unit, n, n == 1 ? _("letter") : _("letters")));
    }
    const int amount = RunViewChooser(DialogParent(), _("Extend line(s) by up to:"), _("Auto Adjust Lines"), amounts);
    if (amount < 0)
        return;
    wxArrayString elements;
    elements.Add(_("All elements"));
    for (const ScriptStyle* style : m_screenplay->styles)
        elements.Add(style->name);
    const int element = RunViewChooser(DialogParent(), _("Adjust line(s) for:"), _("Element Type"), elements);
    if (element < 0)
        return;
    const wxString name = element == 0 ? wxString() : wxString(m_screenplay->styles[element - 1]->name);
    m_editor->DoAutoAdjustLines(static_cast<int32_t>((amount + 1) * 25.4), name);
}

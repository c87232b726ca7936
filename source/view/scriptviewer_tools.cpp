// The format dialogs and tool windows the view starts: it decides whether
// the command may run now, gathers what the dialog starts from, runs it
// and hands its result on or refreshes itself.
#include "foundation/charclass.h"
#include "commands/scripteditor.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/vlwindows.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/selection.h"
#include "prefs/prefs.h"
#include "model/collaborationservices.h"
#include "view/collaborationlock.h"
#include "view/scriptviewer.h"
#include "view/viewchooser.h"
#include "view/viewdialogs.h"
#include "view/viewhost.h"
#include "view/viewpositions.h"

#include <wx/choicdlg.h>
#include <wx/intl.h>


namespace {

bool IsCue(const Paragraph* p)
{
    return p != nullptr && p->style->IsBuiltinType(kCharacter);
}

bool IsSpeech(const Paragraph* p)
{
    return p != nullptr && (p->style->IsBuiltinType(kDialogue) || p->style->IsBuiltinType(kParenthetical));
}

}  // namespace

void ScriptViewer::MoreContinued()
{
    if (IndexCardsShown())
        return;
    CollaborationLock lock(EditLockSession());
    if (lock.MayProceed())
        GetViewDialogs().MoreContinued(DialogParent(), *m_editor);
}

void ScriptViewer::HeaderFooter()
{
    if (IndexCardsShown())
        return;
    CollaborationLock lock(EditLockSession());
    if (lock.MayProceed())
        GetViewDialogs().HeaderFooter(DialogParent(), *m_editor);
}

void ScriptViewer::PageLayout()
{
    CollaborationLock lock(EditLockSession());
    if (!lock.MayProceed())
        return;
    PageLayoutSettings settings = static_cast<const PageLayoutSettings&>(*m_screenplay);
    if (GetViewDialogs().PageLayout(DialogParent(), *m_screenplay, settings)) {
        m_editor->DoPageLayout(settings);
        UpdateRuler(true);
    }
    SetFocus();
}

void ScriptViewer::PageNumbering()
{
    {
        CollaborationLock lock(EditLockSession());
        if (!lock.MayProceed() || GetViewDialogs().PageNumbering(DialogParent(), *m_editor) != wxID_SETUP)
            return;
    }
    if (IndexCardsShown())
        return;
    CollaborationLock again(EditLockSession());
    if (again.MayProceed())
        GetViewDialogs().HeaderFooter(DialogParent(), *m_editor);
}

void ScriptViewer::ElementNumbering(int element)
{
    CollaborationLock lock(EditLockSession());
    if (lock.MayProceed() && !IndexCardsShown())
        GetViewDialogs().Numbering(DialogParent(), *m_editor, element);
}

void ScriptViewer::Reformat()
{
    CollaborationLock lock(EditLockSession());
    if (!lock.MayProceed() || IndexCardsShown())
        return;
    Paragraph* start = CurrentParagraph();
    if (start == nullptr)
        start = m_screenplay->root;
    GetViewDialogs().Reformat(DialogParent(), *m_editor, start);
    SetFocus();
}

void ScriptViewer::ConfigureHighlighting()
{
    bool enabled = m_highlighting;
    if (!GetViewDialogs().ConfigureHighlighting(this, *m_editor, enabled))
        return;
    if (enabled != m_highlighting) {
        m_highlighting = enabled;
        Invalidate(Invalidation::View());
    }
}

ScriptRange ScriptViewer::FountainBlock(ScriptRange range) const
{
    Paragraph* first = range.start.paragraph;
    Paragraph* last = range.end.paragraph;
    Paragraph* scan = IsCue(last) ? last->GetNext() : last;
    for (; IsSpeech(scan); scan = scan->GetNext())
        last = scan;
    while (IsSpeech(first->GetPrevious()))
        first = first->GetPrevious();
    if (IsCue(first->GetPrevious()))
        first = first->GetPrevious();
    return ScriptRange(ScriptPosition(first, 0), ScriptPosition(last, last->GetLength()));
}

void ScriptViewer::EditFountain()
{
    ScriptRange range;
    if (NonEmptyForwardRange(m_edit->selection))
        range = m_edit->selection;
    else if (InScreenplay(m_edit->caret))
        range = ScriptRange(ScriptPosition(m_edit->caret.paragraph, 0),
                            ScriptPosition(m_edit->caret.paragraph, m_edit->caret.paragraph->GetLength()));
    else
        return;
    if (PositionBefore(range.end, range.start))
        return;
    range = FountainBlock(range);
    if (range.start == range.end)
        return;  // an empty line outside dialogue has nothing to edit
    SetSelectionRange(range);
    SetCaretPosition(range.end);
    Invalidate(Invalidation::View());
    Selection copy(m_screenplay.get());
    copy.CopyFrom(range);
    wxRect placement;
    if (!GetViewDialogs().EditFountain(this, *m_editor, range, copy.GetFountainText(), placement))
        return;
    Prefs& prefs = GetPrefs();
    prefs.SetInt("Fountain editor/Xpos", placement.x);
    prefs.SetInt("Fountain editor/Ypos", placement.y);
    prefs.SetInt("Fountain editor/Width", placement.width);
    prefs.SetInt("Fountain editor/Height", placement.height);
}

void ScriptViewer::ChangeCharacterName(const wxString& current, const wxString& renamed)
{
    CollaborationLock lock(EditLockSession());
    if (!lock.MayProceed() || IndexCardsShown())
        return;
    wxString from = current;
    wxString to = renamed;
    if (GetViewDialogs().ChangeCharacterName(DialogParent(), *m_screenplay, from, to))
        m_editor->DoChangeCharacterName(from, to);
}

wxArrayString CollectCharacterNames(const Screenplay& screenplay)
{
    wxArrayString names;
    for (const Paragraph* p = screenplay.root; p != nullptr; p = p->GetNext()) {
        if (!IsCue(p))
            continue;
        const wxString name = UpperCase(screenplay.GetCharacterName(p->GetText()));
        if (!name.empty() && names.Index(name, true) == wxNOT_FOUND)
            names.Add(name);
    }
    return names;
}

wxArrayString ScriptViewer::SpeakingCharacters() const
{
    wxArrayString names = CollectCharacterNames(*m_screenplay);
    names.Sort();
    return names;
}

void ScriptViewer::DialogueTuner()
{
    if (m_dialoguetuner) {
        m_dialoguetuner->Destroy();
        m_dialoguetuner = nullptr;
        m_tunerparagraph = nullptr;
        Invalidate(Invalidation::View());
    }
    const wxArrayString names = SpeakingCharacters();
    if (names.IsEmpty()) {
        ShowMessageBox(_("No dialogue found."), _("Dialogue Tuner"), wxOK);
        return;
    }
    const int chosen =
        RunViewChooser(DialogParent(), _("Select a character's dialogue to review:"), _("Dialogue Tuner"), names);
    if (chosen < 0)
        return;
    m_dialoguetuner = GetViewDialogs().CreateDialogueTuner(DialogParent(), *m_screenplay, names[static_cast<size_t>(chosen)]);
    if (m_dialoguetuner)
        m_dialoguetuner->Show();
}

void ScriptViewer::ListsDialog(int command)
{
    GetViewDialogs().Lists(DialogParent(), command);
}

void ScriptViewer::Narrate()
{
    if (!m_narration)
        m_narration = GetViewDialogs().CreateNarration(DialogParent(), *this);
    if (m_narration)
        m_narration->Show();
}

void ScriptViewer::Tagging()
{
    if (!m_tagging)
        m_tagging = GetViewDialogs().CreateTagging(DialogParent(), *m_editor);
    if (m_tagging)
        m_tagging->Show();
}

void ScriptViewer::RefreshTaggedItems()
{
    if (auto* window = dynamic_cast<TaggingWindow*>(m_tagging.get()))
        window->RefreshTaggedItems();
}

void ScriptViewer::UpdateTaggingWindow()
{
    if (m_tagging && m_tagging->IsShown())
        if (auto* window = dynamic_cast<TaggingWindow*>(m_tagging.get()))
            window->UpdateFromSelection();
}

void ScriptViewer::HideFloatingFrames()
{
    auto hide_below = [](wxWindow* parent) {
        if (parent == nullptr)
            return;
        for (wxWindow* child : parent->GetChildren())
            if (dynamic_cast<VLFloatingFrame*>(child) != nullptr)
                child->Hide();
    };
    hide_below(this);
    ViewHost* main = m_host;
    hide_below(main != nullptr ? main->GetWindow() : nullptr);
}

void ScriptViewer::DestroyToolWindows()
{
    for (wxWeakRef<wxWindow>* window : {&m_dialoguetuner, &m_narration, &m_tagging}) {
        if (*window)
            (*window)->Destroy();
        *window = nullptr;
    }
}

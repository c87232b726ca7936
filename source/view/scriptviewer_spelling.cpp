// The document password and the spelling commands of the script view.
#include "view/scriptviewer.h"

#include "model/spelling.h"
#include "model/spellthread.h"
#include "commands/scripteditor.h"
#include "foundation/messagebox.h"
#include "model/collaborationservices.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/collaborationlock.h"
#include "view/productiondialogs.h"
#include "view/scriptviewrenderer.h"
#include "view/viewdocument.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <chrono>

void ScriptViewer::DocumentPassword()
{
    if (m_document == nullptr)
        return;
    wxString password = m_document->GetPassword();
    wxString hint = m_document->GetPasswordHint();
    if (!m_document->AskNewPassword(_("Document Password"), password, hint))
        return;
    if (!password.empty() &&
        ShowMessageBox(_("Be sure to remember (or write down) the password for this document.\n\nIf forgotten, "
                         "this document CANNOT BE OPENED by Orvane or anyone else.\n"),
                       _("Document Password Set"), wxOK | wxCANCEL | wxICON_WARNING) != wxOK)
        return;
    m_document->SetPassword(password, hint);
}

void ScriptViewer::SpellCheck()
{
    CollaborationLock lock(m_screenplay->session);
    if (!lock.MayProceed() || IndexCardsShown())
        return;
    ScriptRange range;
    if (m_edit->selection.IsValid() && !m_edit->selection.IsEmpty())
        range = m_edit->selection;
    else if (m_edit->caret.IsValid())
        range = ScriptRange(GetWordStart(m_edit->caret));
    else
        range = ScriptRange(ScriptPosition(m_screenplay->root, 0));
    ProductionDialogs* dialogs = GetProductionDialogs();
    if (dialogs == nullptr) {
        wxLogDebug("ScriptViewer::SpellCheck(): no spelling dialog");
        return;
    }
    dialogs->RunSpellDialog(*m_editor, range);
}

ScriptPosition ScriptViewer::GetSpellingPosition() const
{
    return m_edit->caret.IsValid() ? m_edit->caret : m_edit->selection.start;
}

bool ScriptViewer::SuggestionsBelongTo(const wxString& word) const
{
    if (m_screenplay->spelling_interface == nullptr)
        return false;
    const wxArrayString current = m_screenplay->spelling_interface->GetSuggestions(word);
    if (m_suggestions.size() > current.size())
        return false;
    for (size_t i = 0; i < m_suggestions.size(); ++i) {
        if (m_suggestions[i] != current[i])
            return false;
    }
    return true;
}

void ScriptViewer::SpellingChange(int index)
{
    const ScriptPosition at = GetSpellingPosition();
    if (IndexCardsShown() || index < 0 || static_cast<size_t>(index) >= m_suggestions.size())
        return;
    const int found = FindMisspellingAt(at);
    if (found < 0 || !SuggestionsBelongTo(GetMisspelledWordAt(at)))
        return;
    const ParagraphRange& word = at.paragraph->Extras().misspellings[static_cast<size_t>(found)];
    const ScriptRange range(ScriptPosition(at.paragraph, word.first), ScriptPosition(at.paragraph, word.last + 1));
    m_editor->DoSpellingChange(range, m_suggestions[static_cast<size_t>(index)], ScriptPosition());
}

void ScriptViewer::IgnoreSpelling()
{
    SpellingLearn(m_screenplay->ignored);
}

void ScriptViewer::SpellingLearn(wxArrayString& list)
{
    const ScriptPosition at = GetSpellingPosition();
    if (IndexCardsShown() || !at.IsValid())
        return;
    const wxString word = GetMisspelledWordAt(at);
    if (word.empty())
        return;
    SpellingInterface* speller = m_screenplay->spelling_interface.get();
    if (&list == &GetGlobalDictionary()) {
        if (speller != nullptr)
            speller->AddWord(word, list);
        else if (list.Index(word) == wxNOT_FOUND)
            list.Add(word);
        if (!WriteGlobalDictionary())
            ShowMessageBox(wxString::Format(_("The word was learned, but the global dictionary could not be "
                                              "written to '%s'."),
                                            GetGlobalDictionaryPath()),
                           _("Learn Spelling Globally"), wxOK | wxICON_WARNING);
    } else {
        if (&list == &m_screenplay->ignored)
            list.Add(word);
        else if (speller != nullptr)
            speller->AddWord(word, list);
        else if (list.Index(word) == wxNOT_FOUND)
            list.Add(word);
        if (m_screenplay->session != nullptr)
            m_screenplay->session->SendSpelling();
    }
    AfterWordListChange(at);
}

void ScriptViewer::AfterWordListChange(const ScriptPosition& position)
{
    m_screenplay->SetModified(true);
    RemoveMisspellingAt(position);
    m_screenplay->RecheckSpelling(true);
    Refresh(false);
}

// The longest run of background checking between two looks at the event
// queue.
constexpr std::chrono::milliseconds kSpellingSlice{20};

// Whether the background check may look at its next paragraph: always once
// pagination rests, and while it runs only within the pages laid out.
static bool SpellingMayCheck(Screenplay& screenplay)
{
    Paginator* paginator = screenplay.paginator.get();
    if (paginator == nullptr || !paginator->IsRunning())
        return true;
    const Paragraph* next = screenplay.spelling_thread->GetNextParagraph();
    const PageInfoArray& pages = paginator->GetPages();
    if (next == nullptr || pages.GetCount() == 0)
        return false;
    const Paragraph* last = pages.Item(pages.GetCount() - 1).end.paragraph;
    return last != nullptr && next->index <= last->index;
}

void ScriptViewer::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_ready || m_screenplay == nullptr)
        return;
    const bool checking = GetPrefs().GetBool("Spell checking");
    if (m_spellchecking != checking) {
        m_spellchecking = checking;
        m_screenplay->RecheckSpelling(false);
    }
    if (!checking || m_screenplay->spelling_thread == nullptr || !SpellingMayCheck(*m_screenplay))
        return;
    // The first check loads the dictionary, which costs as much as drawing
    // the page: a view on screen draws the document first.
    if (IsShownOnScreen() && !IsCoveredByCurrentView() && !m_renderer->HasRenderedReady())
        return;
    // Paragraphs are checked in slices of idle time, short enough that a
    // key or a window's event waits for one at most, long enough that the
    // idle handlers of the other windows do not cost more than the check.
    const auto slice_end = std::chrono::steady_clock::now() + kSpellingSlice;
    while (m_screenplay->spelling_thread->SpellThread(false)) {
        if (std::chrono::steady_clock::now() >= slice_end || !SpellingMayCheck(*m_screenplay)) {
            event.RequestMore();
            return;
        }
    }
}

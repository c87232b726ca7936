#include "aids/spelldialog.h"

#include "aids/userdictionarydialog.h"

#include "model/spelling.h"
#include "model/spellthread.h"
#include "app/mainwindowservices.h"
#include "commands/scripteditor.h"
#include "documents/userresources.h"
#include "foundation/displayscale.h"
#include "foundation/folders.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/textutil.h"
#include "model/collaborationservices.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

enum {
    ID_SKIP = 6000,
    ID_SKIP_ALL,
    ID_CHANGE,
    ID_CHANGE_ALL,
    ID_IGNORE,
    ID_LEARN,
    ID_LEARN_GLOBALLY,
    ID_SUGGESTIONS,
    ID_SPELLING_LANGUAGE,
    ID_DOCUMENT_DICTIONARY,
    ID_IGNORED_WORDS,
    ID_GLOBAL_DICTIONARY,
};

bool ListHoldsNoCase(const wxArrayString& list, const wxString& word, int& index)
{
    index = list.Index(word, false);
    return index != wxNOT_FOUND;
}

// The character after the last one of a word range.
ScriptPosition After(const ScriptRange& word)
{
    return ScriptPosition(word.end.paragraph, word.end.offset + 1);
}

}  // namespace

wxBEGIN_EVENT_TABLE(SpellDialog, VLDialog)
    EVT_BUTTON(ID_SKIP, SpellDialog::OnSkip)
    EVT_BUTTON(ID_SKIP_ALL, SpellDialog::OnSkipAll)
    EVT_BUTTON(ID_CHANGE, SpellDialog::OnChange)
    EVT_BUTTON(ID_CHANGE_ALL, SpellDialog::OnChangeAll)
    EVT_BUTTON(ID_IGNORE, SpellDialog::OnIgnore)
    EVT_BUTTON(ID_LEARN, SpellDialog::OnLearn)
    EVT_BUTTON(ID_LEARN_GLOBALLY, SpellDialog::OnLearnGlobally)
    EVT_LISTBOX(ID_SUGGESTIONS, SpellDialog::OnSuggestionSelected)
    EVT_LISTBOX_DCLICK(ID_SUGGESTIONS, SpellDialog::OnChange)
    EVT_CHOICE(ID_SPELLING_LANGUAGE, SpellDialog::OnLanguage)
    EVT_BUTTON(ID_DOCUMENT_DICTIONARY, SpellDialog::OnDocumentDictionary)
    EVT_BUTTON(ID_IGNORED_WORDS, SpellDialog::OnIgnoredWords)
    EVT_BUTTON(ID_GLOBAL_DICTIONARY, SpellDialog::OnGlobalDictionary)
wxEND_EVENT_TABLE()

SpellDialog::SpellDialog(wxWindow* parent, ScriptEditor& editor, const ScriptRange& range)
    : m_editor(editor), m_screenplay(&editor.Script()), m_spelling(editor.Script().spelling_interface.get())
{
    const Screenplay& screenplay = editor.Script();
    Create(parent, wxID_ANY, _("Check Spelling"), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "Check Spelling dialog");
    BuildControls();
    FillLanguageChoice();
    if (screenplay.viewer != nullptr) {
        m_saved_caret = screenplay.edit.caret;
        if (!m_saved_caret.IsValid())
            m_saved_caret = screenplay.edit.selection.start;
    }
    SetUpRange(range);
    CentreOnParent();
}

void SpellDialog::BuildControls()
{
    const double scale = GetDisplayScaleFactor(this);
    const int inner = static_cast<int>(5 * scale);
    const int outer = static_cast<int>(10 * scale);
    auto* left = new wxBoxSizer(wxVERTICAL);
    m_label = new wxStaticText(this, wxID_ANY, _("Not found:"));
    left->Add(m_label, 0, wxALL, inner);
    m_not_found = new VLTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY,
                                 wxDefaultValidator, "Not Found text");
    left->Add(m_not_found, 0, wxEXPAND | wxALL, inner);
    left->Add(new wxStaticText(this, wxID_ANY, _("&Change to:")), 0, wxALL, inner);
    m_change = new VLTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                              "Change to text");
    left->Add(m_change, 0, wxEXPAND | wxALL, inner);
    left->Add(new wxStaticText(this, wxID_ANY, _("S&uggestions:")), 0, wxALL, inner);
    m_suggestions = new wxListBox(this, ID_SUGGESTIONS, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE,
                                  wxDefaultValidator, "Suggestions list");
    left->Add(m_suggestions, 1, wxEXPAND | wxALL, inner);
    m_language = new wxChoice(this, ID_SPELLING_LANGUAGE, wxDefaultPosition, wxSize(ConvertDialogToPixels(wxSize(120, 0)).x, -1),
                              0, nullptr, 0, wxDefaultValidator, "Language choice");
    left->Add(m_language, 0, wxALL, inner);

    struct Action {
        int id;
        wxString label;
        const char* name;
        wxString tip;
    };
    const Action actions[] = {
        {ID_SKIP, _("&Skip"), "Skip button", _("Skips only this occurrence of this misspelling")},
        {ID_SKIP_ALL, _("S&kip All"), "Skip All button",
         _("Skips this and any remaining occurrences of this misspelling")},
        {ID_CHANGE, _("C&hange"), "Change button", _("Changes only this occurrence of this misspelling")},
        {ID_CHANGE_ALL, _("Ch&ange All"), "Change All button", _("Changes all occurrences of this misspelling")},
        {ID_IGNORE, _("&Ignore"), "Ignore button", _("Removes the misspelling but doesn't add it to the dictionary")},
        {ID_LEARN, _("&Learn"), "Learn button", _("Adds the misspelling to this document's dictionary")},
        {ID_LEARN_GLOBALLY, _("L&earn Globally"), "Learn globally button",
         _("Adds the misspelling to the global Orvane dictionary")},
    };
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, wxString()), 0, wxALL, inner);
    for (const Action& action : actions) {
        auto* button = new wxButton(this, action.id, action.label, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, action.name);
        button->SetToolTip(action.tip);
        // A gap before each group: Change, Ignore, Learn.
        if (action.id == ID_CHANGE || action.id == ID_IGNORE || action.id == ID_LEARN)
            right->AddSpacer(outer);
        right->Add(button, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, inner);
        m_actions.push_back(button);
    }
    m_skip = m_actions.front();
    m_skip->SetDefault();

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 1, wxEXPAND);
    columns->Add(right, 0, wxEXPAND);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    // The three word-list buttons are as wide as the first of them.
    const struct {
        int id;
        wxString label;
        const char* name;
    } lists[] = {
        {ID_DOCUMENT_DICTIONARY, _("&Document Dictionary..."), "Document dictionary button"},
        {ID_IGNORED_WORDS, _("I&gnored Words..."), "Ignored words button"},
        {ID_GLOBAL_DICTIONARY, _("&Global Dictionary..."), "Global dictionary button"},
    };
    int list_width = -1;
    for (const auto& list : lists) {
        auto* button = new wxButton(this, list.id, list.label, wxDefaultPosition, wxSize(list_width, -1), 0,
                                    wxDefaultValidator, list.name);
        if (list_width < 0)
            list_width = button->GetBestSize().x;
        button->SetMinSize(wxSize(list_width, -1));
        bottom->Add(button, 0, wxALL, inner);
        m_list_buttons.push_back(button);
    }
    bottom->AddStretchSpacer();
    m_done = new wxButton(this, wxID_CANCEL, _("D&one"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                          "Done button");
    bottom->Add(m_done, 0, wxALL, inner);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(columns, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, outer);
    top->Add(bottom, 0, wxEXPAND | wxALL, outer);
    SetSizerAndFit(top);
    for (wxWindow* control : {static_cast<wxWindow*>(m_not_found), static_cast<wxWindow*>(m_change),
                              static_cast<wxWindow*>(m_suggestions), static_cast<wxWindow*>(m_language)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    for (wxButton* button : m_actions)
        AddToTabOrder(button, &VLDialog::OnControlKeyDown);
    for (wxButton* button : m_list_buttons)
        AddToTabOrder(button, &VLDialog::OnControlKeyDown);
    AddToTabOrder(m_done, &VLDialog::OnControlKeyDown);
}

// A selection is checked as it is; otherwise the whole document, starting
// where the caret's word starts and going round once. A start inside a
// word moves on to the next word.
void SpellDialog::SetUpRange(const ScriptRange& given)
{
    const ScriptPosition first(m_screenplay->root, 0);
    if (given.IsValid() && !given.IsEmpty()) {
        m_whole_document = false;
        m_range = given;
        m_stop = given.start;
    } else {
        m_whole_document = true;
        m_stop = given.end.IsValid() ? given.end : first;
        Paragraph* last = m_screenplay->GetLastParagraph();
        m_range = ScriptRange(first, ScriptPosition(last, last->GetLength()));
    }
    ScriptPosition& start = m_range.start;
    while (start.offset > 0 && !IsWordSeparator(start.paragraph->GetCharacter(start.offset - 1))) {
        if (!start.Next()) {
            m_range.end = ScriptPosition(start.paragraph, start.offset + 1);
            break;
        }
    }
    if (!m_stop.IsValid() || m_stop.IsBefore(m_range.start))
        m_stop = m_range.start;
    m_position = m_stop;
    m_wrapped = false;
}

int SpellDialog::ShowModal()
{
    FindNext();
    const int result = VLDialog::ShowModal();
    SubmitChanges();
    return result;
}

bool SpellDialog::FindNext()
{
    for (;;) {
        ScriptRange found;
        const bool any = m_spelling != nullptr && m_spelling->FindNextMisspelling(m_range, m_position, found);
        if (!any || found.start >= m_range.end || (m_wrapped && found.start >= m_stop)) {
            const ScriptPosition first(m_screenplay->root, 0);
            if (m_wrapped || !m_whole_document || m_stop == m_range.start || m_stop == first) {
                Finished(false);
                return false;
            }
            if (m_screenplay->viewer != nullptr)
                m_screenplay->changes.Publish(ScriptChange::TextOf(nullptr));
            if (ShowMessageBox(_("Reached the end of the document. Continue checking from the beginning?"),
                               _("Check Spelling"), wxOK | wxCANCEL, this) != wxOK) {
                Finished(true);
                return false;
            }
            m_position = m_range.start;
            m_wrapped = true;
            continue;
        }
        m_word_range = found;
        m_word = found.start.paragraph->GetText().Mid(
            static_cast<size_t>(found.start.offset), static_cast<size_t>(found.end.offset - found.start.offset + 1));
        int index = 0;
        if (ListHoldsNoCase(m_skip_all, m_word, index)) {
            m_position = After(found);
            continue;
        }
        if (ListHoldsNoCase(m_change_from, m_word, index)) {
            ApplyChange(m_change_to[static_cast<size_t>(index)]);
            continue;
        }
        ShowWord(found);
        return true;
    }
}

void SpellDialog::ShowWord(const ScriptRange& found)
{
    if (m_screenplay->viewer != nullptr) {
        m_screenplay->edit.SetSelection(ScriptRange(found.start, After(found)));
        m_screenplay->edit.SetCaret(ScriptPosition());
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
        m_screenplay->changes.Publish(ScriptChange::TextOf(nullptr));
    }
    m_suggestions->Clear();
    m_suggestions->Append(m_spelling->GetSuggestions(m_word));
    if (m_suggestions->GetCount() > 0) {
        m_suggestions->SetSelection(0);
        m_change->SetValue(m_suggestions->GetString(0));
    } else {
        m_change->SetValue(wxString());
    }
    m_shown_any = true;
    m_position = After(found);
    m_not_found->SetValue(m_word);
    UpdateControls();
}

void SpellDialog::Finished(bool cancelled)
{
    if (m_shown_any && m_screenplay->viewer != nullptr) {
        EditState& edit = m_screenplay->edit;
        const ScriptRange selection = edit.selection;
        if (selection.IsValid())
            edit.SetCaret(selection.end);
        edit.ClearSelection();
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Drawing));
        if (!cancelled)
            ShowMessageBox((m_whole_document ? _("Finished checking the document.")
                                             : _("Finished checking the selection.")) +
                               _("  No more spelling errors found."),
                           _("Check Spelling"), wxOK, this);
    }
    m_word.clear();
    m_word_range = ScriptRange();
    m_suggestions->Clear();
    m_not_found->SetValue(m_word);
    UpdateControls();
}

void SpellDialog::UpdateControls()
{
    const bool shown = !m_word.empty();
    m_label->SetLabel(shown ? _("Not found:") : _("Nothing found"));
    m_not_found->Enable(shown);
    m_change->Enable(shown);
    for (wxButton* button : m_actions)
        button->Enable(shown);
    if (!shown) {
        m_change->SetValue(wxString());
        m_suggestions->Clear();
    }
    if (shown && m_suggestions->GetCount() > 0) {
        m_suggestions->Enable();
        m_skip->SetFocus();
        return;
    }
    m_suggestions->Clear();
    m_suggestions->Append(_("(No suggestions)"));
    m_suggestions->Disable();
    m_done->SetFocus();
    m_done->SetDefault();
}

// The new text goes into the run that holds the word's first character, so
// it takes that run's format; the old word's runs are kept for undo, and the
// marks after it move with their characters.
void SpellDialog::ApplyChange(const wxString& replacement)
{
    const wxString text = replacement.empty() ? m_change->GetValue() : replacement;
    if (text.empty() || !m_word_range.start.IsValid())
        return;
    Paragraph* p = m_word_range.start.paragraph;
    const int32_t first = m_word_range.start.offset;
    const int32_t end = m_word_range.end.offset + 1;
    const auto length = static_cast<int32_t>(text.length());
    TextLeaves removed = p->ReplaceText(first, end, text).removed;
    const ScriptRange inserted(ScriptPosition(p, first), ScriptPosition(p, first + length));
    m_screenplay->MarkRangeRevised(inserted, m_screenplay->revision, false);
    p->MergeLeaves();
    m_changed_ranges.push_back(ScriptRange(ScriptPosition(p, first), ScriptPosition(p, end)));
    m_replacements.Add(text);
    m_removed_runs.push_back(std::move(removed));
    // The paragraph's marks follow the change at once.
    if (m_screenplay->spelling_thread != nullptr)
        m_screenplay->spelling_thread->CheckSpelling(p, false);
    m_position = inserted.end;
}

void SpellDialog::ChangeAndMoveOn()
{
    ApplyChange(wxString());
    if (m_screenplay->viewer != nullptr) {
        m_screenplay->edit.ClearSelection();
        m_screenplay->edit.SetCaret(m_position);
        if (m_position.IsValid())
            m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
        m_screenplay->changes.Publish(ScriptChange::TextOf(nullptr));
    }
}

void SpellDialog::OnSkip(wxCommandEvent&)
{
    FindNext();
}

void SpellDialog::OnSkipAll(wxCommandEvent&)
{
    m_skip_all.Add(m_word);
    FindNext();
}

void SpellDialog::OnChange(wxCommandEvent&)
{
    if (m_word.empty())
        return;
    ChangeAndMoveOn();
    FindNext();
}

void SpellDialog::OnChangeAll(wxCommandEvent&)
{
    if (!m_change->GetValue().empty() && !m_word.empty()) {
        m_change_from.Add(m_word);
        m_change_to.Add(m_change->GetValue());
        ChangeAndMoveOn();
    }
    FindNext();
}

// The document's lists are saved with it, so a change to them marks it
// modified; the global list is written at once, as the context menu's
// Learn Globally does, so that the word outlives this run.
void SpellDialog::AddToList(wxArrayString& list, bool dictionary)
{
    if (m_word.empty() || list.Index(m_word, true) != wxNOT_FOUND)
        return;
    if (dictionary)
        m_spelling->AddWord(m_word, list);
    else
        list.Add(m_word);
    if (&list == &GetGlobalDictionary())
        WriteGlobalDictionary();
    else
        m_screenplay->SetModified(true);
    RemoveMisspellingAt(m_word_range.start);
    m_screenplay->RecheckSpelling(true);
    FindNext();
}

void SpellDialog::OnIgnore(wxCommandEvent&)
{
    AddToList(m_screenplay->ignored, false);
}

void SpellDialog::OnLearn(wxCommandEvent&)
{
    AddToList(m_screenplay->user_dictionary, true);
}

void SpellDialog::OnLearnGlobally(wxCommandEvent&)
{
    AddToList(GetGlobalDictionary(), true);
}

void SpellDialog::OnSuggestionSelected(wxCommandEvent&)
{
    const int selection = m_suggestions->GetSelection();
    if (selection != wxNOT_FOUND && m_suggestions->IsEnabled())
        m_change->SetValue(m_suggestions->GetString(static_cast<unsigned int>(selection)));
}

void SpellDialog::SubmitChanges()
{
    m_editor.DoCheckSpelling(m_changed_ranges, m_replacements, m_removed_runs);
    m_changed_ranges.clear();
    m_replacements.Clear();
    m_removed_runs.clear();
    EditState& edit = m_screenplay->edit;
    if (m_screenplay->viewer != nullptr && !edit.caret.IsValid() && !edit.selection.IsValid() &&
        m_saved_caret.IsValid())
        edit.SetCaret(m_saved_caret);
}

void SpellDialog::FillLanguageChoice()
{
    wxArrayString names = ListBuiltInDictionaries();
    for (const wxString& name : ListUserDictionaries())
        names.Add(name);
    names.Sort();
    m_language->Clear();
    for (const wxString& name : names)
        m_language->Append(DescribeDictionary(name));
    m_language->Append(_("[Install/remove...]"));
    SelectCurrentLanguage();
}

// The entry of the document's language: the dictionary's own entry, else one
// whose text is the language in other letter case; none when neither is
// listed.
void SpellDialog::SelectCurrentLanguage()
{
    const wxString& language = m_screenplay->language;
    int found = m_language->FindString(DescribeDictionary(language), true);
    if (found == wxNOT_FOUND)
        found = m_language->FindString(language.Lower(), false);
    if (found == static_cast<int>(m_language->GetCount()) - 1)
        found = wxNOT_FOUND;
    m_language->SetSelection(found);
}

void SpellDialog::OnLanguage(wxCommandEvent& /*event*/)
{
    const int chosen = m_language->GetSelection();
    if (chosen == wxNOT_FOUND)
        return;
    if (chosen == static_cast<int>(m_language->GetCount()) - 1) {
        ManageDictionaries();
        FillLanguageChoice();
        return;
    }
    if (ChangeLanguageTo(m_language->GetString(static_cast<unsigned>(chosen)))) {
        m_screenplay->SetModified(true);
        return;
    }
    ShowMessageBox(_("Failed to set the dictionary language. The dictionary or application may not be "
                     "installed correctly."),
                   _("Change Dictionary Language"), wxOK | wxICON_WARNING, this);
    SelectCurrentLanguage();
}

// A language the toolkit knows is tried by its locale name (en_US), then by
// that name's language part (en); an entry that is a dictionary's own name
// as it is and in small letters.
bool SpellDialog::ChangeLanguageTo(const wxString& entry)
{
    wxArrayString attempts;
    wxString locale;
    if (const wxLanguageInfo* info = wxLocale::FindLanguageInfo(entry)) {
        locale = info->CanonicalName;
        attempts.Add(locale);
        attempts.Add(locale.BeforeFirst('_'));
    }
    if (locale != entry) {
        attempts.Add(entry);
        attempts.Add(entry.Lower());
    }
    for (const wxString& name : attempts) {
        if (m_spelling != nullptr && m_spelling->ChangeDictionary(name))
            return true;
    }
    return false;
}

void SpellDialog::ManageDictionaries()
{
    UserResourceDialog dialog(GetMainWindow() != nullptr ? GetMainWindow()->GetWindow() : this,
                              GetMainWindow(), _("Manage Dictionaries"), "dict",
                              _("Dictionary files (*.dic)|*.dic"), ".dic",
                              ".aff");
    ShowModalDialog(GetMainWindow(), &dialog);
}

// The document's lists travel with its spelling data to a shared session;
// the global list is the writer's own.
void SpellDialog::EditWordList(const wxString& title, wxArrayString& list)
{
    UserDictionaryDialog editor(this, *m_screenplay, title, list);
    ShowModalDialog(GetMainWindow(), &editor);
    if (&list != &GetGlobalDictionary() && m_screenplay->session != nullptr)
        m_screenplay->session->SendSpelling();
    Refresh();
}

void SpellDialog::OnGlobalDictionary(wxCommandEvent& /*event*/)
{
    EditWordList(_("Global Dictionary"), GetGlobalDictionary());
}

void SpellDialog::OnIgnoredWords(wxCommandEvent& /*event*/)
{
    EditWordList(_("Ignored Words"), m_screenplay->ignored);
}

void SpellDialog::OnDocumentDictionary(wxCommandEvent& /*event*/)
{
    EditWordList(_("Document Dictionary"), m_screenplay->user_dictionary);
}

// The Check Spelling dialog: walks the misspelled words of a selection or
// of the whole document one at a time, shows each selected in the view with
// the dictionary's suggestions, and skips, changes, ignores or learns it.
// Changes are made to the text at once and recorded; when the dialog ends
// the record becomes one undoable step.
#pragma once

#include "foundation/vlwindows.h"
#include "model/position.h"
#include "model/textleaf.h"

#include <wx/arrstr.h>

#include <vector>

class Screenplay;
class ScriptEditor;
class SpellingInterface;
class wxChoice;
class wxListBox;
class wxStaticText;

class SpellDialog : public VLDialog {
public:
    SpellDialog(wxWindow* parent, ScriptEditor& editor, const ScriptRange& range);

    // Opens on the first misspelling; the recorded changes are submitted
    // once the loop has ended, however it ended.
    int ShowModal() override;

    // Looks for the next misspelling and shows it; false when none is left.
    bool FindNext();
    // Replaces the shown word (an empty replacement: the field's text).
    void ApplyChange(const wxString& replacement);
    void UpdateControls();
    // Hands the recorded changes over as one step and puts the caret back.
    void SubmitChanges();

    const wxString& GetWord() const { return m_word; }
    const ScriptRange& GetRange() const { return m_range; }
    wxTextCtrl* GetChangeField() const { return m_change; }
    wxListBox* GetSuggestionList() const { return m_suggestions; }
    wxStaticText* GetNotFoundLabel() const { return m_label; }
    wxChoice* GetLanguageChoice() const { return m_language; }

    // Lists the installed dictionaries by language, sorted, then
    // "[Install/remove...]", and selects the document's language.
    void FillLanguageChoice();
    // The chosen language becomes the document's; the last entry manages
    // the installed dictionaries instead. A language that cannot be loaded
    // is reported and the choice goes back to the document's language.
    void OnLanguage(wxCommandEvent& event);

    void OnSkip(wxCommandEvent& event);
    void OnSkipAll(wxCommandEvent& event);
    void OnChange(wxCommandEvent& event);
    void OnChangeAll(wxCommandEvent& event);
    void OnIgnore(wxCommandEvent& event);
    void OnLearn(wxCommandEvent& event);
    void OnLearnGlobally(wxCommandEvent& event);
    void OnSuggestionSelected(wxCommandEvent& event);
    // Open the word-list editor on the global dictionary, the document's
    // ignored words or its document dictionary.
    void OnGlobalDictionary(wxCommandEvent& event);
    void OnIgnoredWords(wxCommandEvent& event);
    void OnDocumentDictionary(wxCommandEvent& event);

private:
    void BuildControls();
    void SetUpRange(const ScriptRange& given);
    // The shown word, when it is in no list yet, goes into the list.
    void AddToList(wxArrayString& list, bool dictionary);
    void ShowWord(const ScriptRange& found);
    void Finished(bool cancelled);
    void ChangeAndMoveOn();
    // Tries the dictionary names the entry's text may stand for.
    bool ChangeLanguageTo(const wxString& entry);
    void SelectCurrentLanguage();
    void ManageDictionaries();
    void EditWordList(const wxString& title, wxArrayString& list);

    ScriptEditor& m_editor;
    Screenplay* m_screenplay;
    SpellingInterface* m_spelling;
    ScriptRange m_range;
    ScriptPosition m_stop;
    ScriptPosition m_position;
    bool m_whole_document = true;
    wxString m_word;
    ScriptRange m_word_range;  // first and last character of the word shown
    bool m_shown_any = false;
    bool m_wrapped = false;
    ScriptPosition m_saved_caret;
    wxArrayString m_skip_all;
    wxArrayString m_change_from;
    wxArrayString m_change_to;
    std::vector<ScriptRange> m_changed_ranges;
    wxArrayString m_replacements;
    std::vector<TextLeaves> m_removed_runs;

    wxStaticText* m_label = nullptr;
    wxTextCtrl* m_not_found = nullptr;
    wxTextCtrl* m_change = nullptr;
    wxListBox* m_suggestions = nullptr;
    wxChoice* m_language = nullptr;
    std::vector<wxButton*> m_actions;  // Skip to Learn Globally
    std::vector<wxButton*> m_list_buttons;  // the three word-list editors
    wxButton* m_skip = nullptr;
    wxButton* m_done = nullptr;

    wxDECLARE_EVENT_TABLE();
};

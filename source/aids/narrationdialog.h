// NarrationDialog: the Table Read window of one script view. It reads the
// script aloud a paragraph at a time: Dialogue in the voice assigned to
// the character whose cue came last, everything else in the narrator's
// voice. The writer assigns the voices here; OK stores them in the
// document. The view creates the window once and shows it again on each
// request; closing it only hides it.
#pragma once

#include "aids/narration.h"
#include "foundation/vlwindows.h"
#include "model/position.h"

#include <wx/weakref.h>

#include <memory>
#include <vector>

class Paragraph;
class Screenplay;
class ScriptViewer;
class SpeechEngine;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxIdleEvent;
class wxListBox;
class wxSizer;
class wxStaticText;

class NarrationDialog : public VLFloatingFrame {
public:
    // Builds the window hidden, with its speech engine (the process's one
    // when none is given). It loads nothing until it is shown.
    NarrationDialog(wxWindow* parent, ScriptViewer& viewer, std::unique_ptr<SpeechEngine> engine = nullptr);
    ~NarrationDialog() override;

    // Hiding stops the read; showing reloads the assignments and the
    // voices from the document and the engine.
    bool Show(bool show = true) override;

    // The voice that reads for a character name; the empty name is the
    // narrator.
    VoiceInfo GetVoiceForCharacter(const wxString& name) const;

    // Called by the engine.
    void FillLanguages();
    void SetAwaiting(bool await) { m_awaiting = await; }
    // The engine's notice that the text it spoke has ended.
    void OnSpeechDone();

    // Handlers (public so that tests drive them as the events would).
    void OnPlay(wxCommandEvent& event);
    void OnRewind(wxCommandEvent& event);
    void OnForward(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnSpeed(wxCommandEvent& event);
    void OnFilter(wxCommandEvent& event);
    void OnHighlight(wxCommandEvent& event);
    void OnCharacterList(wxCommandEvent& event);
    void OnCharacterDoubleClick(wxCommandEvent& event);
    void OnVoiceListClick(wxMouseEvent& event);
    static void OnControlKeyDown(wxKeyEvent& event);

    // One step of the end-of-paragraph poll: advances the read when the
    // paragraph handed over has ended. True when it should run again soon
    // (a skipped paragraph leaves nothing to wait for).
    bool PollSpeech();

    // The state of the read, for tests.
    bool IsPlaying() const { return m_playing; }
    bool IsAwaiting() const { return m_awaiting; }
    bool IsChanged() const { return m_changed; }
    Paragraph* GetCurrentParagraph() const { return m_current; }
    const ScriptRange& GetRange() const { return m_range; }
    const wxString& GetCurrentCharacter() const { return m_currentCharacter; }
    const std::vector<wxString>& GetAssignments() const { return m_assignments; }
    Narration& GetNarration() { return *m_engine; }
    // The text a paragraph is read as (the English abbreviations spelt out
    // when the script's language is English).
    wxString SpokenText(const Paragraph& p) const;

    wxListBox* GetCharacterList() const { return m_characters; }
    wxListBox* GetVoiceList() const { return m_voices; }
    wxCheckBox* GetNarratorDefaultBox() const { return m_narratorDefault; }
    wxCheckBox* GetHighlightBox() const { return m_highlight; }
    wxChoice* GetElementChoice() const { return m_element; }
    wxChoice* GetSpeedChoice() const { return m_speed; }
    wxChoice* GetGenderChoice() const { return m_gender; }
    wxChoice* GetLanguageChoice() const { return m_language; }
    wxButton* GetPlayButton() const { return m_play; }
    wxButton* GetRewindButton() const { return m_rewind; }
    wxButton* GetForwardButton() const { return m_forward; }
    wxStaticText* GetStatusText() const { return m_status; }

private:
    void BuildControls();
    wxSizer* BuildLists(wxWindow* panel, int border);
    wxSizer* BuildOptions(wxWindow* panel, int border);
    void LoadAssignments();
    void FilterVoices();
    void OnCharacterSelected();
    void AssignVoice();
    void SpeakVoiceSample(const wxString& name);
    void SpeakCurrentParagraph();
    void NextParagraph();
    void UpdateControls();
    void FollowInView();
    void TogglePlay();
    // The viewer's screenplay; null once the viewer has gone.
    Screenplay* Script() const;
    // The paragraph is one of the script's chain now. Walks the chain
    // without touching p, which may have been freed.
    bool InChain(const Paragraph* p) const;
    Paragraph* FirstParagraph() const;
    Paragraph* LastParagraph() const;

    wxWeakRef<ScriptViewer> m_view;
    ScriptRange m_range;
    Paragraph* m_current = nullptr;
    ScriptPosition m_caretAtAdvance;
    std::unique_ptr<Narration> m_engine;
    std::vector<wxString> m_assignments;
    bool m_playing = false;
    bool m_awaiting = false;
    wxString m_currentCharacter;
    bool m_changed = false;

    wxListBox* m_characters = nullptr;
    wxCheckBox* m_narratorDefault = nullptr;
    wxCheckBox* m_highlight = nullptr;
    wxChoice* m_element = nullptr;
    wxChoice* m_speed = nullptr;
    wxListBox* m_voices = nullptr;
    wxChoice* m_gender = nullptr;
    wxChoice* m_language = nullptr;
    wxButton* m_rewind = nullptr;
    wxButton* m_play = nullptr;
    wxButton* m_forward = nullptr;
    wxStaticText* m_status = nullptr;

    wxDECLARE_EVENT_TABLE();
};

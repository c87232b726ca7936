// The autocomplete pop-up of the script view: a borderless panel inside the
// view holding a one-column list of the entries of one of the script's
// lists (scene intros, locations, scene times, characters, extensions,
// transitions) that begin with the word being typed. The view keeps the
// keyboard focus; it hands keys to the pop-up first while it is shown.
#pragma once

#include "model/position.h"
#include "model/scriptstyle.h"

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/listctrl.h>
#include <wx/panel.h>

class AutoComplete;
class Screenplay;
class ScriptViewer;

wxDECLARE_EVENT(EVT_AUTOCOMPLETE_HIDE, wxCommandEvent);

class AutoCompleteList : public wxListCtrl {
public:
    static constexpr int kId = 6000;
    AutoCompleteList(AutoComplete* popup, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    void OnChar(wxKeyEvent& event);
    void MoveSelection(int step);
    void Accept(int row, bool enter);
    void OnItemActivated(wxListEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    // The selected row, -1 for none.
    long GetSelectedRow() const;

private:
    AutoComplete* m_popup;

    wxDECLARE_EVENT_TABLE();
};

class AutoComplete : public wxPanel {
public:
    explicit AutoComplete(ScriptViewer* view);

    bool Start(const ScriptPosition& pos, bool force);
    bool Update(const ScriptPosition& pos, bool force);
    using wxPanel::Update;
    bool Filter(const wxString& prefix);
    void FillList();
    bool Show(bool show = true) override;
    void Dismiss();
    // True when the key was consumed.
    bool HandleViewKey(wxKeyEvent& event);
    void SetCandidates(const wxArrayString& names, wxArrayString* source, const ScriptPosition& pos);
    // Puts the shown list under its word again where the layout moved it.
    void Place();
    void RequestHide();
    void OnHideRequest(wxCommandEvent& event);

    ScriptViewer* GetView() const { return m_view; }
    AutoCompleteList* GetList() const { return m_list; }
    const wxArrayString& GetMatches() const { return m_matches; }
    const wxArrayString& GetCandidates() const { return m_candidates; }
    const wxArrayString* GetSource() const { return m_source; }
    ScriptPosition GetStart() const { return m_start; }
    const wxFont& GetListFont() const { return m_font; }
    wxSize GetFittedSize() const { return wxSize(m_width, m_height); }

private:
    friend class AutoCompleteList;

    // Chooses the list and the word start for the element at pos.
    wxArrayString* ChooseSource(const ScriptPosition& pos, bool force, int& start);
    wxArrayString* SceneHeadingSource(const wxString& text, int o, bool force, int& start);
    void AddSceneSpeakers(const ScriptPosition& pos);
    wxString SpeakerName(const wxString& cue) const;
    bool Narrow(const ScriptPosition& pos, bool force);
    void AddCandidate(const wxString& name);
    bool HasCandidate(const wxString& name) const;
    // The chosen row: row 0 of a one-row list, else the selected one.
    int ChosenRow() const;
    void RemoveChosenEntry();
    void MoveToFit(int width, int height);

    ScriptViewer* m_view;
    Screenplay* m_screenplay;
    AutoCompleteList* m_list;
    ScriptPosition m_position;
    wxPoint m_point;
    int m_width = 0;
    int m_height = 0;
    wxPoint m_offset;
    ScriptPosition m_start;
    wxArrayString* m_source = nullptr;
    wxArrayString m_candidates;
    wxArrayString m_matches;
    wxFont m_font;
    ScriptStyle m_style{nullptr, 0};

    wxDECLARE_EVENT_TABLE();
};

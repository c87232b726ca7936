// The host's floating window that lists the participants asking to join
// and approves or denies each. It lives as long as the session and hides
// itself when nobody is left waiting.
#pragma once

#include "foundation/vlwindows.h"

#include <vector>

class Collaboration;
class wxButton;
class wxListBox;

class ConfirmCollaborator : public VLFrame {
public:
    ConfirmCollaborator(wxWindow* parent, Collaboration& session);

    // A joiner asking; the window comes up (placed at the view's top right
    // corner, first entry selected) when it was hidden and this participant
    // is an approved member.
    void AddJoiner(const wxString& id, const wxString& name);
    // A joiner answered elsewhere or gone: off the list (the window hides
    // when nobody is left).
    void RemoveJoiner(const wxString& id);
    // The session ended: nobody is left to answer.
    void Clear();

    // Activation must not raise the main window's modal dialog over it.
    void OnActivate(wxActivateEvent& event) override;
    void OnSelect(wxCommandEvent& event);
    void OnApprove(wxCommandEvent& event);
    void OnDeny(wxCommandEvent& event);
    // Buttons enabled only with a line selected; hidden when empty.
    void UpdateButtons();

    wxListBox* GetList() const { return m_list; }
    wxButton* GetApproveButton() const { return m_approve; }
    wxButton* GetDenyButton() const { return m_deny; }
    const std::vector<wxString>& GetIds() const { return m_ids; }

private:
    void Answer(bool approve);

    Collaboration& m_session;
    wxListBox* m_list = nullptr;
    wxButton* m_approve = nullptr;
    wxButton* m_deny = nullptr;
    std::vector<wxString> m_ids;  // entry k belongs to line k of the list
};

// "Link": makes the selected text a link to a bookmark of the document or
// to a web address. The bookmark list is read from the document when the
// dialog is built; OK accepts only a chosen bookmark or a text that counts
// as a web address (IsUrl), so an empty link never comes back.
#pragma once

#include "foundation/vlwindows.h"

class Screenplay;
class wxButton;
class wxChoice;
class wxRadioButton;

class LinkDialog : public VLDialog {
public:
    enum { ID_BOOKMARK_RADIO = 6000, ID_URL_RADIO = 6001, ID_BOOKMARK_CHOICE = 6002, ID_URL_TEXT = 6003 };

    // screenplay: the current document, whose paragraphs' bookmarks are
    // offered (may be null: no bookmarks). link: the selection's present
    // link, empty when it has none.
    LinkDialog(wxWindow* parent, const Screenplay* screenplay, const wxString& link);
    ~LinkDialog() override;

    // After OK the chosen link; otherwise the link given to the constructor.
    wxString GetLink() const { return m_link; }

    wxRadioButton* GetBookmarkRadio() const { return m_bookmark_radio; }
    wxRadioButton* GetUrlRadio() const { return m_url_radio; }
    wxChoice* GetBookmarkChoice() const { return m_bookmark_choice; }
    VLTextCtrl* GetUrlField() const { return m_url_text; }

private:
    void OnOK(wxCommandEvent& event);
    void OnBookmarkChoice(wxCommandEvent& event);
    void OnUrlText(wxCommandEvent& event);

    void CreateControls();
    void FillBookmarks(const Screenplay* screenplay);
    void SetInitialState();

    wxRadioButton* m_bookmark_radio = nullptr;
    wxRadioButton* m_url_radio = nullptr;
    wxChoice* m_bookmark_choice = nullptr;
    VLTextCtrl* m_url_text = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    wxString m_link;

    wxDECLARE_EVENT_TABLE();
};

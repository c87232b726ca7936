// GoToDialog: moves the current script view's caret to a page, to a
// numbered scene or to a bookmark. The main window creates it once and
// shows it modally at each Go To; the chosen kind stays from one use to the
// next, the typed number does not.
#pragma once

#include "foundation/vlwindows.h"

class MainFrame;
class Screenplay;
class ScriptViewer;
struct ScriptPosition;
class wxChoice;
class wxFlexGridSizer;
class wxStaticText;

class GoToDialog : public VLDialog {
public:
    enum {
        ID_SELECT_LABEL = 6000,
        ID_KIND_CHOICE = 6001,
        ID_NUMBER_LABEL = 6002,
        ID_NUMBER_TEXT = 6003,
        ID_BOOKMARK_CHOICE = 6004,
    };
    enum Kind { kPage = 0, kScene = 1, kBookmark = 2 };

    explicit GoToDialog(MainFrame* frame);

    // Takes the current view, empties and focuses the number field, and
    // runs the dialog: wxID_OK after a successful move.
    int ShowModal() override;

    // The controls follow the chosen kind: the number field for a page or
    // a scene, the document's bookmarks (listed once per showing) for a
    // bookmark.
    void OnSelectChoice(wxCommandEvent& event);
    // Lets pagination finish, then moves; the dialog ends only when the
    // move succeeded.
    void OnOK(wxCommandEvent& event);

    // The moves; true when the caret moved. A page is found quietly; a
    // scene that cannot be found says why.
    bool GoToPage(const wxString& text, bool quiet);
    bool GoToScene(const wxString& text);

    wxChoice* GetKindChoice() const { return m_kind; }
    wxTextCtrl* GetNumberField() const { return m_number; }
    wxChoice* GetBookmarkChoice() const { return m_bookmarks; }

private:
    void FillBookmarks();
    // The caret to the position, in view, the navigator's status cleared.
    void MoveTo(const ScriptPosition& position);

    MainFrame* m_frame;
    ScriptViewer* m_viewer = nullptr;
    Screenplay* m_screenplay = nullptr;
    wxChoice* m_kind = nullptr;
    wxTextCtrl* m_number = nullptr;
    wxChoice* m_bookmarks = nullptr;
    wxStaticText* m_number_label = nullptr;
    wxFlexGridSizer* m_grid = nullptr;
    bool m_bookmarks_listed = false;

    wxDECLARE_EVENT_TABLE();
};

// The start page's list of recent documents: a card per entry of the
// recent-documents setting whose file still exists, with the document's
// picture, name, date of last change and path. A click opens it; the right
// button offers Open and Remove From Recent. The list belongs to the
// settings; the panel only reads it and removes entries from it.
#pragma once

#include "chrome/custombutton.h"
#include "foundation/vlwindows.h"

#include <wx/scrolwin.h>

class RecentFilesPanel;
class wxFlexGridSizer;

class RecentFileButton : public wxCustomButton {
public:
    RecentFileButton(RecentFilesPanel* panel, wxWindowID id, const wxString& path);

    const wxString& GetPath() const { return m_path; }
    const wxString& GetDocumentName() const { return m_name; }
    const wxString& GetDateText() const { return m_date; }
    void SetTextFont(const wxFont& font) { m_text_font = font; }

protected:
    void Paint(wxDC& dc) override;

private:
    void OnMouseWheel(wxMouseEvent& event);

    RecentFilesPanel* m_panel;
    wxString m_name;
    wxString m_path;
    wxString m_shown_path;
    wxString m_date;
    wxBitmap m_icon;
    wxFont m_text_font;
};

class RecentFilesPanel : public wxScrolled<VLPanel> {
public:
    enum { ID_OPEN = 6000, ID_REMOVE = 6001, ID_FIRST_DOCUMENT = 6003 };

    RecentFilesPanel(wxWindow* parent, wxWindowID id);

    // Rebuilds the cards from the recent-documents list.
    void Fill();
    // Opens the document for the start page, which then ends; nothing
    // happens when the panel is not on a start page.
    void OpenRecent(const wxString& path);
    // Drops every entry equal to path and saves the settings.
    void RemoveRecent(const wxString& path);

private:
    void OnCardRightDown(wxMouseEvent& event);

    wxWindow* m_parent;
    wxFont m_text_font;
    wxFlexGridSizer* m_list = nullptr;
};

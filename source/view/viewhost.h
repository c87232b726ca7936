// What the script view needs of the window around it: the dialog owner's
// services, the notebook that shows it, the menus, the find pane, the
// navigator's page line and status line, the context menus, and the
// side panes. The main window implements this and hands itself to each
// view it makes; view tests pass a fake or nothing.
#pragma once

#include "foundation/dialoghost.h"
#include "view/navigatorservices.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class FormatPanelServices;
class Paragraph;
class wxAuiNotebook;

class ViewHost : public DialogHost {
public:
    // Whether the window's construction has finished.
    virtual bool IsConstructed() const = 0;
    // The notebook whose tabs show the document views, or null.
    virtual wxAuiNotebook* GetDocumentNotebook() = 0;
    // Holds or releases the window's drawing.
    virtual void FreezeMainWindow(bool freeze) = 0;
    // Set while a print job runs: the window then ignores its activation,
    // which would otherwise move the focus to the view.
    virtual void SetPrinting(bool printing) = 0;
    // Closes the start page when it shows; true when it was shown.
    virtual bool CloseStartPage() = 0;
    // Hides the docked find pane when it is shown; true when it was shown.
    virtual bool HideFindPane() = 0;
    // Files dropped on a window, to be opened as documents at idle time.
    virtual void QueueFilesToOpen(const wxArrayString& names) = 0;
    // One zoom step in or out of the current view, as the zoom commands.
    virtual void SendZoomIn() = 0;
    virtual void SendZoomOut() = 0;

    // The pop-up menus of a context click in the script view: the editor
    // menu at the caret, and the menus of the margin markers beside a
    // paragraph. The scene and synopsis menus are given the paragraph whose
    // marker was hit (may be null); the others act at the caret.
    virtual void BuildEditorContextMenu() = 0;
    virtual void BuildAltsMenu() = 0;
    virtual void BuildBookmarkMenu() = 0;
    virtual void BuildNoteMenu() = 0;
    virtual void BuildSceneMenu(Paragraph* paragraph) = 0;
    virtual void BuildSynopsisMenu(Paragraph* paragraph) = 0;

    // The navigator pane: its rows follow the scene structure again; its
    // page line shows the current view's page and total again (Refresh
    // skips a view that is busy or not ready); its status line shows or
    // clears the text of a search.
    virtual void RepopulateNavigator() = 0;
    virtual void RefreshNavigatorPageInfo() = 0;
    virtual void UpdateNavigatorPageStatus() = 0;
    virtual void SetNavigatorStatusText(const wxString& text) = 0;
    virtual void ClearNavigatorStatusText() = 0;

    // The scene navigator's rows and the format panel.
    virtual NavigatorServices& GetNavigator() = 0;
    virtual FormatPanelServices& GetFormatPanel() = 0;
};

// The paragraph the host's navigator holds as current (a new paragraph
// takes its outline level), or null without a host.
inline const Paragraph* NavigatorCurrentParagraph(ViewHost* host)
{
    return host != nullptr ? host->GetNavigator().GetCurrentParagraph() : nullptr;
}

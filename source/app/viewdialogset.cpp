#include "app/viewdialogset.h"

#include "aids/narrationdialog.h"
#include "formatting/fontdialog.h"
#include "formatting/headerfooterdialog.h"
#include "formatting/highlightingdialog.h"
#include "formatting/modifystyledialog.h"
#include "formatting/morecontinueddialog.h"
#include "formatting/numberingdialog.h"
#include "formatting/pagelayoutdialog.h"
#include "formatting/pagenumberdialog.h"
#include "formatting/reformatdialog.h"
#include "foundation/globalhook.h"
#include "interchange/fountaineditor.h"
#include "navigation/listdialog.h"
#include "reports/taggingdialog.h"
#include "revisions/changenamedialog.h"
#include "revisions/dialoguetuner.h"

#include <wx/checkbox.h>

bool AppViewDialogs::ModifyStyle(wxWindow* parent, Screenplay& screenplay, int32_t index, ScriptStyle* prepared)
{
    ModifyStyleDialog dialog(parent, screenplay, index, prepared);
    return dialog.Run();
}

bool AppViewDialogs::ChooseFont(wxWindow* parent, ScriptStyle& format, const wxString& preview, double zoom,
                                uint32_t mixed, const ScriptStyle& base)
{
    return ShowFontDialog(parent, format, preview, zoom, mixed, base);
}

bool AppViewDialogs::PageLayout(wxWindow* parent, Screenplay& screenplay, PageLayoutSettings& settings)
{
    PageLayoutDialog dialog(parent, screenplay, settings);
    return dialog.Run();
}

bool AppViewDialogs::ChangeCharacterName(wxWindow* parent, Screenplay& screenplay, wxString& current,
                                         wxString& renamed)
{
    ChangeNameDialog dialog(parent, screenplay, current, renamed);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    current = dialog.GetCurrentField()->GetValue();
    renamed = dialog.GetNewField()->GetValue();
    return true;
}

void AppViewDialogs::MoreContinued(wxWindow* parent, Screenplay& screenplay)
{
    MoreContinuedDialog dialog(parent, screenplay);
    dialog.ShowModal();
}

void AppViewDialogs::HeaderFooter(wxWindow* parent, Screenplay& screenplay)
{
    HeaderFooterDialog dialog(parent, screenplay);
    dialog.ShowModal();
}

int AppViewDialogs::PageNumbering(wxWindow* parent, Screenplay& screenplay)
{
    PageNumberDialog dialog(parent, screenplay);
    return dialog.ShowModal();
}

void AppViewDialogs::Numbering(wxWindow* parent, Screenplay& screenplay, int element)
{
    NumberingDialog dialog(parent, screenplay, element);
    dialog.ShowModal();
}

void AppViewDialogs::Reformat(wxWindow* parent, Screenplay& screenplay, Paragraph* start)
{
    ReformatDialog dialog(parent, &screenplay, start);
    dialog.ShowModal();
}

bool AppViewDialogs::ConfigureHighlighting(wxWindow* parent, Screenplay& screenplay, bool& enabled)
{
    ::ConfigureHighlighting dialog(parent, &screenplay, enabled);
    const int result = dialog.ShowModal();
    enabled = dialog.GetEnableCheckBox()->GetValue();
    return result == wxID_OK;
}

void AppViewDialogs::Lists(wxWindow* parent, int command)
{
    RunListDialog(parent, command);
}

wxWindow* AppViewDialogs::CreateTagging(wxWindow* parent, Screenplay& screenplay)
{
    return new TaggingDialog(parent, &screenplay);
}

bool AppViewDialogs::EditFountain(wxWindow* parent, Screenplay& screenplay, const ScriptRange& range,
                                  const wxString& text, wxRect& placement)
{
    FountainEditor editor(parent, screenplay, range, text);
    if (editor.ShowModal() != wxID_OK)
        return false;
    placement = editor.GetRect();
    return true;
}

wxWindow* AppViewDialogs::CreateDialogueTuner(wxWindow* parent, Screenplay& screenplay, const wxString& name)
{
    return new DialogueTunerDialog(parent, screenplay, name);
}

wxWindow* AppViewDialogs::CreateNarration(wxWindow* parent, ScriptViewer& view)
{
    // Made hidden: the view shows it, which loads the voices.
    return new NarrationDialog(parent, view);
}

void RegisterViewDialogs()
{
    static AppViewDialogs dialogs;
    GlobalHook<ViewDialogs>::Set(&dialogs);
}

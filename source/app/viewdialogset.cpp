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

bool AppViewDialogs::ModifyStyle(wxWindow* parent, ScriptEditor& editor, int32_t index, ScriptStyle* prepared)
{
    ModifyStyleDialog dialog(parent, editor, index, prepared);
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

void AppViewDialogs::MoreContinued(wxWindow* parent, ScriptEditor& editor)
{
    MoreContinuedDialog dialog(parent, editor);
    dialog.ShowModal();
}

void AppViewDialogs::HeaderFooter(wxWindow* parent, ScriptEditor& editor)
{
    HeaderFooterDialog dialog(parent, editor);
    dialog.ShowModal();
}

int AppViewDialogs::PageNumbering(wxWindow* parent, ScriptEditor& editor)
{
    PageNumberDialog dialog(parent, editor);
    return dialog.ShowModal();
}

void AppViewDialogs::Numbering(wxWindow* parent, ScriptEditor& editor, int element)
{
    NumberingDialog dialog(parent, editor, element);
    dialog.ShowModal();
}

void AppViewDialogs::Reformat(wxWindow* parent, ScriptEditor& editor, Paragraph* start)
{
    ReformatDialog dialog(parent, editor, start);
    dialog.ShowModal();
}

bool AppViewDialogs::ConfigureHighlighting(wxWindow* parent, ScriptEditor& editor, bool& enabled)
{
    ::ConfigureHighlighting dialog(parent, editor, enabled);
    const int result = dialog.ShowModal();
    enabled = dialog.GetEnableCheckBox()->GetValue();
    return result == wxID_OK;
}

void AppViewDialogs::Lists(wxWindow* parent, int command)
{
    RunListDialog(parent, command);
}

wxWindow* AppViewDialogs::CreateTagging(wxWindow* parent, ScriptEditor& editor)
{
    return new TaggingDialog(parent, editor);
}

bool AppViewDialogs::EditFountain(wxWindow* parent, ScriptEditor& editor, const ScriptRange& range,
                                  const wxString& text, wxRect& placement)
{
    FountainEditor dialog(parent, editor, range, text);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    placement = dialog.GetRect();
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

// The Tagging window's operations on a whole category or on every
// occurrence of a label: Tag All, Auto Tag, Retag and Untag All; and the
// Manage Tags and Show Tags dialogs, which change the category list and
// the categories' show flags.
#include "reports/taggingdialog.h"

#include "app/mainwindowservices.h"
#include "commands/scripteditor.h"
#include "foundation/charclass.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/textutil.h"
#include "model/screenplay.h"
#include "model/scriptstyle.h"
#include "model/viewerservices.h"
#include "reports/managetagsdialog.h"
#include "reports/tagshowdialog.h"
#include "view/scriptviewer.h"

#include <wx/intl.h>
#include <wx/checklst.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>

namespace {

// The text whole while it is shorter than limit characters, else its first
// limit - 3 characters and "...".
wxString Shortened(const wxString& text, size_t limit)
{
    if (text.length() < limit)
        return text;
    return text.Left(limit - 3) + "...";
}

}  // namespace

void TaggingDialog::OnTagAll(wxCommandEvent& event)
{
    const TagCategory* category = SelectedCategory();
    if (category == nullptr)
        return;
    const bool auto_tag = event.GetId() == ID_AUTO_TAG;
    wxString title;
    wxString message;
    wxArrayString names;
    if (auto_tag) {
        title = _("Auto Tag Characters");
        message = wxString::Format(_("This will auto tag all entries in the Characters list as %s."), category->name);
        const bool capitals = m_screenplay->styles[kCharacter]->HasEffect(kEffectAllCaps);
        for (const wxString& name : m_screenplay->characters)
            names.Add(capitals ? UpperCase(name) : name);
    } else {
        const int selected = m_items->GetSelection();
        if (selected == wxNOT_FOUND || m_items->GetString(static_cast<unsigned>(selected)).empty())
            return;
        title = _("Tag All");
        names.Add(m_items->GetString(static_cast<unsigned>(selected)));
        message = wxString::Format(_("This will tag \"%s\" as %s."), Shortened(names[0], 50), category->name);
    }
    message += _("\n\nTag all occurrences or only once per scene?");
    wxMessageDialog question(this, message, title, wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
    question.SetYesNoCancelLabels(_("&Once Per Scene"), _("&All Occurrences"), _("Cancel"));
    const int answer = ShowModalDialog(GetMainWindow(), &question);
    if (answer != wxID_YES && answer != wxID_NO)
        return;
    m_editor.DoTagAll(names, category->uuid, title, answer == wxID_NO);
}

void TaggingDialog::OnRetag(wxCommandEvent& /*event*/)
{
    const TagCategory* category = SelectedCategory();
    const int selected = m_items->GetSelection();
    if (category == nullptr || selected == wxNOT_FOUND)
        return;
    const wxString old_label = m_items->GetString(static_cast<unsigned>(selected));
    if (old_label.empty())
        return;
    const wxString message =
        wxString::Format(_("Retag all %s currently tagged \"%s\":"), category->name, Shortened(old_label, 41));
    VLTextEntryDialog entry(this, message, _("Retag"), old_label, wxOK | wxCANCEL | wxCENTRE);
    if (ShowModalDialog(GetMainWindow(), &entry) != wxID_OK)
        return;
    const wxString new_label = entry.GetValue();
    if (CompareText(new_label, old_label, false) == 0)
        return;
    for (const wxString& existing : m_items->GetStrings()) {
        if (CompareText(new_label, existing, false) != 0)
            continue;
        if (ShowMessageBox(wxString::Format(_("\"%s\" already exists. Merge existing tags?"), new_label),
                           _("Tag Exists"), wxOK | wxCANCEL, this) != wxOK)
            return;
    }
    // The command's Do refreshes this window's list through the view.
    m_editor.DoRetag(old_label, new_label, category->uuid);
}

void TaggingDialog::OnUntagAll(wxCommandEvent& /*event*/)
{
    const TagCategory* category = SelectedCategory();
    if (category == nullptr)
        return;
    wxMessageDialog question(this, wxString::Format(_("Remove all %s tagging?"), category->name),
                             _("Untag Category"), wxOK | wxCANCEL | wxICON_WARNING);
    if (ShowModalDialog(GetMainWindow(), &question) != wxID_OK)
        return;
    m_editor.DoUntagAll(category->uuid, wxString::Format(_("Untag %s"), category->name));
}

void TaggingDialog::StayShown(bool was_shown)
{
    if (!was_shown || IsShown() || IsBeingDeleted())
        return;
    // The frame's own Show: the lists keep their rows and selection.
    VLFloatingFrame::Show(true);
    Raise();
}

void TaggingDialog::OnManage(wxCommandEvent& /*event*/)
{
    const TagCategory* selected = SelectedCategory();
    const wxString uuid = selected != nullptr ? selected->uuid : wxString();
    const bool was_shown = IsShown();
    ManageTagsDialog dialog(this, m_screenplay);
    const int result = dialog.ShowModal();
    StayShown(was_shown);
    if (result != wxID_OK)
        return;
    m_screenplay->tag_categories = dialog.GetCategories();
    FillCategoryList();
    const int row = uuid.empty() ? -1 : m_screenplay->FindTagCategory(uuid);
    if (row >= 0)
        SelectCategoryRow(row);
    RefreshTaggedItems();
    UpdateButtons();
    m_screenplay->SetModified(true);
}

void TaggingDialog::OnShowTags(wxCommandEvent& /*event*/)
{
    TagShowDialog dialog(this);
    wxCheckListBox* list = dialog.GetList();
    TagCategoryArray& categories = m_screenplay->tag_categories;
    for (const TagCategory& category : categories)
        list->Check(list->Append(category.name), category.show);
    if (!categories.empty())
        list->SetSelection(0);
    const bool was_shown = IsShown();
    const int result = dialog.ShowModal();
    StayShown(was_shown);
    if (result != wxID_OK)
        return;
    for (size_t i = 0; i < categories.size() && i < list->GetCount(); ++i)
        categories[i].show = list->IsChecked(static_cast<unsigned>(i));
    if (auto* view = dynamic_cast<ScriptViewer*>(Viewer()))
        view->RelayoutAndRepaint();
    // The show flags are saved with the document.
    m_screenplay->SetModified(true);
}

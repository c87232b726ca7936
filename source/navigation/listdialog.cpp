#include "navigation/listdialog.h"

#include "app/commandids.h"
#include "app/mainframe.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "foundation/folders.h"
#include "foundation/dialogparts.h"
#include "foundation/displayscale.h"
#include "app/mainwindowservices.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "navigation/characterpanel.h"
#include "navigation/otherpanel.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(ListDialog, VLDialog)
    EVT_SIZE(ListDialog::OnSize)
    EVT_BUTTON(wxID_OK, ListDialog::OnOK)
    EVT_BUTTON(wxID_CANCEL, ListDialog::OnCancel)
    EVT_BUTTON(ListDialog::ID_IMPORT, ListDialog::OnImport)
wxEND_EVENT_TABLE()

ListDialog::ListDialog(wxWindow* parent, int command)
{
    auto* frame = dynamic_cast<MainFrame*>(GetMainWindow());
    m_screenplay = frame != nullptr ? frame->GetScreenplay() : nullptr;
    m_viewer = frame != nullptr ? frame->GetScriptViewer() : nullptr;
    if (m_screenplay != nullptr) {
        m_characters = m_screenplay->characters;
        m_character_data = m_screenplay->character_data;
        m_locations = m_screenplay->locations;
        m_scene_intros = m_screenplay->scene_intros;
        m_scene_times = m_screenplay->scene_times;
        m_extensions = m_screenplay->extensions;
        m_transitions = m_screenplay->transitions;
    }
    wxString title;
    if (command == ID_LIST_DIALOG_FIRST)
        title = _("Characters");
    else if (command == ID_LIST_DIALOG_FIRST + 1)
        title = _("Locations");
    else if (command == ID_LIST_DIALOG_LAST)
        title = _("Other");
    Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX, "List dialog");

    if (command == ID_LIST_DIALOG_FIRST)
        m_panel = new CharacterPanel(this);
    else if (command == ID_LIST_DIALOG_FIRST + 1)
        m_panel = new LocationPanel(this);
    else
        m_panel = new OtherPanel(this);
    wxWindow* main_window = frame != nullptr ? static_cast<wxWindow*>(frame) : this;
    m_panel->SetInitialSize(main_window->FromDIP(wxSize(135, 150)) + wxSize(0, m_panel->GetExtraButtonHeight()));
    for (int n = 0; n < ListPanel::kButtonCount; ++n)
        CopyButton(n);
    m_panel->Populate();

    const int five = static_cast<int>(5 * GetDisplayScaleFactor(this));
    auto* main = new wxFlexGridSizer(1, 0, 0);
    main->AddGrowableCol(0);
    main->AddGrowableRow(0);
    auto* cell = new wxFlexGridSizer(1, 0, 0);
    cell->AddGrowableCol(0);
    cell->AddGrowableRow(0);
    cell->Add(m_panel, 1, wxEXPAND);
    main->Add(cell, 1, wxEXPAND);
    auto* bottom = new wxFlexGridSizer(4, 0, 0);
    bottom->AddGrowableCol(2);
    m_import = new wxButton(this, ID_IMPORT, _("&Import..."), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "Import button");
    bottom->Add(m_import, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxBOTTOM, five);
    bottom->AddSpacer(0);
    bottom->AddStretchSpacer();
    const OKCancelRow buttons = MakeOKCancelRow(this);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    bottom->Add(buttons.sizer, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, five);
    main->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, five);
    SetSizer(main);
    m_ok->SetDefault();
    for (wxButton* button : {m_import, m_ok, m_cancel})
        AddToTabOrder(button, &VLDialog::OnControlKeyDown);
    m_constructed = true;
    // The other lists offer their fifth button only for the scene times.
    if (dynamic_cast<OtherPanel*>(m_panel) != nullptr)
        ShowSortButton(m_screenplay != nullptr && m_screenplay->other_list == kOtherListSceneTimes);
    FollowPanelButtons();
    main->SetSizeHints(this);
    Centre();
    m_ok->SetFocus();
}

ListDialog::~ListDialog() = default;

void ListDialog::CopyButton(int n)
{
    wxButton* source = m_panel->GetButton(n);
    m_buttons[n] = new wxButton(source->GetParent(), source->GetId(), source->GetLabel(), source->GetPosition(),
                                source->GetSize(), wxBU_EXACTFIT, wxDefaultValidator, source->GetName());
    AddToTabOrder(m_buttons[n], &VLDialog::OnControlKeyDown);
    if (!source->IsShown())
        m_buttons[n]->Hide();
    source->Hide();
}

void ListDialog::FollowPanelButtons()
{
    for (int n = 0; n < ListPanel::kButtonCount; ++n)
        if (m_buttons[n] != nullptr && n != 4)
            m_buttons[n]->Enable(m_panel->GetButton(n)->IsEnabled());
    if (dynamic_cast<OtherPanel*>(m_panel) == nullptr && m_buttons[4] != nullptr)
        m_buttons[4]->Enable(m_panel->GetButton(4)->IsEnabled());
}

void ListDialog::ShowSortButton(bool show)
{
    m_buttons[4]->Enable(show);
    m_buttons[4]->Show(show);
}

void ListDialog::AlignButton(int n)
{
    wxButton* source = m_panel->GetButton(n);
    wxButton* button = m_buttons[n];
    button->SetSize(wxRect(source->GetPosition(), source->GetSize()));
    const wxString label = button->GetLabel();
    if (!label.empty() && !label.StartsWith("&") && wxIsalnum(label[0]))
        button->SetLabel("&" + label);
}

void ListDialog::AlignButtons()
{
    for (int n = 0; n < ListPanel::kButtonCount; ++n)
        AlignButton(n);
    const wxButton* remove = m_buttons[2];
    const wxPoint at = ScreenToClient(remove->GetScreenPosition());
    m_import->Move(at.x + remove->GetSize().GetWidth() - 1 + m_panel->GetMargin(), at.y);
}

void ListDialog::OnSize(wxSizeEvent& event)
{
    if (m_constructed) {
        AlignButtons();
        // The normal layout places Import in the bottom row; it goes back
        // beside Delete once that has run.
        CallAfter(&ListDialog::AlignButtons);
    }
    event.Skip();
}

void ListDialog::OnOK(wxCommandEvent& /*event*/)
{
    if (m_screenplay != nullptr)
        m_screenplay->SetModified(true);
    AnnounceListsChanged();
    EndModal(wxID_OK);
}

void ListDialog::OnCancel(wxCommandEvent& /*event*/)
{
    if (m_screenplay != nullptr) {
        m_screenplay->characters = m_characters;
        m_screenplay->character_data = m_character_data;
        m_screenplay->locations = m_locations;
        m_screenplay->scene_intros = m_scene_intros;
        m_screenplay->scene_times = m_scene_times;
        m_screenplay->extensions = m_extensions;
        m_screenplay->transitions = m_transitions;
    }
    AnnounceListsChanged();
    EndModal(wxID_CANCEL);
}

void ListDialog::AnnounceListsChanged()
{
    if (m_screenplay == nullptr)
        return;
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Lists));
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Structure));
}

void ListDialog::MergeList(wxArrayString& target, const wxArrayString& source, const Screenplay& source_screenplay)
{
    const bool characters = &target == &m_screenplay->characters;
    for (size_t n = 0; n < source.GetCount(); ++n) {
        if (target.Index(source[n], true) != wxNOT_FOUND)
            continue;
        target.Add(source[n]);
        if (!characters)
            continue;
        CharacterData record;
        if (n < source_screenplay.character_data.size())
            record = source_screenplay.character_data[n];
        else
            record.name = source[n];
        m_screenplay->character_data.push_back(record);
    }
}

void ListDialog::ImportLists(const Screenplay& source, const std::vector<int>& lists, bool replace)
{
    Screenplay& target = *m_screenplay;
    for (int list : lists) {
        if (list == 0) {
            if (replace) {
                target.characters.Clear();
                target.character_data.clear();
            }
            MergeList(target.characters, source.characters, source);
        } else if (list == 1) {
            if (replace)
                target.locations.Clear();
            MergeList(target.locations, source.locations, source);
        } else if (list == 2) {
            wxArrayString* targets[4] = {&target.scene_intros, &target.scene_times, &target.extensions,
                                         &target.transitions};
            const wxArrayString* sources[4] = {&source.scene_intros, &source.scene_times, &source.extensions,
                                               &source.transitions};
            for (int n = 0; n < 4; ++n) {
                if (replace)
                    targets[n]->Clear();
                MergeList(*targets[n], *sources[n], source);
            }
        }
    }
}

void ListDialog::OnImport(wxCommandEvent& /*event*/)
{
    auto* frame = dynamic_cast<MainFrame*>(GetMainWindow());
    if (frame == nullptr || m_screenplay == nullptr)
        return;
    wxArrayString choices;
    choices.Add(_("Characters"));
    choices.Add(_("Locations"));
    choices.Add(_("Other"));
    wxMultiChoiceDialog chooser(frame, _("Select one or more lists to import:"), _("List Import"), choices);
    wxArrayInt all;
    for (int n = 0; n < 3; ++n)
        all.Add(n);
    chooser.SetSelections(all);
    EnsureMinimumWidth(&chooser);
    chooser.Centre();
    if (ShowModalDialog(frame, &chooser) != wxID_OK)
        return;
    const wxArrayInt chosen = chooser.GetSelections();
    const std::vector<int> lists(chosen.begin(), chosen.end());

    wxMessageDialog question(frame, _("Append to or replace existing any existing list?"), _("List Import"),
                             wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
    question.SetYesNoCancelLabels(_("&Append"), _("&Replace"), _("Cancel"));
    const int answer = ShowModalDialog(frame, &question);
    if (answer != wxID_YES && answer != wxID_NO)
        return;

    const wxString filter = wxString::Format(_("%s documents (*%s)|*%s|All files (*.*)|*.*"), "Orvane",
                                             kDocumentExtension, kDocumentExtension);
    VLFileDialog files(frame, _("List Import"), GetPrefs().GetString("Document directory"), wxString(), filter,
                       wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (ShowModalDialog(frame, &files) != wxID_OK)
        return;
    const wxString path = files.GetPath();
    DocumentNotebook* notebook = frame->Panes().GetNotebook();
    // A second copy opens even when the file is open already, and closes
    // again after the merge.
    if (!notebook->OpenDocument(path, true))
        return;
    const size_t last = notebook->GetPageCount() - 1;
    if (Document* imported = notebook->GetDocument(last)) {
        imported->SetFilePath(path);
        ImportLists(*imported->GetScreenplay(), lists, answer == wxID_NO);
    }
    notebook->ClosePage(last, true);
    m_panel->Populate();
    GetPrefs().SetString("Document directory", wxFileName(path).GetPath());
}

void RunListDialog(wxWindow* parent, int command)
{
    auto* dialog = new ListDialog(parent, command);
    EnsureMinimumWidth(dialog);
    dialog->ShowModal();
    dialog->Destroy();
}

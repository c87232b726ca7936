#include "documents/pageoperations.h"

#include "model/spellthread.h"
#include "documents/document.h"
#include "documents/documenthost.h"
#include "documents/documentnotebook.h"
#include "documents/documentview.h"
#include "documents/scriptdocumentview.h"
#include "foundation/applog.h"
#include "foundation/displayscale.h"
#include "foundation/folders.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/numberlabel.h"
#include "foundation/units.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/position.h"
#include "model/screenplay.h"
#include "model/selection.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

enum { ID_LISTBOX = 6000, ID_UP = 6001, ID_DOWN = 6002 };

// The window over which the notebook's dialogs show: its main window.
wxWindow* MainWindowWindow(const DocumentNotebook& notebook)
{
    return MainWindowWindow(notebook.GetDocumentHost());
}

wxString DocumentWildcard()
{
    return wxString::Format("%s documents (*%s)|*%s|All files (*.*)|*.*", "Orvane",
                            kDocumentExtension, kDocumentExtension);
}

// Holds the main window's drawing for the life of the scope.
class FrozenMainWindow {
public:
    explicit FrozenMainWindow(const DocumentNotebook& notebook)
        : m_window(MainWindowWindow(notebook))
    {
        if (m_window != nullptr)
            m_window->Freeze();
    }
    ~FrozenMainWindow()
    {
        if (m_window != nullptr && m_window->IsFrozen())
            m_window->Thaw();
    }
    FrozenMainWindow(const FrozenMainWindow&) = delete;
    FrozenMainWindow& operator=(const FrozenMainWindow&) = delete;

private:
    wxWindow* m_window;
};

// The text with "to" read as "-" and the blanks around each "-" dropped, so
// that "5 to 10" and "5 - 10" are one range, as "5-10" is.
wxString JoinRangeMarks(const wxString& text)
{
    wxString work = text;
    work.Replace("to", "-");
    while (work.Replace(" -", "-") > 0 || work.Replace("- ", "-") > 0) {
    }
    return work;
}

ScriptViewer* ViewerOf(const Document& document)
{
    return ScriptViewerOfPage(document.GetView()->GetWindow());
}

// Removes the text before `from` and from `to` on (to < 0: none), with the
// revision marks there; the marks that stay keep their characters.
void CutToPage(Paragraph& p, int32_t from, int32_t to)
{
    if (to >= 0 && to < p.GetLength()) {
        p.CutLeaves(to, p.GetLength());
        p.TakeMarks(to, p.GetLength() + 1);
    }
    if (from > 0) {
        p.CutLeaves(0, from);
        p.TakeMarks(0, from - 1);
        p.ShiftMarks(-from, 0);
    }
    p.MergeLeaves();
}

// Where a page's text ends in its end paragraph, exclusive: after the page's
// last character, where the next page begins. -1 when the page holds the
// paragraph to its end.
int32_t PageCutOffset(const PageInfo& page)
{
    const int32_t after = page.end.offset + 1;
    return after < page.end.paragraph->GetLength() ? after : -1;
}

// Copies the paragraphs of one page after out (the new document's first
// paragraph when out is null); returns the last paragraph written.
Paragraph* CopyPage(Screenplay& target, const Screenplay& source, const PageInfo& page,
                    bool first_page, Paragraph* out, bool& scene_seen)
{
    Paragraph* start = page.start.paragraph;
    Paragraph* end = page.end.paragraph;
    if (start == nullptr || end == nullptr || start->GetOwner() == nullptr ||
        end->GetOwner() == nullptr)
        return out;
    if (start->index > end->index ||
        (start == end && page.start.offset > page.end.offset))
        return out;
    for (Paragraph* p = start; p != nullptr; p = p->GetNext()) {
        Paragraph* copy = out == nullptr ? target.root : new Paragraph(&target, out);
        *copy = *p;
        copy->CopyNestedChains(*p);
        copy->spelling_checked = false;
        if (!scene_seen && p->style->IsBuiltinType(kSceneHeading)) {
            scene_seen = true;
            target.styles[kSceneHeading]->number_start = p->Extras().number;
        }
        const int32_t from = p == start ? page.start.offset : 0;
        const int32_t to = p == end ? PageCutOffset(page) : -1;
        if (from > 0 && first_page && source.pages_locked)
            copy->SetPageNumber(page.label);
        CutToPage(*copy, from, to);
        out = copy;
        if (p == end)
            break;
    }
    return out;
}

void FinishExtract(Document& document, size_t page_count)
{
    Screenplay& target = *document.GetScreenplay();
    target.SetModified(true);
    if (ScriptViewer* view = ViewerOf(document)) {
        view->SetupMetrics();
        view->SetCaretPosition(ScriptPosition(target.root, 0));
        view->SetSelectionRange(ScriptRange(ScriptPosition(target.root, 0)));
        view->SetFocus();
    }
    target.root->RenumberFrom(0, true);
    target.pagecount = static_cast<uint32_t>(page_count);
    target.complete_pagecount = 0;
    target.paginator->Start(1);
    if (target.spelling_thread != nullptr)
        target.spelling_thread->MarkDirty(target.root, false);
}

}  // namespace

// ---- The ordering dialog

// clang-format off
wxBEGIN_EVENT_TABLE(ReorderableList, VLDialog)
    EVT_BUTTON(wxID_OK, ReorderableList::OnOK)
    EVT_BUTTON(ID_UP, ReorderableList::OnUp)
    EVT_BUTTON(ID_DOWN, ReorderableList::OnDown)
    EVT_LISTBOX(ID_LISTBOX, ReorderableList::UpdateButtons)
wxEND_EVENT_TABLE()
// clang-format on

ReorderableList::ReorderableList(wxWindow* parent, const wxString& title,
                                 const wxArrayString& entries, bool paths, wxWindow* extra)
{
    Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, title);
    const double scale = GetDisplayScaleFactor(this);
    auto px = [scale](int pixels) { return static_cast<int>(pixels * scale); };
    m_list = new wxListBox(this, ID_LISTBOX, wxDefaultPosition,
                           ConvertDialogToPixels(wxSize(150, 80)), 0, nullptr, wxLB_SINGLE,
                           wxDefaultValidator, _("Listbox"));
    m_up = new wxButton(this, ID_UP, _("&Up"), wxDefaultPosition, wxDefaultSize, 0,
                        wxDefaultValidator, _("Up button"));
    m_down = new wxButton(this, ID_DOWN, _("&Down"), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, _("Down button"));
    m_ok = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0,
                        wxDefaultValidator, _("OK button"));
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, _("Cancel button"));

    auto* outer = new wxFlexGridSizer(1, 0, 0);
    outer->AddGrowableCol(0);
    outer->AddGrowableRow(0);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(0);
    grid->Add(m_list, 1, wxEXPAND);
    auto* buttons = new wxFlexGridSizer(1, px(5), 0);
    buttons->Add(m_up, 0, wxALIGN_CENTER);
    buttons->Add(m_down, 0, wxALIGN_CENTER);
    grid->Add(buttons, 0, wxALIGN_CENTER | wxLEFT, px(5));
    if (extra != nullptr) {
        extra->Reparent(this);
        grid->Add(extra, 0, wxTOP | wxBOTTOM, px(5));
        grid->AddSpacer(0);
    }
    outer->Add(grid, 1, wxEXPAND | wxALL, px(10));
    auto* standard = new wxStdDialogButtonSizer();
    standard->AddButton(m_ok);
    standard->AddButton(m_cancel);
    standard->Realize();
    outer->Add(standard, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, px(10));
    SetSizerAndFit(outer);

    for (wxWindow* control : {static_cast<wxWindow*>(m_list), static_cast<wxWindow*>(m_up),
                              static_cast<wxWindow*>(m_down), static_cast<wxWindow*>(m_ok),
                              static_cast<wxWindow*>(m_cancel)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    if (extra != nullptr && !extra->GetName().Contains("STATIC"))
        AddToTabOrder(extra, &VLDialog::OnControlKeyDown);
    m_ok->SetDefault();
    m_ok->SetFocus();

    if (paths) {
        m_prefix = CommonPathPrefix(std::vector<wxString>(entries.begin(), entries.end()));
        for (const wxString& entry : entries)
            m_list->Append(entry.Mid(m_prefix.length()));
    } else {
        m_list->Append(entries);
    }
    RefreshButtons();
    Centre(wxBOTH);
}

ReorderableList::~ReorderableList() = default;

wxArrayString ReorderableList::GetItems() const
{
    wxArrayString items;
    for (unsigned n = 0; n < m_list->GetCount(); ++n)
        items.Add(m_prefix + m_list->GetString(n));
    return items;
}

void ReorderableList::Move(int step)
{
    const int selected = m_list->GetSelection();
    const int count = static_cast<int>(m_list->GetCount());
    const int target = selected + step;
    if (selected == wxNOT_FOUND || target < 0 || target >= count)
        return;
    const wxString text = m_list->GetString(static_cast<unsigned>(selected));
    m_list->Delete(static_cast<unsigned>(selected));
    m_list->Insert(text, static_cast<unsigned>(target));
    m_list->SetSelection(target);
    RefreshButtons();
}

void ReorderableList::OnUp(wxCommandEvent& /*event*/)
{
    Move(-1);
}

void ReorderableList::OnDown(wxCommandEvent& /*event*/)
{
    Move(1);
}

void ReorderableList::UpdateButtons(wxCommandEvent& /*event*/)
{
    RefreshButtons();
}

void ReorderableList::RefreshButtons()
{
    const int selected = m_list->GetSelection();
    m_up->Enable(selected > 0);
    m_down->Enable(selected != wxNOT_FOUND &&
                   selected + 1 < static_cast<int>(m_list->GetCount()));
}

void ReorderableList::OnOK(wxCommandEvent& /*event*/)
{
    EndModal(wxID_OK);
}

// ---- Extract Pages

ExtractResult ExtractPageRange(DocumentNotebook& notebook, Document& source_document,
                               const NumberRange& range)
{
    Screenplay& source = *source_document.GetScreenplay();
    const PageInfoArray& pages = source.paginator->GetPages();
    if (pages.IsEmpty())
        return ExtractResult::Skipped;
    const wxString from = range.first;
    const wxString to = range.last.empty() ? pages.Item(pages.GetCount() - 1).label : range.last;
    const uint32_t mode = source.pagenumber_mode;
    long first = -1;
    long last = -1;
    for (size_t n = 0; n < pages.GetCount(); ++n) {
        const wxString& label = pages.Item(n).label;
        if (first < 0 && CompareNumberLabels(from, label, mode) <= 0)
            first = static_cast<long>(n);
        if (CompareNumberLabels(to, label, mode) >= 0)
            last = static_cast<long>(n);
    }
    if (first < 0 || last < 0 || last < first)
        return ExtractResult::Skipped;

    if (!notebook.NewUntitled(wxString())) {
        ShowMessageBox(_("Unable to create document for extracted pages."), _("Extract Pages"),
                       wxOK | wxICON_ERROR);
        return ExtractResult::Failed;
    }
    Document& document = *notebook.GetCurrentDocument();
    document.SetName(source_document.GetName() + " - " +
                     (from == to ? "Page " + from : "Pages " + from + "-" + to));
    Screenplay& target = *document.GetScreenplay();
    target.CopyListsFrom(source, true);
    target.pagenumber_start = pages.Item(static_cast<size_t>(first)).label;
    if (first != 0) {
        target.header_first_page = true;
        target.footer_first_page = true;
    }
    Paragraph* out = nullptr;
    bool scene_seen = false;
    for (long n = first; n <= last; ++n) {
        out = CopyPage(target, source, pages.Item(static_cast<size_t>(n)), n == first, out,
                       scene_seen);
    }
    FinishExtract(document, static_cast<size_t>(last - first + 1));
    return ExtractResult::Made;
}

void ExtractPages(DocumentNotebook& notebook)
{
    Document* source = notebook.GetCurrentDocument();
    if (source == nullptr || source->GetScreenplay() == nullptr)
        return;
    VLTextEntryDialog dialog(MainWindowWindow(notebook),
                             _("Enter a page or page range to extract. (1, 5-10, etc.)\n\n"
                               "(Multiple ranges will be extracted as separate documents.)"),
                             _("Extract Pages"), wxString(), wxOK | wxCANCEL | wxCENTRE);
    if (ShowModalDialog(notebook.GetDocumentHost(), &dialog) != wxID_OK)
        return;
    const std::vector<NumberRange> ranges = ParseNumberRanges(JoinRangeMarks(dialog.GetValue()));
    if (ranges.empty()) {
        ShowMessageBox(_("No valid pages specified to extract."), _("Extract Pages"),
                       wxOK | wxICON_INFORMATION);
        return;
    }
    AppLog(wxString::Format("ExtractPages(%s)", dialog.GetValue()));
    int made = 0;
    {
        FrozenMainWindow frozen(notebook);
        // Pages that background pagination has not reached yet would be
        // left out without a word: lay the whole script out first.
        source->GetScreenplay()->paginator->Finish();
        for (const NumberRange& range : ranges) {
            const ExtractResult result = ExtractPageRange(notebook, *source, range);
            if (result == ExtractResult::Failed)
                break;
            if (result == ExtractResult::Made)
                ++made;
        }
    }
    if (DocumentHost* main = notebook.GetDocumentHost())
        main->UpdateForActiveView(true);
    if (made == 0) {
        ShowMessageBox(_("No pages extracted."), _("Extract Pages"), wxOK | wxICON_INFORMATION);
    }
}

// ---- Append Pages and Join Files

void AppendScript(Screenplay& target, Screenplay& source, bool retain)
{
    if (retain) {
        target.revision = std::max(target.revision, source.revision);
        if (source.pages_locked)
            target.pages_locked = true;
        if (source.styles[kSceneHeading]->number_locked)
            target.styles[kSceneHeading]->number_locked = true;
    }
    // Both sides as scripts, whatever their views show.
    const bool source_title = !source.IsShowingScript();
    const bool target_title = !target.IsShowingScript();
    if (source_title)
        source.SuspendTitlePage();
    if (target_title)
        target.SuspendTitlePage();
    Paragraph* source_last = source.GetLastParagraph();
    Selection selection(&target);
    selection.CopyFrom(ScriptRange(ScriptPosition(source.root, 0),
                                   ScriptPosition(source_last, source_last->GetLength())));
    // Through the XML form, so that the paragraphs and their images are made
    // anew for the target.
    selection.SetFromXMLString(selection.ToXMLString(true));
    if (!retain)
        target.PreparePastedParagraphs(selection.paragraphs);
    Paragraph* target_last = target.GetLastParagraph();
    ScriptRange at(ScriptPosition(target_last, target_last->GetLength()));
    target.PasteSelection(at, selection, nullptr);
    if (target_title)
        target.ResumeTitlePage();
    if (source_title)
        source.ResumeTitlePage();
}

void CombineDocuments(DocumentNotebook& notebook, const wxString& caption, bool join)
{
    Document* current = notebook.GetCurrentDocument();
    if (!join && current == nullptr)
        return;
    const wxString folder =
        join ? GetPrefs().GetString("Document directory") : current->GetDirectory();
    VLFileDialog dialog(MainWindowWindow(notebook), caption, folder, wxString(), DocumentWildcard(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE, wxDefaultPosition,
                        wxDefaultSize, "filedlg");
    if (ShowModalDialog(notebook.GetDocumentHost(), &dialog) != wxID_OK)
        return;
    GetPrefs().SetString("Document directory", dialog.GetDirectory());
    if (!join)
        current->SetDirectory(dialog.GetDirectory());
    wxArrayString paths;
    dialog.GetPaths(paths);
    if (paths.empty())
        return;

    auto* retain_box = new wxCheckBox(MainWindowWindow(notebook), wxID_ANY,
                                      _("&Retain revision and locking information"),
                                      wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                      _("Retain info checkbox"));
    retain_box->SetValue(true);
    bool retain = true;
    {
        ReorderableList order(MainWindowWindow(notebook), caption, paths, true, retain_box);
        if (order.ShowModal() != wxID_OK)
            return;
        paths = order.GetItems();
        retain = retain_box->GetValue();
    }
    AppLog(wxString::Format("CombineDocuments(%s)", caption));
    CombinePaths(notebook, paths, retain, join);
}

void CombinePaths(DocumentNotebook& notebook, wxArrayString paths, bool retain, bool join)
{
    if (paths.empty())
        return;
    FrozenMainWindow frozen(notebook);
    Document* target_document = notebook.GetCurrentDocument();
    if (join) {
        if (!notebook.OpenDocument(paths[0], true))
            return;
        paths.RemoveAt(0);
        target_document = notebook.GetCurrentDocument();
        target_document->SetFilePath(wxString());
        target_document->SetName(_("Joined pages"));
        target_document->SetModified(true);
    }
    if (target_document == nullptr)
        return;
    Screenplay& target = *target_document->GetScreenplay();
    for (const wxString& path : paths) {
        // Opened as a new document: a copy even when the file is open in
        // another tab, and closed again without the save question, which
        // would otherwise stop the operation half done.
        if (!notebook.OpenDocument(path, true))
            continue;
        Document* source = notebook.GetCurrentDocument();
        target.SetModified(true);
        AppendScript(target, *source->GetScreenplay(), retain);
        const int page = notebook.FindDocumentPage(source);
        if (page >= 0)
            notebook.ClosePage(static_cast<size_t>(page), true);
    }
    const int page = notebook.FindDocumentPage(target_document);
    if (page >= 0)
        notebook.SetSelection(static_cast<size_t>(page));
}

void AppendPages(DocumentNotebook& notebook)
{
    if (notebook.GetCurrentDocument() == nullptr)
        return;
    CombineDocuments(notebook, _("Append Pages"), false);
}

void JoinFiles(DocumentNotebook& notebook)
{
    CombineDocuments(notebook, _("Join Files"), true);
}

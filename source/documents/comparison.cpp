#include "documents/comparison.h"

#include "documents/commonsubsequence.h"
#include "documents/document.h"
#include "documents/documenthost.h"
#include "documents/documentnotebook.h"
#include "documents/documentview.h"
#include "documents/scriptdocumentview.h"
#include "foundation/applog.h"
#include "foundation/folders.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/vlwindows.h"
#include "foundation/windowplacement.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/position.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/titlepage.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include <wx/choicdlg.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/listbox.h>

#include <unordered_map>
#include <vector>

namespace {

const char* const kAddedColour = "#CCFF99";
const char* const kDeletedColour = "#FF9999";

// A choice list that can start with no entry selected.
class ChoiceDialog : public wxSingleChoiceDialog {
public:
    using wxSingleChoiceDialog::wxSingleChoiceDialog;
    void Preselect(int entry)
    {
        if (entry >= 0 && static_cast<unsigned>(entry) < m_listbox->GetCount()) {
            SetSelection(entry);
            return;
        }
        m_listbox->SetSelection(wxNOT_FOUND);
        m_selection = wxNOT_FOUND;
    }
};

// The entry chosen in a single-choice question, or -1 when cancelled (or
// confirmed with nothing chosen). preselect -1 leaves every entry
// unselected.
int AskChoice(DocumentHost* main, const wxString& message, const wxString& caption,
              const wxArrayString& entries, int preselect)
{
    ChoiceDialog dialog(MainWindowWindow(main), message, caption, entries);
    PrepareChoiceDialog(dialog);
    dialog.Preselect(preselect);
    if (ShowModalDialog(main, &dialog) != wxID_OK)
        return -1;
    return dialog.GetSelection();
}

// The paragraphs of a chain in order, and a key per paragraph that is equal
// exactly when the marked texts are.
struct KeyedChain {
    std::vector<const Paragraph*> paragraphs;
    std::vector<uint32_t> keys;
};

using KeyTable = std::unordered_map<wxString, uint32_t, wxStringHash, wxStringEqual>;

KeyedChain KeyChain(const Paragraph* first, KeyTable& table)
{
    KeyedChain chain;
    for (const Paragraph* p = first; p != nullptr; p = p->GetNext()) {
        const auto entry = table.emplace(p->ToMarkedText(), static_cast<uint32_t>(table.size()));
        chain.paragraphs.push_back(p);
        chain.keys.push_back(entry.first->second);
    }
    return chain;
}

void SetBackground(TextLeaf& run, const wxColour& colour)
{
    run.ChangeFormat([&colour](ScriptStyle& format) {
        format.bgcolor = colour;
        format.set_mask |= kStyleBackground;
    });
}

wxString PathOrName(const Screenplay& screenplay)
{
    const Document* document = screenplay.GetDocument();
    if (document == nullptr)
        return wxString();
    return document->GetFilePath().empty() ? document->GetName() : document->GetFilePath();
}

ScriptViewer* ViewerOf(const Document* document)
{
    return document != nullptr ? ScriptViewerOfPage(document->GetView()->GetWindow()) : nullptr;
}

void SetTitlePageOpen(Screenplay& screenplay, bool open)
{
    if (screenplay.title_page != nullptr)
        screenplay.title_page->SetOpen(open);
}

bool ShowsTitlePage(const Screenplay& screenplay)
{
    return screenplay.title_page != nullptr && screenplay.title_page->IsOpen();
}

}  // namespace

DocumentComparison::DocumentComparison() = default;

bool DocumentComparison::AskOptions(DocumentHost* main)
{
    const wxString caption = _("Compare Documents");
    wxArrayString types;
    types.Add(_("Comparison (all changes)"));
    types.Add(_("Comparison (additions only)"));
    types.Add(_("Revisions"));
    static const uint32_t kTypeOptions[] = {kComparisonShowDeleted, 0,
                                            kComparisonShowDeleted | kComparisonRevisions};
    const int type = AskChoice(main, _("Select comparison type:"), caption, types, 0);
    if (type < 0 || type > 2)
        return false;
    options = kTypeOptions[type];
    revision_level = 0;
    if ((options & kComparisonRevisions) == 0)
        return true;
    wxArrayString levels;
    for (size_t n = 1; n < current->revision_names.size(); ++n)
        levels.Add(current->revision_names[n]);
    // The level after the current one is the entry at the current level.
    const int preselect =
        current->revision < levels.size() ? static_cast<int>(current->revision) : -1;
    const int level = AskChoice(main, _("Select revision level for changes:"),
                                _("Compare as Revisions"), levels, preselect);
    if (level < 0)
        return false;
    revision_level = level + 1;
    return true;
}

bool DocumentComparison::Compare(DocumentNotebook& notebook, Screenplay& previous_version,
                                 Screenplay& current_version)
{
    previous = &previous_version;
    current = &current_version;
    if (!AskOptions(notebook.GetDocumentHost()))
        return false;
    const bool revisions = (options & kComparisonRevisions) != 0;

    const int selected = notebook.GetSelection();
    if (!notebook.NewUntitled(wxString())) {
        ShowMessageBox(_("Unable to create comparison document."), _("Compare Documents"),
                       wxOK | wxICON_ERROR);
        return false;
    }
    Document* result_document = notebook.GetCurrentDocument();
    result = result_document->GetScreenplay();
    result->CopyListsFrom(*current, false);
    const Document* current_document = current->GetDocument();
    const wxString name = current_document != nullptr ? current_document->GetName() : wxString();
    result_document->SetName(name + (revisions ? _("-revisions") : _("-comparison")));
    if (revisions) {
        result->revision = static_cast<uint32_t>(revision_level);
        result->revision_mode = true;
    }
    if (selected >= 0)
        notebook.SetSelection(static_cast<size_t>(selected));

    const bool current_title = ShowsTitlePage(*current);
    const bool previous_title = ShowsTitlePage(*previous);
    SetTitlePageOpen(*current, true);
    SetTitlePageOpen(*previous, true);
    SetTitlePageOpen(*result, true);
    if (result->root != nullptr) {
        while (result->root->GetNext() != nullptr)
            delete result->root->GetNext();
    }
    MergeChains();
    SetTitlePageOpen(*current, false);
    SetTitlePageOpen(*previous, false);
    SetTitlePageOpen(*result, false);
    MergeChains();
    if (current_title)
        SetTitlePageOpen(*current, true);
    if (previous_title)
        SetTitlePageOpen(*previous, true);
    if (current_title)
        SetTitlePageOpen(*result, true);

    YieldIfNeeded();
    notebook.SetSelection(notebook.GetPageCount() - 1);
    ScriptViewer* view = ViewerOf(notebook.GetCurrentDocument());
    if (view != nullptr)
        view->SetupMetrics();
    result->SetModified(true);
    result->paginator->Start(1);
    result->revision_mode = false;
    if (view != nullptr) {
        view->SetReady(true);
        view->Repaint();
    }
    if (DocumentHost* main = notebook.GetDocumentHost())
        main->UpdateForActiveView(true);
    result->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Structure));
    return true;
}

void DocumentComparison::WriteLegend(Paragraph*& cursor)
{
    cursor->GetLeaf(0)->text = _("Additions: ") + PathOrName(*current);
    SetBackground(*cursor->GetLeaf(0), wxColour(kAddedColour));
    if ((options & kComparisonShowDeleted) != 0) {
        cursor = new Paragraph(result, cursor);
        cursor->GetLeaf(0)->text = _("Deletions: ") + PathOrName(*previous);
        SetBackground(*cursor->GetLeaf(0), wxColour(kDeletedColour));
    }
    cursor = new Paragraph(result, cursor);
    cursor = new Paragraph(result, cursor);
}

bool DocumentComparison::MergeChains()
{
    previous->root->RenumberFrom(0, true);
    current->root->RenumberFrom(0, true);
    KeyTable table;
    const KeyedChain old_chain = KeyChain(previous->root, table);
    const KeyedChain new_chain = KeyChain(current->root, table);
    // The common paragraphs of the previous chain and their keys.
    std::vector<size_t> common;
    if (!old_chain.keys.empty() && !new_chain.keys.empty())
        common = CommonSubsequence(old_chain.keys, new_chain.keys);

    result->root->style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(*result->styles[0]); });
    result->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Structure));
    Paragraph* cursor = result->root;
    if ((options & kComparisonRevisions) == 0 && result->IsShowingScript())
        WriteLegend(cursor);

    const bool show_deleted = (options & kComparisonShowDeleted) != 0;
    const bool revisions = (options & kComparisonRevisions) != 0;
    size_t p = 0;
    size_t c = 0;
    const size_t n = old_chain.keys.size();
    const size_t m = new_chain.keys.size();
    for (size_t v = 0; v <= common.size(); ++v) {
        const bool last = v == common.size();
        const uint32_t key = last ? 0 : old_chain.keys[common[v]];
        for (; p < n && (last || old_chain.keys[p] != key); ++p) {
            if (show_deleted && revisions)
                deletion_pending = true;
            else if (show_deleted)
                AppendParagraph(cursor, *old_chain.paragraphs[p], Change::Deleted);
        }
        for (; c < m && (last || new_chain.keys[c] != key); ++c)
            AppendParagraph(cursor, *new_chain.paragraphs[c], Change::Added);
        if (!last && p < n && c < m) {
            AppendParagraph(cursor, *old_chain.paragraphs[common[v]], Change::Unchanged);
            ++p;
            ++c;
        }
    }
    Paragraph* end = result->GetLastParagraph();
    if (end != nullptr && end->GetPrevious() != nullptr)
        delete end;
    return true;
}

void DocumentComparison::AppendParagraph(Paragraph*& cursor, const Paragraph& source,
                                         Change change)
{
    if ((options & kComparisonRevisions) == 0) {
        AppendColouredParagraph(cursor, source, change);
        return;
    }
    if (change == Change::Deleted) {
        deletion_pending = true;
        return;
    }
    *cursor = source;
    cursor->CopyNestedChains(source);
    cursor->index = cursor->GetPrevious() != nullptr ? cursor->GetPrevious()->index + 1 : 0;
    cursor->style.Change([&](ScriptStyle& changed) { changed.owner = result; });
    cursor->style->DropBaseStyleCache();
    const auto level = static_cast<uint32_t>(revision_level);
    if (change == Change::Added) {
        result->MarkRangeRevised(
            ScriptRange(ScriptPosition(cursor, 0), ScriptPosition(cursor, cursor->GetLength())),
            level, false);
    } else if (deletion_pending) {
        cursor->SetMarkForUser(0, level);
    }
    deletion_pending = false;
    cursor = new Paragraph(result, cursor);
}

void DocumentComparison::AppendColouredParagraph(Paragraph*& cursor, const Paragraph& source,
                                                 Change change)
{
    cursor->SetLeaves(source.GetLeaves());
    cursor->style = source.style;
    cursor->style.Change([&](ScriptStyle& changed) {
        changed.owner = result;
        changed.set_mask &= ~static_cast<uint32_t>(kStyleRevision);
    });
    cursor->style->DropBaseStyleCache();
    cursor->SetMarks(source.Extras().marks);
    if (change != Change::Unchanged) {
        const wxColour colour(change == Change::Added ? kAddedColour : kDeletedColour);
        for (size_t n = 0; n < cursor->GetLeafCount(); ++n)
            SetBackground(*cursor->GetLeaf(n), colour);
        cursor->MergeLeaves();
    }
    cursor = new Paragraph(result, cursor);
}

bool CompareDocuments(DocumentNotebook& notebook)
{
    const wxString caption = _("Compare Documents");
    Document* current_document = notebook.GetCurrentDocument();
    if (current_document == nullptr || current_document->GetScreenplay() == nullptr) {
        ShowMessageBox(_("You must have an open document to compare."), caption,
                       wxOK | wxICON_ERROR);
        return false;
    }
    Screenplay& current = *current_document->GetScreenplay();
    const int selected = notebook.GetSelection();
    std::vector<size_t> others;
    wxArrayString entries;
    entries.Add(_("[Open...]"));
    for (size_t n = 0; n < notebook.GetPageCount(); ++n) {
        Document* other = notebook.GetDocument(n);
        if (static_cast<int>(n) == selected || other == nullptr)
            continue;
        others.push_back(n);
        entries.Add(other->GetName());
    }
    if (!others.empty()) {
        const int choice = AskChoice(
            notebook.GetDocumentHost(),
            wxString::Format(_("Compare '%s' to previous:"), current_document->GetName()),
            caption, entries, 0);
        if (choice < 0)
            return false;
        if (choice > 0) {
            DocumentComparison comparison;
            Document* previous = notebook.GetDocument(others[static_cast<size_t>(choice - 1)]);
            return comparison.Compare(notebook, *previous->GetScreenplay(), current);
        }
    }

    DocumentHost* main = notebook.GetDocumentHost();
    VLFileDialog dialog(MainWindowWindow(main), _("Open document"),
                        GetPrefs().GetString("Document directory"), wxString(),
                        wxString::Format("%s documents (*%s)|*%s|All files (*.*)|*.*", "Orvane",
                                         kDocumentExtension, kDocumentExtension),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    if (ShowModalDialog(main, &dialog) != wxID_OK)
        return false;
    const wxString path = dialog.GetPath();
    AppLog(wxString::Format("CompareDocuments(%s)", path));
    if (!notebook.OpenDocument(path, true))
        return false;
    if (selected >= 0)
        notebook.SetSelection(static_cast<size_t>(selected));
    Document* previous = notebook.GetDocument(notebook.GetPageCount() - 1);
    if (previous == nullptr)
        return false;
    previous->SetFilePath(path);
    DocumentComparison comparison;
    const bool made = comparison.Compare(notebook, *previous->GetScreenplay(), current);
    // The version opened for the comparison goes again, unasked.
    const int page = notebook.FindDocumentPage(previous);
    if (page >= 0)
        notebook.ClosePage(static_cast<size_t>(page), true);
    return made;
}

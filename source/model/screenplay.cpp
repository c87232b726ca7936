#include "model/screenplay.h"

#include "model/spelling.h"
#include "model/spellthread.h"
#include "foundation/applog.h"
#include "foundation/colours.h"
#include "foundation/folders.h"
#include "foundation/units.h"
#include "foundation/messagebox.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/titlepage.h"
#include "model/viewerservices.h"
#include "prefs/prefs.h"

#include <wx/time.h>

namespace {

// The spelling language of a new document: the settings' one when set.
wxString DefaultSpellingLanguage()
{
    const wxString language = GetPrefs().GetString("Default language");
    return language.empty() ? wxString("en_US") : language;
}

}  // namespace

Screenplay::Screenplay(ViewerServices* viewer_, DocumentFacts* document)
    : viewer(viewer_), document_facts(document)
{
    AppLog(wxString::Format("Creating screenplay object (%p)", static_cast<void*>(this)));
    uuid = CreateUuidString();
    draft_uuid = CreateUuidString();

    cont_text = "(cont'd)";
    more_text = "(MORE)";
    continued_text = "CONTINUED";
    scene_time_separator = " - ";
    SetDefaultPageSettings();
    ResetStyles();

    // A new script starts with one empty Scene Heading.
    root = new Paragraph(this, nullptr);
    root->RenumberFrom(0, true);
    root->style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(*GetStyleByName("Scene Heading")); });

    CreateDefaultTitlePage();
    CreateDefaultLists();
    CreateDefaultTagCategories();
    SetRevisionDefaults();

    paginator = std::make_unique<Paginator>(this, viewer);
    page_header = "#.";
    pagenumber_start = "1";

    language = DefaultSpellingLanguage();
    spelling_interface = std::make_unique<SpellingInterface>(this, language);
    spelling_thread = std::make_unique<SpellingThread>(this);
    last_change_time = wxGetLocalTime();

    // Creates the application cache folder when it is missing.
    GetApplicationCacheFolder();
}

Screenplay::~Screenplay()
{
    AppLog(wxString::Format("Destroying screenplay object (%p)", static_cast<void*>(this)));
    // reset() clears each pointer before it deletes the object, so a
    // paragraph destroyed afterwards never reaches a freed checker.
    paginator.reset();
    spelling_thread.reset();
    spelling_interface.reset();
    typing_format.reset();

    // While the title page is shown its chain is in root and the script's
    // is held by the swapper, which puts it back when it goes.
    DeleteTitlePageParagraphs();
    title_page.reset();
    suspended_swapper = nullptr;
    DeleteAllParagraphs(nullptr);
    ReportLeakedParagraphs();

    for (ScriptStyle* style : styles)
        DeleteScriptStyle(style);
    styles.clear();
}

void Screenplay::SetRevisionDefaults()
{
    document_revision = -1;
    revision = 0;
    revision_mode = false;
    has_revisions = false;
    show_revisions = kShowRevisionsAll;
    selected_revisions = {0};
    for (int32_t level = 0; level < 10; ++level) {
        revision_color_indices.push_back(level);
        revision_names.Add(GetRevisionColourName(level));
        revision_marks.Add("*");
    }
    revision_marks[0].clear();
}

void Screenplay::ReportLeakedParagraphs()
{
    for (Paragraph* p : live_paragraphs)
        AppLog(wxString::Format("Leaked paragraph: %p: ", static_cast<void*>(p)) + TextLengthForLog(p->GetText()));
    live_paragraphs.clear();
}

// ---- Modified state

bool Screenplay::IsModified() const
{
    return forced_modified || history_modified;
}

void Screenplay::UpdateModified(bool force)
{
    const bool modified = IsModified();
    if (!force && modified == shown_modified)
        return;
    shown_modified = modified;
    changes.Publish(ScriptChange::Of(ScriptChange::Kind::Modified));
}

void Screenplay::SetModified(bool modified)
{
    if (!modified)
        changes.Publish(ScriptChange::Of(ScriptChange::Kind::Saved));
    forced_modified = modified;
    UpdateModified();
}

// ---- Chain and title page housekeeping

void Screenplay::SetRoot(Paragraph* p)
{
    root = p;
    if (viewer != nullptr)
        edit.last_caret = ScriptPosition();
}

void Screenplay::DeleteAllParagraphs(Paragraph** head)
{
    if (head == nullptr)
        head = &root;
    if (AppLogWants(kLogModel))
        AppLog(wxString::Format("Screenplay::DeleteAllParagraphs() at %p",
                                static_cast<void*>(*head)));
    bulk_loading = true;
    Paragraph::DeleteAllParagraphs(head);
    bulk_loading = false;
}

void Screenplay::DeleteTitlePageParagraphs()
{
    if (title_page == nullptr)
        return;
    if (AppLogWants(kLogModel))
        AppLog("Screenplay::DeleteTitlePageParagraphs()");
    DeleteAllParagraphs(title_page->GetRootRef());
    if (AppLogWants(kLogModel))
        AppLog("Finished deleting title page");
}

void Screenplay::SuspendTitlePage()
{
    suspended_swapper = active_swapper;
    if (suspended_swapper != nullptr)
        suspended_swapper->SwapOut();
}

void Screenplay::ResumeTitlePage()
{
    if (suspended_swapper != nullptr)
        suspended_swapper->SwapIn();
}

void Screenplay::NoteTitlePage()
{
    suspended_swapper = active_swapper;
}

void Screenplay::SetPageLayout(const PageLayoutSettings& settings)
{
    static_cast<PageLayoutSettings&>(*this) = settings;
}

void Screenplay::SetHeaderFooter(const PageHeaderFooter& settings)
{
    static_cast<PageHeaderFooter&>(*this) = settings;
    header_style.owner = this;
    footer_style.owner = this;
}

void Screenplay::SetMoreContinued(const MoreContinuedSettings& settings)
{
    static_cast<MoreContinuedSettings&>(*this) = settings;
}

void Screenplay::SetDefaultPageSettings()
{
    if (GetPrefs().GetInt("Default pagesize") == 3) {
        page_width = ToTenthsOfMillimetre(210.0, kUnitMillimetres);
        page_height = ToTenthsOfMillimetre(297.0, kUnitMillimetres);
    } else {
        page_width = ToTenthsOfMillimetre(8.5, kUnitInches);
        page_height = ToTenthsOfMillimetre(11.0, kUnitInches);
    }
    margin_top = ToTenthsOfMillimetre(1.05, kUnitInches);
    margin_bottom = ToTenthsOfMillimetre(0.9, kUnitInches);
    margin_left = ToTenthsOfMillimetre(1.25, kUnitInches);
    margin_right = ToTenthsOfMillimetre(1.25, kUnitInches);
    characters_per_inch = 10.0;
    normal_linesperinch = 6.0;
    element_spacing = 1.0;
}

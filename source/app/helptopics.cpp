#include "app/helptopics.h"

#include "aids/finderrordialog.h"
#include "aids/narrationdialog.h"
#include "collab/collaborationchatdialog.h"
#include "collab/confirmcollaborator.h"
#include "formatting/formatpanel.h"
#include "navigation/findbar.h"
#include "navigation/findreplacedialog.h"
#include "navigation/indexcards.h"
#include "navigation/listpanel.h"
#include "navigation/navigator.h"
#include "reports/reportviewer.h"
#include "reports/taggingdialog.h"
#include "revisions/dialoguetuner.h"

#include <wx/window.h>

#include <algorithm>

namespace {

struct HelpTopic {
    bool (*matches)(const wxWindow* window);
    const char* page;
};

template <class Window>
bool IsA(const wxWindow* window)
{
    return dynamic_cast<const Window*>(window) != nullptr;
}

// The help window itself is not listed: Help there keeps the page it shows.
const HelpTopic kHelpTopics[] = {
    {IsA<ListPanel>, "lists.html"},
    {IsA<Navigator>, "navigator.html"},
    {IsA<IndexCards>, "navigator.html"},
    {IsA<FormatPanel>, "formatpane.html"},
    {IsA<FindPanel>, "find.html"},
    {IsA<FindReplaceDialog>, "find.html"},
    {IsA<FindErrorDialog>, "find.html"},
    {IsA<TaggingDialog>, "reports.html"},
    {IsA<DialogueTunerDialog>, "tools.html"},
    {IsA<NarrationDialog>, "tools.html"},
    {IsA<ReportViewer>, "reports.html"},
    {IsA<CollaborationChatDialog>, "collaborate.html"},
    {IsA<ConfirmCollaborator>, "collaborate.html"},
};

}  // namespace

wxString HelpTopicFor(const wxWindow* window)
{
    for (; window != nullptr; window = window->GetParent()) {
        for (const HelpTopic& topic : kHelpTopics) {
            if (topic.matches(window))
                return topic.page;
        }
    }
    return wxString();
}

std::vector<wxString> HelpTopicPages()
{
    std::vector<wxString> pages;
    for (const HelpTopic& topic : kHelpTopics) {
        if (std::find(pages.begin(), pages.end(), topic.page) == pages.end())
            pages.emplace_back(topic.page);
    }
    return pages;
}

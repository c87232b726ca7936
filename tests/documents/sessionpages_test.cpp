// A document closed during the writing session keeps counting: the pages
// it gained since its first complete pagination move into the session's
// closed pages.
#include "documents/document.h"
#include "documents/notebook_fixture.h"
#include "model/screenplay.h"
#include "model/sessionstats.h"

#include <gtest/gtest.h>

namespace {

class SessionPagesTest : public NotebookTest {};

TEST_F(SessionPagesTest, AClosedDocumentsGainedPagesMoveIntoTheSession)
{
    SessionClosedPages = 1;
    const struct {
        int32_t start;
        uint32_t now;
        int32_t added;
    } cases[] = {{3, 5, 2}, {0, 5, 0}, {6, 4, 0}};
    for (const auto& c : cases) {
        Document& document = AddDocument("Gained", {{Element::Action, "Text."}});
        Screenplay& screenplay = *document.GetScreenplay();
        screenplay.complete_pagecount = c.start;
        screenplay.pagecount = c.now;
        EXPECT_EQ(PagesGainedInSession(screenplay), c.added);
        const int32_t before = SessionClosedPages;
        ASSERT_TRUE(notebook->ClosePage(static_cast<size_t>(notebook->FindDocumentPage(&document)), true));
        wxTheApp->ProcessIdle();  // a closed page's document goes at idle time
        EXPECT_EQ(SessionClosedPages - before, c.added) << c.start << " to " << c.now;
    }
    SessionClosedPages = 0;
}

}  // namespace

// Web-service extensions on a view: the menu they fill, the text each one
// takes, what reaches the address (always encoded) or the clipboard, and
// the notice before a run. A recorder stands in for the browser.
#include "aids/extensions.h"
#include "foundation/webaddress.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"
#include "model/layout_fake_viewer.h"
#include "prefs/prefs.h"
#include "view/view_fixture.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/richmsgdlg.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

enum { kSearch = 6075, kTranslate, kGrammarly, kHemingway, kLanguageTool, kCopyright, kRegistry };

class ExtensionsTest : public ::testing::Test {
protected:
    ExtensionsTest()
    {
        VLExtension::DeleteExtensions();
        VLExtension::InitExtensions();
        wxMenu menu;
        VLExtension::AddExtensionsToMenu(&menu);
        m_previous = SetBrowserLauncher([this](const wxString& address) {
            opened.push_back(address);
            return true;
        });
        fixture = std::make_unique<ViewFixture>(std::vector<FixtureParagraph>{
            {Element::SceneHeading, "INT. CAFÉ"}, {Element::Action, "Zoë waits here."}, {Element::Action, "A & B."}});
    }
    ~ExtensionsTest() override
    {
        SetBrowserLauncher(m_previous);
        VLExtension::DeleteExtensions();
    }
    Screenplay& script() { return fixture->script(); }
    void Select(size_t first, int from, size_t last, int to)
    {
        script().edit.SetSelection(
            ScriptRange(ScriptPosition(fixture->Nth(first), from), ScriptPosition(fixture->Nth(last), to)));
    }
    // Runs the extension of the command, passing the notice with OK.
    bool Run(int id, ScopedModalAnswers& answers, bool dont_show_again = false, int notice = wxID_OK)
    {
        answers.AnswerNextDialog([dont_show_again, notice](wxDialog& shown) {
            auto& rich = dynamic_cast<wxRichMessageDialog&>(shown);
            EXPECT_EQ(rich.GetCheckBoxText(), "Do not show this message again");
            rich.ShowCheckBox(rich.GetCheckBoxText(), dont_show_again);
            return notice;
        });
        VLExtension* extension = VLExtension::FindByMenuId(id);
        EXPECT_NE(extension, nullptr);
        return extension != nullptr && extension->Run(fixture->view);
    }
    static wxString ClipboardText()
    {
        wxClipboardLocker locker;
        wxTextDataObject data;
        return !!locker && wxTheClipboard->GetData(data) ? data.GetText() : wxString("(none)");
    }

    ScopedPref notice{"Warnings/Extensions", true};
    std::unique_ptr<ViewFixture> fixture;
    std::vector<wxString> opened;

private:
    BrowserLauncher m_previous;
};

TEST_F(ExtensionsTest, TheMenuListsFiveServicesASeparatorAndTwoRegistrations)
{
    wxMenu menu;
    menu.Append(1, "stale");
    VLExtension::InitExtensions();  // a second call adds nothing
    VLExtension::AddExtensionsToMenu(&menu);
    ASSERT_EQ(menu.GetMenuItemCount(), 8u);
    const char* labels[] = {"&Google Search", "Google &Translate", "Gr&ammarly", "&Hemingway", "&LanguageTool",
                            nullptr, "&US Copyright Office", "WGA West &Registry"};
    int id = kSearch;
    for (size_t n = 0; n < 8; ++n) {
        wxMenuItem* item = menu.FindItemByPosition(n);
        if (labels[n] == nullptr) {
            EXPECT_TRUE(item->IsSeparator());
            continue;
        }
        EXPECT_EQ(item->GetItemLabel(), labels[n]);
        EXPECT_EQ(item->GetId(), id++);
    }
    EXPECT_EQ(id, 6082);
    EXPECT_EQ(VLExtension::FindByMenuId(kRegistry)->GetLabelText(), "WGA West Registry");
}

// Identifiers stop below the one of the extensions' editor: the
// seventeenth extension is not listed.
TEST_F(ExtensionsTest, NoMoreThanSixteenExtensionsAreListed)
{
    auto& list = VLExtension::GetExtensions();
    for (int i = 0; i < 10; ++i)
        list.push_back(std::make_unique<GoogleSearchExtension>());
    wxMenu menu;
    VLExtension::AddExtensionsToMenu(&menu);
    int items = 0;
    int highest = 0;
    for (size_t n = 0; n < menu.GetMenuItemCount(); ++n) {
        wxMenuItem* item = menu.FindItemByPosition(n);
        if (!item->IsSeparator()) {
            ++items;
            highest = std::max(highest, item->GetId());
        }
    }
    EXPECT_EQ(items, 16);
    EXPECT_EQ(highest, 6090);
    EXPECT_EQ(list.back()->menuId, 0) << "never given an identifier";
}

// Text reaches the address as one encoded component: blanks, letters
// beyond ASCII, "&", "#" and "/" can neither break out of the query nor add
// a parameter; only http and https addresses are built at all.
TEST_F(ExtensionsTest, EveryValueInAnAddressIsEncodedAndOnlyWebAddressesAreBuilt)
{
    const struct {
        const char* address_template;
        const char* text;
        const char* address;
    } cases[] = {
        {"https://example.org/search?q=%s", "Zoë & co", "https://example.org/search?q=Zo%C3%AB%20%26%20co"},
        {"https://example.org/#op=1&text=%s", "a#b/c?d=e", "https://example.org/#op=1&text=a%23b%2Fc%3Fd%3De"},
        {"http://example.org/%s/%s", "x y", "http://example.org/x%20y/x%20y"},
        {"https://example.org/", "ignored", "https://example.org/"},
        {"https://example.org/?q=%s", "", "https://example.org/?q="},
        {"javascript:alert(%s)", "1", ""},
        {"file:///etc/passwd?%s", "x", ""},
        {"ftp://example.org/%s", "x", ""},
        {"https:///no-host?%s", "x", ""},
        {"", "x", ""},
        // Codes above U+10FFFF that a settings file or a lenient decoder lets
        // through are replaced where they enter, not handed to the toolkit.
        {"https://example.org/\xf4\x90\x80\x80?q=%s", "x", "https://example.org/%ef%bf%bd?q=x"},
        {"https://example.org/?q=%s", "a\xf4\x90\x80\x80", "https://example.org/?q=a%EF%BF%BD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildExtensionAddress(wxString::FromUTF8(c.address_template), wxString::FromUTF8(c.text)), c.address)
            << c.address_template;
}

TEST_F(ExtensionsTest, SearchSendsTheWordAtTheCaretAndTranslateTheWholeParagraph)
{
    ScopedModalAnswers answers;
    PlaceCaret(*fixture, 1, 1);  // inside "Zoë"
    EXPECT_TRUE(Run(kSearch, answers));
    PlaceCaret(*fixture, 2, 1);
    EXPECT_TRUE(Run(kTranslate, answers));
    Select(0, 5, 2, 1);  // from "CAFÉ" to "A"
    EXPECT_TRUE(Run(kLanguageTool, answers));
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], "https://www.google.com/search?q=Zo%C3%AB");
    EXPECT_EQ(opened[1],
              "https://translate.google.com/#view=home&op=translate&sl=auto&tl=en&text=A%20%26%20B.");
    EXPECT_EQ(opened[2], "https://languagetool.org/?text=CAF%C3%89%0AZo%C3%AB%20waits%20here.%0AA")
        << opened[2].ToStdString();
}

TEST_F(ExtensionsTest, ClipboardServicesAskBeforeOpeningTheirPage)
{
    ScopedModalAnswers answers;
    Select(1, 0, 1, 3);
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_TRUE(Run(kGrammarly, answers));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Selected text copied to clipboard. Click OK to open Grammarly.");
    EXPECT_EQ(answers.Messages()[0].caption, "Grammarly Extension");
    EXPECT_EQ(ClipboardText(), wxString::FromUTF8("Zoë"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://www.grammarly.com/grammar-check") << "the text is not in the address";

    // A document never saved, nothing selected: an empty location.
    script().edit.ClearSelection();
    PlaceCaret(*fixture, 1, 0);
    answers.AnswerNextMessage(wxID_CANCEL);
    EXPECT_FALSE(Run(kCopyright, answers));
    EXPECT_EQ(answers.Messages().at(1).message,
              "Document location on disk copied to clipboard. Click OK to open US Copyright Office.");
    EXPECT_EQ(ClipboardText(), "");
    EXPECT_EQ(opened.size(), 1u) << "Cancel opens nothing";
}

// The text that did not reach the clipboard is the writer's script: the
// log says how long it was, not what it said.
TEST_F(ExtensionsTest, TextThatDoesNotReachTheClipboardStaysOutOfTheLog)
{
    CapturedLog log;
    ScopedModalAnswers answers;
    Select(1, 0, 1, 3);
    {
        wxClipboardLocker held;
        ASSERT_TRUE(!!held);
        Run(kGrammarly, answers);
    }
    EXPECT_EQ(log.Count("VLExtension::Run() failed:  3 characters"), 1u) << log.Text();
    EXPECT_EQ(log.Count("Zo"), 0u);
}

TEST_F(ExtensionsTest, TheNoticeComesBeforeEveryRunUntilTurnedOffWithOk)
{
    ScopedModalAnswers answers;
    PlaceCaret(*fixture, 1, 1);
    EXPECT_FALSE(Run(kSearch, answers, true, wxID_CANCEL));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(GetPrefs().GetBool("Warnings/Extensions")) << "a checked box with Cancel keeps the notice";
    EXPECT_TRUE(Run(kSearch, answers, true));
    EXPECT_FALSE(GetPrefs().GetBool("Warnings/Extensions"));
    VLExtension* search = VLExtension::FindByMenuId(kSearch);
    EXPECT_TRUE(search->Run(fixture->view)) << "no notice any more";
    EXPECT_EQ(opened.size(), 2u);

    script().edit.SetCaret(ScriptPosition());
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_FALSE(search->Run(fixture->view));
    EXPECT_EQ(answers.Messages().back().message, "No text selected.");
    EXPECT_EQ(answers.Messages().back().caption, "Google Search");
}

}  // namespace

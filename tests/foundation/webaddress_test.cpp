// Addresses made from script text: the text stays one component whatever
// it holds, and only the template's "%s" takes it.
#include "foundation/webaddress.h"

#include "harness/modal_answers.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>

namespace {

TEST(LookupAddress, TheWordIsOneLowerCaseEncodedComponent)
{
    struct Case {
        const char* address_template;
        const char* word;  // UTF-8
        const char* expected;
    };
    const Case cases[] = {
        {"https://dict.example/wiki/%s", "Marmalade", "https://dict.example/wiki/marmalade"},
        {"https://x.example/?q=%s", "a&b=c#d", "https://x.example/?q=a%26b%3Dc%23d"},
        {"https://x.example/?q=%s", "two words", "https://x.example/?q=two%20words"},
        {"https://x.example/?q=%s", "Crème Brûlée", "https://x.example/?q=cr%C3%A8me%20br%C3%BBl%C3%A9e"},
        {"https://x.example/w/%s", "../up/?x", "https://x.example/w/..%2Fup%2F%3Fx"},
        {"https://x.example/?q=%s", "100%s", "https://x.example/?q=100%25s"},
        {"https://x.example/?a=%s&b=%s", "Ab", "https://x.example/?a=ab&b=ab"},
        {"https://x.example/?q=%d", "word", "https://x.example/?q=%d"},
        {"", "word", ""},
        {"https://x.example/?q=%s", "it's \"quoted\"; rm -rf", "https://x.example/?q=it%27s%20%22quoted%22%3B%20rm%20-rf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildLookupAddress(c.address_template, wxString::FromUTF8(c.word)), wxString(c.expected))
            << c.word;
    }
}

TEST(LookupAddress, TheBrowserSeamReceivesTheAddressAndCanBeRestored)
{
    wxString seen;
    BrowserLauncher previous = SetBrowserLauncher([&seen](const wxString& address) {
        seen = address;
        return true;
    });
    EXPECT_TRUE(OpenInBrowser("https://x.example/"));
    EXPECT_EQ(seen, "https://x.example/");
    SetBrowserLauncher(previous);
}

// With no browser on the system the writer reads that none was found, not
// the toolkit's words about file types.
TEST(LookupAddress, WithoutABrowserTheWriterIsToldNoneWasFound)
{
    // An empty search path and no BROWSER: nothing can be started.
    ScopedEnv path("PATH", MakeTestFolder());
    ScopedEnv browser("BROWSER", "");
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_FALSE(OpenInBrowser("https://x.example/"));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "No web browser was found to open the page.");
}

}  // namespace

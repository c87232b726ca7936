// The socket events a session's view receives while another is being
// handled or while the program yields are held back and handed to the
// session later, on the next idle time; a view that goes takes its own
// held events with it and leaves the others'.
#include "collab/collaboration.h"
#include "collab/collaborationchatdialog.h"
#include "collab/chatlog.h"
#include "collab/relay_sessions.h"
#include "documents/documentnotebook.h"
#include "foundation/messagebox.h"

#include <gtest/gtest.h>

namespace {

class HeldSocketEventsTest : public RelaySessionsTest {
protected:
    void SetUp() override
    {
        RelaySessionsTest::SetUp();
        Meet(host, guest);
        ASSERT_NE(host.session->GetChat(), nullptr);
        ASSERT_NE(guest.session->GetChat(), nullptr);
    }
    void TearDown() override
    {
        Collaboration::SocketBlock() = false;
        gYielding = false;
        RelaySessionsTest::TearDown();
    }

    static bool Heard(const Side& side, const wxString& line)
    {
        return side.session->GetChat()->GetLog().GetPlain().Contains(line);
    }
    // Lets the toolkit run for a while, idle time included.
    static void Run(int ms) { PumpUntil([] { return false; }, ms); }

    Side host;
    Side guest;
};

}  // namespace

TEST_F(HeldSocketEventsTest, AnEventDuringAnotherIsHandledAtTheNextIdleTime)
{
    // As while the session handles an event (and shows a message box from
    // it): what arrives now waits.
    Collaboration::SocketBlock() = true;
    host.session->GetChat()->SendMessage("first line");
    ASSERT_TRUE(PumpUntil([] { return Collaboration::HeldEventCount() > 0; }));
    Run(300);
    EXPECT_FALSE(Heard(guest, "Ann: first line")) << "handled while blocked";
    EXPECT_GT(Collaboration::HeldEventCount(guest.session), 0u);

    Collaboration::SocketBlock() = false;
    EXPECT_TRUE(PumpUntil([&] { return Heard(guest, "Ann: first line"); }));
    EXPECT_EQ(Collaboration::HeldEventCount(), 0u);
}

TEST_F(HeldSocketEventsTest, AnEventWhileTheProgramYieldsIsHandledOnceItHasStopped)
{
    // The idle time re-posts a held event, which is held again while the
    // program still yields: it goes round until the yield is over.
    gYielding = true;
    guest.session->GetChat()->SendMessage("while yielding");
    Run(700);
    EXPECT_FALSE(Heard(host, "Bea: while yielding")) << "handled while yielding";

    gYielding = false;
    EXPECT_TRUE(PumpUntil([&] { return Heard(host, "Bea: while yielding"); }));
    EXPECT_EQ(Collaboration::HeldEventCount(), 0u);
    // The session reads on as before.
    host.session->GetChat()->SendMessage("and after");
    EXPECT_TRUE(PumpUntil([&] { return Heard(guest, "Ann: and after"); }));
}

TEST_F(HeldSocketEventsTest, AViewThatGoesTakesOnlyItsOwnHeldEvents)
{
    Collaboration::SocketBlock() = true;
    host.session->GetChat()->SendMessage("to Bea");
    guest.session->GetChat()->SendMessage("to Ann");
    ASSERT_TRUE(PumpUntil([&] {
        return Collaboration::HeldEventCount(host.session) > 0 && Collaboration::HeldEventCount(guest.session) > 0;
    }));

    // Bea's tab closes without a question; her view goes at idle time.
    const size_t hosts = Collaboration::HeldEventCount(host.session);
    const int page = notebook->FindDocumentPage(guest.document);
    ASSERT_GE(page, 0);
    ASSERT_TRUE(notebook->CloseDocumentPage(notebook->GetPage(static_cast<size_t>(page)), true));
    ASSERT_TRUE(PumpUntil([&] { return Collaboration::HeldEventCount() <= Collaboration::HeldEventCount(host.session); }));
    EXPECT_GE(Collaboration::HeldEventCount(host.session), hosts) << "Ann's held events were dropped";

    Collaboration::SocketBlock() = false;
    EXPECT_TRUE(PumpUntil([&] { return Heard(host, "Bea: to Ann"); }));
    EXPECT_TRUE(PumpUntil([&] { return host.session->GetPeers().empty(); })) << "Bea's leaving was not heard";
}

// The hand-over channel's server side and its message: what a request
// carries, when it is served, and that conversations are let go safely.
#include "app/handover.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class FakeTarget : public HandOverTarget {
public:
    bool IsReady() const override { return ready; }
    void RaiseWindow() override { ++raised; }
    bool OpenDocument(const wxString& path) override
    {
        opened.push_back(path);
        return true;
    }

    bool ready = false;
    int raised = 0;
    std::vector<wxString> opened;
};

TEST(HandOver, BothTextEncodingsOfARequestAreAccepted)
{
    const wxString path = wxString::FromUTF8("/home/w/Caf\xC3\xA9 \xF0\x9F\x8E\xAC.orvane");
    const std::string utf8 = path.utf8_string();
    // Each with its terminating zero unit.
    const wxCharBuffer utf16_units = path.mb_str(wxMBConvUTF16());
    const wxCharBuffer utf32_units = path.mb_str(wxMBConvUTF32());
    const std::string utf16 = std::string(utf16_units.data(), utf16_units.length()) + std::string(2, '\0');
    const std::string utf32 = std::string(utf32_units.data(), utf32_units.length()) + std::string(4, '\0');
    const uint16_t empty16 = 0;
    struct Case {
        const void* data;
        size_t size;
        wxIPCFormat format;
        wxString expected;
    };
    const Case cases[] = {
        {utf8.c_str(), utf8.size() + 1, wxIPC_UTF8TEXT, path},
        {utf8.data(), utf8.size(), wxIPC_UTF8TEXT, path},  // no terminating zero
        {"/plain/a.orvane", 16, wxIPC_TEXT, "/plain/a.orvane"},
        {utf16.data(), utf16.size(), wxIPC_UTF16TEXT, path},
        {&empty16, sizeof empty16, wxIPC_UTF16TEXT, wxString()},
        {utf32.data(), utf32.size(), wxIPC_UTF32TEXT, path},
    };
    for (const Case& c : cases) {
        wxString text = "stale";
        EXPECT_TRUE(DecodeHandOverText(c.data, c.size, c.format, text)) << c.format;
        EXPECT_EQ(text, c.expected) << c.format;
    }
    wxString text;
    EXPECT_FALSE(DecodeHandOverText("x", 1, wxIPC_BITMAP, text));
}

TEST(HandOver, RequestBeforeTheWindowIsReadyIsKeptAndServedWhenItIs)
{
    FakeTarget target;
    IPCServer server(&target);
    auto* connection = static_cast<IPCConnection*>(server.OnAcceptConnection("OPEN"));
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(server.GetConnection(), connection);
    const char request[] = "/scripts/One.orvane";
    EXPECT_TRUE(connection->OnExecute("OPEN", request, sizeof request, wxIPC_UTF8TEXT));
    EXPECT_EQ(target.raised, 0);
    EXPECT_EQ(server.PendingCount(), 1u);

    server.ServePending();
    EXPECT_TRUE(target.opened.empty()) << "still not ready";
    target.ready = true;
    server.ServePending();
    ASSERT_EQ(target.opened.size(), 1u);
    EXPECT_EQ(target.opened[0], "/scripts/One.orvane");
    EXPECT_EQ(target.raised, 1);
    EXPECT_EQ(server.PendingCount(), 0u);

    // Ready now: served at once; an empty request only raises the window.
    auto* next = static_cast<IPCConnection*>(server.OnAcceptConnection("OPEN"));
    const uint16_t empty = 0;
    EXPECT_FALSE(next->OnExecute("OPEN", &empty, sizeof empty, wxIPC_UTF16TEXT));
    EXPECT_EQ(target.raised, 2);
    EXPECT_EQ(target.opened.size(), 1u);
}

TEST(HandOver, ConnectionEndedByThePeerIsForgottenByTheServer)
{
    FakeTarget target;
    {
        IPCServer server(&target);
        auto* connection = static_cast<IPCConnection*>(server.OnAcceptConnection("OPEN"));
        ASSERT_NE(connection, nullptr);
        // The toolkit deletes the conversation when the peer hangs up.
        connection->OnDisconnect();
        EXPECT_EQ(server.GetConnection(), nullptr);
    }  // the server's destructor must not delete it again
    IPCServer server(&target);
    ASSERT_NE(server.OnAcceptConnection("OPEN"), nullptr);
    EXPECT_EQ(server.OnAcceptConnection("PRINT"), nullptr) << "another topic is refused";
    EXPECT_EQ(server.GetConnection(), nullptr) << "and drops the current conversation";
    auto* connection = static_cast<IPCConnection*>(server.OnAcceptConnection("OPEN"));
    EXPECT_FALSE(connection->OnExec("PRINT", "/a.orvane"));
    EXPECT_TRUE(target.opened.empty());
}

}  // namespace

// A session whose writes go into a list instead of a socket: the relay's
// messages are fed to it as frames, as the secured connection opens them.
#pragma once

#include "collab/collaboration.h"
#include "collab/collabframe.h"
#include "collab/wire_text.h"

#include <string>
#include <vector>

inline void FeedFrame(Collaboration& session, const std::string& text)
{
    session.HandleFrame(text);
}

// The session connected as "p1" in the mode, with one peer "p2" called
// Bea; what it wrote on the way is forgotten.
inline void StartWithBea(Collaboration& session, std::vector<std::string>& written, int mode, bool approved)
{
    session.SetModeForTest(mode);
    session.SetApprovedForTest(approved);
    FeedFrame(session, "CONNECTING/p1");
    FeedFrame(session, "PEER/p2/" + Base64Text("Bea") + "/" + Base64Text("Bea"));
    written.clear();
}

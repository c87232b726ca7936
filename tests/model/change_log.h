// Listens to what a screenplay announces, as a window would, and keeps
// every change in the order it came.
#pragma once

#include "foundation/publisher.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"

#include <vector>

class ChangeLog {
public:
    explicit ChangeLog(Screenplay& screenplay)
        : m_subscription(screenplay.changes.Subscribe([this](const ScriptChange& change) { changes.push_back(change); }))
    {
    }

    void Clear() { changes.clear(); }

    std::vector<ScriptChange> changes;

private:
    Subscription m_subscription;
};

// The figures of the writing session that the model and the documents keep
// up: pages written in documents closed during the session, the pages an
// open screenplay has gained, and the end of a typing run, which a finished
// user timer waits for before it reports.
#pragma once

#include <cstdint>
#include <functional>

class Screenplay;

// Pages gained by the documents closed during the session; 0 at start-up.
extern int32_t SessionClosedPages;

// The screenplay's page count less the count of its first complete
// pagination in this session; 0 before that pagination and when not
// positive. The title page is set aside while the counts are read.
int32_t PagesGainedInSession(Screenplay& screenplay);
// Adds the screenplay's gained pages to SessionClosedPages (documents call
// it as they close).
void AddClosedPages(Screenplay& screenplay);

// Runs the handler set for the end of a typing run, if any.
void TypingRunEnded();
// The handler for the end of every typing run; returns the one set before.
std::function<void()> SetTypingRunEndedHandler(std::function<void()> handler);

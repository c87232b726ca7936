// The document readers under fuzzing: a fresh document on the test view.
#pragma once

#include "documents/document.h"
#include "fixtures/test_document_view.h"
#include "fuzz_support.h"

#include <memory>

// Runs read on a new document, notes whether it took the input, and checks
// the script it holds afterwards.
template <typename Read>
int FuzzDocument(Read read)
{
    ScopedTestDocumentViews views;
    auto document = std::make_unique<Document>(nullptr, "Fuzz");
    NoteFuzzInputRead(read(*document));
    CheckScriptText(*document->GetScreenplay());
    return 0;
}

// Makes every new Document get the real script view while it lives.
#pragma once

#include "documents/documentview.h"
#include "documents/scriptdocumentview.h"

class ScopedScriptDocumentViews {
public:
    ScopedScriptDocumentViews() : m_previous(GetDocumentViewFactory())
    {
        RegisterScriptDocumentViews();
    }
    ~ScopedScriptDocumentViews() { SetDocumentViewFactory(m_previous); }
    ScopedScriptDocumentViews(const ScopedScriptDocumentViews&) = delete;
    ScopedScriptDocumentViews& operator=(const ScopedScriptDocumentViews&) = delete;

private:
    DocumentViewFactory m_previous;
};

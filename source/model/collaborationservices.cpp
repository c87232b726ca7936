#include "model/collaborationservices.h"

#include "model/paragraph.h"
#include "model/position.h"

void CollaborationServices::CollectParagraphs(const ScriptRange& range, std::vector<Paragraph*>& paragraphs)
{
    paragraphs.clear();
    for (Paragraph* p = range.start.paragraph; p != nullptr; p = p->GetNext()) {
        paragraphs.push_back(p);
        if (p == range.end.paragraph)
            break;
    }
}

NoSession& NoSession::Instance()
{
    static NoSession none;
    return none;
}

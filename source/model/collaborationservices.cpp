#include "model/collaborationservices.h"

#include "model/paragraph.h"
#include "model/position.h"

#include <algorithm>

ParagraphRef::ParagraphRef(Paragraph* p) : paragraph(p), serial(p != nullptr ? p->GetSerial() : 0) {}

bool ParagraphRef::IsLive() const
{
    return Paragraph::Exists(paragraph) && paragraph->GetSerial() == serial;
}

bool ParagraphRef::Is(const Paragraph* p) const
{
    if (p == nullptr || p != paragraph)
        return false;
    // A paragraph that exists is told apart by its serial; an address that
    // holds none now can only be compared as an address.
    return IsLive() || !Paragraph::Exists(p);
}

void CollaborationServices::CollectParagraphs(const ScriptRange& range, ParagraphList& paragraphs)
{
    paragraphs.clear();
    for (Paragraph* p = range.start.paragraph; p != nullptr; p = p->GetNext()) {
        paragraphs.push_back(p);
        if (p == range.end.paragraph)
            break;
    }
}

bool CollaborationServices::AllLive(const ParagraphList& paragraphs)
{
    return std::all_of(paragraphs.begin(), paragraphs.end(), [](const ParagraphRef& p) { return p.IsLive(); });
}

NoSession& NoSession::Instance()
{
    static NoSession none;
    return none;
}

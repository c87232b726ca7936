#include "interchange/titlepagefields.h"

#include "foundation/charclass.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

#include <set>
#include <string>

namespace {

bool IsCopyright(const wxString& text)
{
    const wxString lower = text.Lower();
    return text.StartsWith(wxString::FromUTF8("\xC2\xA9")) || lower.StartsWith("(c)") ||
           lower.StartsWith("copyright");
}

bool IsDraft(const wxString& text)
{
    const wxString lower = text.Lower();
    if (lower.Contains("draft") || lower.Contains("revision") || lower.Contains("revised"))
        return true;
    wxString word;
    for (const wxUniChar c : lower + " ") {
        if (IsLetter(c)) {
            word += c;
            continue;
        }
        for (const char* month : {"january", "february", "march", "april", "may", "june", "july", "august",
                                  "september", "october", "november", "december"}) {
            if (word == month)
                return true;
        }
        word.clear();
    }
    // A date written with numbers: 12/1/2026, 2026-12-01.
    size_t digits = 0;
    size_t marks = 0;
    for (const wxUniChar c : lower) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '/' || c == '-' || c == '.')
            ++marks;
        else if (c != ' ')
            return false;
    }
    return digits >= 4 && marks >= 2;
}

bool EndsWithBy(const wxString& text)
{
    const wxString lower = text.Lower();
    return lower == "by" || lower.EndsWith(" by");
}

void AddField(TitlePageFields& fields, const wxString& name, const wxString& text)
{
    for (auto& field : fields) {
        if (field.first == name) {
            field.second += "\n" + text;
            return;
        }
    }
    fields.emplace_back(name, text);
}

}  // namespace

std::vector<TitlePageBlockFields> NameTitlePageBlocks(const std::vector<TitlePageBlock>& blocks)
{
    std::vector<TitlePageBlockFields> names;
    enum class Next { Title, CreditOrAuthor, Author, Source };
    Next next = Next::Title;
    for (const TitlePageBlock& block : blocks) {
        if (!block.centred) {
            const char* name = IsCopyright(block.text) ? "Copyright" : IsDraft(block.text) ? "Draft" : "Contact";
            names.push_back({name, name});
            continue;
        }
        if (next != Next::Title && next != Next::Source && block.text.Lower().StartsWith("based on"))
            next = Next::Source;
        switch (next) {
        case Next::Title:
            names.push_back({"Title", "Title"});
            next = Next::CreditOrAuthor;
            break;
        case Next::CreditOrAuthor:
            if (!EndsWithBy(block.text.BeforeFirst('\n'))) {
                names.push_back({"Author", "Author"});
                next = Next::Source;
                break;
            }
            names.push_back({"Credit", "Author"});
            next = block.text.AfterFirst('\n').empty() ? Next::Author : Next::Source;
            break;
        case Next::Author:
            names.push_back({"Author", "Author"});
            next = Next::Source;
            break;
        case Next::Source:
            names.push_back({"Source", "Source"});
            break;
        }
    }
    return names;
}

TitlePageFields TitlePageFieldsOfBlocks(const std::vector<TitlePageBlock>& blocks)
{
    TitlePageFields fields;
    const std::vector<TitlePageBlockFields> names = NameTitlePageBlocks(blocks);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const wxString& text = blocks[i].text;
        if (names[i].first == names[i].rest) {
            AddField(fields, names[i].first, text);
            continue;
        }
        AddField(fields, names[i].first, text.BeforeFirst('\n'));
        if (!text.AfterFirst('\n').empty())
            AddField(fields, names[i].rest, text.AfterFirst('\n'));
    }
    return fields;
}

void NameTitlePageParagraphs(const Screenplay& screenplay, Paragraph* first)
{
    std::vector<Paragraph*> holders;
    std::vector<TitlePageBlock> blocks;
    for (Paragraph* p = first; p != nullptr; p = p->GetNext()) {
        if (!p->Extras().bookmark.empty())
            return;
        const wxString text = p->GetText();
        if (text.Strip(wxString::both).empty())
            continue;
        holders.push_back(p);
        blocks.push_back({text, screenplay.ResolveStyle(p->style).align == kAlignCentre});
    }
    const std::vector<TitlePageBlockFields> names = NameTitlePageBlocks(blocks);
    std::set<std::string> given;
    for (size_t i = 0; i < holders.size(); ++i) {
        if (given.insert(names[i].first).second)
            holders[i]->SetBookmark(names[i].first);
    }
}

// Helpers of the interchange tests: files written from text, the element
// of a paragraph by its built-in number, and a screenplay's script as
// (element, text) pairs.
#pragma once

#include "fixtures/screenplay_builder.h"
#include "harness/wx_test_environment.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/titlepage.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

// The built-in element a paragraph's style derives from (0 to 7).
inline int ElementOf(const Paragraph& p)
{
    for (int e = kBuiltinCount - 1; e > 0; --e) {
        if (p.style->IsBuiltinType(e))
            return e;
    }
    return kNormalText;
}

using ElementText = std::pair<int, std::string>;  // element, UTF-8 text

inline std::vector<ElementText> Describe(const std::vector<Paragraph*>& paragraphs)
{
    std::vector<ElementText> out;
    for (const Paragraph* p : paragraphs)
        out.emplace_back(ElementOf(*p), std::string(p->GetText().utf8_str()));
    return out;
}

inline std::vector<ElementText> DescribeScript(const Screenplay& screenplay)
{
    std::vector<ElementText> out;
    for (const Paragraph* p = screenplay.root; p != nullptr; p = p->GetNext())
        out.emplace_back(ElementOf(*p), std::string(p->GetText().utf8_str()));
    return out;
}

// The texts of the title page's paragraphs that are not empty, joined by
// "|" (UTF-8).
inline std::string TitlePageTexts(const Screenplay& screenplay)
{
    wxString joined;
    for (const Paragraph* p = screenplay.title_page->GetRoot(); p != nullptr; p = p->GetNext()) {
        if (p->GetText().empty())
            continue;
        if (!joined.empty())
            joined << '|';
        joined << p->GetText();
    }
    return std::string(joined.utf8_str());
}

// Writes the bytes to a new file of that name in a fresh test folder.
inline wxString WriteTestFile(const std::string& name, const std::string& bytes)
{
    const wxString path = wxFileName(MakeTestFolder(), wxString::FromUTF8(name)).GetFullPath();
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
    file.Close();
    return path;
}

// Deletes the paragraphs a converter made.
struct OwnedParagraphs {
    std::vector<Paragraph*> list;
    ~OwnedParagraphs()
    {
        for (Paragraph* p : list)
            delete p;
    }
};
